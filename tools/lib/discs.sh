# The demo disc as an author's disc folder looks before burning, for the
# tools and the tests. The caller defines `fail MESSAGE` (a test fails, a tool
# stops).
#   demo_disc_in DIR LAUNCHER PLAYER  a fresh copy of the demo disc in DIR with
#                  the launcher, the stand-in player as Mirovex\Mvxrun.exe and
#                  as the two installers; prints DIR
#   set_key DISC KEY VALUE  one key of the demo's disc description, in place
#   make_greek DISC  the demo's description in Greek, with a Greek title, saved
#                  as "Unicode" (UTF-16 LE with its byte-order mark) as a
#                  Windows editor does

[ -n "${TRELVAN_DISCS_LIB_LOADED:-}" ] && return 0
TRELVAN_DISCS_LIB_LOADED=1
DISCS_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

demo_disc_in() {
  local disc=$1 exe=$2 player=$3
  rm -rf "$disc"
  mkdir -p "$disc/Mirovex" "$disc/Setup"
  cp -r "$DISCS_ROOT/demo/disc/." "$disc/"
  cp "$exe" "$disc/" || fail "cannot put $exe on a disc"
  cp "$player" "$disc/Mirovex/Mvxrun.exe"
  cp "$player" "$disc/Setup/player_setup.exe"
  cp "$player" "$disc/Setup/xvid_setup.exe"
  printf '%s\n' "$disc"
}

set_key() {
  sed -i "s/^$2=.*/$2=$3/" "$1/disc.ini"
  grep -q "^$2=$3" "$1/disc.ini" || fail "no key $2 in the demo's disc.ini"
}

make_greek() {
  set_key "$1" Lang Greek
  set_key "$1" Title 'Το Μεγάλο Ταξίδι'
  { printf '\xFF\xFE'; iconv -f UTF-8 -t UTF-16LE "$1/disc.ini"; } >"$1/disc.tmp"
  mv "$1/disc.tmp" "$1/disc.ini"
}
