#!/usr/bin/env bash
# Disc descriptions as today's editors save them: "Unicode" (UTF-16 LE with a
# byte-order mark) and UTF-8 with a mark show their Greek as Greek, exactly as
# the same description saved in Windows-1253; unmarked UTF-8 does not.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

use_geometry || exit 1

# The description, as text; every variant below is this text in one encoding.
GREEK_DESCRIPTION=(
  '[Options]'
  'Lang=Greek'
  '[Movie]'
  'Title=Το Μεγάλο Ταξίδι'
  '[Extras]'
  'ExtrasDescription=Τρέιλερ'
)

# write_description FILE ENCODING: the description in one of the encodings.
write_description() {
  local file=$1 text
  text=$(printf '%s\r\n' "${GREEK_DESCRIPTION[@]}")$'\r\n'
  case $2 in
  cp1253) printf '%s' "$text" | iconv -f UTF-8 -t CP1253 >"$file" ;;
  utf16) { printf '\xFF\xFE'; printf '%s' "$text" | iconv -f UTF-8 -t UTF-16LE; } >"$file" ;;
  utf8bom) { printf '\xEF\xBB\xBF'; printf '%s' "$text"; } >"$file" ;;
  utf8) printf '%s' "$text" >"$file" ;;
  esac || fail "cannot write the $2 description"
}

# window_shot ENCODING: the compact window (no banner) of a disc whose
# description is in that encoding, cropped from the screen into WINDOW_SHOT.
window_shot() {
  local disc
  disc=$(make_disc "encoding_$1") || exit 1
  write_description "$disc/disc.ini" "$1"
  compact_window_shot "$disc" "$1" "encoding_$1"
  WINDOW_SHOT=$E2E_SHOTS/encoding_$1_window.png
  convert "$SHOT" -crop "202x300+$WX+$WY" +repage "$WINDOW_SHOT"
  end_wine
}

test_unicode_descriptions_show_greek() {
  local reference enc r
  window_shot cp1253
  reference=$E2E_WORK/reference.png
  cp "$WINDOW_SHOT" "$reference"
  # The title, in the middle of the title box (window 25,70 140x30).
  [ "$(SHOT=$reference ink 25 70 140 30 | cut -d' ' -f1)" -gt 100 ] ||
    fail "the Windows-1253 reference shows no title [$E2E_SHOTS/encoding_cp1253.png]"

  for enc in utf16 utf8bom; do
    window_shot "$enc"
    r=$(image_rmse "$WINDOW_SHOT" "$reference")
    below "$r" 0.002 || fail "$enc: the window differs from the Windows-1253 one (rmse $r) [$SHOT]"
  done

  # Without a mark the UTF-8 bytes are taken as Windows-1253: garbage, as on Windows.
  window_shot utf8
  r=$(image_rmse "$WINDOW_SHOT" "$reference")
  below "$r" 0.002 && fail "unmarked UTF-8 shows like Windows-1253 (rmse $r) [$SHOT]"
  return 0
}

e2e_main "$@"
