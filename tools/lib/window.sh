# The launcher's window as designed, for the tools and the tests: the places
# and points that the native tree's design_geometry writes from the design
# table (build/native/e2e/geometry.sh: DESIGN_ROW, DESIGN_LAYOUT, DESIGN_AT,
# DESIGN_TAB), so that a script clicks where the launcher draws, never where
# it says itself; and where a window is on the screen. The caller defines
# `fail MESSAGE` (a test fails, a tool stops).
#   DESIGN_GEOMETRY  the file (default build/native/e2e/geometry.sh)

[ -n "${TRELVAN_WINDOW_LIB_LOADED:-}" ] && return 0
TRELVAN_WINDOW_LIB_LOADED=1
DESIGN_GEOMETRY=${DESIGN_GEOMETRY:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/native/e2e/geometry.sh}

# use_geometry: reads it, and sets WX, WY to the window's designed place on
# the screen.
use_geometry() {
  if [ ! -f "$DESIGN_GEOMETRY" ]; then
    echo "no $DESIGN_GEOMETRY: the native tree's build makes it (tools/build.sh, or ninja -C build/native e2e_geometry)" >&2
    return 1
  fi
  source "$DESIGN_GEOMETRY"
  read -r WX WY _ <<<"${DESIGN_ROW[FrmMain]}"
}

# design_row NAME: "left top width height parent inner-border" as designed.
design_row() {
  [ -n "${DESIGN_ROW[$1]:-}" ] || fail "no component $1 in the design"
  printf '%s\n' "${DESIGN_ROW[$1]}"
}

# in_window LAYOUT NAME: the component's top-left corner in the window under
# that arrangement (full, compact, light, light_after_f3), in the design's
# pixels, as design_geometry works it out.
in_window() {
  [ -n "${DESIGN_LAYOUT[$1]:-}" ] || fail "no layout $1 in the design"
  design_row "$2" >/dev/null
  [ -n "${DESIGN_AT[$1 $2]:-}" ] || fail "the $1 layout keeps $2 where it finds it: no place in the design"
  printf '%s\n' "${DESIGN_AT[$1 $2]}"
}

# point_in_window LAYOUT NAME [DX DY]: the window point DX, DY from the
# component's corner; without DX, DY its middle.
point_in_window() {
  local x y w h dx=${3:-} dy=${4:-}
  read -r x y <<<"$(in_window "$1" "$2")"
  if [ -z "$dx" ]; then
    read -r _ _ w h _ <<<"$(design_row "$2")"
    dx=$((w / 2)) dy=$((h / 2))
  fi
  echo "$((x + dx)) $((y + dy))"
}

# point_of LAYOUT NAME [DX DY]: the same on the screen, the window at WX, WY.
point_of() {
  local x y
  read -r x y <<<"$(point_in_window "$@")"
  echo "$((WX + x)) $((WY + y))"
}

# on_page LAYOUT X Y: the screen point of a point in Main Menu page
# coordinates; on_other_page: on the Extras or Programs page (no inner border).
on_page() { point_of "$1" TabSMain "$2" "$3"; }
on_other_page() { point_of "$1" TabSExtras "$2" "$3"; }

# tab_in_window LAYOUT main|extras|programs: a point in the first, second or
# third tab (where Main Menu, Extras and Programs stand when all three show),
# in the window; tab_at: the same on the screen.
tab_in_window() {
  [ -n "${DESIGN_TAB[$1 $2]:-}" ] || fail "no tab $2 in the $1 layout in the design"
  printf '%s\n' "${DESIGN_TAB[$1 $2]}"
}
tab_at() {
  local x y
  read -r x y <<<"$(tab_in_window "$@")"
  echo "$((WX + x)) $((WY + y))"
}

# window_geometry WID: prints "X Y WIDTH HEIGHT" in screen pixels.
window_geometry() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  printf '%s %s %s %s\n' "$X" "$Y" "$WIDTH" "$HEIGHT"
}
