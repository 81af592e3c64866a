#!/usr/bin/env bash
# What happens without a click, and what F3 changes: the auto-play countdown,
# the end-of-movie watch with its power-off, and loading another description
# by keys. The stand-in player answers the launcher's queries from its script
# and logs them; under Wine the power-off ends every process of the prefix.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

use_geometry || exit 1
PLAYER_TITLE="Mirovex stand-in"
BYSTANDER_TITLE="Untitled - Notepad"

now() { date +%s.%N; }
seconds_since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }
within() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }

# make_player_disc NAME LINE...: player_disc with these lines as its disc.ini.
make_player_disc() {
  local disc name=$1
  shift
  disc=$(player_disc "$name") || exit 1
  write_ini "$disc/disc.ini" "$@"
  printf '%s\n' "$disc"
}

# click_launch_movie [LAYOUT]: the middle of the button's picture where the
# layout puts it (default compact).
click_launch_movie() {
  click $(point_of "${1:-compact}" ImgPlay2)
}

# log_line FOLDER PATTERN [TIMEOUT]: waits for the first line of the player's
# log in FOLDER that matches the extended PATTERN and prints it.
log_line() {
  local log=$1/player-log.txt deadline=$((SECONDS + ${3:-$E2E_TIMEOUT})) line
  while :; do
    line=$(grep -m1 -E "$2" "$log" 2>/dev/null | tr -d '\r')
    [ -n "$line" ] && { printf '%s\n' "$line"; return 0; }
    [ $SECONDS -ge $deadline ] && fail "the player logged no line like '$2' in $log"
    sleep 0.1
  done
}

window_shown() { [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]; }

# wait_window_gone TITLE [TIMEOUT]
wait_window_gone() {
  local deadline=$((SECONDS + ${2:-5}))
  while window_shown "$1"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.2
  done
}

# ---- Auto-play ----------------------------------------------------------------

# The clock of the countdown (ImgClock, 17 x 17) on the compact Main Menu
# page. Counts its dark pixels in the last screenshot.
clock_pixels() {
  local x y
  read -r x y <<<"$(point_of compact ImgClock 0 0)"
  convert "$SHOT" -crop "17x17+$x+$y" +repage -colorspace gray -threshold 60% \
    -format '%[fx:int(w*h*(1-mean)+0.5)]' info:
}

test_autoplay_launches_five_seconds_after_the_window_shows() {
  # action before the countdown ends | the player starts
  local cases=("none yes" "clock no")
  local c action starts disc shown got dt x y deadline
  for c in "${cases[@]}"; do
    read -r action starts <<<"$c"
    disc=$(make_player_disc "autoplay_$action" '[Autorun]' 'AutoPlay=1' '[Movie]' 'Title=Voyage') || exit 1
    start_window "$disc"
    shown=$(now)
    screenshot "autoplay_${action}_countdown"
    [ "$(clock_pixels)" -ge 20 ] || fail "$action: no clock while the countdown runs [$SHOT]"
    if [ "$action" = clock ]; then
      read -r x y <<<"$(point_of compact ImgClock)"
      click "$x" "$y"
    fi
    if [ "$starts" = yes ]; then
      got=$(log_line "$disc/Mirovex" '^cmdline: ' 15) || exit 1
      dt=$(seconds_since "$shown")
      within "$dt" 4.0 8.0 || fail "$action: the player started ${dt}s after the window showed, not about 5s"
      [ "$got" = "cmdline: $("$WINE" winepath -w "$disc")\\disc.ini" ] || fail "$action: the player got '$got'"
    else
      deadline=$(awk -v a="$shown" 'BEGIN { printf "%d", a + 9 }')
      while [ "$(date +%s)" -lt "$deadline" ]; do
        [ -e "$disc/Mirovex/player-log.txt" ] && fail "$action: the player was started after the clock was stopped"
        sleep 0.2
      done
      process_alive "$LAUNCHER_PID" || fail "$action: the launcher ended"
    fi
    screenshot "autoplay_${action}_after"
    [ "$(clock_pixels)" -eq 0 ] || fail "$action: the clock still shows [$SHOT]"
    end_wine
  done
}

