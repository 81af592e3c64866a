#!/usr/bin/env bash
# Builds everything from one tree: the native core with its unit tests and
# the disc checker (build/native, dist/linux/trelvan-disc) and the Windows
# launcher and disc checker for i686 and x86_64 with the stand-in player
# (build/win32, build/win64). They land in dist/win32/ and dist/win64/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs="${BUILD_JOBS:-2}"

cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build/native -j"$jobs"
[ -x dist/linux/trelvan-disc ] || { echo "build: dist/linux/trelvan-disc missing" >&2; exit 1; }

for arch in i686 x86_64; do
  case "$arch" in i686) dir=win32 ;; x86_64) dir=win64 ;; esac
  bash tools/build-libjpeg-mingw.sh "$arch"
  cmake -S . -B "build/$dir" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DJPEG_PREFIX="$root/build/deps/libjpeg-$arch" >/dev/null
  ninja -C "build/$dir" -j"$jobs"
  # The build itself copies the launcher to dist/$dir when it changes.
  for exe in Trelvan_Mirovex_Autorun.exe trelvan-disc.exe; do
    [ -f "dist/$dir/$exe" ] || { echo "build: dist/$dir/$exe missing" >&2; exit 1; }
  done
done
echo "build: dist/win32/Trelvan_Mirovex_Autorun.exe dist/win64/Trelvan_Mirovex_Autorun.exe" \
  "dist/linux/trelvan-disc dist/win32/trelvan-disc.exe dist/win64/trelvan-disc.exe"
