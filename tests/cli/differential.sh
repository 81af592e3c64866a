#!/usr/bin/env bash
# The two disc checkers held side by side: the Linux one natively and the
# Windows one under Wine give the same JSON for every disc folder of the
# tests (the folder path the JSON prints aside). The folders: every one the
# checker's unit tests build (kept by TRELVAN_KEEP_DISC_FOLDERS), the demo
# disc, and a few made here: a disc in a Greek-named folder (under Wine in an
# English and a Greek locale, so on Windows code pages 1252 and 1253), and
# trailers at ..\outside.avi and \Extras\t.avi. Every folder that differs is
# printed with the difference, and fails the test.
#   bash tests/cli/differential.sh [FILTER]   FILTER: only folders whose name holds it
# Settings (environment): CHECKER_PREFIX, the Wine prefix (default
# build/checker-differential/prefix, made once and reused).
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
filter=${1:-}
source "$root/tools/lib/wine.sh" || exit 1
width=$WINE_WIDTH
linux="$root/dist/linux/trelvan-disc"
exe="$root/dist/$width/trelvan-disc.com"
units="$root/build/native/tests/unit/unit_tests"
for f in "$linux" "$exe" "$units"; do
  [ -x "$f" ] || [ -f "$f" ] || { echo "checker differential: $f missing (tools/build.sh builds it)" >&2; exit 1; }
done

# A console program: no window, so no display.
console_session "${CHECKER_PREFIX:-$root/build/checker-differential/prefix$WINE_PREFIX_SUFFIX}" || exit 1
# One server for every run, so that each start is quick.
wineserver -p 60

work=$(mktemp -d /tmp/checker-differential.XXXXXX)
trap 'rm -rf "$work"; wineserver -k 2>/dev/null' EXIT
discs=$work/discs
mkdir -p "$discs"

# The unit tests' own disc folders, each named after its test.
TRELVAN_KEEP_DISC_FOLDERS=$discs "$units" --gtest_filter='DiscFolders/*:DiscCheckTest.*:PreviewTest.*' \
  >"$work/units.log" 2>&1 || { echo "checker differential: the unit tests failed"; tail -n 30 "$work/units.log"; exit 1; }

cp -r "$root/demo/disc" "$discs/demo"

# A disc whose trailers point above the root and from the root: on the disc
# ..\outside.avi does not exist (D:\..\ is D:\), \Extras\t.avi does.
mkdir -p "$work/above/rooted/Extras"
printf 'not on the disc' >"$work/above/outside.avi"
printf 'x' >"$work/above/rooted/Extras/t.avi"
printf 'x' >"$work/above/rooted/t2.avi"
printf '%s\r\n' '[Extras]' 'Descr1=Outside' 'Path1=..\outside.avi' 'Descr2=Rooted' 'Path2=\Extras\t.avi' \
  'Descr3=Absolute' 'Path3=D:\Extras\..\..\t2.avi' >"$work/above/rooted/disc.ini"
mv "$work/above" "$discs/above"
rooted="$discs/above/rooted"

# The demo disc in a Greek-named folder, with Greek names inside it too.
greek="$discs/Ταινία του Καλοκαιριού"
cp -r "$root/demo/disc" "$greek"
mkdir -p "$greek/Έξτρα"
printf 'x' >"$greek/Έξτρα/Τρέιλερ.avi"
printf 'x' >"$greek/Διάβασέ με.txt"
# Found in any letter case; not found without its accent.
printf '%s\r\n' 'Descr3=Τρέιλερ' 'Path3=ΈΞΤΡΑ\τρέιλερ.AVI' 'Descr4=Κανένα' 'Path4=Έξτρα\Τρειλερ.avi' |
  iconv -f UTF-8 -t CP1253 >>"$greek/disc.ini"

# Left out: folders that hold a pipe (a Windows folder has none, and Wine's
# open of one would wait for a writer) or a link that leads nowhere (Wine
# leaves it out of a folder's listing, where Windows lists it and the Linux
# checker does too: a Linux oddity, no difference between the checkers).
list=$work/list
: >"$list"
while IFS= read -r -d '' d; do
  if [ -n "$(find "$d" -type p -print -quit)" ]; then echo "left out (a pipe): ${d#$discs/}"; continue; fi
  if [ -n "$(find "$d" -type l ! -exec test -e {} \; -print -quit)" ]; then echo "left out (a link that leads nowhere): ${d#$discs/}"; continue; fi
  printf '%s\n' "$d" >>"$list"
