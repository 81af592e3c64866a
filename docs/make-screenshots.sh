#!/usr/bin/env bash
# Makes the pictures of the disc author's guide (docs/images/*.png): the real
# launcher (dist/win32; dist/win64 where Wine runs only x86_64 programs, see
# tools/wine-env.sh) under Wine on a virtual display, run on disc folders
# prepared from the demo disc, each picture cropped to the launcher's window.
#   bash docs/make-screenshots.sh [OUT_FOLDER]   (default docs/images)
# Settings (environment): DOCS_DISPLAY (X display to start or use, default
# :95), DOCS_PREFIX (Wine prefix, default build/docs/prefix, or
# build/docs/prefix-win64only: made once and reused; the script ends only the
# programs of this prefix).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out=$(realpath -m "${1:-$root/docs/images}")
cd "$root"
source tools/wine-env.sh
exe=$root/dist/$WINE_WIDTH/Trelvan_Mirovex_Autorun.exe
player=$root/build/$WINE_WIDTH/player/mvx_current.exe
[ -f "$exe" ] && [ -f "$player" ] && [ -f build/native/e2e/geometry.sh ] || bash tools/build.sh >/dev/null

source tools/lib/wine.sh
source tools/lib/window.sh
source tools/lib/discs.sh
fail() { echo "make-screenshots: $*" >&2; exit 1; }
wine_session "${DOCS_PREFIX:-$root/build/docs/prefix$WINE_PREFIX_SUFFIX}" "${DOCS_DISPLAY:-:95}"
work=$(mktemp -d /tmp/docs-shots.XXXXXX)
trap 'end_wine || true; stop_display || true; rm -rf "$work"' EXIT
start_display
setup_prefix
mkdir -p "$out"

# Where the window opens on the screen and where the design puts its tabs.
use_geometry || exit 1

# The disc folders: copies of the demo disc as an author's folder looks
# before burning (tools/lib/discs.sh).
demo_disc() { demo_disc_in "$work/$1" "$exe" "$player"; }

# tab_point WIDTH TAB: the tab on the screen: in the full layout when the
# window is as wide as that layout, else where the compact and light ones put it.
tab_point() {
  local layout=compact
  [ "$1" -eq "$(cut -d' ' -f6 <<<"${DESIGN_LAYOUT[full]}")" ] && layout=full
  tab_at "$layout" "$2"
}

# shoot DISC NAME [TAB]: runs the launcher of DISC, optionally opens a tab,
# and saves the window as NAME.png once the screen is still.
shoot() {
  local disc=$1 name=$2 tab=${3:-} wid geometry x y w h prev shot=$work/screen.png pid
  # A start that Wine's late desktop spoilt is made once more.
  (cd "$disc" && start_with_one_retry "$work/launcher-stderr.txt" make-screenshots \
    env WINEDEBUG=-all,err+winediag "$WINE" "$(basename "$exe")" >/dev/null) &
  pid=$!
  # A loaded machine may take a while to start Wine.
  if ! wid=$(wait_for_window "$LAUNCHER_TITLE" 90); then
    echo "make-screenshots: $name: no window" >&2
    process_alive "$pid" || tail -n 5 "$work/launcher-stderr.txt" >&2
    exit 1
  fi
  # The layout may be applied a moment after the window maps: wait until its
  # place and size hold still.
  geometry=$(window_geometry "$wid")
  for _ in $(seq 1 20); do
    sleep 0.3
    prev=$(window_geometry "$wid")
    [ "$prev" = "$geometry" ] && break
    geometry=$prev
  done
  read -r x y w h <<<"$geometry"
  if [ -n "$tab" ]; then
    read -r tx ty <<<"$(tab_point "$w" "$tab")"
    xdotool mousemove --sync "$tx" "$ty" click 1
  fi
  xdotool mousemove --sync 1000 10
  import -window root "$shot"
  for _ in $(seq 1 20); do
    sleep 0.3
    prev=$work/prev.png
    cp "$shot" "$prev"
    import -window root "$shot"
    [ "$(compare -metric AE "$shot" "$prev" null: 2>&1)" = 0 ] && break
  done
  # No time stamps in the files: the same window gives the same bytes.
  convert "$shot" -crop "${w}x${h}+$x+$y" +repage -strip "$out/$name.png"
  echo "$out/$name.png  ${w}x${h}"
  end_wine
}

disc=$(demo_disc full)
shoot "$disc" layout-full
shoot "$disc" page-extras extras
shoot "$disc" page-programs programs

disc=$(demo_disc compact)
rm "$disc/banner.jpg"
shoot "$disc" layout-compact

disc=$(demo_disc light)
set_key "$disc" HideBanner 1
shoot "$disc" layout-light

# The Greek interface, with a Greek title from a description saved as
# "Unicode" (UTF-16 LE with its byte-order mark).
disc=$(demo_disc greek)
make_greek "$disc"
shoot "$disc" language-greek

# The preview's contact sheet of the demo disc, drawn by the disc checker
# (tools/preview-disc.sh) in the same prefix and on the same display.
disc=$(demo_disc preview)
PREVIEW_DISPLAY=$DISPLAY PREVIEW_PREFIX=$WINEPREFIX bash tools/preview-disc.sh "$disc" "$work/preview" >/dev/null
convert "$work/preview/contact-sheet.png" -strip "$out/preview-contact-sheet.png"
echo "$out/preview-contact-sheet.png  $(identify -format '%wx%h' "$out/preview-contact-sheet.png")"
