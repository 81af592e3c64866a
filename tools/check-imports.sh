#!/usr/bin/env bash
# Fails when a shipped Windows program imports a function that Windows XP SP3
# (i686) or Windows XP x64 / Server 2003 (x86_64) does not export, or imports
# from a DLL that the list does not hold. Windows refuses to start such a
# program ("The procedure entry point ... could not be located"), silently for
# every machine we test on. The functions those systems export:
# tools/xp-exports.txt.
#
# Usage: tools/check-imports.sh [PROGRAM.exe...]
# Without arguments: every shipped program, that is dist/*/*.exe and *.com and every
# program that the shipped trees build/win32 and build/win64 make (the front
# end's tests live in trees of their own).
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
list="${XP_EXPORTS:-$root/tools/xp-exports.txt}"
# Reads the PE files of both widths.
objdump=x86_64-w64-mingw32-objdump

if [ $# -eq 0 ]; then
  mapfile -t shipped < <(find "$root"/dist "$root"/build/win32 "$root"/build/win64 \( -name '*.exe' -o -name '*.com' \) \
    -not -path '*/CMakeFiles/*' 2>/dev/null | sort)
  [ ${#shipped[@]} -gt 0 ] || { echo "check-imports: no shipped program is built" >&2; exit 1; }
  set -- "${shipped[@]}"
fi
[ -f "$list" ] || { echo "check-imports: $list missing" >&2; exit 1; }

status=0
for exe in "$@"; do
  format=$("$objdump" -f "$exe" 2>/dev/null | sed -n 's/.*file format //p')
  case "$format" in
    pei-i386) width=i686 target="Windows XP SP3" ;;
    pei-x86-64) width=x86_64 target="Windows XP x64 / Server 2003" ;;
    *) echo "$exe: not a Windows program" >&2; status=1; continue ;;
  esac
  "$objdump" -p "$exe" | awk -v list="$list" -v width="$width" -v target="$target" -v exe="$exe" '
    BEGIN {
      while ((getline line < list) > 0) {
        sub(/#.*/, "", line)
        n = split(line, f, " ")
        if (n == 0) continue
        if (f[1] ~ /^\[.*\]$/) { dll = tolower(substr(f[1], 2, length(f[1]) - 2)); known[dll] = 1; continue }
        if (n > 1 && f[2] != width) continue
        if (substr(f[1], 1, 1) == "!") banned[dll, substr(f[1], 2)] = 1
        else allowed[dll, f[1]] = 1
      }
      close(list)
    }
    /^\tDLL Name: / {
      dllname = $3; dll = tolower(dllname)
      if (!(dll in known)) { print exe ": imports " dllname ", a DLL the list does not hold"; bad = 1 }
      next
    }
    /^$/ { dll = "" }
    dll != "" && /^\t[0-9a-f]+\t/ {
      count++
      if (NF < 3 || $3 == "<none>") { print exe ": imports from " dllname " by ordinal (" $2 ")"; bad = 1; next }
      if (!(dll in known)) next
      if ((dll, $3) in banned) { print exe ": " dllname "!" $3 " came after " target; bad = 1 }
      else if (!((dll, $3) in allowed)) { print exe ": " dllname "!" $3 " is not exported by " target; bad = 1 }
    }
    END {
      if (count == 0) { print exe ": no imports read"; exit 1 }
      if (bad) exit 1
      print "imports ok: " exe " (" width ", " count " functions)"
    }' || status=1
done
exit $status
