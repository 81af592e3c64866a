#!/usr/bin/env bash
# Puts the demo disc together from what is committed (demo/disc) and what the
# build made: the launcher of one width at the root, the stand-in player as
# the disc's own player and as the two installers the disc description names.
#   tools/make-demo-disc.sh win32|win64 [--image OUT.iso]
# The disc lands in build/demo/disc (win32) or build/demo/disc-win64.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

usage() {
  echo "usage: tools/make-demo-disc.sh win32|win64 [--image OUT.iso]" >&2
  exit 2
}

arch="" image=""
while [ $# -gt 0 ]; do
  case $1 in
    win32|win64) [ -z "$arch" ] || usage; arch=$1 ;;
    --image) [ $# -ge 2 ] || usage; image=$2; shift ;;
    *) usage ;;
  esac
  shift
done
[ -n "$arch" ] || usage

launcher="dist/$arch/Trelvan_Mirovex_Autorun.exe"
player="build/$arch/player/mvx_current.exe"
for f in "$launcher" "$player"; do
  [ -f "$f" ] || { echo "make-demo-disc: $f is missing: build it first (tools/build.sh)" >&2; exit 1; }
done

disc="build/demo/disc"
[ "$arch" = win32 ] || disc="build/demo/disc-$arch"
# Made read-only by an earlier end-to-end run perhaps.
[ -d "$disc" ] && chmod -R u+w "$disc"
rm -rf "$disc"
# Git keeps no empty folder: every folder the disc needs is made here.
mkdir -p "$disc/Mirovex" "$disc/Setup"
cp -r demo/disc/. "$disc/"
cp "$launcher" "$disc/"
cp "$player" "$disc/Mirovex/Mvxrun.exe"
cp "$player" "$disc/Setup/player_setup.exe"
cp "$player" "$disc/Setup/xvid_setup.exe"
echo "make-demo-disc: $disc"

[ -z "$image" ] || bash tools/make-disc-image.sh "$disc" "$image"
