#!/usr/bin/env bash
# The checker's outputs on every disc folder of its tests and on the demo
# disc, written into one folder: a change that must keep the checker's
# behaviour is shown to keep them byte for byte by saving them before and
# after and comparing the two folders.
#   bash tests/cli/outputs.sh OUT_FOLDER [--windows]
#   diff -r BEFORE AFTER
# For each disc folder NAME: NAME.txt (check, with its exit code), NAME.json
# (check --json) and NAME.html (the report page, without pictures: Wine is
# kept off PATH). With --windows also the Windows checker under Wine: its
# check --json (NAME.win.json) and its preview pictures (NAME.preview/), on
# the display PREVIEW_DISPLAY (default :96).
# The disc folders are made again in one fixed place each run, so that the
# folder names the reports print are the same.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
[ $# -ge 1 ] || { echo "usage: tests/cli/outputs.sh OUT_FOLDER [--windows]" >&2; exit 2; }
out=$1
windows=${2:-}
linux="$root/dist/linux/trelvan-disc"
units="$root/build/native/tests/unit/unit_tests"
discs=/tmp/trelvan-disc-outputs.discs
rm -rf "$discs" "$out" && mkdir -p "$discs" "$out"
TRELVAN_KEEP_DISC_FOLDERS=$discs "$units" --gtest_filter='DiscFolders/*:DiscCheckTest.*:PreviewTest.*:HtmlReport*' \
  >"$out/.units.log" 2>&1 || { echo "outputs: the unit tests failed" >&2; tail -n 20 "$out/.units.log" >&2; exit 1; }
rm "$out/.units.log"
# The demo disc as the build puts it together, when there is one, else as committed.
if [ -d "$root/build/demo/disc" ]; then cp -r "$root/build/demo/disc" "$discs/demo"; else cp -r "$root/demo/disc" "$discs/demo"; fi
nowine=$(printf '%s\n' "${PATH//:/$'\n'}" | while read -r d; do [ -x "$d/wine" ] || printf '%s:' "$d"; done)
if [ "$windows" = --windows ]; then
  source "$root/tools/lib/wine.sh" || exit 1
  exe="$root/dist/$WINE_WIDTH/trelvan-disc.exe"
fi
n=0
while IFS= read -r -d '' d; do
  name=${d#$discs/}
  # Pipes would hold Wine's reader; the Linux checker alone reads those.
  "$linux" check "$d" >"$out/$name.txt" 2>&1; echo "exit $?" >>"$out/$name.txt"
  "$linux" check "$d" --json >"$out/$name.json" 2>&1
  # Its exit code says what check's does.
  PATH=$nowine "$linux" report "$d" "$out/$name.report" >/dev/null 2>&1
  mv "$out/$name.report/report.html" "$out/$name.html" && rm -rf "$out/$name.report"
  if [ "$windows" = --windows ] && [ -z "$(find "$d" -type p -print -quit)" ]; then
    "$WINE" "$exe" check "Z:${d//\//\\}" --json 2>/dev/null | tr -d '\r' >"$out/$name.win.json"
    PREVIEW_DISPLAY=${PREVIEW_DISPLAY:-:96} bash "$root/tools/preview-disc.sh" "$d" "$out/$name.preview" >/dev/null 2>&1
  fi
  n=$((n + 1))
done < <(find "$discs" -mindepth 1 -maxdepth 1 -type d -print0 | sort -z)
echo "outputs: $n disc folders into $out"
