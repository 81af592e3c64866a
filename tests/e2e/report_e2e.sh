#!/usr/bin/env bash
# The disc report page: a disc folder dropped on the Windows checker under
# Wine (the report beside the folder, or in Documents where the folder's
# parent takes nothing, and opened in the browser), the Linux checker's
# report with the pictures drawn through Wine and without Wine, and the page
# as headless Chromium renders and prints it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

CHECKER=$E2E_ROOT/dist/$WINE_WIDTH/trelvan-disc.com
LINUX_CHECKER=$E2E_ROOT/dist/linux/trelvan-disc

# A stand-in for the browser: Wine's winebrowser starts the first program of
# this list with the page; it writes down what it was given.
use_browser_stand_in() {
  BROWSER_LOG=$E2E_WORK/browser.log
  rm -f "$BROWSER_LOG"
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$BROWSER_LOG" >"$E2E_WORK/browser.sh"
  chmod +x "$E2E_WORK/browser.sh"
  "$WINE" reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /t REG_SZ /d "$E2E_WORK/browser.sh" /f >/dev/null 2>&1 ||
    fail "cannot set the browser stand-in"
  # Every Windows opens a page in its browser; a Wine prefix made without
  # Gecko has no program for .html, so it gets Wine's own as Windows has one.
  "$WINE" reg add 'HKCR\.html' /ve /t REG_SZ /d htmlfile /f >/dev/null 2>&1 || fail "cannot associate .html"
  end_wine
}

# browser_opened FILE: the stand-in was given FILE (as a path or a file: URL) in time.
browser_opened() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) want=$1
  until [ -f "$BROWSER_LOG" ] && grep -qF "$(basename "$want")" "$BROWSER_LOG"; do
    [ $SECONDS -ge $deadline ] && fail "the browser was not opened on $want ($(cat "$BROWSER_LOG" 2>/dev/null))"
    sleep 0.2
  done
  log "the browser got: $(head -1 "$BROWSER_LOG")"
}

# drop DISC [RUN...]: the Windows checker started as Explorer starts it for a
# folder dropped on it, with the folder's Windows path as its one argument;
# its console output in $E2E_WORK/drop.txt, its exit code in $DROP_RC.
drop() {
  local disc=$1 windows
  shift
  # Wine's Z: is the Linux root. (No winepath: it would start the Wine
  # server here, outside the mount namespace of a read-only test.)
  windows="Z:${disc//\//\\}"
  (cd "$E2E_WORK" && "$@" "$WINE" "$CHECKER" "$windows" </dev/null >"$E2E_WORK/drop.txt" 2>&1)
  DROP_RC=$?
  tr -d '\r' <"$E2E_WORK/drop.txt" >"$E2E_WORK/drop.clean" && mv "$E2E_WORK/drop.clean" "$E2E_WORK/drop.txt"
  cp "$E2E_WORK/drop.txt" "$E2E_SHOTS/report_drop_$(basename "$disc" | tr ' ' _).txt"
}

# report_disc NAME: a copy of the demo disc as it is in the source (no
# launcher or player: the checker needs neither), in the scratch folder.
report_disc() {
  local disc=$E2E_WORK/$1
  rm -rf "$disc"
  mkdir -p "$disc"
  cp -r "$E2E_ROOT/demo/disc/." "$disc/" || fail "cannot copy the demo disc"
  printf '%s\n' "$disc"
}

listing() { (cd "$1" && find . -printf '%p %s %T@\n' | sort); }

