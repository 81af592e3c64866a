#!/usr/bin/env bash
# The INI reader against the system's GetPrivateProfileStringA under Wine, on
# files generated from a seed, all in one Wine process. Every file that reads
# differently is printed and fails the test.
#   bash tests/ini/differential.sh                      the fixed seed, 3000 files
#   bash tests/ini/differential.sh --seed 7 --files 50000
# Settings (environment): INI_PREFIX, the Wine prefix (default
# build/ini-differential/prefix, made once and reused).
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/tools/lib/wine.sh" || exit 1
width=$WINE_WIDTH
exe="$root/build/$width-tests/tests/ini/ini_differential.exe"
[ -f "$exe" ] || { echo "ini differential: $exe missing (tools/build.sh builds it)" >&2; exit 1; }

# A console program: no window, so no display.
console_session "${INI_PREFIX:-$root/build/ini-differential/prefix$WINE_PREFIX_SUFFIX}" || exit 1

work=$(mktemp -d /tmp/ini-differential.XXXXXX)
trap 'rm -rf "$work"' EXIT
echo "ini differential ($width): $*"
(cd "$work" && "$WINE" "$exe" "$@") >"$work/out.txt" 2>&1
rc=$?
tr -d '\r' <"$work/out.txt"
wineserver -w
exit $rc