done < <(find "$discs" -mindepth 1 -maxdepth 1 -type d ! -name above -print0 | sort -z)
printf '%s\n' "$rooted" >>"$list"
if [ -n "$filter" ]; then
  grep -F -- "$filter" "$list" >"$list.only"
  mv "$list.only" "$list"
fi

# The JSON without the folder path it prints, the one part that may differ,
# and without the texts that do not fit their place: only the Windows
# checker has the system's fonts to measure them (the preview's end-to-end
# test holds those against the window).
normalise() {
  jq -S 'del(.folder)
    | ([.traps[] | select(.trap == "text-cut")] | length) as $w
    | ([.traps[] | select(.trap == "design-text-cut")] | length) as $n
    | .traps |= map(select(.trap != "text-cut" and .trap != "design-text-cut"))
    | .warnings -= $w | .notes -= $n' "$1"
}

failures=0
runs=0
check_one() {  # check_one FOLDER LOCALE
  local d=$1 locale=$2 name=${1#$discs/}
  local out=$work/out
  "$linux" check "$d" --json >"$out.linux.json" 2>"$out.linux.err"
  local lrc=$?
  # Wine's drive Z: is the Unix root.
  local wd="Z:${d//\//\\}"
  LC_ALL=$locale "$WINE" "$exe" check "$wd" --json >"$out.win.json" 2>"$out.win.err"
  local wrc=$?
  runs=$((runs + 1))
  tr -d '\r' <"$out.win.json" >"$out.win.lf.json"
  # The folder as given: the Windows checker's arguments and output are Unicode.
  if [ "$(jq -r .folder "$out.win.lf.json" 2>/dev/null)" != "$wd" ]; then
    failures=$((failures + 1))
    echo "DIFFERS $name (LC_ALL=$locale): the Windows checker names the folder $(jq .folder "$out.win.lf.json" 2>&1), not $wd"
  fi
  if [ $lrc -ne $wrc ] || ! normalise "$out.linux.json" >"$out.l" 2>/dev/null || ! normalise "$out.win.lf.json" >"$out.w" 2>/dev/null ||
    ! cmp -s "$out.l" "$out.w"; then
    failures=$((failures + 1))
    echo "DIFFERS $name (LC_ALL=$locale): exit codes Linux $lrc, Windows $wrc"
    diff -u --label linux "$out.l" --label windows "$out.w" | head -n 40
    head -c 600 "$out.linux.err" "$out.win.err"
  fi
}

en=en_US.UTF-8
el=el_GR.UTF-8
locale -a 2>/dev/null | grep -qi '^el_GR\.utf-\?8$' || el=""
while IFS= read -r d; do
  check_one "$d" "$en"
done <"$list"
if grep -qF -- "$greek" "$list"; then
  # The Greek folder once more on a Windows whose code page is Greek.
  # Without the locale Wine falls back to a Western code page: the run would
  # pass without testing anything.
  if [ -n "$el" ]; then check_one "$greek" "$el"
  else
    failures=$((failures + 1))
    echo "checker differential: the el_GR.UTF-8 locale is missing (bash tools/setup.sh makes it)"
  fi
fi

# A folder that is not there is named as given, Greek included.
missing="Z:${greek//\//\\}\\Λείπει"
LC_ALL=$en "$WINE" "$exe" check "$missing" >/dev/null 2>"$work/missing.err"
rc=$?
if [ $rc -ne 2 ] || ! tr -d '\r' <"$work/missing.err" | grep -qxF "trelvan-disc: no folder $missing"; then
  failures=$((failures + 1))
  echo "DIFFERS a missing Greek folder: exit code $rc, expected 2 and \"no folder $missing\":"
  cat "$work/missing.err"
fi

echo "checker differential ($width): $runs runs, $failures differ"
[ $failures -eq 0 ]
