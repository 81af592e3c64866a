#!/usr/bin/env bash
# The launcher's window as a user sees it: place and size, what it paints, its
# tabs, its Exit and close buttons, the keys while the description has the
# focus, the error box, and the executable itself.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

use_geometry || exit 1
DESIGN_COLOUR="224 223 228"
DESIGN=$E2E_ROOT/assets/design

# The Launch Movie rest picture stretched to the 105 x 49 button, with the
# label and the play icon that lie on top of it blacked out.
PLAY_MASK=(-fill black -draw 'rectangle 8,20 100,44' -draw 'rectangle 44,9 64,25')

# play_picture_rmse X Y: how far the 105 x 49 screen patch at X,Y (screen) is
# from the design's Play picture; small when the button shows it.
play_picture_rmse() {
  local ref=$E2E_WORK/play_ref.png got=$E2E_WORK/play_got.png
  [ -f "$DESIGN/ImgPlay2.jpg" ] || fail "design picture ImgPlay2.jpg missing"
  convert "$DESIGN/ImgPlay2.jpg" -resize '105x49!' "${PLAY_MASK[@]}" "$ref"
  convert "$SHOT" -crop "105x49+$1+$2" +repage "${PLAY_MASK[@]}" "$got"
  image_rmse "$got" "$ref"
}

# dark_pixels X Y W H: how many pixels of that screen patch are dark (text).
dark_pixels() { ink "$@" | cut -d' ' -f1; }

solid_jpeg() { convert -size "$2" "xc:rgb($3)" -quality 95 "$1"; }

# ---- Place, size and painting in the two layouts ----------------------------

