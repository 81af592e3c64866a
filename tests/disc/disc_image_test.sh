#!/usr/bin/env bash
# The image command of the disc checker (trelvan-disc image), read back with
# independent readers (isoinfo and xorriso, each on the Joliet and the Rock
# Ridge tree, both extracting every file to compare it byte for byte with the
# folder; blkid for the name Windows shows): the demo disc's image as the
# build makes it, names that must survive exactly (Greek ones too), the
# volume label, links that leave the folder, bad input, and the size
# warnings. Run against the Linux checker and the Windows one under Wine (the
# width Wine runs here).
#   bash tests/disc/disc_image_test.sh [--checker linux|windows]
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
LAUNCHER=Trelvan_Mirovex_Autorun.exe
checkers=(linux windows)
case ${1:-} in
  --checker) [ $# -eq 2 ] && checkers=("$2") || { echo "usage: $0 [--checker linux|windows]" >&2; exit 2; } ;;
  "") ;;
  *) echo "usage: $0 [--checker linux|windows]" >&2; exit 2 ;;
esac
# Each checker works in a folder of its own below this one.
top=$(mktemp -d /tmp/disc-image-test.XXXXXX)
trap 'chmod -R u+w "$top" 2>/dev/null; rm -rf "$top"' EXIT
work=$top

