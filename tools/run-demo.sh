#!/usr/bin/env bash
# Runs the launcher on the bundled demo disc under Wine. Installs and builds
# what is missing first. Without a display it starts a virtual one and saves a
# screenshot to build/demo/screenshot.png after the window shows.
#   tools/run-demo.sh [--win64] [--seconds N]   (N: close after N seconds; default: stay until closed)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
arch=win32; seconds=""
while [ $# -gt 0 ]; do
  case "$1" in
    --win64) arch=win64 ;;
    --seconds) seconds="$2"; shift ;;
  esac
  shift
done
bash tools/setup.sh
bash tools/build.sh >/dev/null

disc="$root/build/demo/disc"
rm -rf "$disc" && mkdir -p "$disc/Mirovex"
cp -r demo/disc/. "$disc/"
cp "dist/$arch/Trelvan_Mirovex_Autorun.exe" "$disc/"
cp "build/$arch/player/mvx_current.exe" "$disc/Mirovex/Mvxrun.exe"
for f in Setup/player_setup.exe Setup/xvid_setup.exe; do
  cp "build/$arch/player/mvx_current.exe" "$disc/$f"
done

# The end-to-end harness knows how to make a Wine prefix with the font
# replacements and how to start a virtual display.
export E2E_PREFIX="${WINEPREFIX:-$root/build/demo/prefix}"
headless=""
if [ -z "${DISPLAY:-}" ]; then
  export E2E_DISPLAY=:97
  headless=1
else
  export E2E_DISPLAY="$DISPLAY"
fi
source tests/e2e/lib.sh
E2E_WORK=$(mktemp -d /tmp/demo.XXXXXX)
trap 'rm -rf "$E2E_WORK"' EXIT
start_display
setup_prefix
[ -n "$headless" ] && [ -z "$seconds" ] && seconds=8

cd "$disc"
wine Trelvan_Mirovex_Autorun.exe &
pid=$!
if [ -n "$seconds" ]; then
  for _ in $(seq 1 60); do xdotool search --name "^Trelvan Mirovex Autorun" >/dev/null 2>&1 && break; sleep 0.5; done
  sleep 2
  import -window root "$root/build/demo/screenshot.png" && echo "demo: screenshot in build/demo/screenshot.png"
  sleep "$(( seconds > 2 ? seconds - 2 : 0 ))"
  wineserver -k || true
fi
wait "$pid" || true
stop_display
