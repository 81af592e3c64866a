#!/usr/bin/env bash
# Makes an ISO 9660 image of a disc folder, with Joliet names (what Windows
# reads: long names, blanks, letter case) and Rock Ridge (the same for Linux
# and macOS), written by xorriso.
#   tools/make-disc-image.sh DISC_FOLDER OUT.iso [--label LABEL]
# The volume label is LABEL, else the label= line of the folder's autorun.inf,
# else the folder's name. The image is written beside OUT.iso and renamed only
# when complete, so a failed run leaves no image behind.
set -euo pipefail

LAUNCHER=Trelvan_Mirovex_Autorun.exe
tmp=""
SECTOR=2048
# What a blank medium holds: an 80-minute CD (360000 sectors, "700 MB") and a
# single-layer DVD (2295104 sectors, "4.7 GB").
CD_BYTES=$((360000 * SECTOR))
DVD_BYTES=$((2295104 * SECTOR))

usage() {
  echo "usage: tools/make-disc-image.sh DISC_FOLDER OUT.iso [--label LABEL]" >&2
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
# characters. Windows shows the Joliet copy, which holds the first 16.
volume_id() {
  local id
  id=$(printf '%s' "$1" | tr '[:lower:]' '[:upper:]' | sed -e 's/[^A-Z0-9_]/_/g' -e 's/__*/_/g' -e 's/^_//' -e 's/_$//')
  id=${id:0:32}
  printf '%s\n' "${id%_}"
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
  local disc="" out="" label="" have_label=""
  while [ $# -gt 0 ]; do
    case $1 in
      --label) [ $# -ge 2 ] || usage; label=$2 have_label=1; shift ;;
      --label=*) label=${1#--label=} have_label=1 ;;
      -h|--help) usage ;;
      -*) echo "make-disc-image: unknown option $1" >&2; usage ;;
      *) if [ -z "$disc" ]; then disc=$1; elif [ -z "$out" ]; then out=$1; else usage; fi ;;
    esac
    shift
  done
  [ -n "$disc" ] && [ -n "$out" ] || usage
  local t
  for t in xorriso isoinfo; do
    command -v "$t" >/dev/null || die "$t is missing: run tools/setup.sh (packages xorriso, genisoimage)"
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
  local volid
  volid=$(volume_id "$label")
  [ -n "$volid" ] || die "the label \"$label\" has no letter or digit to make a volume label of"
  [ "$volid" = "$label" ] ||
    echo "make-disc-image: volume label \"$volid\" (ISO 9660 labels hold A-Z, 0-9 and _, up to 32)" >&2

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
  xorriso -as mkisofs -quiet -J -joliet-long -R -f -V "$volid" -o "$tmp" "$disc" 2>"$tmp.log" || {
    cat "$tmp.log" >&2
    die "xorriso could not write the image"
  }
  rm -f "$tmp.log"
  # Joliet has no room for some names Windows allows (";", names over 103
  # characters): xorriso changes them, and the launcher would not find them
  # on the disc. Checked with an independent reader.
  local changed
  changed=$(diff <(isoinfo -J -f -i "$tmp" | LC_ALL=C sort) \
    <(cd "$disc" && find -L . -mindepth 1 | sed 's|^\.||' | LC_ALL=C sort) | sed -n 's/^> /  /p') || true
  [ -z "$changed" ] || die "these names cannot be kept on a disc (Joliet); rename them:
$changed"
  chmod 644 "$tmp"
  mv -f "$tmp" "$out"
  trap - EXIT

  local bytes warning
  bytes=$(stat -c %s "$out")
  warning=$(size_warning "$bytes")
  [ -z "$warning" ] || echo "make-disc-image: $warning" >&2
  echo "make-disc-image: $out ($volid, $((bytes / SECTOR)) sectors)"
}

# Sourced by the tests for its functions; run as a command otherwise.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then main "$@"; fi
