#!/usr/bin/env bash
# Builds everything from one tree: the native core with its unit tests
# (build/native) and the Windows launcher for i686 and x86_64 with the
# stand-in player (build/win32, build/win64). The launchers land in
# dist/win32/ and dist/win64/. The front end's tests have trees of their own
# (build/win32-tests, build/win64-tests): they need another thread model.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs="${BUILD_JOBS:-2}"

cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build/native -j"$jobs"

# A tree keeps the compiler it was first configured with: start it afresh when
# the toolchain file names another one.
configure_mingw() {  # tree toolchain arch [cmake options]
  local tree=$1 toolchain=$2 arch=$3 want
  shift 3
  want=$(sed -n 's/^set(CMAKE_CXX_COMPILER \(.*\))$/\1/p' "$toolchain" | tail -1)
  if [ -f "$tree/CMakeCache.txt" ] && ! grep -qs "/$want\"" "$tree"/CMakeFiles/*/CMakeCXXCompiler.cmake; then
    rm -rf "$tree"
  fi
  cmake -S . -B "$tree" -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DJPEG_PREFIX="$root/build/deps/libjpeg-$arch" "$@" >/dev/null
}

for arch in i686 x86_64; do
  case "$arch" in i686) dir=win32 ;; x86_64) dir=win64 ;; esac
  bash tools/build-libjpeg-mingw.sh "$arch"
  configure_mingw "build/$dir" "$root/cmake/mingw-$arch.cmake" "$arch"
  ninja -C "build/$dir" -j"$jobs"
  configure_mingw "build/$dir-tests" "$root/cmake/mingw-$arch-tests.cmake" "$arch" -DLAUNCHER_WIN32_TESTS=ON
  ninja -C "build/$dir-tests" -j"$jobs" win32_tests
  # The build itself copies the launcher to dist/$dir when it changes.
  [ -f "dist/$dir/Trelvan_Mirovex_Autorun.exe" ] || { echo "build: dist/$dir missing" >&2; exit 1; }
done
echo "build: dist/win32/Trelvan_Mirovex_Autorun.exe dist/win64/Trelvan_Mirovex_Autorun.exe"
