#!/usr/bin/env bash
# The window's arrangements and chrome as a user meets them: the full, compact
# and light layouts, a skinned disc, the pointer feedback of the menu buttons,
# dragging the window by its title strip, and the description view.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

use_geometry || exit 1
DESIGN=$E2E_ROOT/assets/design
DESIGN_COLOUR="224 223 228"

# panel_top LAYOUT play|browse|exit: the top of the menu button's panel on the
# Main Menu page in that layout.
panel_top() {
  local play browse exit
  read -r _ _ play browse exit _ <<<"${DESIGN_LAYOUT[$1]}"
  case $2 in play) echo "$play" ;; browse) echo "$browse" ;; exit) echo "$exit" ;; esac
}
# The picture box of each menu button (its panel may be wider).
button_size() {
  local w h
  case $1 in
  play) read -r _ _ w h _ <<<"$(design_row ImgPlay2)" ;;
  browse) read -r _ _ w h _ <<<"$(design_row ImgBrowse2)" ;;
  exit) read -r _ _ w h _ <<<"$(design_row ImgExit2)" ;;
  esac
  echo "$w $h"
}

# settle_shot NAME: a screenshot once two in a row agree, so that a picture
# switched by the last event has been painted.
settle_shot() {
  local prev deadline=$((SECONDS + 5))
  screenshot "$1"
  while :; do
    prev=$E2E_WORK/settle_prev.png
    cp "$SHOT" "$prev"
    sleep 0.3
    screenshot "$1"
    [ "$(image_rmse "$SHOT" "$prev")" = 0 ] && return 0
    [ $SECONDS -ge $deadline ] && return 0
  done
}

# ---- Comparing buttons with the pictures they may wear ------------------------

# The label and icon of a menu button lie inside its picture; the frame, a
# 6-pixel band round the edge, is what tells rest, hover and pressed apart.
frame_only() {
  local w=$1 h=$2
  printf '%s\n' -fill black -draw "rectangle 6,6 $((w - 7)),$((h - 7))"
}

# button_picture LAYOUT BUTTON PICTURE...: prints "NAME RMSE" of the candidate
# picture (stretched to the button) nearest to what the button shows in the
# last screenshot.
button_picture() {
  local layout=$1 button=$2 w h x y got=$E2E_WORK/btn_got.png ref=$E2E_WORK/btn_ref.png
  shift 2
  read -r w h <<<"$(button_size "$button")"
  read -r x y <<<"$(on_page "$layout" 32 "$(panel_top "$layout" "$button")")"
  local mask
  mapfile -t mask < <(frame_only "$w" "$h")
  convert "$SHOT" -crop "${w}x${h}+$x+$y" +repage "${mask[@]}" "$got"
  local best="" best_r=2 pic r
  for pic in "$@"; do
    [ -f "$pic" ] || fail "picture $pic missing"
    convert "$pic" -resize "${w}x${h}!" "${mask[@]}" "$ref"
    r=$(image_rmse "$got" "$ref")
    below "$r" "$best_r" && { best=$pic best_r=$r; }
  done
  printf '%s %s\n' "$(basename "$best")" "$best_r"
}

# expect_button LAYOUT BUTTON WANT WHAT PICTURE...: WANT (a file name among the
# candidates) must be the nearest, and near enough to be the picture itself.
expect_button() {
  local layout=$1 button=$2 want=$3 what=$4 name r
  shift 4
  read -r name r <<<"$(button_picture "$layout" "$button" "$@")"
  [ "$name" = "$want" ] && below "$r" 0.035 ||
    fail "$what: the $button button shows $name (rmse $r), expected $want [$SHOT]"
}

DESIGN_BUTTONS=("$DESIGN/ImgPlay2.jpg" "$DESIGN/ImgPlay1.jpg" "$DESIGN/ImgPlay0.jpg")

# as_drawn PICTURE "R G B" OUT: PICTURE as a transparent image draws it on a
# background of that colour (its bottom-left pixel's colour is see-through).
as_drawn() {
  local h key
  h=$(identify -format '%h' "$1[0]")
  key=$(convert "$1[0]" -format "%[pixel:p{0,$((h - 1))}]" info:)
  convert "$1[0]" -alpha off -fill "rgb(${2// /,})" -opaque "$key" "$3"
}

