#!/usr/bin/env bash
# The captions as the window draws them, where the disc checker tells the
# author what the viewer will see: a label takes "&" as the mark of the next
# letter, which it underlines, and "&&" as one "&"; the title rule joins CD
# and NumberCDs as they are written, however little sense they make.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

use_geometry || exit 1

# title_shot NAME LINE...: the compact window (no banner) of a disc whose
# description holds these lines; its title box, cropped from the screen, in
# TITLE_SHOT.
title_shot() {
  local name=$1 disc
  shift
  disc=$(make_disc "captions_$name") || exit 1
  printf '%s\r\n' "$@" >"$disc/disc.ini"
  compact_window_shot "$disc" "$name" "captions_$name"
  # The title box (window 25,70 140x30).
  TITLE_SHOT=$E2E_SHOTS/captions_${name}_title.png
  convert "$SHOT" -crop "140x30+$((WX + 25))+$((WY + 70))" +repage "$TITLE_SHOT"
  end_wine
}

# changed_box A B: the box (WxH+X+Y) around every pixel in which A and B
# differ; "none" when they are the same.
changed_box() {
  local box
  box=$(convert "$1" "$2" -compose difference -composite -colorspace gray -threshold 0 -trim \
    -format '%w %h %X %Y %[fx:maxima]' info: 2>/dev/null)
  case $box in *" 0") echo none ;; *) echo "${box% *}" ;; esac
}

test_an_ampersand_underlines_the_next_letter() {
  local one two doubled box w h
  title_shot blank_underlined '[Movie]' 'Title=Tom & Jerry'
  one=$TITLE_SHOT
  title_shot two_blanks '[Movie]' 'Title=Tom  Jerry'
  two=$TITLE_SHOT
  title_shot doubled '[Movie]' 'Title=Tom && Jerry'
  doubled=$TITLE_SHOT
  # "Tom & Jerry" is "Tom  Jerry" with the second blank underlined: the two
  # differ in one short line of a pixel or two, no "&" drawn.
  box=$(changed_box "$one" "$two")
  [ "$box" != none ] || fail "\"Tom & Jerry\" shows as \"Tom  Jerry\" without an underline [$one]"
  read -r w h _ <<<"$box"
  [ "$h" -le 2 ] && [ "$w" -le 8 ] ||
    fail "\"Tom & Jerry\" differs from \"Tom  Jerry\" in ${w}x$h pixels, more than an underlined blank [$one $two]"
  # "&&" draws one "&" between the two blanks.
  box=$(changed_box "$doubled" "$two")
  read -r w h _ <<<"$box"
  [ "$box" != none ] && [ "$h" -gt 4 ] || fail "\"Tom && Jerry\" draws no \"&\" [$doubled]"
  return 0
}

test_the_title_rule_joins_counts_as_written() {
  local joined written r
  for case in '0 1 A 1/0' '2 3 A 3/2'; do
    set -- $case
    title_shot "numbercds_$1_cd_$2" '[Main]' "NumberCDs=$1" "CD=$2" '[Movie]' 'Title=A'
    joined=$TITLE_SHOT
    title_shot "title_$1_$2" '[Movie]' "Title=$3 $4"
    written=$TITLE_SHOT
    r=$(image_rmse "$joined" "$written")
    below "$r" 0.002 || fail "NumberCDs=$1 and CD=$2 do not show \"$3 $4\" (rmse $r) [$joined $written]"
  done
  return 0
}

e2e_main "$@"
