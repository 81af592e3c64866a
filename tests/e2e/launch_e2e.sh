#!/usr/bin/env bash
# Launch Movie and the trailers against the real shell, registry and version
# resources: the stand-in player records how it was started.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

WX=294 WY=297 # the window's designed place on the screen
# A point given in the compact layout's page coordinates, on the screen.
on_page() { echo "$((WX + 12 + $1)) $((WY + 28 + $2))"; }
TAB_X=$((WX + 8 + 193 - 10))
EXTRAS_TAB_Y=$((WY + 24 + 88))

click_launch_movie() {
  local x y
  read -r x y <<<"$(on_page $((32 + 52)) $((114 + 24)))"
  click "$x" "$y"
}

# stand_in VARIANT: the path of one built stand-in (mvx_current, mvx_old, ...).
stand_in() {
  local current
  current=$(find_player) || fail "stand-in player mvx_current.exe not built"
  [ -f "$(dirname "$current")/$1.exe" ] || fail "stand-in $1.exe not built"
  printf '%s\n' "$(dirname "$current")/$1.exe"
}

start_launcher_window() {
  local box
  run_launcher "$1"
  wait_for_window "$E2E_TITLE" >/dev/null || fail "the launcher's window did not appear"
  if box=$(boxes); then fail "unexpected box on screen: $box"; fi
}

# player_line FOLDER KEY [TIMEOUT]: the first "KEY: ..." line of the stand-in's
# log in FOLDER, without "KEY: "; fails when none is written in time.
player_line() {
  local log=$1/player-log.txt key=$2 deadline=$((SECONDS + ${3:-$E2E_TIMEOUT})) line
  while :; do
    line=$(grep -m1 "^$key: " "$log" 2>/dev/null | tr -d '\r')
    [ -n "$line" ] && { printf '%s\n' "${line#"$key: "}"; return 0; }
    [ $SECONDS -ge $deadline ] && fail "the player wrote no '$key' line to $log"
    sleep 0.2
  done
}

test_player_gets_one_unquoted_parameter_in_its_folder() {
  # files on the disc (";"-separated) | the parameter the player gets, below the disc
  local cases=(
    "movie one.ini|movie one.ini"
    "a.avi;b.mpeg;c.wmv|c.wmv"
    "readme.txt|"
  )
  local c files want disc win got f n=0
  for c in "${cases[@]}"; do
    files=${c%%|*} want=${c#*|} n=$((n + 1))
    disc=$(make_disc "disc $n") || exit 1
    mkdir -p "$disc/Mirovex"
    cp "$(stand_in mvx_current)" "$disc/Mirovex/Mvxrun.exe"
    IFS=';' read -r -a names <<<"$files"
    for f in "${names[@]}"; do printf 'x\r\n' >"$disc/$f"; done
    win=$(winepath -w "$disc")
    start_launcher_window "$disc"
    click_launch_movie
    got=$(player_line "$disc/Mirovex" cmdline) || exit 1
    [ "$got" = "$win\\$want" ] || fail "case $n: the player got '$got', expected '$win\\$want'"
    got=$(player_line "$disc/Mirovex" cwd) || exit 1
    [ "$got" = "$win\\Mirovex" ] || fail "case $n: the player runs in '$got', expected its own folder"
    end_wine
  done
}

test_registry_player_checks() {
  # stand-in | disc's version | box shown (caption, text, buttons) | player starts
  local cases=(
    "mvx_current|1.00||yes"
    "mvx_old|0.86|Caution!	You have an old version of Mirovex	1=OK|yes"
    "mvx_noblock|0.86|Cannot find Mirovex path	Please install Mirovex through programs section	1=OK|no"
    "mvx_commas|0.86|$E2E_TITLE	'1, 0, 0, 805' is not a valid integer value.	1=OK|no"
  )
  local c variant version want starts disc installed key box n=0
  for c in "${cases[@]}"; do
    IFS='|' read -r variant version want starts <<<"$c"
    n=$((n + 1))
    disc=$(make_disc "registry_$variant") || exit 1
    installed=$E2E_WORK/installed_$variant
    rm -rf "$installed" && mkdir -p "$installed"
    cp "$(stand_in "$variant")" "$installed/Mvxrun.exe"
    write_ini "$disc/disc.ini" '[Autorun]' 'Warnings=1' '[main]' "version=$version"
    key='HKCU\Software\Mirolabs\mirovex'
    [ "$version" = 1.00 ] && key=${key}v1
    wine reg delete 'HKCU\Software\Mirolabs' /f >/dev/null 2>&1
    wine reg add "$key" /v AppPath /t REG_SZ /d "$(winepath -w "$installed/Mvxrun.exe")" /f >/dev/null 2>&1 ||
      fail "$variant: could not write the registry"
    start_launcher_window "$disc"
    click_launch_movie
    if [ -n "$want" ]; then
      box=$(boxes --wait $((E2E_TIMEOUT * 1000))) || fail "$variant: no box after Launch Movie"
      [ "$box" = "$want" ] || fail "$variant: unexpected box: $box"
      boxes --click 1 >/dev/null || fail "$variant: could not press OK"
    fi
    if [ "$starts" = yes ]; then
      player_line "$installed" cmdline >/dev/null || exit 1
    else
      sleep 2
      [ -e "$installed/player-log.txt" ] && fail "$variant: the player was started"
      process_alive "$LAUNCHER_PID" || fail "$variant: the launcher ended after the box"
    fi
    end_wine
  done
  wine reg delete 'HKCU\Software\Mirolabs' /f >/dev/null 2>&1
  return 0
}

test_deleted_trailer_shows_the_systems_text() {
  local disc x y box
  disc=$(make_disc trailer) || exit 1
  write_ini "$disc/disc.ini" '[Extras]' 'Descr1=Official trailer' 'Path1=trailer.avi'
  printf 'not really a movie\r\n' >"$disc/trailer.avi"
  start_launcher_window "$disc"
  rm "$disc/trailer.avi"
  click "$TAB_X" "$EXTRAS_TAB_Y"
  sleep 0.5
  # LblTr1 at 8,56 on the Extras page.
  read -r x y <<<"$(on_page 28 64)"
  click "$x" "$y"
  box=$(boxes --wait $((E2E_TIMEOUT * 1000))) || { screenshot trailer_no_box; fail "no box [$SHOT]"; }
  [ "$box" = "$E2E_TITLE	File not found.	1=OK" ] || fail "unexpected box: $box"
  boxes --click 1 >/dev/null || fail "could not press OK"
  sleep 0.5
  process_alive "$LAUNCHER_PID" || fail "the launcher ended after the box"
  box=$(boxes) && fail "a box is still open: $box"
  return 0
}

e2e_main "$@"
