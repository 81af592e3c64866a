#!/usr/bin/env bash
# Builds everything from one tree: the native core with its unit tests and
# the disc checker (build/native, dist/linux/trelvan-disc), the Windows
# launcher and disc checker for i686 and x86_64 with the stand-in player
# (build/win32, build/win64), and the demo disc with its image
# (build/demo/disc, build/demo/demo.iso; with the x86_64 launcher
# build/demo/disc-win64, build/demo/demo-win64.iso). The Windows programs land in
# dist/win32/ and dist/win64/. The front end's tests have trees of their own
# (build/win32-tests, build/win64-tests): they need another thread model. A
# tree configured with another compiler than its toolchain file names now is
# refused by CMake (cmake --preset NAME --fresh starts it afresh).
# Every tree but the release's is configured from its preset in
# CMakePresets.json (cmake --preset NAME, cmake --build --preset NAME).
#   tools/build.sh                      everything
#   tools/build.sh --demo win32|win64   only what the demo needs: the launcher
#                                       and the stand-in player of that width
#   tools/build.sh --checker win32|win64  the Windows disc checker
#                                       (trelvan-disc.com) and editor
#                                       (trelvan-disc.exe) of that width and
#                                       its launcher (for tools/preview-disc.sh)
#   tools/build.sh --release            only what a release holds (tools/release.sh):
#                                       the Windows launchers, checkers and the
#                                       demo's stand-in player as above, and a
#                                       Linux checker of its own (build/linux-release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs="${BUILD_JOBS:-2}"

usage() {
  echo "usage: tools/build.sh [--demo win32|win64 | --checker win32|win64 | --release]" >&2
  exit 2
}

demo="" checker="" release=""
case $# in
  0) ;;
  1) [ "$1" = --release ] || usage; release=1 ;;
  2) case $2 in win32|win64) ;; *) usage ;; esac
     case $1 in --demo) demo=$2 ;; --checker) checker=$2 ;; *) usage ;; esac ;;
  *) usage ;;
esac

arch_of() { case $1 in win32) echo i686 ;; win64) echo x86_64 ;; esac; }

# build_windows DIR [TARGET...]: the shipped MinGW build of that width.
build_windows() {
  local dir=$1 arch
  shift
  arch=$(arch_of "$dir")
  bash tools/build-libjpeg-mingw.sh "$arch"
  cmake --preset "$dir" >/dev/null
  ninja -C "build/$dir" -j"$jobs" "$@"
  # The build itself copies the launcher to dist/$dir when it changes.
  [ -f "dist/$dir/Trelvan_Mirovex_Autorun.exe" ] || { echo "build: dist/$dir missing" >&2; exit 1; }
}

# build_windows_tests DIR: the front end's tests of that width, and the INI
# reader's test against the system's profile functions.
build_windows_tests() {
  local dir=$1
  cmake --preset "$dir-tests" >/dev/null
  ninja -C "build/$dir-tests" -j"$jobs" win32_tests ini_differential
}

if [ -n "$checker" ]; then
  build_windows "$checker" trelvan-disc trelvan-disc-editor Trelvan_Mirovex_Autorun
  for program in trelvan-disc.com trelvan-disc.exe; do
    [ -f "dist/$checker/$program" ] || { echo "build: dist/$checker/$program missing" >&2; exit 1; }
  done
  echo "build: dist/$checker/trelvan-disc.com dist/$checker/trelvan-disc.exe"
  exit 0
fi

if [ -n "$demo" ]; then
  build_windows "$demo" Trelvan_Mirovex_Autorun mvx_current
  echo "build: dist/$demo/Trelvan_Mirovex_Autorun.exe build/$demo/player/mvx_current.exe"
  exit 0
fi

if [ -n "$release" ]; then
  for dir in win32 win64; do
    build_windows "$dir" Trelvan_Mirovex_Autorun trelvan-disc trelvan-disc-editor mvx_current
  done
  # The Linux checker for authors: no debug information, and the C++ runtime
  # and libjpeg linked in, so that it needs only the C library of the system.
  cmake --preset linux-release >/dev/null
  ninja -C build/linux-release -j"$jobs" trelvan-disc
  echo "build: dist/win32 dist/win64 build/linux-release/dist/linux/trelvan-disc"
  exit 0
fi

cmake --preset native >/dev/null
ninja -C build/native -j"$jobs"
[ -x dist/linux/trelvan-disc ] || { echo "build: dist/linux/trelvan-disc missing" >&2; exit 1; }

for dir in win32 win64; do
  build_windows "$dir"
  for program in trelvan-disc.com trelvan-disc.exe; do
    [ -f "dist/$dir/$program" ] || { echo "build: dist/$dir/$program missing" >&2; exit 1; }
  done
  build_windows_tests "$dir"
done
bash tools/make-demo-disc.sh win32 --image build/demo/demo.iso
# Where Wine runs only x86_64 programs, the CD drive test runs this one.
bash tools/make-demo-disc.sh win64 --image build/demo/demo-win64.iso
echo "build: dist/win32/Trelvan_Mirovex_Autorun.exe dist/win64/Trelvan_Mirovex_Autorun.exe" \
  "dist/linux/trelvan-disc dist/win32/trelvan-disc.com dist/win32/trelvan-disc.exe dist/win64/trelvan-disc.com" \
  "dist/win64/trelvan-disc.exe build/demo/demo.iso" \
  "build/demo/demo-win64.iso"
