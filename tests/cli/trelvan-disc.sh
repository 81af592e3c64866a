#!/usr/bin/env bash
# The command line of the disc checker: its exit codes and the demo disc.
#   tests/cli/trelvan-disc.sh PROGRAM DEMO_DISC
set -u
program="$1"
demo="$2"
work=$(mktemp -d /tmp/trelvan-disc-cli.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

expect() {  # expect NAME CODE ARGS...: runs the checker, compares the exit code
  local name="$1" code="$2"
  shift 2
  "$program" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" -ne "$code" ]; then
    echo "FAIL $name: exit $got, expected $code"; cat "$work/out" "$work/err"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

expect "no arguments" 2
expect "no folder" 2 check
expect "unknown command" 2 inspect "$demo"
expect "unknown option" 2 check "$demo" --yaml
expect "missing folder" 2 check "$work/nowhere"
expect "two folders" 2 check "$demo" "$demo"
expect "preview without a picture folder" 2 preview "$demo"
expect "preview with --json" 2 preview "$demo" "$work/pictures" --json
# The renderer is the Windows program's: the Linux checker names the way there.
expect "preview on Linux" 2 preview "$demo" "$work/pictures"
grep -q "trelvan-disc-preview DISC_FOLDER OUT_FOLDER" "$work/err" || { echo "FAIL preview on Linux: no pointer to trelvan-disc-preview"; failures=$((failures + 1)); }

expect "report without a folder for it" 2 report "$demo"
expect "report with --json" 2 report "$demo" "$work/report" --json
# Without Wine the page has no pictures, and both the page and the console
# say how to get them. PATH holds no wine, and no WINELOADER names one.
WINELOADER= PATH=/nonexistent expect "report without Wine" 0 report "$demo" "$work/report"
[ -f "$work/report/report.html" ] || { echo "FAIL report without Wine: no report.html"; failures=$((failures + 1)); }
grep -q "sudo apt install wine" "$work/err" || { echo "FAIL report without Wine: the console does not say how to get Wine"; failures=$((failures + 1)); }
grep -q '<div class="missing">No pictures of the window: .*Wine is not installed' "$work/report/report.html" ||
  { echo "FAIL report without Wine: the page does not say why it has no pictures"; failures=$((failures + 1)); }

expect "demo disc" 0 check "$demo"
grep -q "^0 errors" "$work/out" || { echo "FAIL demo disc: no '0 errors' line"; failures=$((failures + 1)); }
grep -q "^What Launch Movie will do" "$work/out" || { echo "FAIL demo disc: no launch section"; failures=$((failures + 1)); }
expect "demo disc as JSON" 0 check "$demo" --json
grep -q '"errors": 0' "$work/out" || { echo "FAIL demo JSON: no errors count"; failures=$((failures + 1)); }

# The demo disc as tools/make-demo-disc.sh puts it together (the launcher and
# stand-ins for the player and the installers), and the guide's other two
# discs made from it (docs/make-screenshots.sh): without its banner (the
# compact layout) and with HideBanner=1 (the light layout). Each starts clean.
for variant in full compact light; do
  built=$work/demo-$variant
  mkdir -p "$built"
  cp -r "$demo/." "$built/"
  mkdir -p "$built/Mirovex" "$built/Setup"
  for f in Trelvan_Mirovex_Autorun.exe Mirovex/Mvxrun.exe Setup/player_setup.exe Setup/xvid_setup.exe; do
    printf 'MZ' >"$built/$f"
  done
  case $variant in
    compact) rm "$built/banner.jpg" ;;
    light) sed -i 's/^HideBanner=.*/HideBanner=1/' "$built/disc.ini" ;;
  esac
  expect "the demo disc ($variant layout)" 0 check "$built"
  grep -q "^0 errors, 0 warnings, 0 notes$" "$work/out" ||
    { echo "FAIL demo disc ($variant layout): not clean"; sed -n '/^Traps/,$p' "$work/out"; failures=$((failures + 1)); }
  grep -q "^  Layout              $variant," "$work/out" ||
    { echo "FAIL demo disc ($variant layout): another layout"; grep "Layout" "$work/out"; failures=$((failures + 1)); }
done

mkdir -p "$work/disc/Skin"
printf '[Autorun]\r\nSkinsPath=Skin\r\n' >"$work/disc/movie.ini"
printf '[MainForm]\r\nMainBar=bar.png\r\n' >"$work/disc/Skin/skin.ini"
printf 'png' >"$work/disc/Skin/bar.png"
expect "a disc with an error box" 1 check "$work/disc"
grep -q 'error   Skin\\skin.ini:2: MainBar: ' "$work/out" ||
  { echo "FAIL error disc: no error line at Skin\\skin.ini:2"; cat "$work/out"; failures=$((failures + 1)); }
WINELOADER= PATH=/nonexistent expect "the report of a disc with an error box" 1 report "$work/disc" "$work/disc-report"
grep -q '<span class="l mark"><span class="n">▶ 2</span>MainBar=bar.png</span>' "$work/disc-report/report.html" ||
  { echo "FAIL error disc's report: no marked line 2 of Skin\\skin.ini"; failures=$((failures + 1)); }
[ ! -e "$work/disc/report.html" ] || { echo "FAIL error disc's report: written into the disc"; failures=$((failures + 1)); }

# A Greek disc made as the guide says: a description in Windows-1253, a
# Greek trailer name, a Greek readme and a Greek label. It passes, and the
# report names the Greek names in UTF-8 with what they need.
greek=$work/greek
mkdir -p "$greek/Extras"
printf 'MZ' >"$greek/Trelvan_Mirovex_Autorun.exe"
printf '%s\r\n' '[autorun]' 'open=Trelvan_Mirovex_Autorun.exe' 'label=Η Οδύσσεια' >"$greek/autorun.inf"
printf '%s\r\n' '[Autorun]' 'SkinsPath=Skin' '[Options]' 'Lang=Greek' '[Movie]' 'Title=Η Οδύσσεια' \
  '[Extras]' 'Descr1=Τρέιλερ' 'Path1=Extras\Τρέιλερ.avi' | iconv -f UTF-8 -t CP1253 >"$greek/odysseia.ini"
mkdir -p "$greek/Skin" && printf '[MainForm]\r\n' >"$greek/Skin/skin.ini"
printf 'x' >"$greek/Extras/Τρέιλερ.avi"
printf 'Read me\r\n' >"$greek/Διάβασέ με.txt"
expect "a Greek disc" 0 check "$greek"
for line in 'Trailer 1           shown: "Τρέιλερ" opens Extras\Τρέιλερ.avi' \
  'Readme              shown: "Δες το αρχείο κειμένου" opens Διάβασέ με.txt' \
  'warning odysseia.ini:9: Path1: the path "Extras\Τρέιλερ.avi" holds Greek' \
  'warning Διάβασέ με.txt: the readme'"'"'s name Διάβασέ με.txt holds Greek'; do
  grep -qF "$line" "$work/out" || { echo "FAIL Greek disc: no line '$line'"; cat "$work/out"; failures=$((failures + 1)); }
done

exit $((failures > 0))
