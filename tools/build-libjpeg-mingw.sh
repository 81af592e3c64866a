#!/usr/bin/env bash
# Builds libjpeg-turbo for a MinGW target from Debian's source package.
# Usage: tools/build-libjpeg-mingw.sh i686|x86_64   -> build/deps/libjpeg-<arch>
# The source is fetched during the build and never committed.
# LIBJPEG_MINGW_CACHE=DIR: a folder holding libjpeg-<arch> prefixes built by
# this script elsewhere (another clone); one made with the same flags is
# copied instead of built again.
set -euo pipefail
arch="$1"
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$root/build/deps"
prefix="$deps/libjpeg-$arch"
# Small code and the system C library's stdio (not MinGW's own printf and
# scanf): the launcher must stay under 512 KB.
cflags="-Os -DNDEBUG -D__USE_MINGW_ANSI_STDIO=0 -ffunction-sections -fdata-sections"
# The files a banner's reduced decode spends its time in (Huffman decoding
# above all, then the coefficient buffer, the scaled inverse DCT, upsampling
# and colour conversion) are built for speed: at 1/8 scale that takes a third
# off the i686 decode for about 14 KB. All of the library at -O2 is no faster
# and costs 35 KB; the SIMD code (nasm) does nothing for a 1/8 decode, whose
# time is all in the Huffman decoder, and costs about 180 KB.
fast="jdhuff.c jdphuff.c jdcoefct.c jidctred.c jdsample.c jdcolor.c jdmainct.c jdapistd.c jdpostct.c jdmerge.c jutils.c"
flags="$cflags; -O2: $fast"
# The same library from any folder: the build paths are mapped away below;
# the stamp tells a prefix built so from an older one.
stamp="$flags; -ffile-prefix-map"
[ -f "$prefix/lib/libjpeg.a" ] && [ "$(cat "$prefix/cflags" 2>/dev/null)" = "$stamp" ] && exit 0
cache="${LIBJPEG_MINGW_CACHE:+$LIBJPEG_MINGW_CACHE/libjpeg-$arch}"
if [ -n "$cache" ] && [ -f "$cache/lib/libjpeg.a" ] && [ "$(cat "$cache/cflags" 2>/dev/null)" = "$stamp" ]; then
  mkdir -p "$deps"
  rm -rf "$prefix"
  cp -r "$cache" "$prefix"
  echo "libjpeg-turbo for $arch copied from $cache"
  exit 0
fi
mkdir -p "$deps/src"
# Two architectures may be built at once: one fetch of the source.
exec 9>"$deps/src/.lock"
flock 9
srcdir="$(ls -d "$deps"/src/libjpeg-turbo-*/ 2>/dev/null | head -1 || true)"
if [ -z "$srcdir" ]; then
  (cd "$deps/src" && apt-get source --download-only libjpeg-turbo >/dev/null 2>&1) || {
    echo "build-libjpeg: apt-get source failed (deb-src lines missing? run tools/setup.sh)" >&2; exit 1; }
  orig="$(ls "$deps"/src/libjpeg-turbo_*.orig.tar.gz | head -1)"
  tar -xzf "$orig" -C "$deps/src"
  srcdir="$(ls -d "$deps"/src/libjpeg-turbo-*/ | head -1)"
fi
flock -u 9
bdir="$deps/build-libjpeg-$arch"
rm -rf "$bdir"
# Source and build folders as fixed names in the objects, and archives
# without times or owners: a program linked with it is the same from any clone.
repro="-ffile-prefix-map=${srcdir%/}=libjpeg-turbo -ffile-prefix-map=$bdir=build"
mkdir -p "$bdir"
# Read by its CMakeLists right after project(), in the folder of those files:
# their own options come after the common flags, so their -O2 wins.
echo "set_source_files_properties($fast PROPERTIES COMPILE_OPTIONS -O2)" >"$bdir/fast-files.cmake"
# Its CMakeLists predates CMP0058; NEW is the behaviour it needs under Ninja
# and keeps the configure free of developer warnings.
cmake -S "$srcdir" -B "$bdir" -G Ninja -DCMAKE_POLICY_DEFAULT_CMP0058=NEW \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="$cflags $repro" -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_PROJECT_INCLUDE="$bdir/fast-files.cmake" \
  -DCMAKE_C_ARCHIVE_CREATE="<CMAKE_AR> qcD <TARGET> <LINK_FLAGS> <OBJECTS>" \
  -DCMAKE_C_ARCHIVE_APPEND="<CMAKE_AR> qD <TARGET> <LINK_FLAGS> <OBJECTS>" \
  -DCMAKE_C_ARCHIVE_FINISH="<CMAKE_RANLIB> -D <TARGET>" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=0 -DWITH_TURBOJPEG=OFF \
  -DWITH_JPEG8=OFF -DWITH_ARITH_DEC=ON -DWITH_ARITH_ENC=OFF >/dev/null
ninja -C "$bdir" jpeg-static >/dev/null
mkdir -p "$prefix/lib" "$prefix/include"
# Replaced in one step: another build may be linking against it right now.
cp "$bdir/libjpeg.a" "$prefix/lib/libjpeg.a.new"
mv "$prefix/lib/libjpeg.a.new" "$prefix/lib/libjpeg.a"
cp "$srcdir/jpeglib.h" "$srcdir/jmorecfg.h" "$srcdir/jerror.h" "$bdir/jconfig.h" "$prefix/include/"
# Its licence texts travel with the programs that contain it (tools/release.sh).
mkdir -p "$prefix/licence"
cp "$srcdir/LICENSE.md" "$srcdir/README.ijg" "$prefix/licence/"
echo "$stamp" > "$prefix/cflags"
echo "libjpeg-turbo for $arch in $prefix"
