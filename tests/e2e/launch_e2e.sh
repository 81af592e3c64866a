#!/usr/bin/env bash
# Launch Movie and the trailers against the real shell, registry and version
# resources: the stand-in player records how it was started.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

use_geometry || exit 1

# Launch Movie in the compact layout: the middle of its picture.
click_launch_movie() {
  click $(point_of compact ImgPlay2)
}

# stand_in VARIANT: the path of one built stand-in (mvx_current, mvx_old, ...).
stand_in() {
  local current
  current=$(find_player) || fail "stand-in player mvx_current.exe not built"
  [ -f "$(dirname "$current")/$1.exe" ] || fail "stand-in $1.exe not built"
  printf '%s\n' "$(dirname "$current")/$1.exe"
}

# player_line FOLDER KEY [TIMEOUT]: the first "KEY: ..." line of the stand-in's
# log in FOLDER, without "KEY: "; fails when none is written in time.
player_line() { log_value "$1/player-log.txt" "$2" "${3:-}"; }


# launch_movie_answering DISC WANT WHAT: starts the launcher on DISC, clicks
# Launch Movie and, when WANT is not empty, expects that box and presses OK.
launch_movie_answering() {
  local box
  start_window "$1"
  click_launch_movie
  [ -n "$2" ] || return 0
  box=$(boxes --wait $((E2E_TIMEOUT * 1000))) || fail "$3: no box after Launch Movie"
  [ "$box" = "$2" ] || fail "$3: unexpected box: $box"
  boxes --click 1 >/dev/null || fail "$3: could not press OK"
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
    win=$("$WINE" winepath -w "$disc")
    start_window "$disc"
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
    "$WINE" reg delete 'HKCU\Software\Mirolabs' /f >/dev/null 2>&1
    "$WINE" reg add "$key" /v AppPath /t REG_SZ /d "$("$WINE" winepath -w "$installed/Mvxrun.exe")" /f >/dev/null 2>&1 ||
      fail "$variant: could not write the registry"
    launch_movie_answering "$disc" "$want" "$variant"
    if [ "$starts" = yes ]; then
      player_line "$installed" cmdline >/dev/null || exit 1
    else
      sleep 2
      [ -e "$installed/player-log.txt" ] && fail "$variant: the player was started"
      process_alive "$LAUNCHER_PID" || fail "$variant: the launcher ended after the box"
    fi
    end_wine
  done
  "$WINE" reg delete 'HKCU\Software\Mirolabs' /f >/dev/null 2>&1
  return 0
}

test_deleted_trailer_shows_the_systems_text() {
  # The system's message in the system's language, whatever its code page:
  # Wine speaks the language of LC_ALL. language | the box's text | its OK button
  local cases=("|File not found.|OK" "ru_RU.UTF-8|Файл не найден.|ОК")
  local c lang want ok disc x y box
  for c in "${cases[@]}"; do
    IFS='|' read -r lang want ok <<<"$c"
    disc=$(make_disc "trailer_${lang:-default}") || exit 1
    write_ini "$disc/disc.ini" '[Extras]' 'Descr1=Official trailer' 'Path1=trailer.avi'
    printf 'not really a movie\r\n' >"$disc/trailer.avi"
    LAUNCHER_LOCALE=$lang start_window "$disc"
    rm "$disc/trailer.avi"
    click $(tab_at compact extras)
    sleep 0.5
    read -r x y <<<"$(point_of compact LblTr1 20 8)"
    click "$x" "$y"
    box=$(boxes --wait $((E2E_TIMEOUT * 1000))) || { screenshot "trailer_${lang:-default}_no_box"; fail "${lang:-default}: no box [$SHOT]"; }
    screenshot "trailer_${lang:-default}_box"
    [ "$box" = "$E2E_TITLE	$want	1=$ok" ] || fail "${lang:-default}: unexpected box: $box"
    boxes --click 1 >/dev/null || fail "${lang:-default}: could not press OK"
    sleep 0.5
    process_alive "$LAUNCHER_PID" || fail "${lang:-default}: the launcher ended after the box"
    box=$(boxes) && fail "${lang:-default}: a box is still open: $box"
    end_wine
  done
  return 0
}

# The shell's "open" for ".mvi" files: a copy of the stand-in registered in the
# prefix as their program, so that it logs what the shell gave it.
register_mvi_program() {
  local exe=$1 win
  win=$("$WINE" winepath -w "$exe")
  "$WINE" reg add 'HKCR\.mvi' /ve /d mvifile /f >/dev/null 2>&1 &&
    "$WINE" reg add 'HKCR\mvifile\shell\open\command' /ve /d "\"$win\" \"%1\"" /f >/dev/null 2>&1 ||
    fail "could not register the .mvi program"
}