test_drop_writes_the_report_beside_the_folder_and_opens_it() {
  local disc page before
  disc=$(report_disc "Summer Disc") || exit 1
  before=$(listing "$disc")
  use_browser_stand_in
  # An earlier report stays: the new one takes the next number.
  mkdir -p "$E2E_WORK/Summer Disc - trelvan-disc report"
  drop "$disc"
  [ "$DROP_RC" -eq 0 ] || fail "the drop exited $DROP_RC: $(cat "$E2E_WORK/drop.txt")"
  page="$E2E_WORK/Summer Disc - trelvan-disc report (2)/report.html"
  [ -f "$page" ] || fail "no report beside the disc folder: $(ls "$E2E_WORK"); $(cat "$E2E_WORK/drop.txt")"
  [ "$(listing "$disc")" = "$before" ] || fail "the disc folder changed"
  grep -q 'report (2)\\report.html' "$E2E_WORK/drop.txt" || fail "the console does not say where: $(cat "$E2E_WORK/drop.txt")"
  [ "$(grep -c '<img src="data:image/png;base64,' "$page")" -eq 5 ] || fail "not the 5 pictures of the demo's window"
  grep -q 'No errors' "$page" || fail "the demo disc's page has errors"
  browser_opened "$page"
}

test_drop_where_the_parent_takes_nothing_goes_to_documents() {
  unshare -m true 2>/dev/null || { log "not run: no mount namespace here (unshare -m) for a read-only folder"; return 0; }
  local disc ro=$E2E_WORK/readonly documents page
  disc=$(report_disc "Shelf/Winter Disc") || exit 1
  mkdir -p "$ro"
  use_browser_stand_in
  # The disc's parent as a read-only mount, as a disc or a read-only share
  # is: root may write anywhere else. The Wine server starts inside too.
  end_wine
  drop "$ro/Winter Disc" unshare -m sh -c "mount --bind '$E2E_WORK/Shelf' '$ro' && mount -o remount,bind,ro '$ro' && \"\$@\"" sh
  [ "$DROP_RC" -eq 0 ] || fail "the drop exited $DROP_RC: $(cat "$E2E_WORK/drop.txt")"
  grep -q 'Nothing can be written beside the disc folder' "$E2E_WORK/drop.txt" ||
    fail "it does not say why the report is elsewhere: $(cat "$E2E_WORK/drop.txt")"
  [ -z "$(ls "$E2E_WORK/Shelf" | grep 'report')" ] || fail "a report was written beside the read-only disc"
  documents=$("$WINE" winepath -u "$("$WINE" cmd /c echo %USERPROFILE% 2>/dev/null | tr -d '\r')" 2>/dev/null | tr -d '\r')
  page=$(find -L "$documents" -maxdepth 3 -path '*Winter Disc - trelvan-disc report*/report.html' 2>/dev/null | head -1)
  [ -n "$page" ] || fail "no report under the user's Documents ($documents): $(cat "$E2E_WORK/drop.txt")"
  grep -qF "$(basename "$(dirname "$page")")" "$E2E_WORK/drop.txt" || fail "the console does not name $page"
  browser_opened "$page"
  rm -rf "$(dirname "$page")"
}

test_a_dropped_file_a_mistyped_command_or_nothing_from_a_shell_is_no_drop() {
  local disc
  disc=$(report_disc "spring/Spring Disc") || exit 1
  drop "$disc/disc.ini"
  [ "$DROP_RC" -eq 2 ] || fail "a dropped file exited $DROP_RC"
  grep -q 'is a file. Drop the disc folder' "$E2E_WORK/drop.txt" || fail "no word about the file: $(cat "$E2E_WORK/drop.txt")"
  # A mistyped command stays a usage error, as before.
  (cd "$E2E_WORK/spring" && "$WINE" "$CHECKER" chek </dev/null >"$E2E_WORK/out.txt" 2>&1)
  [ $? -eq 2 ] || fail "a mistyped command did not exit 2"
  grep -q 'unknown command chek' "$E2E_WORK/out.txt" || fail "no usage error for a mistyped command"
  # Nothing from a shell (a console shared with it): the usage, as before.
  (cd "$E2E_WORK/spring" && "$WINE" "$CHECKER" </dev/null >"$E2E_WORK/out.txt" 2>&1)
  [ $? -eq 2 ] || fail "no arguments from a shell did not exit 2"
  grep -q 'no command' "$E2E_WORK/out.txt" || fail "no usage for no arguments from a shell"
  [ -z "$(ls "$E2E_WORK/spring" | grep 'trelvan-disc report')" ] || fail "a report was written"
}

# in_own_console ARGS...: the Windows checker in a console of its own, as
# Explorer starts it (wineconsole makes one), in the background; its exit
# code goes to $E2E_WORK/console.rc.
in_own_console() {
  rm -f "$E2E_WORK/console.rc"
  (cd "$E2E_WORK" && "$WINE" wineconsole "$CHECKER" "$@" >/dev/null 2>&1; echo $? >"$E2E_WORK/console.rc") &
}

# enter_until_it_ends: Enter in the checker's console window, again each
# second (a key may reach the window before it has the focus), until the
# checker ends; prints its exit code.
enter_until_it_ends() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) w
  until [ -s "$E2E_WORK/console.rc" ]; do
    [ $SECONDS -ge $deadline ] && fail "the checker in its own console did not end on Enter"
    w=$(xdotool search --onlyvisible --name 'trelvan-disc\.com' | tail -1)
    [ -n "$w" ] && xdotool windowfocus --sync "$w" key Return 2>/dev/null
    sleep 1
  done
  cat "$E2E_WORK/console.rc"
}

test_from_explorer_it_waits_for_enter_and_asks_for_a_missing_folder() {
  local disc page
  disc=$(report_disc "explorer/Long Disc") || exit 1
  use_browser_stand_in
  # A drop: the report, the browser, and the console stays until Enter.
  in_own_console "Z:${disc//\//\\}"
  page="$E2E_WORK/explorer/Long Disc - trelvan-disc report/report.html"
  browser_opened "$page"
  [ -f "$page" ] || fail "no report beside the disc folder"
  sleep 1
  [ ! -s "$E2E_WORK/console.rc" ] || fail "the console closed before Enter"
  [ "$(enter_until_it_ends)" = 0 ] || fail "the drop in its own console did not exit 0"
  # A double-click: the system's folder picker asks; cancelled, nothing is
  # checked and the console waits for Enter again.
  in_own_console
  boxes --wait 20000 --text "Choose the disc folder" --click 2 >/dev/null || fail "no folder picker"
  sleep 1
  [ ! -s "$E2E_WORK/console.rc" ] || fail "the console closed before Enter"
  [ "$(enter_until_it_ends)" = 2 ] || fail "a cancelled folder picker did not exit 2"
}

