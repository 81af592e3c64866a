#!/usr/bin/env bash
# Makes an ISO 9660 image of a disc folder, with Joliet names (what Windows
# reads: long names, blanks, letter case, any language) and Rock Ridge (the
# same for Linux and macOS), written by xorriso.
#   tools/make-disc-image.sh DISC_FOLDER OUT.iso [--label LABEL] [--follow-outside]
# The volume label is LABEL, else the label= line of the folder's autorun.inf,
# else the folder's name. A symbolic link that leads out of the folder is
# refused unless --follow-outside is given: an image is published, and what
# lies outside the folder must not slip onto it. The image is written beside
# OUT.iso and renamed only when complete, so a failed run leaves no image
# behind. Names are taken as UTF-8, whatever the locale.
set -euo pipefail

LAUNCHER=Trelvan_Mirovex_Autorun.exe
tmp=""
SECTOR=2048
# What a blank medium holds: an 80-minute CD (360000 sectors, "700 MB") and a
# single-layer DVD (2295104 sectors, "4.7 GB").
CD_BYTES=$((360000 * SECTOR))
DVD_BYTES=$((2295104 * SECTOR))
# What a Joliet volume name holds, in characters.
JOLIET_LABEL_CHARS=16
# What a Joliet name holds, in characters, with -joliet-long.
JOLIET_NAME_CHARS=103

usage() {
  echo "usage: tools/make-disc-image.sh DISC_FOLDER OUT.iso [--label LABEL] [--follow-outside]" >&2
  exit 2
}

die() {
  echo "make-disc-image: $*" >&2
  exit 1
}

# autorun_label FILE: the label= value of the [autorun] section (keys and
# section names are case-insensitive on Windows; the file has CRLF ends).
autorun_label() {
  awk '
    { sub(/\r$/, "") }
    /^[ \t]*\[/ { section = tolower($0); gsub(/[ \t]/, "", section); next }
    section == "[autorun]" && tolower($0) ~ /^[ \t]*label[ \t]*=/ {
      sub(/^[^=]*=[ \t]*/, ""); sub(/[ \t]+$/, ""); print; exit
    }' "$1"
}

# volume_id TEXT: TEXT as an ISO 9660 volume identifier: upper case, only
# A-Z, 0-9 and "_" (anything else becomes "_", runs of them one), at most 32
# characters; DISC when nothing is left (a Greek label). Windows shows the
# Joliet copy instead, which keeps the label as written.
volume_id() {
  local id
  id=$(printf '%s' "$1" | LC_ALL=C tr 'a-z' 'A-Z' | LC_ALL=C sed -e 's/[^A-Z0-9_]/_/g' -e 's/__*/_/g' -e 's/^_//' -e 's/_$//')
  id=${id:0:32}
  id=${id%_}
  printf '%s\n' "${id:-DISC}"
}

# joliet_label TEXT: the first 16 characters of TEXT, what a Joliet volume
# name holds.
joliet_label() {
  LC_ALL=C.UTF-8 bash -c 'printf "%s\n" "${1:0:$2}"' _ "$1" "$JOLIET_LABEL_CHARS"
}

# char_count TEXT: characters, not bytes, of UTF-8 TEXT.
char_count() {
  LC_ALL=C.UTF-8 bash -c 'printf "%s\n" "${#1}"' _ "$1"
}

# set_joliet_label ISO TEXT: writes TEXT (16 characters at most) as the
# volume name of the image's Joliet descriptor, in UCS-2 big-endian padded
# with blanks. xorriso takes one volume name for both trees, and the ISO 9660
# one may hold only A-Z, 0-9 and "_"; Windows shows the Joliet one.
set_joliet_label() {
  local iso=$1 text=$2 sector=16 type escape ucs
  printf '%s' "$text" | iconv -f UTF-8 -t UCS-2BE >/dev/null 2>&1 || return 1
  while :; do
    type=$(od -An -v -tx1 -j $((sector * SECTOR)) -N 1 "$iso" | tr -d ' \n')
    case $type in
      ff|"") return 1 ;;
      02)
        # A Joliet descriptor names its UCS-2 level in its escape sequence.
        escape=$(od -An -v -tx1 -j $((sector * SECTOR + 88)) -N 3 "$iso" | tr -d ' \n')
        case $escape in
          252f40|252f43|252f45)
            { printf '%s' "$text" | iconv -f UTF-8 -t UCS-2BE
              for ucs in $(seq 16); do printf '\000 '; done
            } | head -c 32 | dd of="$iso" bs=1 seek=$((sector * SECTOR + 40)) conv=notrunc status=none
            return 0 ;;
        esac ;;
    esac
    sector=$((sector + 1))
  done
}