unregister_mvi_program() {
  "$WINE" reg delete 'HKCR\.mvi' /f >/dev/null 2>&1
  "$WINE" reg delete 'HKCR\mvifile' /f >/dev/null 2>&1
}

test_launch_movie_gives_ini_to_player_and_opens_mvi_through_shell() {
  # files on the disc (";") | player on the disc | Warnings | box | the player gets | the .mvi program gets
  local cases=(
    "disc.ini|yes|0||disc.ini|"
    "film.mvi|yes|0|||film.mvi"
    "disc.ini;film.mvi|yes|0||disc.ini|film.mvi"
    "disc.ini;film.mvi|no|1|Cannot find Mirovex path	Please install Mirovex through programs section	1=OK||"
  )
  local c files on_disc warnings want_box want_player want_shell disc win assoc box got f n=0
  assoc=$E2E_WORK/assoc
  mkdir -p "$assoc"
  cp "$(stand_in mvx_current)" "$assoc/Mvxopen.exe"
  trap unregister_mvi_program EXIT
  register_mvi_program "$assoc/Mvxopen.exe"
  "$WINE" reg delete 'HKCU\Software\Mirolabs' /f >/dev/null 2>&1
  for c in "${cases[@]}"; do
    IFS='|' read -r files on_disc warnings want_box want_player want_shell <<<"$c"
    n=$((n + 1))
    disc=$(make_disc "mvi $n") || exit 1
    win=$("$WINE" winepath -w "$disc")
    rm -f "$assoc/player-log.txt"
    if [ "$on_disc" = yes ]; then
      mkdir -p "$disc/Mirovex"
      cp "$(stand_in mvx_current)" "$disc/Mirovex/Mvxrun.exe"
    fi
    IFS=';' read -r -a names <<<"$files"
    for f in "${names[@]}"; do write_ini "$disc/$f" '[Autorun]' "Warnings=$warnings"; done
    launch_movie_answering "$disc" "$want_box" "case $n"
    if [ -n "$want_player" ]; then
      got=$(player_line "$disc/Mirovex" cmdline) || exit 1
      [ "$got" = "$win\\$want_player" ] || fail "case $n: the player got '$got', expected '$win\\$want_player'"
    fi
    if [ -n "$want_shell" ]; then
      got=$(player_line "$assoc" cmdline) || exit 1
      [ "$got" = "\"$win\\$want_shell\"" ] || fail "case $n: the .mvi program got '$got', expected '\"$win\\$want_shell\"'"
    fi
    # What was not asked for stays unstarted, also a moment later.
    sleep 2
    [ -z "$want_player" ] && [ -e "$disc/Mirovex/player-log.txt" ] && fail "case $n: the player was started"
    [ -z "$want_shell" ] && [ -e "$assoc/player-log.txt" ] && fail "case $n: the .mvi file was opened"
    process_alive "$LAUNCHER_PID" || fail "case $n: the launcher ended"
    end_wine
  done
  return 0
}

test_missing_program_or_readme_shows_file_not_found() {
  # Each file exists at start, so its entry shows, and is gone by the click.
  # file removed | its entry on the Programs page
  local cases=(
    "setup one.exe|PanProg1"
    "codec.exe|PanProg2"
    "readme.txt|PanReadMe"
  )
  local c gone entry disc x y box
  for c in "${cases[@]}"; do
    IFS='|' read -r gone entry <<<"$c"
    disc=$(make_disc "missing_${gone%%.*}") || exit 1
    write_ini "$disc/disc.ini" '[Programs]' 'Prog1Name=Player setup' 'Prog1Path=setup one.exe' \
      'Prog2Name=Codec setup' 'Prog2Path=codec.exe'
    printf 'x\r\n' >"$disc/setup one.exe"
    printf 'x\r\n' >"$disc/codec.exe"
    printf 'Read me.\r\n' >"$disc/readme.txt"
    start_window "$disc"
    rm "$disc/$gone"
    # Without trailers the Extras tab is hidden and Programs takes its place.
    click $(tab_at compact extras)
    sleep 0.5
    read -r x y <<<"$(point_of compact "$entry" 60 12)"
    click "$x" "$y"
    box=$(boxes --wait $((E2E_TIMEOUT * 1000))) || { screenshot "missing_${gone%%.*}_no_box"; fail "$gone: no box [$SHOT]"; }
    [ "$box" = "No Path	File not found	1=OK" ] || fail "$gone: unexpected box: $box"
    boxes --click 1 >/dev/null || fail "$gone: could not press OK"
    # Nothing is started after it, so no second box follows.
    box=$(boxes --wait 1500) && fail "$gone: a box followed: $box"
    process_alive "$LAUNCHER_PID" || fail "$gone: the launcher ended after the box"
    end_wine
  done
  return 0
}

e2e_main "$@"
