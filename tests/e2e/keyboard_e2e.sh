#!/usr/bin/env bash
# The window for a viewer without a mouse: real key presses (xdotool) move
# the focus and press the buttons, and a screen reader's questions asked
# from another process (tools/msaa.c: MSAA on the window's client area) get
# the buttons, tabs and texts by name and role, Greek as Greek.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

use_geometry || exit 1

# msaa [ARGS...]: the screen-reader probe on the launcher's window.
msaa() {
  "$WINE" "$E2E_TOOLS/msaa.exe" "$E2E_TITLE" "$@" 2>/dev/null | tr -d '\r'
  return "${PIPESTATUS[0]}"
}

# focused_name: the name of the element with the focus, as a screen reader hears it.
focused_name() {
  local line
  line=$(msaa --focus) || return 1
  printf '%s\n' "$line" | cut -f3
}

# tab_to NAME: presses Tab until NAME has the focus (at most 12 times).
tab_to() {
  local i got=
  for i in $(seq 12); do
    got=$(focused_name) || true
    [ "$got" = "$1" ] && return 0
    key Tab
  done
  fail "Tab never reached '$1' (last focus: '$got')"
}

# expect_listed LISTING LINE WHAT: the probe's listing holds a child with
# this role and name ("role<TAB>name").
expect_listed() {
  printf '%s\n' "$1" | cut -f2,3 | grep -qxF "$2" || fail "$3: no '$2' in the screen reader's list:
$1"
}

test_tab_to_launch_movie_and_enter_starts_the_player() {
  local disc before after x y
  disc=$(demo_disc keyboard_play) || exit 1
  start_window "$disc"
  screenshot keyboard_before_keys
  before=$SHOT
  tab_to "Launch Movie"
  # The focus rectangle shows from the first key on, inside Launch Movie.
  screenshot keyboard_focus_on_launch_movie
  after=$SHOT
  read -r x y <<<"$(point_of full PanelPlay)"
  [ "$(patch_rmse "$after" $((x - 50)) $((y - 22)) 100 44 "$before" --ref-crop 100x44+$((x - 50))+$((y - 22)))" != 0 ] ||
    fail "no focus rectangle on Launch Movie [$after]"
  key Return
  [ "$(player_line_of "$disc" cmdline)" != "" ] || fail "Enter on Launch Movie did not start the player"
}

# player_line_of DISC KEY: the stand-in player's log line KEY.
player_line_of() { log_value "$1/Mirovex/player-log.txt" "$2"; }

test_space_on_extras_opens_the_extras_page() {
  local disc listing
  disc=$(demo_disc keyboard_extras) || exit 1
  start_window "$disc"
  tab_to "Extras"
  key space
  listing=$(msaa) || fail "the screen reader got no answer"
  expect_listed "$listing" "link	Official trailer" "Extras page"
  expect_listed "$listing" "link	Teaser" "Extras page"
  printf '%s\n' "$listing" | grep -q "push button	Launch Movie" && fail "the Main Menu still shows: $listing"
  # Ctrl+Tab goes on to Programs.
  key ctrl+Tab
  listing=$(msaa) || fail "the screen reader got no answer"
  expect_listed "$listing" "link	Install the player" "Programs page"
}

test_screen_reader_lists_the_main_menu() {
  local disc listing want state
  disc=$(demo_disc reader_main) || exit 1
  start_window "$disc"
  listing=$(msaa) || fail "the screen reader got no answer (code $?)"
  for want in "page tab	Main Menu" "page tab	Extras" "page tab	Programs" "push button	Desrcription" \
    "push button	Launch Movie" "push button	Browse" "push button	Exit" "push button	Minimize" \
    "push button	Close" "static text	The Long Voyage 1/2" "static text	Video Title: "; do
    expect_listed "$listing" "$want" "Main Menu"
  done
  # The Main Menu's tab is the selected one (STATE_SYSTEM_SELECTED 0x2).
  state=$(printf '%s\n' "$listing" | awk -F'\t' '$3 == "Main Menu" { print $4 }')
  [ -n "$state" ] && (( 0x$state & 2 )) || fail "the Main Menu tab is not selected: $listing"
}

test_screen_reader_reads_a_greek_disc_in_greek() {
  local disc listing want
  disc=$(greek_demo_disc reader_greek) || exit 1
  start_window "$disc"
  listing=$(msaa) || fail "the screen reader got no answer"
  for want in "static text	Το Μεγάλο Ταξίδι 1/2" "push button	Αναπαραγωγή" "page tab	Κυρίως μενού"; do
    expect_listed "$listing" "$want" "Greek disc"
  done
}

test_screen_reader_default_action_starts_the_player() {
  local disc
  disc=$(demo_disc reader_play) || exit 1
  start_window "$disc"
  msaa --do "Launch Movie" || fail "the default action of Launch Movie was refused"
  [ "$(player_line_of "$disc" cmdline)" != "" ] || fail "the default action did not start the player"
}

e2e_main "$@"
