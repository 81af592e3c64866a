#!/usr/bin/env bash
# Builds the end-to-end helper programs (Win32 console, i686) into build/e2e/tools.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/e2e/tools}
cc=${E2E_CC:-i686-w64-mingw32-gcc-posix}
mkdir -p "$out"
for tool in boxes dlgfile; do
  src=$root/tests/e2e/tools/$tool.c
  if [ ! -f "$out/$tool.exe" ] || [ "$src" -nt "$out/$tool.exe" ]; then
    "$cc" -std=c11 -Wall -Wextra -Os -s -static -mconsole -o "$out/$tool.exe" "$src"
  fi
done
