#!/usr/bin/env bash
# Runs the launcher on the demo disc under Wine, installing and building what
# is missing first (only the launcher of one width and the stand-in player).
#   tools/run-demo.sh [--win32|--win64] [--seconds N] [--prefix DIR] [--display :N]
# See usage() for the options. The demo runs in a Wine prefix of its own,
# build/demo/prefix, unless --prefix names another; in a prefix it did not
# make it changes no setting and ends no program but its own launcher.
# Where Wine runs only x86_64 programs (tools/wine-env.sh) it runs the x86_64
# launcher through the 64-bit loader, in build/demo/prefix-win64only.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

usage() {
  cat >&2 <<'EOF'
usage: tools/run-demo.sh [--win32|--win64] [--seconds N] [--prefix DIR] [--display :N]
  --win32        run the i686 launcher (the default where Wine runs it)
  --win64        run the x86_64 launcher (the default where Wine runs only
                 x86_64 programs)
  --seconds N    save a screenshot to build/demo/screenshot.png once the window
                 shows, and close the launcher after N seconds (at least 3)
  --prefix DIR   run in the Wine prefix DIR instead of the demo's own
                 (build/demo/prefix); nothing of DIR is changed
  --display :N   the X display (default: $DISPLAY; without one, a virtual
                 display on :97 with a screenshot and --seconds 8)
EOF
  exit 2
}

arch="" seconds="" prefix="" display=""
while [ $# -gt 0 ]; do
  case $1 in
    --win32|--win64) [ -z "$arch" ] || [ "$arch" = "${1#--}" ] || { echo "run-demo: --win32 and --win64 exclude each other" >&2; usage; }
      arch=${1#--} ;;
    --seconds|--prefix|--display)
      [ $# -ge 2 ] && [ -n "$2" ] || { echo "run-demo: $1 needs a value" >&2; usage; }
      case $1 in --seconds) seconds=$2 ;; --prefix) prefix=$2 ;; --display) display=$2 ;; esac
      shift ;;
    -h|--help) usage ;;
    *) echo "run-demo: unknown argument: $1" >&2; usage ;;
  esac
  shift
done
if [ -n "$seconds" ]; then
  [[ $seconds =~ ^[0-9]+$ ]] && [ "$seconds" -ge 3 ] || { echo "run-demo: --seconds needs a whole number of at least 3" >&2; usage; }
fi
[ -z "$display" ] || [[ $display =~ ^:[0-9]+$ ]] || { echo "run-demo: --display takes :N" >&2; usage; }

bash tools/setup.sh
# Says in one line which widths Wine runs here, and why.
source tools/wine-env.sh
if [ "$WINE_WIN32_OK" != 1 ]; then
  if [ "$arch" = win32 ]; then
    echo "run-demo: --win32: Wine on this machine runs no i686 program (see the line above); without --win32 the demo runs the x86_64 launcher" >&2
    exit 2
  fi
  [ -n "$arch" ] || echo "run-demo: the x86_64 launcher, since Wine here runs no i686 program" >&2
  arch=win64
fi
[ -n "$arch" ] || arch=win32
bash tools/build.sh --demo "$arch" >/dev/null
bash tools/make-demo-disc.sh "$arch" >/dev/null
disc="build/demo/disc"
[ "$arch" = win32 ] || disc="build/demo/disc-$arch"

own_prefix=""
if [ -z "$prefix" ]; then
  prefix=$root/build/demo/prefix$WINE_PREFIX_SUFFIX
  own_prefix=1
fi
mkdir -p "$(dirname "$prefix")"
prefix=$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")

# A virtual display when there is none, and a prefix with the font
# replacements of the design.
source tools/lib/wine.sh
wine_session "$prefix" "${display:-${DISPLAY:-:97}}"
work=$(mktemp -d /tmp/demo.XXXXXX)
launcher_pid=""
descendants() {
  local c
  for c in $(pgrep -P "$1"); do descendants "$c"; echo "$c"; done
}
finish() {
  if [ -n "$launcher_pid" ] && process_alive "$launcher_pid"; then
    # In its own prefix the demo ends what it started from the launcher too;
    # elsewhere only the launcher itself.
    if [ -n "$own_prefix" ]; then wineserver -k 2>/dev/null || true
    else
      # Debian's wine is a script that starts the program as its child, and
      # a first start that is still running sits below the shell that would
      # make the second: the whole tree below launcher_pid is the launcher.
      kill $(descendants "$launcher_pid") "$launcher_pid" 2>/dev/null || true
    fi
    wait "$launcher_pid" 2>/dev/null || true
  fi
  stop_display
  rm -rf "$work"
}
trap finish EXIT

headless=""
display_up || headless=1
start_display
[ -n "$own_prefix" ] && setup_prefix
[ -n "$headless" ] && [ -z "$seconds" ] && seconds=8

screenshot=$root/build/demo/screenshot.png
rm -f "$screenshot"
launcher_err=$work/launcher-stderr.txt
# Wine's own diagnostics too, such as "no driver could be loaded"; a start
# that Wine's late desktop spoilt is made once more (tools/lib/wine.sh).
(cd "$disc" && start_with_one_retry "$launcher_err" run-demo \
  env WINEDEBUG=-all,err+winediag "$WINE" Trelvan_Mirovex_Autorun.exe) &
launcher_pid=$!
echo "run-demo: the launcher of $disc runs on $DISPLAY in the Wine prefix $prefix"

# A first run in a new prefix also boots Wine.
deadline=$((SECONDS + 120))
until wait_for_window "$LAUNCHER_TITLE" 1 >/dev/null; do
  process_alive "$launcher_pid" && [ $SECONDS -lt $deadline ] && continue
  echo "run-demo: the launcher's window did not appear" >&2
  if ! process_alive "$launcher_pid"; then
    rc=0
    wait "$launcher_pid" || rc=$?
    launcher_pid=""
    echo "run-demo: it ended with code $rc: $WINE Trelvan_Mirovex_Autorun.exe (in $disc)" >&2
    [ -s "$launcher_err" ] && sed 's/^/run-demo:   /' "$launcher_err" | tail -n 15 >&2
  fi
  exit 1
done
if [ -z "$seconds" ]; then
  rc=0
  wait "$launcher_pid" || rc=$?
  launcher_pid=""
  exit "$rc"
fi

sleep 2
process_alive "$launcher_pid" || { echo "run-demo: the launcher ended on its own" >&2; exit 1; }
import -window root "$screenshot"
echo "run-demo: screenshot in build/demo/screenshot.png"
sleep $((seconds - 2))
process_alive "$launcher_pid" || { echo "run-demo: the launcher ended on its own" >&2; exit 1; }
exit 0