# ---- The end-of-movie watch ---------------------------------------------------

# positions_check LOG LENGTH: the watch polled below the end at least once and
# powered off at the first answer that met the end test (length - 800).
positions_check() {
  local log=$1 length=$2 below at_end last
  below=$(tr -d '\r' <"$log" | awk -v e=$((length - 800)) '/^position -> / && $3 < e' | wc -l)
  at_end=$(tr -d '\r' <"$log" | awk -v e=$((length - 800)) '/^position -> / && $3 >= e' | wc -l)
  last=$(tr -d '\r' <"$log" | grep '^position -> ' | tail -n1)
  [ "$below" -ge 1 ] || fail "no poll before the end of the movie: $(tr '\r\n' ' ' <"$log")"
  [ "$at_end" -eq 1 ] && [ "${last#position -> }" -ge $((length - 800)) ] ||
    fail "the launcher did not power off at the first poll at the end: $(tr '\r\n' ' ' <"$log")"
}

test_end_of_movie_watch_powers_off_or_closes() {
  # The power-off ends every process of the prefix, the unrelated Notepad too;
  # closing the launcher ends only the launcher.
  # name | player script (";") | log line that starts the close | outcome | the player afterwards
  local cases=(
    "short|length=5000;position=grow:1000|length|off|gone"
    "nolength|length=0;position=grow:1000|length|close|runs"
    "quits|length=100000;position=fixed:1000;quit_after_ms=4000|quit|close|quit"
  )
  local c name script trigger outcome player_after disc lines state rc dt deadline t1 log
  for c in "${cases[@]}"; do
    IFS='|' read -r name script trigger outcome player_after <<<"$c"
    disc=$(make_player_disc "watch_$name" '[Autorun]' 'ShutDownWindows=1') || exit 1
    log=$disc/Mirovex/player-log.txt
    IFS=';' read -r -a lines <<<"$script"
    write_ini "$disc/Mirovex/player-script.txt" "${lines[@]}"
    (cd "$E2E_WORK" && exec "$WINE" notepad >/dev/null 2>&1) &
    wait_for_window "$BYSTANDER_TITLE" >/dev/null || fail "$name: Notepad did not start"
    start_window "$disc"
    click_launch_movie
    log_line "$disc/Mirovex" "^$trigger" 20 >/dev/null || exit 1
    t1=$(now)

    if [ "$outcome" = off ]; then
      state=$(boxes --state "$E2E_TITLE") || fail "$name: the launcher's window is gone before the end"
      [ "$state" = minimised ] || fail "$name: the launcher is $state during the watch"
      wait_for_exit "$LAUNCHER_PID" 15
      [ $? -ne 124 ] || fail "$name: the launcher still runs after the end of the movie"
      wait_window_gone "$PLAYER_TITLE" || fail "$name: the player survived the power-off"
      wait_window_gone "$BYSTANDER_TITLE" || fail "$name: Notepad survived the power-off"
      positions_check "$log" 5000 || exit 1
    else
      wait_for_exit "$LAUNCHER_PID" 10
      rc=$?
      dt=$(seconds_since "$t1")
      [ $rc -eq 0 ] || fail "$name: the launcher ended with $rc (124: still running)"
      # One Timer1 interval (2 s) after the tick that gave up, plus at most one poll.
      within "$dt" 1.0 4.5 || fail "$name: the launcher closed ${dt}s after the $trigger line, not about 2s"
      sleep 1
      window_shown "$BYSTANDER_TITLE" || fail "$name: Notepad was ended: something powered off"
      case $player_after in
        runs)
          window_shown "$PLAYER_TITLE" || fail "$name: the player was ended"
          grep -q '^position' "$log" && fail "$name: the launcher polled although the length was 0"
          ;;
        quit)
          grep -q '^position' "$log" || fail "$name: the launcher never polled before the player quit"
          ;;
      esac
    fi
    end_wine
  done
  return 0
}

