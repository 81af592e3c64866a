#!/usr/bin/env bash
# Pictures of a disc folder's window before burning, on Linux: runs the
# Windows disc checker's preview (trelvan-disc.com preview) under Wine, in a
# prefix with the design's font replacements (as the demo and the tests set
# it up) and on a virtual display of its own, so that no window shows.
# Installs and builds what is missing first.
#   tools/preview-disc.sh DISC_FOLDER OUT_FOLDER
# Settings (environment): PREVIEW_PREFIX (Wine prefix, default
# build/preview/prefix, or build/preview/prefix-win64only where Wine runs only
# x86_64 programs: made once and reused), PREVIEW_DISPLAY (X display to start
# or use, default :96).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

usage() {
  cat >&2 <<'EOF'
usage: tools/preview-disc.sh DISC_FOLDER OUT_FOLDER
  Draws the launcher's window for the disc folder as the launcher draws it, one
  PNG picture per page and state and a contact sheet of them all, into
  OUT_FOLDER, and tells every text that does not fit its place.
EOF
  exit 2
}

[ $# -eq 2 ] || usage
case $1 in -*) usage ;; esac
[ -d "$1" ] || { echo "preview-disc: no folder $1" >&2; exit 2; }
disc=$(cd "$1" && pwd)
# The checker makes the picture folder itself, whatever its name.
case $2 in /*) out=$2 ;; *) out=$PWD/$2 ;; esac

command -v wine >/dev/null || bash "$root/tools/setup.sh" >/dev/null
# The Wine loader of this machine: one that runs no 32-bit program takes the
# x86_64 checker.
source "$root/tools/wine-env.sh"
checker=$root/dist/$WINE_WIDTH/trelvan-disc.com
if [ ! -f "$checker" ]; then
  bash "$root/tools/setup.sh" >/dev/null
  bash "$root/tools/build.sh" --checker "$WINE_WIDTH" >/dev/null
fi

source "$root/tools/lib/wine.sh"
wine_session "${PREVIEW_PREFIX:-$root/build/preview/prefix$WINE_PREFIX_SUFFIX}" "${PREVIEW_DISPLAY:-:96}"
work=$(mktemp -d /tmp/preview.XXXXXX)
# A display that this script started goes at the end, and before it the
# prefix's own processes (Wine's desktop), which would fail without it.
finish() {
  if [ -n "$XVFB_PID" ]; then
    end_wine
    stop_display
  fi
  rm -rf "$work"
}
trap finish EXIT
start_display
setup_prefix

# The checker names its files the Windows way (Z:\...): back to this
# system's paths.
set +e
(cd "$root" && "$WINE" "$checker" preview "$disc" "$out") 2>"$work/err" |
  tr -d '\r' | perl -pe 's{Z:(\\.*)$}{ (my $p = $1) =~ tr|\\\\|/|; $p }ge'
rc=${PIPESTATUS[0]}
set -e
tr -d '\r' <"$work/err" | grep -v '^$' >&2 || true
exit "$rc"
