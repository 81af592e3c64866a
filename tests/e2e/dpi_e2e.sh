#!/usr/bin/env bash
# The window on denser screens: Wine's LogPixels set to 96, 120, 144 and 192
# dpi in a prefix of its own. The window is the 96-dpi design times dpi / 96,
# and a click lands on what the design puts under it, as at 96 dpi.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
use_geometry || exit 1

# One prefix for every density: Wine reads LogPixels under
# HKCU\Control Panel\Desktop when a process starts, so a new value needs no
# new prefix, only a new launcher.
DPI_PREFIX=${E2E_DPI_PREFIX:-$E2E_ROOT/build/e2e/prefix-dpi$WINE_PREFIX_SUFFIX}
# A screen of its own, large enough for the 192-dpi window at its place
# (588, 594, 850 x 670); the other files keep their 1024 x 768 screen.
DPI_DISPLAY=${E2E_DPI_DISPLAY:-${E2E_DISPLAY}1}

# dev V...: design coordinates or lengths in device pixels at $DPI, mapped by
# the core's own DisplayScale (the native tree's design_geometry) as the
# launcher maps them.
E2E_GEOMETRY_TOOL=${E2E_GEOMETRY_TOOL:-$E2E_ROOT/build/native/design_geometry}
dev() { "$E2E_GEOMETRY_TOOL" to-device "$DPI" "$@" || fail "design_geometry cannot map $* at $DPI dpi"; }
# at X Y: the screen point of the design's window point X, Y (the window at
# the design's WX, WY, each mapped on its own).
at() {
  local d
  read -r -a d <<<"$(dev "$WX" "$WY" "$1" "$2")"
  echo "$((d[0] + d[2])) $((d[1] + d[3]))"
}

dpi_up() {
  trap dpi_down EXIT
  wine_session "$DPI_PREFIX" "$DPI_DISPLAY"
  # This test's subshell: the run's own display is no business of dpi_down.
  XVFB_PID=
  start_display 2048x1536x24 || fail "Xvfb did not start on $DPI_DISPLAY"
  setup_prefix || fail "no Wine prefix $DPI_PREFIX"
}

dpi_down() {
  end_wine
  stop_display
}

set_dpi() {
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
    fail "could not set LogPixels to $1"
}

# A disc with a banner (the full layout), one trailer and the stand-in player.
make_dpi_disc() {
  local disc
  disc=$(player_disc "$1") || exit 1
  convert -size 420x610 xc:'rgb(200,40,40)' -quality 95 "$disc/banner.jpg"
  write_ini "$disc/disc.ini" '[Extras]' 'Descr1=Official trailer' 'Path1=trailer.avi'
  printf 'not really a movie\r\n' >"$disc/trailer.avi"
  printf '%s\n' "$disc"
}

# LblTr1 on the Extras page in the full layout: its corner in the design's
# window pixels, and its size.
read -r -a TRAILER <<<"$(in_window full LblTr1) $(cut -d' ' -f3,4 <<<"${DESIGN_ROW[LblTr1]}")"

test_window_scales_with_the_screen_density() {
  # dpi | window: place and size (the design's 294, 297, 425 x 335 times dpi / 96)
  local cases=(
    "96|294 297 425 335"
    "120|368 371 531 419"
    "144|441 446 638 503"
    "192|588 594 850 670"
  )
  local c want disc got x y r box w96= h96= w h deadline
  dpi_up
  for c in "${cases[@]}"; do
    IFS='|' read -r DPI want <<<"$c"
    set_dpi "$DPI"
    disc=$(make_dpi_disc "dpi_$DPI") || exit 1
    start_window "$disc"
    got=$(wait_for_geometry "$WID" "$want") || fail "$DPI dpi: window at $got, expected $want"
    screenshot "dpi_${DPI}_main"
    # The title strip: the design's picture resampled to the scaled strip
    # where neither the title nor the buttons cover it (0..120 x 17 at 96 dpi).
    read -r x y <<<"$(at 0 0)"
    r=$(patch_rmse "$SHOT" "$x" "$y" "$(dev 120)" "$(dev 17)" "$E2E_ROOT/assets/design/ImgBar.jpg" \
      --ref-crop 120x17+0+0 --fit)
    below "$r" 0.05 || fail "$DPI dpi: the title strip is not its picture scaled (rmse $r) [$SHOT]"

    # The Extras tab at its scaled place shows the trailer's link.
    rm "$disc/trailer.avi"
    read -r x y <<<"$(at $(tab_in_window full extras))"
    click "$x" "$y"
    read -r x y <<<"$(at $((${TRAILER[0]})) $((${TRAILER[1]})))"
    deadline=$((SECONDS + 5))
    while :; do
      screenshot "dpi_${DPI}_extras"
      read -r _ _ _ w h <<<"$(ink "$x" "$y" "$(dev "${TRAILER[2]}")" "$(dev "${TRAILER[3]}")")"
      [ "$h" -gt 0 ] && break
      [ $SECONDS -ge $deadline ] && fail "$DPI dpi: no trailer link after a click on the Extras tab [$SHOT]"
      sleep 0.2
    done
    # Its text drawn with the font at the density: as wide and as high as at
    # 96 dpi times dpi / 96, within what the hinting of another size gives.
    if [ -z "$w96" ]; then
      w96=$w h96=$h
    else
      [ $((w * 96 * 100)) -ge $((w96 * DPI * 85)) ] && [ $((w * 96 * 100)) -le $((w96 * DPI * 115)) ] ||
        fail "$DPI dpi: the trailer's text is $w pixels wide, $w96 at 96 dpi [$SHOT]"
      [ $((h * 96 * 100)) -ge $((h96 * DPI * 80)) ] && [ $((h * 96 * 100)) -le $((h96 * DPI * 120)) ] ||
        fail "$DPI dpi: the trailer's text is $h pixels high, $h96 at 96 dpi [$SHOT]"
    fi

    # The trailer's link at its scaled place: the file is gone, so the system's message.
    read -r x y <<<"$(at $(point_in_window full LblTr1 20 8))"
    click "$x" "$y"
    box=$(boxes --wait $((E2E_TIMEOUT * 1000))) || fail "$DPI dpi: a click on the trailer showed no box"
    [ "$box" = "$E2E_TITLE	File not found.	1=OK" ] || fail "$DPI dpi: unexpected box: $box"
    boxes --click 1 >/dev/null || fail "$DPI dpi: could not press OK"

    # Back to Main Menu, then Launch Movie (the middle of its picture) at its
    # scaled place starts the player.
    read -r x y <<<"$(at $(tab_in_window full main))"
    click "$x" "$y"
    read -r x y <<<"$(at $(point_in_window full ImgPlay2))"
    click "$x" "$y"
    got=$(log_value "$disc/Mirovex/player-log.txt" cmdline) || exit 1
    [ "$got" = "$("$WINE" winepath -w "$disc")\\disc.ini" ] || fail "$DPI dpi: the player got '$got'"
  done
}

e2e_main "$@"