# ---- Layouts ----------------------------------------------------------------

# A banner whose every region differs: red grows downwards, green rightwards.
make_banner() {
  convert -size 300x400 gradient:black-red \
    \( -size 400x300 gradient:lime-black -rotate 90 \) -compose plus -composite \
    -quality 95 "$1"
}

# dark_columns X Y W H: the first and last screen column of that patch of the
# last screenshot that hold a dark (text) pixel; "none" when there is none.
dark_columns() {
  local n left width
  read -r n left _ width _ <<<"$(ink "$@")"
  [ "$n" -gt 0 ] || { echo none; return; }
  echo "$(($1 + left)) $(($1 + left + width - 1))"
}

test_three_layouts() {
  # name    banner HideBanner  window W H  title left  PanelBar left
  local cases=(
    "full    yes    0           425 335     128         390"
    "compact no     0           202 300     14          167"
    "light   yes    1           202 300     8           170"
  )
  local c name banner hide w h title_left bar_left disc got r first last
  declare -A title_end
  for c in "${cases[@]}"; do
    read -r name banner hide w h title_left bar_left <<<"$c"
    disc=$(make_disc "layout_$name") || exit 1
    [ "$banner" = yes ] && make_banner "$disc/banner.jpg"
    [ "$hide" = 1 ] && write_ini "$disc/disc.ini" '[Autorun]' 'HideBanner=1'
    start_window "$disc"
    got=$(wait_for_geometry "$WID" "$WX $WY $w $h") || fail "$name: window at $got, expected $WX $WY $w $h"
    # The pointer rests off the window, so no button is highlighted.
    xdotool mousemove --sync 1000 10
    settle_shot "shell_layout_$name"

    expect_button "$name" play ImgPlay2.jpg "$name" "${DESIGN_BUTTONS[@]}"
    expect_button "$name" exit ImgPlay2.jpg "$name" "${DESIGN_BUTTONS[@]}"

    # The close button on PanelBar, whose place differs in every layout.
    r=$(patch_rmse "$SHOT" $((WX + bar_left + 18)) $((WY + 3)) 13 13 "$DESIGN/ImgClose.bmp")
    below "$r" 0.02 || fail "$name: no close button at x $((bar_left + 18)) (rmse $r) [$SHOT]"

    # The title begins at LblName's left edge (the label sizes itself to its
    # text); bold glyphs start within two pixels of it.
    read -r first last <<<"$(dark_columns "$WX" "$WY" $((bar_left - 2)) 17)"
    [ "$first" != none ] || fail "$name: no title text in the top strip [$SHOT]"
    [ $((first - WX)) -ge "$title_left" ] && [ $((first - WX)) -le $((title_left + 2)) ] ||
      fail "$name: title text starts at x $((first - WX)), expected $title_left [$SHOT]"
    title_end[$name]=$((last - first))

    if [ "$banner" = yes ] && [ "$name" = full ]; then
      # The banner stretched to ImgBanner's 210 x 305 box (Panel1 6,24 + 2,0).
      r=$(patch_rmse "$SHOT" $((WX + 8)) $((WY + 24)) 210 305 "$disc/banner.jpg" --fit)
      below "$r" 0.03 || fail "$name: the banner is not stretched into its box (rmse $r) [$SHOT]"
    fi
    end_wine
  done
  # "Trelvan Mirovex Autorun Light" is longer than "... Autorun V2", and both
  # longer than the full layout's "Trelvan Mirovex Autorun".
  [ "${title_end[light]}" -gt $((title_end[compact] + 10)) ] ||
    fail "light title ${title_end[light]} px wide, compact ${title_end[compact]}: not the Light title"
  [ "${title_end[compact]}" -gt "${title_end[full]}" ] ||
    fail "compact title ${title_end[compact]} px wide, full ${title_end[full]}: not the V2 title"
}

# ---- A skinned disc ----------------------------------------------------------

SKIN_COLOUR="208 224 240"  # blue.ini: Color=$00F0E0D0
FONT_OVER="0 90 192"       # blue.ini: FontOver=$00C05A00

