#!/usr/bin/env bash
# The disc editor (trelvan-disc.exe) under Wine: its form found by the
# fields' accessible names (tests/e2e/tools/fields.c), an edit saved with
# Ctrl+S that changes its line alone, the live picture beside the form held
# pixel for pixel against the real launcher on the saved disc, the "..."
# button of a trailer, and the image's size warning and Cancel.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

EDITOR=$E2E_ROOT/dist/$WINE_WIDTH/trelvan-disc.exe
FIELDS=$E2E_TOOLS/fields.exe

# fields ARGS...: the form probe, its output without CRs.
fields() { "$WINE" "$FIELDS" "$@" 2>&1 | tr -d '\r'; return "${PIPESTATUS[0]}"; }

# windows_path PATH: the Linux path as Wine's Z: drive names it.
windows_path() { local p=$1; printf 'Z:%s\n' "${p//\//\\}"; }

# start_editor DISC: the editor on the folder, as "trelvan-disc.exe edit DISC"
# starts it; EDITOR_WID is its window, titled after the folder's name.
start_editor() {
  local disc=$1
  [ -f "$EDITOR" ] || fail "no editor $EDITOR (tools/build.sh --checker $WINE_WIDTH)"
  (cd "$E2E_WORK" && start_with_one_retry "$E2E_WORK/editor-stderr.txt" e2e \
    env WINEDEBUG=-all "$WINE" "$EDITOR" edit "$(windows_path "$disc")" >/dev/null) &
  EDITOR_PID=$!
  EDITOR_WID=$(wait_for_window "$(basename "$disc") - trelvan-disc" 60) ||
    fail "the editor's window did not appear: $(cat "$E2E_WORK/editor-stderr.txt" 2>/dev/null)"
}

# wait_until SECONDS COMMAND...: COMMAND succeeds before the deadline.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.2
  done
}

# picture_shot NAME: the editor's live picture, cut from a screenshot, into
# build/e2e/shots/NAME.png; PICTURE is that file.
picture_shot() {
  local x y w h
  read -r x y w h <<<"$(fields rect "$DISC_NAME" "The launcher's window")" || fail "no picture beside the form"
  screenshot "$1-screen"
  PICTURE=$E2E_SHOTS/$1.png
  convert "$SHOT" -crop "${w}x${h}+${x}+${y}" +repage "$PICTURE" || fail "cannot cut the picture"
}

different_lines() { diff <(tr -d '\r' <"$1") <(tr -d '\r' <"$2") | grep -c '^[<>]'; }

test_a_new_title_saved_with_ctrl_s_changes_its_line_and_the_picture_is_the_launchers() {
  local disc before new_title shot_before x y w h
  DISC_NAME="Δίσκος Ταξιδιού"
  disc=$(demo_disc "$DISC_NAME") || exit 1
  before=$E2E_WORK/disc.ini.before
  cp "$disc/disc.ini" "$before"
  start_editor "$disc"
  fields list "$DISC_NAME" >"$E2E_SHOTS/editor_fields.txt"
  [ "$(fields get "$DISC_NAME" Title)" = "The Long Voyage" ] ||
    fail "the Title field does not hold the disc's title: $(cat "$E2E_SHOTS/editor_fields.txt")"
  picture_shot editor_picture_before
  shot_before=$PICTURE

  new_title="Το Νέο Ταξίδι"
  fields set "$DISC_NAME" Title "$new_title" >/dev/null || fail "cannot type into the Title field"
  xdotool windowactivate --sync "$EDITOR_WID" 2>/dev/null || xdotool windowfocus --sync "$EDITOR_WID"
  xdotool key --window "$EDITOR_WID" --clearmodifiers ctrl+s
  wait_until 20 bash -c "! cmp -s '$before' '$disc/disc.ini'" || fail "Ctrl+S wrote nothing"
  [ "$(different_lines "$before" "$disc/disc.ini")" -eq 2 ] ||
    fail "more than the title's line changed: $(diff "$before" "$disc/disc.ini")"
  grep -q "^Title=$(printf '%s' "$new_title" | iconv -f UTF-8 -t CP1253)"$'\r'"\?$" "$disc/disc.ini" ||
    fail "the title is not written in Windows-1253: $(grep -a '^Title' "$disc/disc.ini" | od -c | head -3)"
  wait_until 10 bash -c "! xdotool getwindowname '$EDITOR_WID' | grep -q '^\*'" || fail "the title bar still says unsaved"

  picture_shot editor_picture_after
  [ "$(compare -metric AE "$shot_before" "$PICTURE" null: 2>&1)" != 0 ] || fail "the picture did not follow the new title"

  # The real launcher on the saved disc draws the same window. It reads
  # names in the system's code page: a Greek folder opens on a Greek Windows.
  LAUNCHER_LOCALE=el_GR.UTF-8 launcher_draws_the_picture "$disc" editor_launcher_on_saved_disc
}

# launcher_draws_the_picture DISC NAME: the real launcher on DISC shows the
# window of $PICTURE pixel for pixel (its screenshot: NAME.png).
launcher_draws_the_picture() {
  local x y w h ae
  run_launcher "$1"
  WID=$(wait_for_window "$E2E_TITLE") || fail "the launcher's window did not appear$(launcher_said)"
  read -r x y w h <<<"$(window_geometry "$WID")"
  screenshot "$2-screen"
  convert "$SHOT" -crop "${w}x${h}+${x}+${y}" +repage "$E2E_SHOTS/$2.png"
  ae=$(compare -metric AE "$PICTURE" "$E2E_SHOTS/$2.png" null: 2>&1)
  [ "$ae" = 0 ] || fail "the launcher's window differs from the editor's picture in $ae pixels" \
    "[$PICTURE, $E2E_SHOTS/$2.png]"
}

