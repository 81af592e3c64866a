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

export WINEPREFIX="${WINEPREFIX:-$root/build/demo/prefix}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
source tests/e2e/lib.sh
e2e_prepare_prefix

started_display=""
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:97
  Xvfb "$DISPLAY" -screen 0 1024x768x24 >/dev/null 2>&1 &
  started_display=$!
  [ -n "$seconds" ] || seconds=8
fi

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
[ -n "$started_display" ] && kill "$started_display" 2>/dev/null || true