check_layout() {
  local name=$1 banner=$2 geometry=$3 play_top=$4 bare=$5 disc got x y r
  disc=$(make_disc "layout_$name") || exit 1
  [ "$banner" = yes ] && solid_jpeg "$disc/banner.jpg" 420x610 "200,40,40"
  start_window "$disc"
  got=$(wait_for_geometry "$WID" "$geometry") || fail "$name: window at $got, expected $geometry"
  screenshot "layout_$name"

  # The icons are handed over after the first frame (task bar, Alt+Tab).
  local deadline=$((SECONDS + 5))
  until xprop -id "$WID" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (32 x 32)'; do
    [ $SECONDS -ge $deadline ] && fail "$name: the window has no 32 x 32 icon 5 s after its first frame"
    sleep 0.2
  done

  for spot in $bare; do
    x=${spot%,*} y=${spot#*,}
    expect_pixel $((WX + x)) $((WY + y)) "$DESIGN_COLOUR" 0 "$name: design colour at bare spot $x,$y"
  done

  read -r x y <<<"$(on_page "$name" 32 "$play_top")"
  r=$(play_picture_rmse "$x" "$y") || exit 1
  below "$r" 0.05 || fail "$name: the Play button at $x,$y does not show its picture (rmse $r) [$SHOT]"

  if [ "$banner" = yes ]; then
    # Title strip: the design picture at natural size, where neither the title
    # label (from 128) nor the minimise/close panel (from 390) covers it.
    [ -f "$DESIGN/ImgBar.jpg" ] || fail "design picture ImgBar.jpg missing"
    expect_title_strip "$DESIGN/ImgBar.jpg" "$name: its design picture"
    # The banner, stretched into ImgBanner (Panel1 6,24 + 2,0, 210 x 305).
    expect_pixel $((WX + 8 + 105)) $((WY + 24 + 150)) "200 40 40" 8 "$name: banner picture"
    expect_pixel $((WX + 8 + 208)) $((WY + 24 + 302)) "200 40 40" 8 "$name: banner stretched to its box"
  fi
  end_wine
}

test_window_place_size_and_paint() {
  # name   banner  geometry            Play top  bare spots (window coordinates)
  local cases=(
    "compact no  294_297_202_300  114  3,10 3,297"
    "full    yes 294_297_425_335  120  227,200 227,330"
  )
  local c name banner geometry play_top bare
  for c in "${cases[@]}"; do
    read -r name banner geometry play_top bare <<<"$c"
    check_layout "$name" "$banner" "${geometry//_/ }" "$play_top" "$bare"
  done
}

# ---- Tabs -------------------------------------------------------------------

# A disc whose Extras and Programs pages show: one trailer that exists and a readme.
make_extras_disc() {
  local disc
  disc=$(make_disc "$1") || exit 1
  write_ini "$disc/disc.ini" '[Extras]' 'Descr1=Official trailer' 'Path1=trailer.avi'
  printf 'not really a movie\r\n' >"$disc/trailer.avi"
  printf 'Read me.\r\n' >"$disc/readme.txt"
  printf '%s\n' "$disc"
}

# page_change SHOT_BEFORE: how far the compact page area of the last screenshot
# is from the same area of SHOT_BEFORE.
page_change() {
  patch_rmse "$SHOT" $((WX + 12)) $((WY + 28)) 160 260 "$1" --ref-crop 160x260+$((WX + 12))+$((WY + 28))
}

# show_page NAME: clicks that tab and waits until the page area has changed.
show_page() {
  local before=$SHOT deadline=$((SECONDS + 5)) r
  click $(tab_at compact "$1")
  while :; do
    screenshot "tab_$1"
    r=$(page_change "$before")
    below "$r" 0.01 || return 0
    [ $SECONDS -ge $deadline ] && fail "a click on the $1 tab did not change the page [$SHOT]"
    sleep 0.2
  done
}

test_tab_click_changes_page() {
  local disc x y r main_shot
  disc=$(make_extras_disc tabs) || exit 1
  start_window "$disc"
  wait_for_geometry "$WID" "$WX $WY 202 300" >/dev/null || fail "not the compact layout"
  screenshot tab_start
  main_shot=$SHOT
  read -r x y <<<"$(on_page compact 32 114)"
  r=$(play_picture_rmse "$x" "$y") || exit 1
  below "$r" 0.05 || fail "Main Menu does not show the Play button at start [$SHOT]"

  show_page extras
  r=$(play_picture_rmse "$x" "$y") || exit 1
  below "$r" 0.05 && fail "the Play button still shows on the Extras page [$SHOT]"
  # LblTr1 (8,56 137x57) carries the trailer's text; LblTr2 (8,136) has no file.
  read -r x y <<<"$(on_other_page compact 8 56)"
  [ "$(dark_pixels "$x" "$y" 137 57)" -gt 20 ] || fail "no trailer entry on the Extras page [$SHOT]"
  read -r x y <<<"$(on_other_page compact 8 136)"
  [ "$(dark_pixels "$x" "$y" 137 49)" -eq 0 ] || fail "a trailer entry without a file shows [$SHOT]"

  show_page programs
  # PanReadMe (8,16 145x25) holds the readme link; the program panels and
  # their descriptions (from 72 down to the page's lower edge at 258) are hidden.
  read -r x y <<<"$(on_other_page compact 8 16)"
  [ "$(dark_pixels "$x" "$y" 145 25)" -gt 20 ] || fail "no readme entry on the Programs page [$SHOT]"
  read -r x y <<<"$(on_other_page compact 8 72)"
  [ "$(dark_pixels "$x" "$y" 145 186)" -eq 0 ] || fail "program entries show without program files [$SHOT]"

  show_page main
  r=$(page_change "$main_shot")
  below "$r" 0.01 || fail "Main Menu looks different after coming back (rmse $r) [$SHOT]"
}

# ---- Ending the program -----------------------------------------------------

test_exit_and_close_end_the_process_with_code_0() {
  # what | the component clicked (its middle, compact layout)
  local cases=(
    "Exit|LblExit"
    "close|ImgClose"
  )
  local c what where disc rc
  for c in "${cases[@]}"; do
    IFS='|' read -r what where <<<"$c"
    disc=$(make_disc "exit_$what") || exit 1
    start_window "$disc"
    wait_for_geometry "$WID" "$WX $WY 202 300" >/dev/null || fail "$what: not the compact layout"
    click $(point_of compact "$where")
    wait_for_exit "$LAUNCHER_PID" 10
    rc=$?
    [ $rc -eq 0 ] || fail "$what: the process ended with $rc (124: still running)"
    end_wine
  done
}

# Without a display no window can be made: the start failed, and the exit code
# says so to whoever started it (an autorun, a script).
test_no_display_ends_with_a_failure_code() {
  local exe disc rc exes=("$E2E_EXE64")
  [ "$WINE_WIN32_OK" = 1 ] && exes=("$E2E_EXE" "$E2E_EXE64")
  for exe in "${exes[@]}"; do
    disc=$(make_disc "nodisplay_$(basename "$(dirname "$exe")")" "$exe") || exit 1
    rc=0
    (cd "$disc" && DISPLAY= timeout 60 "$WINE" "$(basename "$exe")" >/dev/null 2>&1) || rc=$?
    [ $rc -ne 124 ] || fail "$exe: still running after 60 s without a display"
    [ $rc -ne 0 ] || fail "$exe: ended with code 0 though it could make no window"
    end_wine
  done
}

# ---- Keys while the description has the focus ---------------------------------

# open_description DISC: starts the launcher and opens the description view by
# its tab (the word on LblDes); waits until the memo has the focus.
open_description() {
  local x y deadline=$((SECONDS + 5))
  start_window "$1"
  wait_for_geometry "$WID" "$WX $WY 202 300" >/dev/null || fail "not the compact layout"
  read -r x y <<<"$(point_of compact LblDes 20 5)"
  click "$x" "$y"
  until [ "$(boxes --focus "$E2E_TITLE")" = Edit ]; do
    [ $SECONDS -ge $deadline ] && { screenshot description_no_focus; fail "the description memo did not take the focus [$SHOT]"; }
    sleep 0.2
  done
  screenshot description_open
}

test_f3_reaches_window_from_memo() {
  local disc box
  disc=$(make_disc f3) || exit 1
  write_ini "$disc/disc.ini" '[Autorun]' 'MovieDescription=Two friends sail around the world in a small boat.'
  open_description "$disc"
  key F3
  box=$(boxes --wait 5000 --text "load another") || { screenshot f3_no_box; fail "F3 showed no question [$SHOT]"; }
  screenshot f3_question
  [ "$box" = $'Changing ini/video path\tDo you want to load another ini/video file;\t6=&Yes\t7=&No' ] ||
    fail "unexpected question box: $box"
  boxes --text "load another" --click 7 >/dev/null || fail "could not answer No"
  local deadline=$((SECONDS + 5))
  while boxes >/dev/null; do
    [ $SECONDS -ge $deadline ] && fail "the question stayed after No"
    sleep 0.2
  done
  process_alive "$LAUNCHER_PID" || fail "the launcher ended after No"
  # No: the open dialog never comes.
  box=$(boxes --wait 1500) && fail "a box followed the No: $box"
  return 0
}

# A disc whose movie launch starts the stand-in player and arms the end-of-movie
# watch; the player reports a long movie that never advances.
make_watch_disc() {
  local disc
  disc=$(player_disc "$1") || exit 1
  write_ini "$disc/Mirovex/player-script.txt" 'length=100000' 'position=fixed:0'
  write_ini "$disc/disc.ini" '[Autorun]' 'ShutDownWindows=1' \
    'MovieDescription=Two friends sail around the world in a small boat.'
  printf '%s\n' "$disc"
}

test_esc_from_memo_gives_up_the_watch() {
  # Esc pressed while the memo has the focus: the watch closes the launcher one
  # Timer1 interval (2 s) after it finds the player; without Esc it keeps watching.
  local cases=("esc 0" "none running")
  local c press want disc x y rc deadline
  for c in "${cases[@]}"; do
    read -r press want <<<"$c"
    disc=$(make_watch_disc "watch_$press") || exit 1
    open_description "$disc"
    [ "$press" = esc ] && key Escape
    # The reduced Launch Movie button of the description view: 140,240, 19 x 15.
    read -r x y <<<"$(on_page compact 149 247)"
    click "$x" "$y"
    deadline=$((SECONDS + 15))
    until grep -q 'position' "$disc/Mirovex/player-log.txt" 2>/dev/null; do
      if [ $SECONDS -ge $deadline ]; then
        screenshot "watch_${press}_no_poll"
        fail "$press: the watch never asked the player for its position [$SHOT]"
      fi
      sleep 0.2
    done
    wait_for_exit "$LAUNCHER_PID" 6
    rc=$?
    if [ "$want" = running ]; then
      [ $rc -eq 124 ] || fail "$press: the launcher ended ($rc) although Esc was not pressed"
    else
      [ $rc -eq "$want" ] || fail "$press: expected exit code $want, got $rc (124: still running)"
      # A power-off would have ended the player with the launcher.
      sleep 1
      [ -n "$(xdotool search --onlyvisible --name '^Mirovex stand-in$' 2>/dev/null)" ] ||
        fail "$press: the player was ended with the launcher: something powered off"
    fi
    end_wine
  done
}

# ---- The application error box ----------------------------------------------

test_undecodable_skin_picture_shows_error_box() {
  local disc box
  disc=$(make_disc badskin) || exit 1
  write_ini "$disc/disc.ini" '[Autorun]' 'SkinsPath=Skin'
  write_ini "$disc/Skin/skin.ini" '[MainForm]' 'MainBar=bar.png'
  convert -size 425x17 xc:gray "$disc/Skin/bar.png"
  run_launcher "$disc"
  box=$(boxes --wait $((E2E_TIMEOUT * 1000))) || fail "no error box appeared"
  screenshot error_box
  # ")" sorts before ".", so the box adds no full stop to this message.
  [ "$box" = $'Trelvan Mirovex Autorun\tUnknown picture file extension (.png)\t1=OK' ] ||
    fail "unexpected box: $box"
  boxes --click 1 >/dev/null || fail "could not press OK"
  # The launcher goes on: its window opens and runs.
  WID=$(wait_for_window "$E2E_TITLE") || fail "no window after the error box"
  screenshot error_box_after
  process_alive "$LAUNCHER_PID" || fail "the launcher ended after the error box"
}

# Skin pictures of another size than their place, as the disc checker tells
# of them: the title strip draws the picture at its own size from its top left
# corner (a larger one cut, a smaller one leaving the rest in the window's
# colour); the play sign's place takes the picture's size, covers the Launch
# Movie caption and is cut at the button's edge, or keeps a small one in its
# top left corner.
test_skin_pictures_of_another_size_than_their_place() {
  local disc size wx wy ww wh
  # The Launch Movie button's top left corner in the full layout's window.
  local px py
  read -r px py <<<"$(in_window full PanelPlay)"
  for size in larger smaller; do
    disc=$(make_disc "sizes_$size") || exit 1
    write_ini "$disc/disc.ini" '[Autorun]' 'SkinsPath=Skin'
    write_ini "$disc/Skin/skin.ini" '[MainForm]' 'Color=16777215' 'MainBar=bar.bmp' '[Icons]' 'PlayIcon=icon.bmp'
    convert -size 210x305 xc:gray80 BMP3:"$disc/banner.bmp"
    # The icon's bottom-left pixel is its see-through colour.
    if [ $size = larger ]; then
      convert -size 500x40 xc:red -fill blue -draw 'rectangle 0,17 499,39' BMP3:"$disc/Skin/bar.bmp"
      convert -size 60x40 xc:magenta -fill black -draw 'point 0,39' BMP3:"$disc/Skin/icon.bmp"
    else
      convert -size 200x10 xc:red BMP3:"$disc/Skin/bar.bmp"
      convert -size 8x8 xc:magenta -fill black -draw 'point 0,7' BMP3:"$disc/Skin/icon.bmp"
    fi
    start_window "$disc"
    wait_for_geometry "$WID" "$WX $WY 425 335" >/dev/null || fail "$size: the full layout did not come"
    sleep 0.5
    screenshot "skin_sizes_$size"
    read -r wx wy ww wh <<<"$(window_geometry "$WID")"
    expect_pixel $((wx + 5)) $((wy + 5)) "255 0 0" 8 "$size: the title strip's picture"
    if [ $size = larger ]; then
      expect_pixel $((wx + 5)) $((wy + 20)) "255 255 255" 8 "larger: the strip's picture cut below 17 pixels"
      expect_pixel $((wx + px + 71)) $((wy + py + 26)) "255 0 255" 8 "larger: the play sign over the caption"
      expect_pixel $((wx + px + 104)) $((wy + py + 48)) "255 0 255" 8 "larger: the play sign up to the button's edge"
      expect_pixel $((wx + px + 104)) $((wy + py + 50)) "255 255 255" 8 "larger: the play sign cut at the button's edge"
    else
      expect_pixel $((wx + 300)) $((wy + 8)) "255 255 255" 8 "smaller: the window's colour beside the strip's picture"
      expect_pixel $((wx + 5)) $((wy + 13)) "255 255 255" 8 "smaller: the window's colour below the strip's picture"
      expect_pixel $((wx + px + 45 + 4)) $((wy + py + 10 + 4)) "255 0 255" 8 "smaller: the play sign in its place's corner"
      if pictures near "$SHOT" $((wx + px + 45 + 14)) $((wy + py + 10 + 11)) "255 0 255" 40 >/dev/null; then
        fail "smaller: the play sign is not at its own size in its place's top left corner [$SHOT]"
      fi
    fi
    end_wine
  done
}

# ---- The executables --------------------------------------------------------

# Windows' own DLLs; anything else (libgcc, libstdc++, libwinpthread, a libjpeg
# DLL) would be missing on a user's computer.
WINDOWS_DLLS="kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll shell32.dll advapi32.dll
version.dll msvcrt.dll ole32.dll oleaut32.dll shlwapi.dll uxtheme.dll winmm.dll msimg32.dll ntdll.dll"

# (The i686 launcher's size is checked where it is linked: src/win32/CMakeLists.txt.)
test_executables_self_contained() {
  local exe objdump dll
  for exe in "$E2E_EXE32" "$E2E_EXE64"; do
    [ -f "$exe" ] || fail "$exe not built"
    case $exe in *win64*) objdump=x86_64-w64-mingw32-objdump ;; *) objdump=i686-w64-mingw32-objdump ;; esac
    local dlls
    dlls=$("$objdump" -p "$exe" | awk '/DLL Name:/ {print tolower($3)}')
    [ -n "$dlls" ] || fail "$exe: no imports found"
    for dll in $dlls; do
      tr -s ' \n' '\n\n' <<<"$WINDOWS_DLLS" | grep -qxF -- "$dll" || fail "$exe imports $dll, not a Windows DLL"
    done
  done
}

# Each width that Wine runs here (only x86_64 on a 64-bit-only machine).
test_both_widths_start() {
  local exe disc got exes=("$E2E_EXE64")
  [ "$WINE_WIN32_OK" = 1 ] && exes=("$E2E_EXE" "$E2E_EXE64")
  for exe in "${exes[@]}"; do
    [ -f "$exe" ] || fail "$exe not built"
    disc=$(make_disc "width_$(basename "$(dirname "$exe")")" "$exe") || exit 1
    start_window "$disc"
    got=$(wait_for_geometry "$WID" "$WX $WY 202 300") || fail "$exe: window at $got"
    screenshot "start_$(basename "$(dirname "$exe")")"
    expect_pixel $((WX + 3)) $((WY + 297)) "$DESIGN_COLOUR" 0 "$exe: design colour"
    end_wine
  done
}

e2e_main "$@"
