#!/usr/bin/env bash
# Tests tools/check-imports.sh on small programs built here: those that import
# only what Windows XP has must pass it, each of the others must fail it with
# the fault named.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$root/tests/imports"
work=$(mktemp -d /tmp/imports-test.XXXXXX)
trap 'rm -rf "$work"' EXIT

# name | compiler | source and flags | expected exit | expected line (empty: none)
cases=(
  "ticks.i686|i686-w64-mingw32-gcc-win32|calls.c -DCALL_GETTICKCOUNT|0|"
  "ticks.x86_64|x86_64-w64-mingw32-gcc-win32|calls.c -DCALL_GETTICKCOUNT|0|"
  "ticks64.i686|i686-w64-mingw32-gcc-win32|calls.c -DCALL_GETTICKCOUNT64|1|KERNEL32.dll!GetTickCount64 came after Windows XP SP3"
  "ticks64.x86_64|x86_64-w64-mingw32-gcc-win32|calls.c -DCALL_GETTICKCOUNT64|1|KERNEL32.dll!GetTickCount64 came after Windows XP x64 / Server 2003"
  "fls.i686|i686-w64-mingw32-gcc-win32|calls.c -DCALL_FLSALLOC|1|KERNEL32.dll!FlsAlloc came after Windows XP SP3"
  "fls.x86_64|x86_64-w64-mingw32-gcc-win32|calls.c -DCALL_FLSALLOC|0|"
  "ordinal.i686|i686-w64-mingw32-gcc-win32|calls.c -DCALL_BY_ORDINAL -L$work -lordinal|1|imports from COMCTL32.dll by ordinal (17)"
  "winsock.i686|i686-w64-mingw32-gcc-win32|calls.c -DCALL_WSASTARTUP -lws2_32|1|imports WS2_32.dll, a DLL the list does not hold"
  "static.posix.i686|i686-w64-mingw32-g++-posix|local_static.cpp -static|1|KERNEL32.dll!GetTickCount64 came after Windows XP SP3"
  "static.win32.i686|i686-w64-mingw32-g++-win32|local_static.cpp -static|0|"
  "static.win32.x86_64|x86_64-w64-mingw32-g++-win32|local_static.cpp -static|0|"
)

# An import library that binds InitCommonControls by its number alone.
i686-w64-mingw32-dlltool -d "$here/ordinal.def" -l "$work/libordinal.a" -k || exit 1

status=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name compiler args want line <<<"$entry"
  exe="$work/$name.exe"
  read -r -a argv <<<"$args"
  if ! (cd "$here" && "$compiler" -Os -s -o "$exe" "${argv[@]}") >"$work/$name.log" 2>&1; then
    echo "FAIL $name: does not build"; cat "$work/$name.log"; status=1; continue
  fi
  out=$(bash "$root/tools/check-imports.sh" "$exe" 2>&1)
  got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL $name: the check exited $got, expected $want"; echo "$out"; status=1
  elif [ -n "$line" ] && ! grep -qF -- "$exe: $line" <<<"$out"; then
    echo "FAIL $name: expected \"$line\""; echo "$out"; status=1
  else
    echo "ok   $name"
  fi
done

# A list that does not open does not pass anything.
if XP_EXPORTS="$work/missing.txt" bash "$root/tools/check-imports.sh" "$work/ticks.i686.exe" >/dev/null 2>&1; then
  echo "FAIL missing list: the check passed"; status=1
else
  echo "ok   missing list"
fi
exit $status