# make_image ARGS...: the checker under test's image command. The Windows
# checker gets this system's absolute paths as Wine's drive Z: names them;
# what it writes loses Windows' line ends.
checker=""
make_image() {
  if [ "$checker" = linux ]; then
    "$root/dist/linux/trelvan-disc" image "$@"
    return
  fi
  local args=() a rc
  for a in "$@"; do
    case $a in /*) args+=("Z:${a//\//\\}") ;; *) args+=("$a") ;; esac
  done
  "$WINE" "$root/dist/$WINE_WIDTH/trelvan-disc.com" image "${args[@]}" >"$work/.wine-out" 2>"$work/.wine-err"
  rc=$?
  tr -d '\r' <"$work/.wine-out"
  tr -d '\r' <"$work/.wine-err" >&2
  # Wine's own failures (exit codes past the checker's 0, 1 and 2) say what they are.
  [ $rc -le 2 ] || echo "wine: the checker ended with exit code $rc" >&2
  return $rc
}

source "$root/tools/lib/cases.sh" || exit 1
cases_begin "$top"

# joliet_list ISO / rr_list ISO: every path on the image, as Windows (Joliet)
# and as Linux (Rock Ridge) read it, sorted, in UTF-8. isoinfo speaks no
# UTF-8: its Joliet names come in the Greek 8-bit code page, which holds
# every name of these tests.
joliet_list() { isoinfo -J -j iso8859-7 -f -i "$1" | iconv -f ISO-8859-7 -t UTF-8 | LC_ALL=C sort; }
rr_list() { isoinfo -R -f -i "$1" | LC_ALL=C sort; }
# xorriso_joliet_list ISO / xorriso_rr_list ISO: the same as xorriso reads
# them ("norock" leaves Rock Ridge aside), for names beyond any 8-bit code page.
xorriso_list() {
  LC_ALL=C xorriso -local_charset UTF-8 -read_fs "$1" -indev "$2" -find / 2>/dev/null |
    sed -n "s/^'\(\/.\+\)'\$/\1/p" | LC_ALL=C sort
}
xorriso_joliet_list() { xorriso_list norock "$1"; }
xorriso_rr_list() { xorriso_list any "$1"; }
# same_files ISO DISC: every file of the image, extracted by xorriso once
# through Rock Ridge and once through Joliet, holds the folder's bytes (links
# followed, as on the image); complains and fails otherwise.
same_files() {
  local iso=$1 disc=$2 tree x=$work/extract rc=0
  # "any" reads Rock Ridge where there is some; "norock" the Joliet tree.
  for tree in any norock; do
    chmod -R u+w "$x" 2>/dev/null; rm -rf "$x"
    LC_ALL=C xorriso -abort_on FATAL -local_charset UTF-8 -read_fs "$tree" -osirrox on -indev "$iso" \
      -extract / "$x" >/dev/null 2>&1 || { fail "xorriso could not extract the $tree tree"; rc=1; continue; }
    diff -r "$x" "$disc" >&2 || { fail "the files extracted from the $tree tree differ from the folder's"; rc=1; }
  done
  chmod -R u+w "$x" 2>/dev/null; rm -rf "$x"
  return $rc
}
# folder_list DIR: the same for a folder, "/" first like the reader's paths.
folder_list() { (cd "$1" && find -L . -mindepth 1 | sed 's|^\.||' | LC_ALL=C sort); }

# volume_id ISO: the ISO 9660 volume name; shown_label ISO: the Joliet one,
# which Windows shows, as util-linux reads it; joliet_label ISO and
# disc_files DISC: tests/disc/image_facts.py.
volume_id() { isoinfo -d -i "$1" | sed -n 's/^Volume id: //p'; }
shown_label() { PATH=$PATH:/sbin:/usr/sbin blkid -p -s LABEL -o value "$1"; }
joliet_label() { python3 "$root/tests/disc/image_facts.py" joliet-label "$1"; }
disc_files() { python3 "$root/tests/disc/image_facts.py" disc-files "$1"; }

test_the_builds_demo_image() {
  local iso=$root/build/demo/demo.iso disc=$root/build/demo/disc f inf
  [ -d "$disc" ] || { fail "the build made no $disc"; return; }
  # The build makes its image with the Linux checker; the Windows one makes
  # its own of the same folder.
  if [ "$checker" = linux ]; then
    [ -f "$iso" ] || { fail "the build made no $iso"; return; }
  else
    iso=$work/demo.iso
    make_image "$disc" "$iso" >/dev/null 2>"$work/err" || { fail "no image of the demo disc: $(cat "$work/err")"; return; }
  fi
  same_files "$iso" "$disc"
  diff <(joliet_list "$iso") <(folder_list "$disc") >&2 ||
    fail "the Joliet names differ from the disc folder's"
  diff <(rr_list "$iso") <(folder_list "$disc") >&2 ||
    fail "the Rock Ridge names differ from the disc folder's"
  for f in /autorun.inf "/$LAUNCHER"; do
    joliet_list "$iso" | grep -qxF "$f" || fail "$f is not at the image's root"
  done
  # The description must name something, or the check below proves nothing.
  [ "$(disc_files "$disc" | wc -l)" -ge 10 ] || fail "found too few files in the demo's description"
  while read -r f; do
    joliet_list "$iso" | grep -qxF "/$f" || fail "the description names $f, which is not on the image"
  done < <(disc_files "$disc")
  # autorun.inf as Windows reads it off the disc: CRLF, the launcher and its icon.
  inf=$work/autorun.inf
  isoinfo -J -x /autorun.inf -i "$iso" >"$inf"
  [ "$(grep -c $'\r$' "$inf")" = "$(wc -l <"$inf")" ] || fail "autorun.inf on the image lacks CRLF line ends"
  for f in '[autorun]' "open=$LAUNCHER" "icon=$LAUNCHER,0" 'label=The Long Voyage'; do
    tr -d '\r' <"$inf" | grep -qxF "$f" || fail "autorun.inf lacks the line $f"
  done
  [ "$(volume_id "$iso")" = THE_LONG_VOYAGE ] || fail "volume id $(volume_id "$iso"), expected THE_LONG_VOYAGE"
  [ "$(joliet_label "$iso")" = "The Long Voyage" ] || fail "Joliet label '$(joliet_label "$iso")', expected 'The Long Voyage'"
  cmp -s <(isoinfo -J -x "/$LAUNCHER" -i "$iso") "$disc/$LAUNCHER" || fail "the launcher on the image is not the built one"
}

test_names_survive_exactly() {
  local disc=$work/names iso=$work/names.iso long
  long="A very long name of a trailer that no 8.3 or plain Joliet name could hold, 90 chars.avi"
  mkdir -p "$disc/Mixed Case Folder/Sub Dir" "$disc/UPPER"
  printf 'x' >"$disc/$LAUNCHER"
  printf 'x' >"$disc/Mixed Case Folder/Sub Dir/Read Me First.TXT"
  printf 'x' >"$disc/Mixed Case Folder/trailer.final.cut.mpeg"
  printf 'x' >"$disc/UPPER/lower.bmp"
  printf 'x' >"$disc/$long"
  printf 'x' >"$disc/Brackets (1) & more, 2.avi"
  printf '#!/bin/sh\n' >"$disc/UPPER/install.sh" && chmod 755 "$disc/UPPER/install.sh"
  # A movie kept elsewhere and linked into the folder goes on the disc itself.
  printf 'the movie' >"$work/movie kept elsewhere.avi"
  ln -s "$work/movie kept elsewhere.avi" "$disc/Movie.avi"
  mkdir -p "$work/shared extras" && printf 'x' >"$work/shared extras/Making Of.avi"
  ln -s "$work/shared extras" "$disc/Extras"
  make_image "$disc" "$iso" --label Names --follow-outside >/dev/null 2>&1 || { fail "the image was not made"; return; }
  diff <(joliet_list "$iso") <(folder_list "$disc") >&2 || fail "Joliet names changed"
  diff <(rr_list "$iso") <(folder_list "$disc") >&2 || fail "Rock Ridge names changed"
  diff <(xorriso_rr_list "$iso") <(folder_list "$disc") >&2 || fail "xorriso reads other Rock Ridge names"
  same_files "$iso" "$disc"
  # Rock Ridge gives Linux the modes: the folder's own, or read-only ones
  # from Windows, which has none.
  local modes=(-rwxr-xr-x drwxr-xr-x)
  [ "$checker" = linux ] || modes=(-r--r--r-- dr-xr-xr-x)
  isoinfo -R -l -i "$iso" | grep -qE "^${modes[0]} .* install\.sh *\$" ||
    fail "install.sh has not the mode ${modes[0]}: $(isoinfo -R -l -i "$iso" | grep install)"
  isoinfo -R -l -i "$iso" | grep -qE "^${modes[1]} .* Sub Dir *\$" ||
    fail "Sub Dir has not the mode ${modes[1]}: $(isoinfo -R -l -i "$iso" | grep 'Sub Dir')"
  joliet_list "$iso" | grep -qxF '/Extras/Making Of.avi' || fail "the linked folder's files are not on the image"
  [ "$(isoinfo -J -x /Movie.avi -i "$iso")" = 'the movie' ] || fail "the linked movie is not on the image as a file"
  # Names Joliet cannot hold are refused, not changed behind the author's back.
  printf 'x' >"$disc/Part 1; Part 2.avi"
  rm -f "$iso"
  make_image "$disc" "$iso" --follow-outside >/dev/null 2>"$work/err" && fail "a name with ';' was taken"
  grep -qF '  /Part 1; Part 2.avi' "$work/err" || fail "the error does not name the file: $(cat "$work/err")"
  [ -e "$iso" ] && fail "an image was left behind"
  [ -z "$(find "$work" -maxdepth 1 -name '.names.iso.*')" ] || fail "a half-written image was left behind"
  return 0
}

test_names_windows_cannot_open() {
  # name on the disc | the reason the refusal gives. Both commands refuse
  # them alike, before writing anything, and name the file.
  local cases=(
    'a<b>&c.avi => the character "<"'
    'pipe|x.avi => the character "|"'
    'trailer. => a dot at its end'
    'Extras /t.avi => a blank at its end'
    'NUL.txt => the name of the device NUL'
    'Extras/com1.avi => the name of the device COM1'
    'movie.AVI => Windows takes it for /Movie.avi: the names differ only in letter case'
  )
  local c name why shown disc=$work/winnames iso=$work/winnames.iso
  for c in "${cases[@]}"; do
    name=${c%% => *} why=${c#* => }
    rm -rf "$disc" "$iso" && mkdir -p "$disc"
    printf 'x' >"$disc/$LAUNCHER"
    printf 'x' >"$disc/Movie.avi"
    mkdir -p "$(dirname "$disc/$name")" && printf 'y' >"$disc/$name"
    make_image "$disc" "$iso" >/dev/null 2>"$work/err" && fail "$name: the image was made"
    shown=/$name
    case $name in "Extras /t.avi") shown="/Extras " ;; esac
    grep -qF "Windows cannot open these names; rename them:" "$work/err" || fail "$name: no refusal: $(cat "$work/err")"
    grep -qxF "  $shown  ($why)" "$work/err" || fail "$name: the refusal does not name the file and why: $(cat "$work/err")"
    [ -e "$iso" ] && fail "$name: an image was left behind"
  done
  return 0
}

test_volume_label() {
  # autorun.inf's label= line | --label | the ISO 9660 volume id | the Joliet
  # name (what Windows shows) | warns that it is cut
  local cases=(
    "The Long Voyage||THE_LONG_VOYAGE|The Long Voyage|"
    "The Long Voyage|Disc 2|DISC_2|Disc 2|"
    "||LABEL_FOLDER|label_folder|"
    "  Spaced  (and) odd!! ||SPACED_AND_ODD|Spaced  (and) od|cut"
    "Ταξίδι 2||2|Ταξίδι 2|"
    "Η Οδύσσεια||DISC|Η Οδύσσεια|"
    "|Ένα όνομα 16 γρ.|16|Ένα όνομα 16 γρ.|"
    "Ένα όνομα 17 γρμ.||17|Ένα όνομα 17 γρμ|cut"
    "|!!!|DISC|!!!|"
    "A label far longer than the thirty-two characters a volume id holds||A_LABEL_FAR_LONGER_THAN_THE_THIR|A label far long|cut"
  )
  local c inf given want_id want_label cut disc=$work/label_folder iso=$work/label.iso args got
  for c in "${cases[@]}"; do
    IFS='|' read -r inf given want_id want_label cut <<<"$c"
    rm -rf "$disc" "$iso" && mkdir -p "$disc"
    printf 'x' >"$disc/$LAUNCHER"
    # Lower-case section and key with blanks, as a hand-written file may have.
    [ -n "$inf" ] && printf '%s\r\n' '[AutoRun]' "open=$LAUNCHER" "Label = $inf" '[other]' 'label=not this' >"$disc/AUTORUN.INF"
    args=()
    [ -n "$given" ] && args=(--label "$given")
    make_image "$disc" "$iso" "${args[@]}" >"$work/out" 2>"$work/err" || { fail "'$inf'/'$given': no image: $(cat "$work/err")"; continue; }
    got=$(volume_id "$iso")
    [ "$got" = "$want_id" ] || fail "autorun '$inf', --label '$given': volume id '$got', expected '$want_id'"
    got=$(joliet_label "$iso")
    [ "$got" = "$want_label" ] || fail "autorun '$inf', --label '$given': Joliet label '$got', expected '$want_label'"
    grep -qF "\"$want_label\"" "$work/out" || fail "'$inf'/'$given': the label is not in the report: $(cat "$work/out")"
    if [ -n "$cut" ]; then
      grep -qF "warning: the label" "$work/err" && grep -qF "Windows shows \"$want_label\"" "$work/err" ||
        fail "'$inf'/'$given': no warning that the label is cut: $(cat "$work/err")"
    else
      [ ! -s "$work/err" ] || fail "'$inf'/'$given': unexpected message: $(cat "$work/err")"
    fi
  done
  return 0
}

test_greek_names_are_kept() {
  # A Greek disc as its author makes it: Greek names of folders, trailers and
  # the readme, a Greek label; and a name with a Latin accent.
  local disc=$work/greek iso=$work/greek.iso f
  mkdir -p "$disc/Εξτρά/Τρέιλερ" "$disc/Skin"
  printf 'x' >"$disc/$LAUNCHER"
  printf '%s\r\n' '[autorun]' "open=$LAUNCHER" 'label=Η Οδύσσεια' >"$disc/autorun.inf"
  for f in "Διάβασέ με.txt" "Εξτρά/Τρέιλερ/Τρέιλερ 1.avi" "Εξτρά/ΚΕΦΑΛΑΙΑ ΜΕ ΤΟΝΟΥΣ Ά.avi" "Skin/κουμπί.bmp"; do
    printf 'x' >"$disc/$f"
  done
  # A name of 103 Greek letters: the most a Joliet name holds.
  f=$(printf 'α%.0s' $(seq 99)).avi
  printf 'x' >"$disc/$f"
  make_image "$disc" "$iso" >"$work/out" 2>"$work/err" || { fail "the image was not made: $(cat "$work/err")"; return; }
  diff <(joliet_list "$iso") <(folder_list "$disc") >&2 || fail "isoinfo reads other Joliet names"
  diff <(xorriso_joliet_list "$iso") <(folder_list "$disc") >&2 || fail "xorriso reads other Joliet names"
  diff <(rr_list "$iso") <(folder_list "$disc") >&2 || fail "Rock Ridge names changed"
  [ "$(joliet_label "$iso")" = "Η Οδύσσεια" ] || fail "Joliet label '$(joliet_label "$iso")'"
  [ "$(shown_label "$iso")" = "Η Οδύσσεια" ] || fail "blkid reads the label '$(shown_label "$iso")'"
  same_files "$iso" "$disc"
  [ ! -s "$work/err" ] || fail "unexpected message: $(cat "$work/err")"
  # Beyond any 8-bit code page: xorriso alone reads these back.
  printf 'x' >"$disc/café ☕.asf"
  rm -f "$iso"
  make_image "$disc" "$iso" >/dev/null 2>"$work/err" || { fail "a name with é and ☕ was refused: $(cat "$work/err")"; return; }
  xorriso_joliet_list "$iso" | grep -qxF "/café ☕.asf" || fail "xorriso does not read /café ☕.asf back"
  xorriso_rr_list "$iso" | grep -qxF "/café ☕.asf" || fail "xorriso does not read /café ☕.asf back from Rock Ridge"
  # A disc folder and an image folder with Greek names, as a Greek author's
  # profile holds them: the folder's name becomes the label.
  local greek_disc="$work/Ο δίσκος μου" greek_iso="$work/Εικόνες/δίσκος.iso"
  mkdir -p "$greek_disc" && cp -r "$disc/Εξτρά" "$disc/$LAUNCHER" "$greek_disc/"
  make_image "$greek_disc" "$greek_iso" >"$work/out" 2>"$work/err" ||
    { fail "no image of a folder with a Greek name: $(cat "$work/err")"; return; }
  [ "$(joliet_label "$greek_iso")" = "Ο δίσκος μου" ] || fail "Greek folder: Joliet label '$(joliet_label "$greek_iso")'"
  diff <(xorriso_joliet_list "$greek_iso") <(folder_list "$greek_disc") >&2 || fail "Greek folder: other Joliet names"
  same_files "$greek_iso" "$greek_disc"
  # One letter more than a Joliet name holds is refused.
  printf 'x' >"$disc/α$f"
  rm -f "$iso"
  make_image "$disc" "$iso" >/dev/null 2>"$work/err" && fail "a name of 104 letters was taken"
  grep -qF "  /α$f" "$work/err" || fail "the error does not name the long file: $(cat "$work/err")"
  return 0
}

test_links_leaving_the_folder() {
  # how a link is made inside the disc | is it refused without --follow-outside
  local cases=(
    "file_up|refused"
    "file_absolute|refused"
    "folder_outside|refused"
    "chain_out|refused"
    "broken|broken"
    "inside|kept"
    "out_and_back|kept"
    "loop|loop"
    "link_loop|link_loop"
  )
  local c kind want disc iso=$work/links.iso
  printf 'the secret' >"$work/secret"
  mkdir -p "$work/outside_folder" && printf 'x' >"$work/outside_folder/id_rsa"
  for c in "${cases[@]}"; do
    IFS='|' read -r kind want <<<"$c"
    # Wine shows a Unix link as what it leads to, never as a link (Windows'
    # own links, reparse points, do not exist there): the Windows checker
    # follows every one, and a loop ends at the longest path a disc holds.
    if [ "$checker" = windows ]; then
      case $kind in
        inside|out_and_back) ;;
        loop) want=endless ;;
        *) echo "  skip $kind: under Wine a link is what it leads to"; continue ;;
      esac
    fi
    disc=$work/links_$kind
    rm -rf "$disc" "$iso" && mkdir -p "$disc/Extras"
    printf 'x' >"$disc/$LAUNCHER"
    printf 'movie' >"$disc/Extras/movie.avi"
    case $kind in
      file_up) ln -s ../secret "$disc/leak" ;;
      file_absolute) ln -s "$work/secret" "$disc/leak" ;;
      folder_outside) ln -s "$work/outside_folder" "$disc/leak" ;;
      chain_out) ln -s ../../secret "$disc/Extras/hop" && ln -s Extras/hop "$disc/leak" ;;
      broken) ln -s Extras/gone.avi "$disc/leak" ;;
      inside) ln -s Extras/movie.avi "$disc/leak" ;;
      out_and_back) ln -s "../links_$kind/Extras/movie.avi" "$disc/leak" ;;
      loop) ln -s .. "$disc/Extras/leak" ;;
      link_loop) ln -s leak2 "$disc/leak" && ln -s leak "$disc/leak2" ;;
    esac
    make_image "$disc" "$iso" >/dev/null 2>"$work/err"
    if [ "$want" = endless ]; then
      [ -e "$iso" ] && fail "$kind: an image was made of a folder that holds itself"
      grep -qF "longer than Windows opens on a disc" "$work/err" || fail "$kind: the walk did not end: $(cat "$work/err")"
    elif [ "$want" = link_loop ]; then
      [ -e "$iso" ] && fail "$kind: an image was made with a loop of links"
      grep -qF "lead round in a loop" "$work/err" && grep -qxF "  /leak -> leak2" "$work/err" ||
        fail "$kind: the error does not name the loop of links: $(cat "$work/err")"
      grep -qF "lead to nothing" "$work/err" && fail "$kind: a loop of links is called a link to nothing"
    elif [ "$want" = loop ]; then
      [ -e "$iso" ] && fail "$kind: an image was made of a folder that holds itself"
      grep -qF "lead to a folder they lie in" "$work/err" && grep -qxF "  /Extras/leak -> .." "$work/err" ||
        fail "$kind: the error does not name the loop: $(cat "$work/err")"
    elif [ "$want" = broken ]; then
      [ -e "$iso" ] && fail "$kind: an image was made with a broken link"
      grep -qxF "  /leak" "$work/err" && grep -qF "lead to nothing" "$work/err" ||
        fail "$kind: the error does not name the broken link: $(cat "$work/err")"
    elif [ "$want" = refused ]; then
      [ -e "$iso" ] && fail "$kind: an image was made with a link leading outside"
      grep -qF "lead outside the disc folder" "$work/err" || fail "$kind: unclear error: $(cat "$work/err")"
      grep -qF "  /leak -> " "$work/err" || fail "$kind: the error does not name the link: $(cat "$work/err")"
      make_image "$disc" "$iso" --follow-outside >/dev/null 2>"$work/err" ||
        { fail "$kind: --follow-outside made no image: $(cat "$work/err")"; continue; }
      diff <(joliet_list "$iso") <(folder_list "$disc") >&2 || fail "$kind: the followed link's names differ"
    else
      [ -e "$iso" ] || { fail "$kind: a link inside the folder was refused: $(cat "$work/err")"; continue; }
      [ "$(isoinfo -J -x /leak -i "$iso")" = movie ] || fail "$kind: the link is not on the image as its file"
    fi
  done
  return 0
}

test_bad_input_leaves_no_image() {
  # how the disc folder is made | the error's words
  local cases=(
    "missing|does not exist"
    "file|is not a folder"
    "empty|is empty"
    "no_launcher|holds no launcher"
    "launcher_in_subfolder|holds no launcher"
  )
  local c kind words disc out=$work/out rc
  for c in "${cases[@]}"; do
    IFS='|' read -r kind words <<<"$c"
    disc=$work/bad_$kind
    rm -rf "$disc" "$out" && mkdir -p "$out"
    case $kind in
      file) printf 'x' >"$disc" ;;
      empty) mkdir -p "$disc" ;;
      no_launcher) mkdir -p "$disc" && printf '[autorun]\r\n' >"$disc/autorun.inf" && printf 'x' >"$disc/movie.avi" ;;
      launcher_in_subfolder) mkdir -p "$disc/Setup" && printf 'x' >"$disc/Setup/$LAUNCHER" ;;
    esac
    make_image "$disc" "$out/disc.iso" >/dev/null 2>"$work/err"
    rc=$?
    [ $rc -eq 1 ] || fail "$kind: exit code $rc, expected 1"
    grep -q "$words" "$work/err" || fail "$kind: the error does not say '$words': $(cat "$work/err")"
    [ -z "$(ls -A "$out")" ] || fail "$kind: files left behind: $(ls -A "$out")"
  done
  # An image inside the folder it is made of would hold itself half-written.
  disc=$work/bad_inside && rm -rf "$disc" && mkdir -p "$disc/Images" && printf 'x' >"$disc/$LAUNCHER"
  make_image "$disc" "$disc/Images/disc.iso" >/dev/null 2>"$work/err" && fail "an image inside the disc folder was made"
  grep -q 'inside the disc folder' "$work/err" || fail "unclear error for an image inside the disc: $(cat "$work/err")"
  [ -z "$(ls -A "$disc/Images")" ] || fail "files left inside the disc folder: $(ls -A "$disc/Images")"
  # A path longer than Windows opens on a disc: named, no image. Its host path
  # is longer than MAX_PATH too, which the Windows checker must reach all the same.
  local part=A_folder_name_of_eighty_two_characters_so_that_three_make_a_path_longer_than_MAXPA
  disc=$work/bad_long && rm -rf "$disc" && mkdir -p "$disc/$part/$part/$part" && printf 'x' >"$disc/$LAUNCHER"
  printf 'x' >"$disc/$part/$part/$part/movie.avi"
  make_image "$disc" "$out/long.iso" >/dev/null 2>"$work/err" && fail "a path of 259 characters was taken"
  grep -qF "longer than Windows opens on a disc" "$work/err" && grep -qxF "  /$part/$part/$part/movie.avi" "$work/err" ||
    fail "the error does not name the long path: $(cat "$work/err")"
  rm -f "$disc/$part/$part/$part/movie.avi" && printf 'x' >"$disc/$part/$part/$part/m.avi"
  make_image "$disc" "$out/long.iso" >/dev/null 2>"$work/err" || fail "a path of 255 characters was refused: $(cat "$work/err")"
  joliet_list "$out/long.iso" | grep -qxF "/$part/$part/$part/m.avi" || fail "the long path is not on the image"
  rm -f "$out/long.iso"
  # The launcher's name in any letter case is found, as Windows would.
  disc=$work/bad_case && rm -rf "$disc" && mkdir -p "$disc" && printf 'x' >"$disc/TRELVAN_MIROVEX_AUTORUN.EXE"
  make_image "$disc" "$out/case.iso" >/dev/null 2>&1 || fail "a launcher named in capitals was not found"
  # Usage errors.
  for c in "" "$disc" "$disc $out/x.iso extra" "$disc $out/x.iso --unknown" "$disc $out/x.iso --label" \
    "$disc $out/x.iso --label="; do
    # shellcheck disable=SC2086
    make_image $c >/dev/null 2>"$work/err"
    rc=$?
    [ $rc -eq 2 ] || fail "arguments '$c': exit code $rc, expected 2"
    grep -q '^usage:' "$work/err" || fail "arguments '$c': no usage message"
  done
  [ -e "$out/x.iso" ] && fail "an image was made on a usage error"
  return 0
}

test_every_reader_reads_every_name() {
  # Names of every script, long Rock Ridge names that continue past their
  # record, 8.3 names that repeat, folders deeper than 8 levels: read back by
  # bsdtar, 7z, osirrox and isoinfo (tests/disc/readback.py).
  local disc=$work/readers iso=$work/readers.iso deep=$work/readers f
  local cn50 cn70
  cn50=$(python3 -c 'print("".join("一个为主页中文名字长的电影"[i % 13] for i in range(50)))')
  cn70=$(python3 -c 'print("".join("我们的长名字在这里"[i % 9] for i in range(70)))')
  mkdir -p "$disc/한국어 폴더"
  printf 'x' >"$disc/$LAUNCHER"
  for f in "Фильм.avi" "主页.txt" "$cn50" "$cn70.avi" "한국어 폴더/가 한.txt" "ت د.txt" \
    README.TXT "Read me.txt" "Read-me.txt" README_1.TXT "Read~me.txt"; do
    printf '%s' "$f" >"$disc/$f"
  done
  make_image "$disc" "$iso" >/dev/null 2>"$work/err" || { fail "the image was not made: $(cat "$work/err")"; return; }
  python3 "$root/tests/disc/readback.py" "$iso" "$disc" >&2 || fail "a reader reads the image otherwise"
  # The same with folders 13 levels deep, which move in the ISO 9660 tree.
  for f in $(seq 2 13); do deep=$deep/L$f; done
  mkdir -p "$deep" && printf 'deep' >"$deep/deep.txt"
  rm -f "$iso"
  make_image "$disc" "$iso" >/dev/null 2>"$work/err" || { fail "the deep image was not made: $(cat "$work/err")"; return; }
  python3 "$root/tests/disc/readback.py" "$iso" "$disc" >&2 || fail "a reader reads the deep image otherwise"
  # Level 1: d-characters, 8.3, each unique in its folder (isoinfo without -J/-R shows them).
  isoinfo -f -i "$iso" | grep -vE '^(/[A-Z0-9_]{1,8}(\.[A-Z0-9_]{0,3};1)?)+$' >&2 &&
    fail "level-1 names that are not 8.3 of d-characters"
  [ "$(isoinfo -f -i "$iso" | sort | uniq -d)" = "" ] || fail "level-1 names repeat"
  isoinfo -f -i "$iso" | grep -qxF /README_1.TXT\;1 || fail "the author's README_1.TXT lost its level-1 name"
  return 0
}

test_same_folder_same_image() {
  # SOURCE_DATE_EPOCH dates the image; the same folder then gives the same bytes.
  local disc=$work/again a=$work/again1.iso b=$work/again2.iso
  mkdir -p "$disc/Extras" && printf 'x' >"$disc/$LAUNCHER" && printf 'y' >"$disc/Extras/movie.avi"
  SOURCE_DATE_EPOCH=1700000000 make_image "$disc" "$a" >/dev/null 2>"$work/err" || { fail "no image: $(cat "$work/err")"; return; }
  sleep 1.1
  SOURCE_DATE_EPOCH=1700000000 make_image "$disc" "$b" >/dev/null 2>"$work/err" || { fail "no image: $(cat "$work/err")"; return; }
  cmp -s "$a" "$b" || fail "two images of one folder with SOURCE_DATE_EPOCH differ"
  # The primary volume's creation time, as its descriptor holds it.
  local created
  created=$(dd if="$a" bs=1 skip=$((16 * 2048 + 813)) count=16 status=none)
  [ "$created" = 2023111422132000 ] || fail "the volume is dated $created, not by SOURCE_DATE_EPOCH (2023111422132000)"
  SOURCE_DATE_EPOCH=yesterday make_image "$disc" "$work/bad.iso" >/dev/null 2>"$work/err" && fail "SOURCE_DATE_EPOCH=yesterday was taken"
  grep -qF 'SOURCE_DATE_EPOCH is "yesterday"' "$work/err" || fail "unclear error for a bad SOURCE_DATE_EPOCH: $(cat "$work/err")"
  return 0
}

test_size_warnings() {
  # Where the limits lie is the unit tests' (DiscImage_test); here a real
  # image just over a CD: made, and the warning names its size.
  # The movie is a sparse file, so it costs no disc space here.
  local cd=$((360000 * 2048))
  local disc=$work/big iso=$work/big.iso size
  mkdir -p "$disc" && printf 'x' >"$disc/$LAUNCHER"
  truncate -s 704M "$disc/movie.avi"
  make_image "$disc" "$iso" >/dev/null 2>"$work/err" || { fail "the large image was not made: $(cat "$work/err")"; return; }
  size=$(stat -c %s "$iso")
  [ "$size" -gt "$cd" ] || fail "the image is only $size bytes"
  grep -q "warning: the image is .* MB ($size bytes): more than a CD holds" "$work/err" ||
    fail "no CD warning with the size $size: $(cat "$work/err")"
  rm -f "$iso"
  # The warning comes before the first byte: an image that cannot be written
  # at all is still warned about, first.
  make_image "$disc" /proc/big.iso >/dev/null 2>"$work/err" && fail "an image was written into /proc"
  head -n 1 "$work/err" | grep -q "warning: the image is .* MB ($size bytes): more than a CD holds" ||
    fail "the size is not told before writing: $(cat "$work/err")"
  # Interrupted while it writes (Ctrl+C): no image, and nothing half-written
  # beside it. Wine passes no Ctrl+C from here, so the Linux checker alone.
  [ "$checker" = linux ] || return 0
  local pid half="" i
  "$root/dist/linux/trelvan-disc" image "$disc" "$iso" >/dev/null 2>&1 &
  pid=$!
  for i in $(seq 500); do
    half=$(find "$work" -maxdepth 1 -name '.big.iso.*' | head -1)
    [ -z "$half" ] || break
    sleep 0.01
  done
  [ -n "$half" ] || fail "no half-written image to interrupt"
  kill -INT "$pid" 2>/dev/null || fail "the image was complete before it could be interrupted"
  wait "$pid"
  [ -e "$iso" ] && fail "an interrupted run left an image"
  [ -z "$(find "$work" -maxdepth 1 -name '.big.iso.*')" ] || fail "an interrupted run left its half-written image"
  return 0
}

# The Windows checker runs in a Wine prefix of this test's own, without a
# window (the image command draws nothing).
setup_windows() {
  source "$root/tools/wine-env.sh" || return 1
  [ -f "$root/dist/$WINE_WIDTH/trelvan-disc.com" ] || bash "$root/tools/build.sh" --checker "$WINE_WIDTH" >/dev/null || return 1
  export WINEPREFIX=$root/build/image-test/prefix$WINE_PREFIX_SUFFIX WINEDEBUG=-all
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    wine_run "making the Wine prefix $WINEPREFIX" "$WINE" wineboot.exe -i || return 1
    wineserver -w
  fi
}

for checker in "${checkers[@]}"; do
  echo "=== the $checker checker"
  work=$top/$checker
  mkdir -p "$work"
  case $checker in
    linux) [ -x "$root/dist/linux/trelvan-disc" ] ||
      (cd "$root" && cmake --preset native >/dev/null && cmake --build --preset native --target trelvan-disc >/dev/null) ;;
    windows) setup_windows || { cases_broken "windows: no Wine to run the checker"; continue; } ;;
    *) echo "unknown checker $checker" >&2; exit 2 ;;
  esac
  for t in $(cases_in "$0"); do run_case "$t" "$checker: $t"; done
done
cases_end