# joliet_names ISO: every path of the image's Joliet tree, as UTF-8, sorted.
# Read with xorriso, told to leave Rock Ridge aside and to speak UTF-8.
joliet_names() {
  LC_ALL=C xorriso -abort_on FATAL -local_charset UTF-8 -read_fs norock -indev "$1" -find / 2>/dev/null |
    sed -n "s/^'\(\/.\+\)'\$/\1/p" | sed "s/'\"'\"'/'/g" | LC_ALL=C sort
}

# folder_names DIR: the same for a folder, links followed as on the image.
folder_names() {
  (cd "$1" && find -L . -mindepth 1 | sed 's|^\.||' | LC_ALL=C sort)
}

# long_names DIR: every path in DIR whose last part has more characters than
# a Joliet name holds (xorriso keeps one more, which not every reader takes).
long_names() {
  (cd "$1" && find -L . -mindepth 1 -print0 | LC_ALL=C.UTF-8 bash -c '
    while IFS= read -r -d "" p; do
      n=${p##*/}
      [ ${#n} -le $0 ] || printf "%s\n" "${p#.}"
    done' "$JOLIET_NAME_CHARS" | LC_ALL=C sort)
}

# links_outside DIR: every symbolic link in DIR whose target lies outside
# it, as "/name -> target", one a line.
links_outside() {
  local dir link target
  dir=$(cd "$1" && pwd -P)
  while IFS= read -r -d '' link; do
    target=$(realpath -m -- "$link")
    case $target/ in "$dir"/*) continue ;; esac
    printf '  %s -> %s\n' "${link#"$dir"}" "$(readlink -- "$link")"
  done < <(find "$dir" -type l -print0 | LC_ALL=C sort -z)
}

# size_warning BYTES: a warning line when an image of BYTES does not fit the
# media a disc is usually burnt on; nothing when it fits a CD.
size_warning() {
  local bytes=$1 mb
  mb=$(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1048576 }')
  if [ "$bytes" -gt "$DVD_BYTES" ]; then
    echo "warning: the image is $mb MB ($bytes bytes): more than a single-layer DVD holds (4.7 GB, $DVD_BYTES bytes)"
  elif [ "$bytes" -gt "$CD_BYTES" ]; then
    echo "warning: the image is $mb MB ($bytes bytes): more than a CD holds (700 MB, $CD_BYTES bytes); it needs a DVD"
  fi
}

main() {
  local disc="" out="" label="" have_label="" follow_outside=""
  while [ $# -gt 0 ]; do
    case $1 in
      --label) [ $# -ge 2 ] || usage; label=$2 have_label=1; shift ;;
      --label=*) label=${1#--label=} have_label=1 ;;
      --follow-outside) follow_outside=1 ;;
      -h|--help) usage ;;
      -*) echo "make-disc-image: unknown option $1" >&2; usage ;;
      *) if [ -z "$disc" ]; then disc=$1; elif [ -z "$out" ]; then out=$1; else usage; fi ;;
    esac
    shift
  done
  [ -n "$disc" ] && [ -n "$out" ] || usage
  local t
  for t in xorriso iconv; do
    command -v "$t" >/dev/null || die "$t is missing: run tools/setup.sh (packages xorriso, libc-bin)"
  done

  [ -e "$disc" ] || die "the disc folder $disc does not exist"
  [ -d "$disc" ] || die "$disc is not a folder"
  [ -n "$(ls -A "$disc")" ] || die "the disc folder $disc is empty"
  # Windows finds the launcher whatever the case of its name.
  find "$disc" -mindepth 1 -maxdepth 1 -xtype f -iname "$LAUNCHER" | grep -q . ||
    die "the disc folder $disc holds no launcher: $LAUNCHER must be at its root"

  local inf
  inf=$(find "$disc" -mindepth 1 -maxdepth 1 -xtype f -iname autorun.inf | head -1)
  if [ -z "$have_label" ] && [ -n "$inf" ]; then label=$(autorun_label "$inf"); fi
  [ -n "$label" ] || label=$(basename "$(cd "$disc" && pwd)")
  local volid shown
  volid=$(volume_id "$label")
  shown=$(joliet_label "$label")
  [ "$shown" = "$label" ] ||
    echo "make-disc-image: warning: the label \"$label\" has $(char_count "$label") characters; a disc's name holds $JOLIET_LABEL_CHARS, so Windows shows \"$shown\"" >&2

  local broken outside
  broken=$(cd "$disc" && find . -xtype l | sed 's|^\.|  |' | LC_ALL=C sort)
  [ -z "$broken" ] || die "these links lead to nothing; remove them or mend them:
$broken"
  outside=$(links_outside "$disc")
  [ -z "$outside" ] || [ -n "$follow_outside" ] ||
    die "these links lead outside the disc folder; copy what they lead to into the folder, or give --follow-outside to put it on the image:
$outside"

  mkdir -p "$(dirname "$out")"
  local disc_abs out_dir
  disc_abs=$(cd "$disc" && pwd -P)
  out_dir=$(cd "$(dirname "$out")" && pwd -P)
  case $out_dir/ in
    "$disc_abs"/*) die "the image cannot be written inside the disc folder it is made of" ;;
  esac
  tmp=$(mktemp "$(dirname "$out")/.$(basename "$out").XXXXXX")
  trap 'rm -f "$tmp" "$tmp.log"' EXIT
  # -joliet-long: Joliet names up to 103 characters instead of 64. -f: a
  # disc has no symbolic links (Windows could not follow them), so a linked
  # file or folder goes on the disc as what it points to.
  LC_ALL=C xorriso -as mkisofs -quiet -input-charset UTF-8 -J -joliet-long -R -f -V "$volid" \
    -o "$tmp" "$disc" 2>"$tmp.log" || {
    cat "$tmp.log" >&2
    die "xorriso could not write the image"
  }
  rm -f "$tmp.log"
  set_joliet_label "$tmp" "$shown" || die "the label \"$shown\" cannot be written as a Joliet volume name"
  # Joliet has no room for some names Windows allows (";", names over 103
  # characters): xorriso changes them, and the launcher would not find them
  # on the disc.
  local changed
  changed=$( { diff <(joliet_names "$tmp") <(folder_names "$disc") | sed -n 's/^> //p'
    long_names "$disc"; } | LC_ALL=C sort -u | sed 's/^/  /') || true
  [ -z "$changed" ] || die "these names cannot be kept on a disc (Joliet); rename them:
$changed"
  chmod 644 "$tmp"
  mv -f "$tmp" "$out"
  trap - EXIT

  local bytes warning
  bytes=$(stat -c %s "$out")
  warning=$(size_warning "$bytes")
  [ -z "$warning" ] || echo "make-disc-image: $warning" >&2
  echo "make-disc-image: $out (\"$shown\", ISO 9660 $volid, $((bytes / SECTOR)) sectors)"
}

# Sourced by the tests for its functions; run as a command otherwise.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then main "$@"; fi
