# Shared harness of the end-to-end tests: the real launcher under Wine on a
# virtual X display, driven from outside with xdotool and checked by
# screenshots and by the boxes it shows.
#
# A test file defines functions named test_* and ends with `e2e_main "$@"`, so
# it runs alone (bash tests/e2e/window_e2e.sh [test_name...]) or from run.sh.
# Every test runs in a subshell of its own: a failed check ends that test only.
#
# Settings (environment):
#   E2E_DISPLAY  X display to use or start            (default :99)
#   E2E_PREFIX   Wine prefix, made once and reused     (default build/e2e/prefix)
#   E2E_EXE      launcher under test                   (default dist/win32/...exe)
#   E2E_EXE32    the i686 launcher                     (default dist/win32/...exe)
#   E2E_EXE64    the x86_64 launcher                   (default dist/win64/...exe)
#   E2E_PLAYER   stand-in player executable            (default: found in build/)
#   E2E_TIMEOUT  seconds to wait for a window or a box (default 20)
# On a machine whose Wine runs only x86_64 programs (tools/wine-env.sh) the
# defaults are the x86_64 programs and build/e2e/prefix-win64only.

# Every test file sources this; run.sh sources several in one shell, and the
# run's state (counters, scratch folder, Xvfb) must survive that.
[ -n "${E2E_LIB_LOADED:-}" ] && return 0
E2E_LIB_LOADED=1

E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# The loader, the prefix, the display and the launcher's start under Wine;
# the demo disc as an author's folder.
source "$E2E_ROOT/tools/lib/wine.sh" || exit 1
source "$E2E_ROOT/tools/lib/discs.sh" || exit 1
# The runner: a failed check ends its test (the test's subshell), and no Wine
# process of one test lingers into the next.
source "$E2E_ROOT/tools/lib/cases.sh" || exit 1
CASES_STOP_AT_FAIL=1
CASES_AFTER=end_wine
E2E_DISPLAY=${E2E_DISPLAY:-:99}
E2E_PREFIX=${E2E_PREFIX:-$E2E_ROOT/build/e2e/prefix$WINE_PREFIX_SUFFIX}
E2E_EXE=${E2E_EXE:-$E2E_ROOT/dist/$WINE_WIDTH/Trelvan_Mirovex_Autorun.exe}
E2E_EXE32=${E2E_EXE32:-$E2E_ROOT/dist/win32/Trelvan_Mirovex_Autorun.exe}
E2E_EXE64=${E2E_EXE64:-$E2E_ROOT/dist/win64/Trelvan_Mirovex_Autorun.exe}
E2E_TIMEOUT=${E2E_TIMEOUT:-20}
WINDOW_TIMEOUT=$E2E_TIMEOUT
E2E_SHOTS=$E2E_ROOT/build/e2e/shots
E2E_TOOLS=$E2E_ROOT/build/e2e/tools
[ "$WINE_WIDTH" = win32 ] || E2E_TOOLS=$E2E_ROOT/build/e2e/tools-$WINE_WIDTH
E2E_TITLE=$LAUNCHER_TITLE
wine_session "$E2E_PREFIX" "$E2E_DISPLAY"

E2E_WORK=
LAUNCHER_PID=

log() { printf '  %s\n' "$*" >&2; }

# ---- Set-up ------------------------------------------------------------------

e2e_setup() {
  mkdir -p "$E2E_SHOTS"
  E2E_WORK=$(mktemp -d /tmp/e2e.XXXXXX)
  cases_begin "$E2E_WORK"
  bash "$E2E_ROOT/tests/e2e/build-tools.sh" "$E2E_TOOLS" "$WINE_WIDTH" || return 1
  start_display || return 1
  setup_prefix
}

e2e_teardown() {
  end_wine
  stop_display
  [ -n "$E2E_WORK" ] && rm -rf "$E2E_WORK"
}

# ---- The window's geometry ----------------------------------------------------
# Where the design puts the window and its components, and the points to click
# (tools/lib/window.sh: use_geometry, in_window, point_of, tab_at, ...).
DESIGN_GEOMETRY=${E2E_GEOMETRY:-$E2E_ROOT/build/native/e2e/geometry.sh}
source "$E2E_ROOT/tools/lib/window.sh" || exit 1

# ---- Discs and the launcher -------------------------------------------------