# ---- F3: another description by keys -------------------------------------------

# ink_left X Y W H: the left edge of the dark (text) pixels of that screen
# patch of the last screenshot, relative to the patch; empty when it has none.
ink_left() { ink "$@" | awk '$1 > 0 { print $2 }'; }

# red_rows X Y W H: how many rows of that screen patch hold the red title text.
red_rows() {
  convert "$SHOT" -crop "${3}x${4}+$1+$2" +repage -fx 'r > 0.7 && g < 0.35 && b < 0.35 ? 1 : 0' \
    -trim -format '%h' info: 2>/dev/null
}

test_f3_by_keys_loads_another_description() {
  # The new description lies in another folder. HideBanner there gives the light
  # layout after F3 (202 x 320, title at 8); a banner there without HideBanner
  # gives the full layout (425 x 335, title at 128, banner shown).
  # name | new description's [Autorun] line | banner in its folder | geometry | layout of the pages | title left
  local cases=(
    "light|HideBanner=1|no|294 297 202 320|compact|8"
    "full|HideBanner=0|yes|294 297 425 335|full|128"
  )
  local c name hide banner geometry layout title_left disc other chosen got box x y rows deadline
  for c in "${cases[@]}"; do
    IFS='|' read -r name hide banner geometry layout title_left <<<"$c"
    disc=$(make_player_disc "f3_$name" '[Movie]' 'Title=Ox') || exit 1
    other=$E2E_WORK/f3_${name}_other
    rm -rf "$other"
    write_ini "$other/second.ini" '[Autorun]' "$hide" '[Movie]' 'Title=The Long Harbour Voyage Home'
    [ "$banner" = yes ] && convert -size 420x610 xc:'rgb(40,160,60)' -quality 95 "$other/banner.jpg"
    chosen="$("$WINE" winepath -w "$other")\\second.ini"

    start_window "$disc"
    wait_for_geometry "$WID" "$WX $WY 202 300" >/dev/null || fail "$name: not the compact layout at start"
    # A bare spot of the window takes the keys; the new box and the dialog take
    # them by themselves.
    click $((WX + 3)) $((WY + 297))
    key F3
    box=$(boxes --wait 10000 --text "load another") || { screenshot "f3_${name}_no_question"; fail "$name: F3 asked nothing [$SHOT]"; }
    screenshot "f3_${name}_question"
    key Return
    boxes --wait 15000 --text "Open" >/dev/null || { screenshot "f3_${name}_no_dialog"; fail "$name: Yes opened no dialog [$SHOT]"; }
    sleep 0.5
    screenshot "f3_${name}_dialog"
    xdotool type --delay 15 "$chosen"
    key Return
    deadline=$((SECONDS + 10))
    while boxes --text "Open" >/dev/null; do
      [ $SECONDS -ge $deadline ] && { screenshot "f3_${name}_dialog_stays"; fail "$name: the dialog did not take the typed name [$SHOT]"; }
      sleep 0.2
    done

    got=$(wait_for_geometry "$WID" "$geometry" 10) || { screenshot "f3_${name}_layout"; fail "$name: window at $got, expected $geometry [$SHOT]"; }
    box=$(boxes) && fail "$name: a box stayed open: $box"
    sleep 0.5
    screenshot "f3_${name}_after"
    # The layout's title in the strip: LblName's left edge moves with the layout.
    x=$(ink_left "$WX" "$WY" 300 17)
    [ -n "$x" ] || fail "$name: no title in the strip [$SHOT]"
    within "$x" "$title_left" $((title_left + 3)) || fail "$name: the title starts at $x, expected $title_left [$SHOT]"
    # The new movie title wraps to two lines where "Ox" took one.
    read -r x y <<<"$(point_of "$layout" LblVideoName 0 0)"
    rows=$(red_rows "$x" "$y" 138 65)
    [ -n "$rows" ] && [ "$rows" -ge 25 ] || fail "$name: the video title is not the new one (${rows:-no} red rows) [$SHOT]"
    if [ "$banner" = yes ]; then
      expect_pixel $((WX + 8 + 105)) $((WY + 24 + 150)) "40 160 60" 8 "$name: the new folder's banner"
    fi

    # The next Launch Movie plays the chosen description, not the disc's own.
    click_launch_movie "$layout"
    got=$(log_line "$disc/Mirovex" '^cmdline: ') || exit 1
    [ "$got" = "cmdline: $chosen" ] || fail "$name: the player got '${got#cmdline: }', expected '$chosen'"
    end_wine
  done
}

