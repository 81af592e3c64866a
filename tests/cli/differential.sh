#!/usr/bin/env bash
# The two disc checkers side by side (tests/cli/differential.py) in a Wine
# session of their own: a console program, so no display; one server for
# every run, so that each start is quick.
#   bash tests/cli/differential.sh [FILTER]   FILTER: only folders whose name holds it
# Settings (environment): CHECKER_PREFIX, the Wine prefix (default
# build/checker-differential/prefix, made once and reused).
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/tools/lib/wine.sh" || exit 1
for f in dist/linux/trelvan-disc "dist/$WINE_WIDTH/trelvan-disc.com" build/native/tests/unit/unit_tests; do
  [ -f "$root/$f" ] || { echo "checker differential: $f missing (tools/build.sh builds it)" >&2; exit 1; }
done
console_session "${CHECKER_PREFIX:-$root/build/checker-differential/prefix$WINE_PREFIX_SUFFIX}" || exit 1
wineserver -p 60
trap 'wineserver -k 2>/dev/null' EXIT
WINE=$WINE WINE_WIDTH=$WINE_WIDTH python3 "$root/tests/cli/differential.py" "$@"
