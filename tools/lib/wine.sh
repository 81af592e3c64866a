# The Wine set-up that the tools, the tests and the benches share: the loader
# (tools/wine-env.sh), a Wine prefix with the design's fonts, a virtual X
# display, and starting the launcher there and seeing its window.
#
# After `source tools/lib/wine.sh` (which sources tools/wine-env.sh):
#   wine_session PREFIX DISPLAY  the prefix and X display of every Wine command
#                  and of the functions below (exports WINEPREFIX, DISPLAY, a
#                  quiet WINEDEBUG, and no Mono or Gecko)
#   display_up     whether $DISPLAY answers
#   start_display [SCREEN]  starts Xvfb on $DISPLAY unless it is up (SCREEN as
#                  Xvfb's -screen, default 1024x768x24); XVFB_PID is the Xvfb it
#                  started, empty when the display was up
#   stop_display   stops that Xvfb, if any
#   console_session PREFIX  the same for console programs: no display, and
#                  PREFIX made once (make_prefix), without the fonts
#   setup_prefix   makes $WINEPREFIX once, with the font replacements
#   end_wine       ends every Wine process of $WINEPREFIX
#   LAUNCHER_TITLE the title of the launcher's window
#   wait_for_window NAME [TIMEOUT], process_alive PID, start_with_one_retry

[ -n "${TRELVAN_WINE_LIB_LOADED:-}" ] && return 0
TRELVAN_WINE_LIB_LOADED=1

source "$(dirname "${BASH_SOURCE[0]}")/../wine-env.sh" || return 1

LAUNCHER_TITLE="Trelvan Mirovex Autorun"
XVFB_PID=

wine_session() {
  export WINEPREFIX=$1 DISPLAY=$2
  export WINEDEBUG=-all
  # No Mono or Gecko: their install prompts would block wineboot.
  export WINEDLLOVERRIDES="mscoree,mshtml="
}

# console_session PREFIX: wine_session for console programs, which need no
# display (none is set, so none is asked for), in PREFIX made once.
console_session() {
  wine_session "$1" ""
  unset DISPLAY WAYLAND_DISPLAY
  make_prefix
}

display_up() { xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; }

start_display() {
  display_up && return 0
  Xvfb "$DISPLAY" -screen 0 "${1:-1024x768x24}" -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  local deadline=$((SECONDS + 10))
  until display_up; do
    if [ $SECONDS -ge $deadline ] || ! kill -0 "$XVFB_PID" 2>/dev/null; then
      echo "wine: Xvfb did not start on $DISPLAY" >&2
      return 1
    fi
    sleep 0.1
  done
}

stop_display() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
  fi
}

# Font faces of the design that Wine lacks, mapped to the families installed
# by fonts-comic-neue and fonts-liberation (names as fc-list reports them).
setup_fonts() {
  local reg rc=0
  reg=$(mktemp /tmp/wine-fonts.XXXXXX.reg)
  printf '%s\r\n' 'REGEDIT4' '' '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"Comic Sans MS"="Comic Neue"' \
    '"Times New Roman"="Liberation Serif"' \
    '"MS Serif"="Liberation Serif"' >"$reg"
  wine_run "setting the font replacements in $WINEPREFIX" "$WINE" regedit /S "$("$WINE" winepath -w "$reg")" &&
    wineserver -w || rc=1
  rm -f "$reg"
  return $rc
}

# Debian's `wineboot` goes through the `wine` script, which picks the i386
# loader whenever it is installed: the prefix is made through $WINE.
make_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    wine_run "making the Wine prefix $WINEPREFIX" "$WINE" wineboot.exe -i || return 1
    wineserver -w
  fi
}

setup_prefix() {
  make_prefix || return 1
  if [ ! -f "$WINEPREFIX/.e2e-fonts" ]; then
    setup_fonts && touch "$WINEPREFIX/.e2e-fonts"
  fi
}

end_wine() {
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
}

process_alive() {
  local state
  [ -r "/proc/$1/stat" ] || return 1
  state=$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)
  [ -n "$state" ] && [ "$state" != Z ]
}

# wait_for_window NAME [TIMEOUT]: prints the id of the first visible window
# whose title is exactly NAME; fails when none appears in TIMEOUT seconds
# (default $WINDOW_TIMEOUT, else 20).
wait_for_window() {
  local name=$1 timeout=${2:-${WINDOW_TIMEOUT:-20}} ids
  local deadline=$((SECONDS + timeout))
  while :; do
    ids=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null)
    if [ -n "$ids" ]; then
      printf '%s\n' "${ids%%$'\n'*}"
      return 0
    fi
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

# What Wine says when a program's first window finds no display driver.
WINE_NO_DRIVER="Application tried to create a window, but no driver could be loaded"

# start_with_one_retry ERR_FILE WHO COMMAND...: runs COMMAND with its stderr
# in ERR_FILE. When it ends having said WINE_NO_DRIVER, it runs once more and
# says so on stderr (as "WHO: ..."); the first run's stderr is kept in
# ERR_FILE.first. The second run replaces this shell, so the caller's process
# is the program's own again and its exit code is the caller's.
#
# Why: the first window of a fresh Wine session (right after `wineserver -k`)
# waits a limited time for Wine's desktop process, which loads the X driver.
# On a heavily loaded machine that process can be late, and the program's
# window then fails although the display is fine. A second start finds the
# desktop up. A display that really is not there fails twice and is reported.
start_with_one_retry() {
  local err=$1 who=$2 rc=0
  shift 2
  "$@" 2>"$err" || rc=$?
  grep -qF "$WINE_NO_DRIVER" "$err" 2>/dev/null || return $rc
  mv "$err" "$err.first"
  echo "$who: it ended (code $rc) without its window: Wine said \"$WINE_NO_DRIVER\" (its desktop may have been late); starting it once more: $*" >&2
  exec "$@" 2>"$err"
}