# colour_pixels X Y W H "R G B": how many pixels of that screen patch are
# near that colour (10% fuzz).
colour_pixels() {
  local r g b
  read -r r g b <<<"$5"
  convert "$SHOT" -crop "${3}x${4}+$1+$2" +repage -fuzz 10% -fill white -opaque "rgb($r,$g,$b)" \
    -fill black +opaque white -format '%[fx:int(w*h*mean+0.5)]' info:
}

test_skinned_demo_disc() {
  local disc skin x y r part strip spot b
  disc=$(make_disc skinned) || exit 1
  cp -r "$E2E_ROOT/demo/disc/." "$disc/"
  skin=$disc/Skins/Blue
  start_window "$disc"
  wait_for_geometry "$WID" "$WX $WY 425 335" >/dev/null || fail "the demo disc's banner did not give the full layout"
  xdotool mousemove --sync 1000 10
  settle_shot shell_skinned

  # The window colour, on the bare window, the page that follows it, the parts
  # of the Browse and Exit panels beside their pictures and PanelBar's rim
  # (these panels take the skin's colour, unlike their designed button face).
  for spot in 227,200 227,330 $((236 + 3)),$((28 + 100)) $((236 + 32 + 109)),$((28 + 183 + 20)) \
    $((236 + 32 + 115)),$((28 + 240 + 16)) $((390 + 1)),1; do
    x=${spot%,*} y=${spot#*,}
    expect_pixel $((WX + x)) $((WY + y)) "$SKIN_COLOUR" 2 "skin colour at window $x,$y"
  done

  # The title strip wears bar.jpg where neither the title nor PanelBar covers it.
  expect_title_strip "$skin/bar.jpg" "the skin's bar.jpg"

  # All three menu buttons wear the skin's rest picture.
  local candidates=("$skin/button.bmp" "$skin/button_hot.bmp" "$skin/button_down.bmp" "${DESIGN_BUTTONS[@]}")
  for b in play browse exit; do
    expect_button full "$b" button.bmp "skinned" "${candidates[@]}"
  done

  # The open tab of the description (the disc has one) in the skin's picture;
  # its top row lies under the group box.
  as_drawn "$skin/descr_low.bmp" "$SKIN_COLOUR" "$E2E_WORK/low.png"
  read -r x y <<<"$(on_page full 56 97)"
  r=$(patch_rmse "$SHOT" "$x" "$y" 60 12 "$E2E_WORK/low.png" --ref-crop 60x12+0+1)
  below "$r" 0.03 || fail "the description tab is not the skin's descr_low.bmp (rmse $r) [$SHOT]"

  # Hovered, the Launch Movie button wears button_hot.bmp and its caption
  # turns the skin's FontOver colour.
  read -r x y <<<"$(point_of full PanelPlay 3 3)"
  xdotool mousemove --sync "$x" "$y"
  settle_shot shell_skinned_hover
  expect_button full play button_hot.bmp "skinned, hovered" "${candidates[@]}"
  read -r x y <<<"$(on_page full $((32 + 13)) $((120 + 22)))"
  [ "$(colour_pixels "$x" "$y" 84 19 "$FONT_OVER")" -gt 20 ] ||
    fail "the hovered caption is not drawn in the skin's FontOver colour $FONT_OVER [$SHOT]"
}

# ---- Pointer feedback of the menu buttons --------------------------------------

# expect_buttons LAYOUT WHAT PLAY BROWSE EXIT: the picture each menu button
# shows, given by design file name.
expect_buttons() {
  local layout=$1 what=$2 b want
  shift 2
  for b in play browse exit; do
    want=$1
    shift
    expect_button "$layout" "$b" "$want" "$what" "${DESIGN_BUTTONS[@]}"
  done
}

test_hover_feedback_follows_the_pointer() {
  # Where the pointer goes, as button and point inside its panel, and what the
  # three buttons then show (rest ImgPlay2, hover ImgPlay1).
  local cases=(
    "play-rim     play   3  3   ImgPlay1.jpg ImgPlay2.jpg ImgPlay2.jpg"
    "play-icon    play   52 15  ImgPlay1.jpg ImgPlay2.jpg ImgPlay2.jpg"
    "exit-rim     exit   3  3   ImgPlay2.jpg ImgPlay2.jpg ImgPlay1.jpg"
    "browse-label browse 50 20  ImgPlay2.jpg ImgPlay1.jpg ImgPlay2.jpg"
    # At rest the Browse rim is ImgBrowse2, which reacts to nothing.
    "browse-rim   browse 3  3   ImgPlay2.jpg ImgPlay2.jpg ImgPlay2.jpg"
    # LblPlay has no move handler of its own: reached straight from the page,
    # the caption leaves the button at rest.
    "play-label   play   30 32  ImgPlay2.jpg ImgPlay2.jpg ImgPlay2.jpg"
  )
  local c name button px py play browse exit disc x y bg_x bg_y
  disc=$(make_disc hover) || exit 1
  start_window "$disc"
  wait_for_geometry "$WID" "$WX $WY 202 300" >/dev/null || fail "not the compact layout"
  # A spot of bare page left of the buttons: moving there resets every highlight.
  read -r bg_x bg_y <<<"$(on_page compact 10 140)"
  for c in "${cases[@]}"; do
    read -r name button px py play browse exit <<<"$c"
    xdotool mousemove --sync "$bg_x" "$bg_y"
    settle_shot "shell_hover_rest_$name"
    expect_buttons compact "back on the page before $name" ImgPlay2.jpg ImgPlay2.jpg ImgPlay2.jpg
    read -r x y <<<"$(point_of compact "Panel${button^}" "$px" "$py")"
    xdotool mousemove --sync "$x" "$y"
    settle_shot "shell_hover_$name"
    expect_buttons compact "pointer on $name" "$play" "$browse" "$exit"
  done
}

# ---- Dragging the window ------------------------------------------------------

# drag X Y DX DY BUTTON: presses at window point X,Y, moves the pointer by
# DX,DY in a few steps and releases.
drag() {
  local x=$((WX + $1)) y=$((WY + $2)) i steps=4
  xdotool mousemove --sync "$x" "$y" mousedown "$5"
  for ((i = 1; i <= steps; i++)); do
    sleep 0.1
    xdotool mousemove --sync $((x + $3 * i / steps)) $((y + $4 * i / steps))
  done
  sleep 0.2
  xdotool mouseup "$5"
}

test_drag_by_title_strip() {
  # layout  where (window point)   button  move by   moved
  local cases=(
    "full    ImgBar    60 8        1       37 23     yes"
    "full    ImgBar    60 8        3       37 23     no"
    "compact bare      4 8         1       -29 41    yes"
    "compact LblName   40 8        1       52 -17    yes"
  )
  local c layout what x y button dx dy moved disc want got size
  for c in "${cases[@]}"; do
    read -r layout what x y button dx dy moved <<<"$c"
    disc=$(make_disc "drag_$layout") || exit 1
    size="202 300"
    [ "$layout" = full ] && { make_banner "$disc/banner.jpg"; size="425 335"; }
    start_window "$disc"
    got=$(wait_for_geometry "$WID" "$WX $WY $size") || fail "$layout: window at $got"
    drag "$x" "$y" "$dx" "$dy" "$button"
    if [ "$moved" = yes ]; then want="$((WX + dx)) $((WY + dy)) $size"; else want="$WX $WY $size"; fi
    # A window that did not move may still do so late: look twice.
    got=$(wait_for_geometry "$WID" "$want" 3) || fail "$what, button $button: window at $got, expected $want"
    sleep 0.5
    got=$(window_geometry "$WID")
    [ "$got" = "$want" ] || fail "$what, button $button: window went on to $got, expected $want"
    screenshot "shell_drag_${layout}_${what}_$button"
    end_wine
  done
}

# ---- The description view -----------------------------------------------------

DESCRIPTION='Two friends sail around the world in a small boat. They meet storms, calms and a whale.'

# pixels_not COLOUR X Y W H: how many pixels of that screen patch differ from COLOUR.
pixels_not() {
  local r g b
  read -r r g b <<<"$1"
  convert "$SHOT" -crop "${4}x${5}+$2+$3" +repage -fill black -opaque "rgb($r,$g,$b)" \
    -fill white +opaque black -format '%[fx:int(w*h*mean+0.5)]' info:
}

test_description_view_opens_and_closes() {
  # layout  banner  tab and icon top  memo height
  local cases=(
    "compact no     240               127"
    "full    yes    260               147"
  )
  local c layout banner v memo_h disc x y r before size bg_x bg_y deadline exit_bottom
  for c in "${cases[@]}"; do
    read -r layout banner v memo_h <<<"$c"
    disc=$(make_disc "descr_$layout") || exit 1
    [ "$banner" = yes ] && make_banner "$disc/banner.jpg"
    write_ini "$disc/disc.ini" '[Autorun]' "MovieDescription=$DESCRIPTION"
    start_window "$disc"
    size=$([ "$banner" = yes ] && echo "425 335" || echo "202 300")
    wait_for_geometry "$WID" "$WX $WY $size" >/dev/null || fail "$layout: not the $layout layout"
    read -r bg_x bg_y <<<"$(on_page "$layout" 10 140)"
    xdotool mousemove --sync "$bg_x" "$bg_y"
    settle_shot "shell_descr_${layout}_before"
    before=$SHOT

    # The word "Desrcription" on the tab (LblDes).
    read -r x y <<<"$(point_of "$layout" LblDes 20 5)"
    click "$x" "$y"
    deadline=$((SECONDS + 5))
    until [ "$(boxes --focus "$E2E_TITLE")" = Edit ]; do
      [ $SECONDS -ge $deadline ] && { screenshot "shell_descr_${layout}_no_memo"; fail "$layout: the memo did not open [$SHOT]"; }
      sleep 0.2
    done
    xdotool mousemove --sync "$bg_x" "$bg_y"
    settle_shot "shell_descr_${layout}_open"

    # The memo (8,104, 153 wide) shows the text.
    read -r x y <<<"$(on_page "$layout" 8 104)"
    [ "$(pixels_not "$DESIGN_COLOUR" "$x" "$y" 140 "$memo_h")" -gt 150 ] ||
      fail "$layout: no description text in the memo [$SHOT]"
    # Browse lies above the memo in the stacking, so only its hiding lets the
    # text through; Exit's place below the memo is bare page.
    local name
    read -r name r <<<"$(button_picture "$layout" browse "${DESIGN_BUTTONS[@]}")"
    below "$r" 0.06 && fail "$layout: the Browse button still shows ($name, rmse $r) [$SHOT]"
    exit_bottom=$(($(panel_top "$layout" exit) + 33))
    read -r x y <<<"$(on_page "$layout" 32 $((104 + memo_h + 1)))"
    [ "$(pixels_not "$DESIGN_COLOUR" "$x" "$y" 24 $((exit_bottom - 104 - memo_h - 1)))" -eq 0 ] ||
      fail "$layout: the Exit button still shows below the memo [$SHOT]"
    # The close tab and the reduced Launch Movie icon, both at top v.
    as_drawn "$DESIGN/ImgDescrLowDown.bmp" "$DESIGN_COLOUR" "$E2E_WORK/close_tab.png"
    read -r x y <<<"$(on_page "$layout" 56 "$v")"
    r=$(patch_rmse "$SHOT" "$x" "$y" 60 14 "$E2E_WORK/close_tab.png")
    below "$r" 0.03 || fail "$layout: no close tab at top $v (rmse $r) [$SHOT]"
    # PanelPlay (button face) shows through the icon; its corner is see-through.
    read -r x y <<<"$(on_page "$layout" 140 "$v")"
    as_drawn "$DESIGN/ImgPlayIcon0.bmp" "$(pixel_at "$x" "$y")" "$E2E_WORK/icon.png"
    r=$(patch_rmse "$SHOT" "$x" "$y" 19 15 "$E2E_WORK/icon.png")
    below "$r" 0.05 || fail "$layout: no reduced Launch Movie icon at 140,$v (rmse $r) [$SHOT]"

    # The close tab brings the page back exactly as it was.
    read -r x y <<<"$(on_page "$layout" $((56 + 30)) $((v + 7)))"
    click "$x" "$y"
    xdotool mousemove --sync "$bg_x" "$bg_y"
    deadline=$((SECONDS + 5))
    while :; do
      settle_shot "shell_descr_${layout}_closed"
      read -r x y <<<"$(on_page "$layout" 0 0)"
      r=$(patch_rmse "$SHOT" "$x" "$y" 160 270 "$before" --ref-crop "160x270+$x+$y")
      below "$r" 0.002 && break
      [ $SECONDS -ge $deadline ] && fail "$layout: the page differs after closing the description (rmse $r) [$SHOT]"
    done
    end_wine
  done
}

e2e_main "$@"