test_f3_with_the_description_open_keeps_launch_movie_on_top() {
  # The description view is open when F3 loads another description: the
  # layout puts PanelPlay (reduced to its 19 x 15 icon at left 140) back at
  # top 114, over the memo (8,104, 153 x 127). It lies above the memo in the
  # stacking, so it shows there and its click starts the movie.
  local disc other chosen got x y ix iy r deadline
  disc=$(make_player_disc f3_descr '[Autorun]' 'MovieDescription=Two friends sail around the world in a small boat and meet a storm.') || exit 1
  other=$E2E_WORK/f3_descr_other
  rm -rf "$other"
  write_ini "$other/second.ini" '[Autorun]' \
    'MovieDescription=A long description of the second movie, long enough to fill the memo and reach its scroll bar, so that the text lies where the button goes.'
  chosen="$("$WINE" winepath -w "$other")\\second.ini"

  start_window "$disc"
  wait_for_geometry "$WID" "$WX $WY 202 300" >/dev/null || fail "not the compact layout at start"
  read -r x y <<<"$(point_of compact LblDes 20 5)"
  click "$x" "$y"
  deadline=$((SECONDS + 5))
  until [ "$(boxes --focus "$E2E_TITLE")" = Edit ]; do
    [ $SECONDS -ge $deadline ] && { screenshot f3_descr_no_memo; fail "the description did not open [$SHOT]"; }
    sleep 0.2
  done
  sleep 0.5
  screenshot f3_descr_open
  # The reduced button at rest in the open view (top 240), for comparison.
  read -r ix iy <<<"$(on_page compact 140 240)"
  convert "$SHOT" -crop "19x15+$ix+$iy" +repage "$E2E_WORK/reduced_button.png"

  key F3
  boxes --wait 10000 --text "load another" >/dev/null || { screenshot f3_descr_no_question; fail "F3 asked nothing [$SHOT]"; }
  key Return
  boxes --wait 15000 --text "Open" >/dev/null || { screenshot f3_descr_no_dialog; fail "Yes opened no dialog [$SHOT]"; }
  sleep 0.5
  xdotool type --delay 15 "$chosen"
  key Return
  deadline=$((SECONDS + 10))
  while boxes --text "Open" >/dev/null; do
    [ $SECONDS -ge $deadline ] && { screenshot f3_descr_dialog_stays; fail "the dialog did not take the typed name [$SHOT]"; }
    sleep 0.2
  done
  # The dialog's last picture may linger a moment on the screen.
  read -r x y <<<"$(on_page compact 140 114)"
  deadline=$((SECONDS + 10))
  while :; do
    sleep 0.5
    screenshot f3_descr_after
    r=$(patch_rmse "$SHOT" "$x" "$y" 19 15 "$E2E_WORK/reduced_button.png")
    awk -v v="$r" 'BEGIN { exit !(v < 0.05) }' && break
    [ $SECONDS -ge $deadline ] && fail "the Launch Movie icon does not show over the memo at 140,114 (rmse $r) [$SHOT]"
  done
  click $((x + 9)) $((y + 7))
  got=$(log_line "$disc/Mirovex" '^cmdline: ') || exit 1
  [ "$got" = "cmdline: $chosen" ] || fail "the player got '${got#cmdline: }', expected '$chosen'"
}

e2e_main "$@"