# chromium_shot PAGE PNG: headless Chromium's picture of the page, 1200 wide.
chromium_run() {
  local profile
  profile=$(mktemp -d "$E2E_WORK/chromium.XXXXXX")
  timeout 120 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync --user-data-dir="$profile" \
    --hide-scrollbars "$@" 2>"$E2E_WORK/chromium.err"
}

test_linux_report_draws_through_wine_and_renders_in_chromium() {
  command -v chromium >/dev/null || fail "chromium is not installed (tools/setup.sh installs it)"
  [ -x "$LINUX_CHECKER" ] || fail "no Linux checker at $LINUX_CHECKER"
  local disc out=$E2E_WORK/linux-report page shot=$E2E_SHOTS/report_page.png found x y best
  disc=$(report_disc "Autumn Disc") || exit 1
  # One trap of each severity, one with a markup title.
  sed -i 's/^Title=.*/Title=The <Long> Voyage \& Co/' "$disc/disc.ini"
  printf 'Titel=misspelt\r\n' >>"$disc/disc.ini"
  sed -i 's/^MainBar=.*/MainBar=missing.bmp/' "$disc/Skins/Blue/blue.ini"
  "$LINUX_CHECKER" report "$disc" "$out" >"$E2E_WORK/linux.txt" 2>&1
  [ $? -eq 1 ] || fail "a disc with an error did not exit 1: $(cat "$E2E_WORK/linux.txt")"
  page=$out/report.html
  [ -f "$page" ] || fail "no page: $(cat "$E2E_WORK/linux.txt")"
  cp "$page" "$E2E_SHOTS/report_page.html"
  [ "$(grep -c '<img src="data:image/png;base64,' "$page")" -eq 5 ] ||
    fail "the pictures were not drawn through Wine: $(cat "$E2E_WORK/linux.txt")"
  grep -q 'under Wine' "$page" || fail "the page does not say who drew the pictures"

  chromium_run --dump-dom "file://$page" >"$E2E_WORK/dom.html" || fail "chromium failed: $(tail -3 "$E2E_WORK/chromium.err")"
  for name in picture-missing unknown-key 'The &lt;Long&gt; Voyage &amp; Co' 'Errors (1)' '▶ '; do
    grep -qF "$name" "$E2E_WORK/dom.html" || fail "the rendered page does not name $name"
  done
  [ "$(grep -c '<figure>' "$E2E_WORK/dom.html")" -eq 5 ] || fail "the rendered page does not hold 5 pictures"

  chromium_run --screenshot="$shot" --window-size=1200,1800 "file://$page" || fail "no screenshot"
  [ -f "$shot" ] || fail "no screenshot: $(tail -3 "$E2E_WORK/chromium.err")"
  # The dark title band across the top.
  below "$(pictures mean "$shot" 0 0 1200 60)" 0.3 || fail "no dark title band at the top of $shot"
  # The window's Main Menu picture on the page where the layout puts the
  # first picture (in its top 1200 x 900), shown there pixel for pixel.
  base64 -d <<<"$(grep -o 'data:image/png;base64,[^"]*' "$page" | head -1 | cut -d, -f2)" >"$E2E_WORK/main-menu.png"
  found=$(pictures find "$shot" 0 0 1200 900 "$E2E_WORK/main-menu.png") || fail "no place for the Main Menu picture"
  read -r x y best <<<"$found"
  log "the Main Menu picture on the page near $x,$y: RMSE $best"
  below "$best" 0.01 || fail "the Main Menu picture is not on the page as drawn (RMSE $best near $x,$y)"
  # Printing gives pages.
  chromium_run --print-to-pdf="$E2E_WORK/report.pdf" "file://$page" >/dev/null
  head -c 5 "$E2E_WORK/report.pdf" 2>/dev/null | grep -q '%PDF' || fail "the page does not print"
  cp "$E2E_WORK/report.pdf" "$E2E_SHOTS/report_page.pdf"
}

test_linux_report_without_wine_says_how_to_get_it() {
  local disc out=$E2E_WORK/nowine page shot=$E2E_SHOTS/report_page_no_wine.png
  disc=$(report_disc "Winter Disc") || exit 1
  # No PATH holds no wine, and no WINELOADER names one.
  env -u WINELOADER PATH=/nonexistent "$LINUX_CHECKER" report "$disc" "$out" >"$E2E_WORK/linux.txt" 2>&1 ||
    fail "the report failed without Wine: $(cat "$E2E_WORK/linux.txt")"
  page=$out/report.html
  grep -q 'Wine is not installed' "$E2E_WORK/linux.txt" || fail "the console does not say why there are no pictures"
  grep -q 'sudo apt install wine' "$page" || fail "the page does not say how to get Wine"
  ! grep -q '<img' "$page" || fail "pictures without Wine"
  chromium_run --screenshot="$shot" --window-size=1200,900 "file://$page" || fail "no screenshot"
  [ -f "$shot" ] || fail "no screenshot: $(tail -3 "$E2E_WORK/chromium.err")"
}

e2e_main "$@"
