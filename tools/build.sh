#!/usr/bin/env bash
# Builds everything from one tree: the native core with its unit tests
# (build/native), the Windows launcher for i686 and x86_64 with the stand-in
# player (build/win32, build/win64), and the demo disc with its image
# (build/demo/disc, build/demo/demo.iso). The launchers land in dist/win32/
# and dist/win64/.
#   tools/build.sh                      everything
#   tools/build.sh --demo win32|win64   only what the demo needs: the launcher
#                                       and the stand-in player of that width
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs="${BUILD_JOBS:-2}"

usage() {
  echo "usage: tools/build.sh [--demo win32|win64]" >&2
  exit 2
}

demo=""
case $# in
  0) ;;
  2) [ "$1" = --demo ] || usage
     case $2 in win32|win64) demo=$2 ;; *) usage ;; esac ;;
  *) usage ;;
esac

# build_windows DIR [TARGET...]: the MinGW build of that width.
build_windows() {
  local dir=$1 arch
  shift
  case $dir in win32) arch=i686 ;; win64) arch=x86_64 ;; esac
  bash tools/build-libjpeg-mingw.sh "$arch"
  cmake -S . -B "build/$dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DJPEG_PREFIX="$root/build/deps/libjpeg-$arch" >/dev/null
  ninja -C "build/$dir" -j"$jobs" "$@"
  # The build itself copies the launcher to dist/$dir when it changes.
  [ -f "dist/$dir/Trelvan_Mirovex_Autorun.exe" ] || { echo "build: dist/$dir missing" >&2; exit 1; }
}

if [ -n "$demo" ]; then
  build_windows "$demo" Trelvan_Mirovex_Autorun mvx_current
  echo "build: dist/$demo/Trelvan_Mirovex_Autorun.exe build/$demo/player/mvx_current.exe"
  exit 0
fi

cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build/native -j"$jobs"

for dir in win32 win64; do build_windows "$dir"; done
bash tools/make-demo-disc.sh win32 --image build/demo/demo.iso
echo "build: dist/win32/Trelvan_Mirovex_Autorun.exe dist/win64/Trelvan_Mirovex_Autorun.exe build/demo/demo.iso"