# save_with_ctrl_s FILE: Ctrl+S in the editor, and FILE changes.
save_with_ctrl_s() {
  local before=$E2E_WORK/saved.before
  cp "$1" "$before"
  xdotool windowactivate --sync "$EDITOR_WID" 2>/dev/null || xdotool windowfocus --sync "$EDITOR_WID"
  xdotool key --window "$EDITOR_WID" --clearmodifiers ctrl+s
  wait_until 20 bash -c "! cmp -s '$before' '$1'" || fail "Ctrl+S wrote nothing"
}

trailer_field_holds() { [ "$(fields get "$DISC_NAME" "Trailer 1 file")" = "$1" ]; }

test_a_trailer_picked_with_its_button_brings_the_extras_page_and_one_outside_is_refused() {
  local disc shot_before
  DISC_NAME="No Trailers"
  disc=$(demo_disc "$DISC_NAME") || exit 1
  sed -i '/^Descr[12]=/d; /^Path[12]=/d' "$disc/disc.ini"
  grep -q '^Path' "$disc/disc.ini" && fail "the demo disc still names a trailer"
  printf 'x' >"$E2E_WORK/outside.avi"
  start_editor "$disc"
  picture_shot editor_no_trailers
  shot_before=$PICTURE

  fields browse "$DISC_NAME" "Trailer 1 file" || fail "no ... button after Trailer 1 file"
  dlgfile --wait 20000 "$(windows_path "$E2E_WORK/outside.avi")" >/dev/null || fail "no file dialog"
  local box
  box=$(boxes --wait 10000 --text "outside the disc folder") || fail "a file outside the folder was taken"
  boxes --click 1 --text "outside the disc folder" >/dev/null
  [ -z "$(fields get "$DISC_NAME" "Trailer 1 file")" ] || fail "the refused file is in the field"

  fields browse "$DISC_NAME" "Trailer 1 file" || fail "no ... button after Trailer 1 file"
  dlgfile --wait 20000 "$(windows_path "$disc/Extras/trailer1.avi")" >/dev/null || fail "no file dialog"
  wait_until 10 trailer_field_holds 'Extras\trailer1.avi' ||
    fail "the field does not hold the trailer's path on the disc: $(fields get "$DISC_NAME" "Trailer 1 file")"
  sleep 0.5
  picture_shot editor_trailer_picked
  [ "$(compare -metric AE "$shot_before" "$PICTURE" null: 2>&1)" != 0 ] || fail "the picture did not follow the trailer"

  # The Extras page is the launcher's own: its window on the saved disc.
  save_with_ctrl_s "$disc/disc.ini"
  grep -q '^Path1=Extras\\trailer1.avi' "$disc/disc.ini" || fail "Path1 is not written: $(grep -a Path1 "$disc/disc.ini")"
  launcher_draws_the_picture "$disc" editor_launcher_with_trailer
}

test_make_image_of_a_folder_beyond_a_dvd_warns_first_and_cancel_leaves_no_image() {
  local disc iso box
  DISC_NAME="Big Disc"
  disc=$(demo_disc "$DISC_NAME") || exit 1
  # Sparse: 4.8 GB on the folder's listing, nothing on the machine's disk.
  truncate -s 4800M "$disc/big.bin"
  iso=$E2E_WORK/big.iso
  start_editor "$disc"

  # No at the warning: nothing is written.
  fields press "$DISC_NAME" "Make image" || fail "no Make image button"
  dlgfile --wait 20000 "$(windows_path "$iso")" >/dev/null || fail "no dialog for the image's name"
  box=$(boxes --wait 20000 --text "Make the image anyway") || fail "no warning before the image"
  case $box in *"single-layer DVD"*) ;; *) fail "the warning does not name the DVD: $box" ;; esac
  boxes --click 7 --text "Make the image anyway" >/dev/null || fail "cannot answer No"
  sleep 1
  boxes --text "Writing" >/dev/null && fail "the image is written after No"
  [ ! -e "$iso" ] || fail "an image after No"

  # Yes, then Cancel while it writes: no image, no part of one.
  fields press "$DISC_NAME" "Make image" || fail "no Make image button"
  dlgfile --wait 20000 "$(windows_path "$iso")" >/dev/null || fail "no dialog for the image's name"
  boxes --wait 20000 --click 6 --text "Make the image anyway" >/dev/null || fail "no warning the second time"
  boxes --wait 20000 --click 2 --text "Writing" >/dev/null || fail "no progress box with Cancel"
  box=$(boxes --wait 60000 --text "no image was made") || fail "no word that the image was cancelled"
  screenshot editor_image_cancelled
  boxes --click 1 --text "no image was made" >/dev/null
  [ -z "$(find "$E2E_WORK" -maxdepth 1 -iname '*big.iso*')" ] ||
    fail "a part of the image is left: $(ls -la "$E2E_WORK")"
  rm -f "$disc/big.bin"
}

e2e_main "$@"
