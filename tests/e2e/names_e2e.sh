#!/usr/bin/env bash
# Greek file names on a disc, as the launcher meets them on a Windows whose
# 8-bit code page is Greek (1253) and on one whose code page is Western
# (1252): the disc description's Windows-1253 path of a trailer, and a readme
# whose own name is Greek. The launcher's 8-bit file functions resolve such a
# name only where the code page is 1253; the disc checker says so, and these
# tests hold it to what the launcher does.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

use_geometry || exit 1

README="Διάβασέ με.txt"

# greek_disc NAME: a disc with a trailer and a readme named in Greek.
greek_disc() {
  local disc
  disc=$(make_disc "$1") || exit 1
  mkdir -p "$disc/Extras"
  printf 'x' >"$disc/Extras/Τρέιλερ.avi"
  printf 'Read me.\r\n' >"$disc/$README"
  printf '%s\r\n' '[Extras]' 'Descr1=Trailer' 'Path1=Extras\Τρέιλερ.avi' | iconv -f UTF-8 -t CP1253 >"$disc/disc.ini" ||
    fail "cannot write the description"
  printf '%s\n' "$disc"
}

# page_has_ink X Y W H: whether the page box (page coordinates) holds more
# than a few pixels off the page's own colour, in the last screenshot.
page_has_ink() {
  local x y bare n
  # The page's colour, where neither page shows anything.
  read -r x y <<<"$(on_other_page compact 100 200)"
  bare=$(pixel_at "$x" "$y")
  read -r x y <<<"$(on_other_page compact "$1" "$2")"
  read -r n _ <<<"$(ink "$x" "$y" "$3" "$4" $bare)"
  [ "$n" -gt 20 ]
}

test_greek_names_resolve_only_where_the_code_page_is_greek() {
  # locale | trailer shown | what the readme's entry opens
  local cases=(
    "el_GR.UTF-8|shown|notepad"
    "en_US.UTF-8|hidden|file not found"
  )
  local c locale trailer readme disc tab box
  for c in "${cases[@]}"; do
    IFS='|' read -r locale trailer readme <<<"$c"
    locale -a | grep -qix "${locale/UTF-8/utf8}" || fail "the locale $locale is missing: run tools/setup.sh"
    disc=$(greek_disc "names_${locale%%.*}")
    LAUNCHER_LOCALE=$locale start_window "$disc"
    # The second tab is Extras when a trailer shows, else Programs.
    click $(tab_at compact extras)
    sleep 0.5
    screenshot "names_${locale%%.*}_second_page"
    if [ "$trailer" = shown ]; then
      page_has_ink 8 56 137 57 || fail "$locale: the Greek trailer is not shown [$SHOT]"
      tab=programs
    else
      page_has_ink 8 56 137 57 && fail "$locale: a trailer shows [$SHOT]"
      page_has_ink 8 16 145 25 || fail "$locale: the readme entry is not shown [$SHOT]"
      tab=extras
    fi
    click $(tab_at compact "$tab")
    sleep 0.5
    screenshot "names_${locale%%.*}_programs"
    page_has_ink 8 16 145 25 || fail "$locale: the readme entry is not shown [$SHOT]"
    read -r x y <<<"$(point_of compact PanReadMe 60 12)"
    click "$x" "$y"
    if [ "$readme" = notepad ]; then
      wait_for_window "$README - .*" >/dev/null ||
        { screenshot "names_${locale%%.*}_readme"; fail "$locale: Notepad did not open $README [$SHOT]"; }
      if box=$(boxes); then fail "$locale: unexpected box: $box"; fi
    else
      box=$(boxes --wait $((E2E_TIMEOUT * 1000))) || { screenshot "names_${locale%%.*}_readme"; fail "$locale: no box [$SHOT]"; }
      [ "$box" = "No Path	File not found	1=OK" ] || fail "$locale: unexpected box: $box"
    fi
    end_wine
  done
  return 0
}

e2e_main "$@"
