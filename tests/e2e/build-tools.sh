#!/usr/bin/env bash
# Builds the end-to-end helper programs (Win32 console) into build/e2e/tools.
#   build-tools.sh [OUT_FOLDER] [win32|win64]   (default i686: win32)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/e2e/tools}
case ${2:-win32} in
  win32) cc=${E2E_CC:-i686-w64-mingw32-gcc-posix} ;;
  win64) cc=${E2E_CC64:-x86_64-w64-mingw32-gcc-posix} ;;
  *) echo "usage: tests/e2e/build-tools.sh [OUT_FOLDER] [win32|win64]" >&2; exit 2 ;;
esac
mkdir -p "$out"
for tool in boxes dlgfile msaa fields; do
  src=$root/tests/e2e/tools/$tool.c
  libs=()
  # The screen-reader probe speaks COM.
  [ "$tool" = msaa ] && libs=(-loleacc -lole32 -loleaut32 -luuid)
  # The form probe reads wide arguments.
  [ "$tool" = fields ] && libs=(-lshell32)
  if [ ! -f "$out/$tool.exe" ] || [ "$src" -nt "$out/$tool.exe" ]; then
    "$cc" -std=c11 -Wall -Wextra -Os -s -static -mconsole -o "$out/$tool.exe" "$src" ${libs[@]+"${libs[@]}"}
  fi
done