# make_disc DIR [EXE]: a fresh disc folder (relative names go under the run's
# scratch folder) holding the launcher; prints its path.
make_disc() {
  local dir=$1 exe=${2:-$E2E_EXE}
  [ -d "$E2E_WORK" ] || fail "no scratch folder: e2e_setup has not run"
  case $dir in /*) ;; *) dir=$E2E_WORK/$dir ;; esac
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$exe" "$dir/" || fail "cannot put $exe on a disc"
  printf '%s\n' "$dir"
}

# demo_disc NAME: a copy of the demo disc in the scratch folder with the
# launcher under test, the stand-in player and the two installers, as an
# author's disc folder looks before burning; prints its path.
demo_disc() {
  local player
  player=$(find_player) || fail "no stand-in player built"
  demo_disc_in "$E2E_WORK/$1" "$E2E_EXE" "$player"
}

# greek_demo_disc NAME: demo_disc in Greek (make_greek); prints its path.
greek_demo_disc() {
  local disc
  disc=$(demo_disc "$1") || exit 1
  make_greek "$disc"
  printf '%s\n' "$disc"
}

# player_disc NAME: a fresh disc (make_disc) whose launcher finds the
# stand-in player on it as Mirovex\Mvxrun.exe; prints its path.
player_disc() {
  local disc player
  player=$(find_player) || fail "stand-in player mvx_current.exe not built"
  disc=$(make_disc "$1") || exit 1
  mkdir -p "$disc/Mirovex"
  cp "$player" "$disc/Mirovex/Mvxrun.exe"
  printf '%s\n' "$disc"
}

# run_launcher DIR [EXE_NAME]: starts the launcher of DIR with DIR as working
# directory; LAUNCHER_PID is the process to wait for. With LAUNCHER_LOCALE set
# (ru_RU.UTF-8, ...) Wine runs it in that language and code page. What Wine
# says goes to LAUNCHER_ERR, for launcher_said. A start that Wine's late
# desktop spoilt is made once more (start_with_one_retry).
run_launcher() {
  local dir=$1 exe=${2:-$(basename "$E2E_EXE")}
  [ -f "$dir/$exe" ] || fail "no $exe in $dir"
  LAUNCHER_ERR=$E2E_WORK/launcher-stderr.txt
  LAUNCHER_CMD="$WINE $exe (in $dir)"
  # Wine's own diagnostics too, such as the "no driver could be loaded" above.
  (cd "$dir" && start_with_one_retry "$LAUNCHER_ERR" e2e \
    env WINEDEBUG=-all,err+winediag ${LAUNCHER_LOCALE:+LC_ALL=$LAUNCHER_LOCALE} "$WINE" "$exe" >/dev/null) &
  LAUNCHER_PID=$!
}

# launcher_said: when the launcher's process has ended, the command and what
# Wine wrote, for the message of a window that never came.
launcher_said() {
  [ -n "${LAUNCHER_PID:-}" ] || return 0
  process_alive "$LAUNCHER_PID" && return 0
  printf ' (it ended: %s' "$LAUNCHER_CMD"
  [ -s "${LAUNCHER_ERR:-}" ] && printf ': %s' "$(tail -n 5 "$LAUNCHER_ERR" | tr '\n' ' ')"
  printf ')'
}

# wait_for_geometry WID "X Y W H" [TIMEOUT]: a layout may be applied a moment
# after the window first maps.
wait_for_geometry() {
  local wid=$1 want=$2 timeout=${3:-5} got
  local deadline=$((SECONDS + timeout))
  while :; do
    got=$(window_geometry "$wid")
    [ "$got" = "$want" ] && return 0
    [ $SECONDS -ge $deadline ] && { printf '%s\n' "$got"; return 1; }
    sleep 0.1
  done
}

# below V T: true when the number V is less than T (decimals allowed).
below() { awk -v v="$1" -v t="$2" 'BEGIN { exit !(v < t) }'; }

# expect_title_strip PICTURE WHAT: the title strip in the last screenshot
# (window at WX, WY) shows PICTURE at natural size where neither the title
# label (from 128) nor the minimise/close panel (from 390) covers it.
expect_title_strip() {
  local part x r
  for part in 0,120 260,125; do
    x=${part%,*}
    r=$(patch_rmse "$SHOT" $((WX + x)) "$WY" "${part#*,}" 17 "$1" --ref-crop "${part#*,}x17+$x+0")
    below "$r" 0.02 || fail "title strip at x $x is not $2 (rmse $r) [$SHOT]"
  done
}

# start_window DISC: starts the launcher on DISC and waits for its window
# (id in WID), with no box on screen.
start_window() {
  local box
  run_launcher "$1"
  WID=$(wait_for_window "$E2E_TITLE") || fail "the launcher's window did not appear$(launcher_said)"
  if box=$(boxes); then fail "unexpected box on screen: $box"; fi
}

# screenshot NAME: the whole screen into build/e2e/shots/NAME.png; sets SHOT.
screenshot() {
  SHOT=$E2E_SHOTS/$1.png
  import -window root "$SHOT" || fail "screenshot $1 failed"
}

# The picture helpers (tests/tools/pictures.py, which tells what each does):
# pixel_at X Y [FILE], ink X Y W H [R G B] on the last screenshot (SHOT),
# image_rmse A B, patch_rmse FILE X Y W H REF [--ref-crop WxH+X+Y] [--fit].
pictures() { python3 "$E2E_ROOT/tests/tools/pictures.py" "$@"; }
pixel_at() { pictures pixel "${3:-$SHOT}" "$1" "$2"; }
ink() { pictures ink "$SHOT" "$@"; }
image_rmse() { pictures rmse "$@"; }
patch_rmse() { pictures patch-rmse "$@"; }

# expect_pixel X Y "R G B" TOLERANCE WHAT: each channel within TOLERANCE.
expect_pixel() {
  local got
  got=$(pictures near "$SHOT" "$1" "$2" "$3" "$4") ||
    fail "$5: pixel ($1,$2) is $got, expected $3 (±$4) [$SHOT]"
}

# click X Y [BUTTON]: a real press and release at screen coordinates.
click() {
  xdotool mousemove --sync "$1" "$2" click "${3:-1}"
}

key() {
  xdotool key "$@"
}

# wait_for_exit PID [TIMEOUT]: returns the process's exit code, 124 when it
# still runs at the deadline.
wait_for_exit() {
  local pid=$1 timeout=${2:-$E2E_TIMEOUT}
  local deadline=$((SECONDS + timeout))
  while process_alive "$pid"; do
    [ $SECONDS -ge $deadline ] && return 124
    sleep 0.1
  done
  wait "$pid"
}

# Prints the stand-in player (mvx_current.exe) to put on a disc as Mirovex\Mvxrun.exe:
# of the width that Wine runs here.
find_player() {
  local f
  for f in ${E2E_PLAYER:-} "$E2E_ROOT/build/$WINE_WIDTH/player/mvx_current.exe"; do
    [ -f "$f" ] && { printf '%s\n' "$f"; return 0; }
  done
  return 1
}

# boxes [ARGS...]: runs the box reader (tools/boxes.c) in the test's prefix.
boxes() {
  "$WINE" "$E2E_TOOLS/boxes.exe" "$@" 2>/dev/null | tr -d '\r'
  return "${PIPESTATUS[0]}"
}

dlgfile() {
  "$WINE" "$E2E_TOOLS/dlgfile.exe" "$@" 2>/dev/null | tr -d '\r'
  return "${PIPESTATUS[0]}"
}

# Writes a text file with Windows line ends, as a disc author's editor would.
write_ini() {
  local file=$1
  shift
  mkdir -p "$(dirname "$file")"
  printf '%s\r\n' "$@" >"$file"
}

# log_value LOG KEY [TIMEOUT]: the first "KEY: ..." line of a stand-in's LOG
# file, without "KEY: "; fails when none is written in time.
log_value() {
  local log=$1 key=$2 deadline=$((SECONDS + ${3:-$E2E_TIMEOUT})) line
  while :; do
    line=$(grep -m1 "^$key: " "$log" 2>/dev/null | tr -d '\r')
    [ -n "$line" ] && { printf '%s\n' "${line#"$key: "}"; return 0; }
    [ $SECONDS -ge $deadline ] && fail "no '$key' line was written to $log (was the program started?)"
    sleep 0.2
  done
}

# compact_window_shot DISC WHAT SHOT: runs the launcher on DISC, whose
# description keeps the window compact (no banner), and once it shows without
# a box takes the screenshot SHOT with the pointer away from it (in SHOT; the
# window's corner in WX WY). WHAT names the case in the failures.
compact_window_shot() {
  local disc=$1 what=$2 shot=$3 box got
  run_launcher "$disc"
  WID=$(wait_for_window "$E2E_TITLE") || fail "$what: the launcher's window did not appear$(launcher_said)"
  if box=$(boxes); then fail "$what: unexpected box on screen: $box"; fi
  got=$(wait_for_geometry "$WID" "$WX $WY 202 300") || fail "$what: window at $got, expected the compact layout"
  xdotool mousemove --sync 1000 10
  sleep 0.5
  screenshot "$shot"
}

# ---- Running tests ----------------------------------------------------------

# Entry point of a test file run on its own; arguments name tests to run.
e2e_main() {
  [ "${E2E_RUNNER:-}" = 1 ] && return 0
  local names=("$@") t
  [ ${#names[@]} -gt 0 ] || mapfile -t names < <(cases_in "${BASH_SOURCE[1]}")
  trap e2e_teardown EXIT
  e2e_setup || { echo "0 passed, 1 failed"; exit 1; }
  for t in "${names[@]}"; do run_case "$t"; done
  cases_end
}
