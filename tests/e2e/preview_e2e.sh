#!/usr/bin/env bash
# The disc checker's preview (tools/preview-disc.sh) against the real window:
# each picture is the launcher's window in that state, pixel for pixel, and a
# text made too long is told at the line that writes it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

use_geometry || exit 1
STATES=(main-menu description extras programs launch-movie-pointer)

# preview DISC OUT: the preview script on this run's display and prefix; its
# report in $E2E_WORK/preview.txt.
preview() {
  PREVIEW_DISPLAY=$E2E_DISPLAY PREVIEW_PREFIX=$E2E_PREFIX bash "$E2E_ROOT/tools/preview-disc.sh" "$1" "$2" \
    >"$E2E_WORK/preview.txt" 2>&1 || fail "preview-disc.sh failed: $(tail -5 "$E2E_WORK/preview.txt")"
  cp "$E2E_WORK/preview.txt" "$E2E_SHOTS/preview_$(basename "$1").txt"
}

# bring STATE: what a viewer does to the window (at WX, WY) to reach the state,
# then the pointer leaves the window, but for the state under the pointer.
bring() {
  case $1 in
    main-menu) ;;
    description) click $(point_of full ImgDescrLow) ;;  # the description's open tab
    extras) click $(tab_at full extras) ;;
    programs) click $(tab_at full programs) ;;
    launch-movie-pointer) xdotool mousemove --sync $(point_of full ImgPlayIcon0); return ;;  # the button's icon
    *) fail "no way to the state $1" ;;
  esac
  xdotool mousemove --sync 1000 10
}

# matches_window DISC OUT STATE: the launcher of DISC brought to STATE shows
# exactly OUT/STATE.png inside its window. The description's caret blinks:
# one of a few screenshots is taken without it.
matches_window() {
  local disc=$1 picture=$2/$3.png geometry best=unset diff i crop=$E2E_WORK/window.png
  [ -f "$picture" ] || fail "the preview made no $3.png"
  start_window "$disc"
  geometry=$(wait_for_geometry "$WID" "$WX $WY 425 335") || fail "$3: window at $geometry"
  sleep 1
  bring "$3"
  for i in 1 2 3 4 5 6 7 8; do
    sleep 0.3
    screenshot "preview_$(basename "$disc")_$3"
    convert "$SHOT" -crop "425x335+$WX+$WY" +repage "$crop"
    diff=$(compare -metric AE "$crop" "$picture" null: 2>&1)
    [ "$diff" = 0 ] && break
    [ "$best" = unset ] || [ "${diff%%.*}" -lt "${best%%.*}" ] && best=$diff
  done
  [ "$diff" = 0 ] || fail "$3: the preview differs from the window in $best pixels [$SHOT, $picture]"
  end_wine
}

test_preview_is_the_window_pixel_for_pixel() {
  # The Greek disc's pictures go to a Greek-named folder that the checker makes.
  local disc out=$E2E_WORK/demo-preview greek gout="$E2E_WORK/Προεπισκόπηση δίσκου" long lout=$E2E_WORK/long-preview s
  disc=$(demo_disc demo)
  preview "$disc" "$out"
  grep -q "Every text fits its place" "$E2E_WORK/preview.txt" || fail "the demo disc has a text that does not fit: $(cat "$E2E_WORK/preview.txt")"
  for s in "${STATES[@]}" contact-sheet; do
    [ -f "$out/$s.png" ] || fail "the preview made no $s.png"
    grep -q "$out/$s.png" "$E2E_WORK/preview.txt" || fail "the report does not name $out/$s.png"
  done
  for s in "${STATES[@]}"; do matches_window "$disc" "$out" "$s"; done

  greek=$(greek_demo_disc greek)
  preview "$greek" "$gout"
  for s in "${STATES[@]}" contact-sheet; do
    [ -f "$gout/$s.png" ] || fail "the Greek disc's preview made no $s.png in $gout"
    grep -qF "$gout/$s.png" "$E2E_WORK/preview.txt" || fail "the report does not name $gout/$s.png: $(cat "$E2E_WORK/preview.txt")"
  done
  for s in main-menu description; do matches_window "$greek" "$gout" "$s"; done
  # A description longer than its memo: the scroll bar with its thumb.
  long=$(demo_disc long-description)
  set_key "$long" MovieDescription "$(printf 'Two friends sail around the world in a small boat. %.0s' 1 2 3 4 5 6)"
  preview "$long" "$lout"
  matches_window "$long" "$lout" description
  cp "$out/contact-sheet.png" "$E2E_SHOTS/preview_demo_contact-sheet.png"
  cp "$gout/contact-sheet.png" "$E2E_SHOTS/preview_greek_contact-sheet.png"
}

test_a_text_too_long_is_told_at_its_line() {
  local disc out=$E2E_WORK/long-preview line key value how
  disc=$(demo_disc long)
  # KEY|VALUE|how the caption overflows its place
  local cases=(
    "Descr1|Supercalifragilisticexpialidocious trailer|wider"
    "Descr2|A teaser of the long voyage in four short scenes from the first night at sea|taller"
    "Prog1Name|Install the player that this disc needs right now|wider"
    "Title|The Longest Voyage Ever Told Across Seven Seas And Back Home Again Tonight|taller"
  )
  for c in "${cases[@]}"; do
    IFS='|' read -r key value how <<<"$c"
    set_key "$disc" "$key" "$value"
  done
  preview "$disc" "$out"
  for c in "${cases[@]}"; do
    IFS='|' read -r key value how <<<"$c"
    line=$(grep -n "^$key=" "$disc/disc.ini" | cut -d: -f1)
    grep -qE "warning +disc\.ini:$line: $key: the caption is [0-9]+ pixels $how than its place and is cut" \
      "$E2E_WORK/preview.txt" || fail "no '$how' warning at disc.ini:$line for $key: $(cat "$E2E_WORK/preview.txt")"
  done
  # What fits is not told.
  grep -q "Prog2Name\|Descr3" "$E2E_WORK/preview.txt" && fail "a fitting caption was told: $(cat "$E2E_WORK/preview.txt")"
  return 0
}

e2e_main "$@"
