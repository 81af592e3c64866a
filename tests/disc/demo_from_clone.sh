#!/usr/bin/env bash
# The README's demo command as a newcomer meets it: in a fresh `git clone` of
# the commit under test (only what is committed), with --seconds, headless.
# Fails when the command fails or its screenshot does not show the window of
# the demo disc in its designed place with its banner and skin. Where Wine
# runs both widths, the command runs once more as on a machine whose Wine runs
# only x86_64 programs (TRELVAN_WINE64_ONLY=1, with the i386 loader hidden where
# tests/wine/without-i386.sh can hide it), and a start that fails on purpose
# must say Wine's own message.
#   bash tests/disc/demo_from_clone.sh
# DEMO_DISPLAY: the display the demo starts (default :97).
# LIBJPEG_MINGW_CACHE: passed on to the clone's build (see
# tools/build-libjpeg-mingw.sh); unset, the clone builds libjpeg-turbo itself.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
display=${DEMO_DISPLAY:-:97}
work=$(mktemp -d /tmp/demo-clone.XXXXXX)
trap 'rm -rf "$work"' EXIT

fail() { echo "demo-from-clone: FAIL: $*" >&2; exit 1; }
source "$root/tools/wine-env.sh" || exit 1

commit=$(git -C "$root" rev-parse HEAD) || fail "$root is no git working tree"
git clone -q --no-checkout "$root" "$work/clone" && git -C "$work/clone" checkout -q --detach "$commit" ||
  fail "could not clone $commit"
echo "demo-from-clone: $commit in $work/clone (uncommitted changes are not part of it)"

# Arguments it does not know end it at once with its usage and code 2.
for args in "--bogus" "--seconds" "--seconds 2" "--seconds x" "--display 97" "--prefix" "demo"; do
  # shellcheck disable=SC2086
  (cd "$work/clone" && bash tools/run-demo.sh $args) >/dev/null 2>"$work/err"
  rc=$?
  [ $rc -eq 2 ] || fail "run-demo.sh $args: code $rc, expected 2"
  grep -q '^usage: tools/run-demo.sh' "$work/err" || fail "run-demo.sh $args: no usage message"
done
[ -e "$work/clone/build" ] && fail "run-demo.sh built something for bad arguments"

disc=$work/clone/demo/disc
WX=294 WY=297

# The end-to-end tests' picture tool: near, patch-rmse, below.
pictures() { python3 "$root/tests/tools/pictures.py" "$@"; }

# check_shot SHOT: the demo's window as designed.
check_shot() {
  shot=$1
  # The skin's window colour (blue.ini: Color=$00F0E0D0) left and below the
  # pages, and the root window's black just outside the window.
  for spot in 3,200 227,200 227,330 420,330; do
    got=$(pictures near "$shot" $((WX + ${spot%,*})) $((WY + ${spot#*,})) "208 224 240" 2) ||
      fail "window $spot is $got, not the skin's colour [$shot]"
  done
  for spot in $((WX - 2)),$((WY + 100)) $((WX + 427)),$((WY + 100)) $((WX + 100)),$((WY + 337)); do
    got=$(pictures near "$shot" "${spot%,*}" "${spot#*,}" "0 0 0" 0) ||
      fail "screen $spot is $got: the window is not in its designed place [$shot]"
  done
  # The title strip wears the skin's bar.jpg where the title leaves it free,
  # and the banner box shows the disc's banner.jpg.
  r=$(pictures patch-rmse "$shot" "$WX" "$WY" 100 17 "$disc/Skins/Blue/bar.jpg" --ref-crop 100x17+0+0 --fit)
  pictures below "$r" 0.03 || fail "the title strip is not the skin's bar.jpg (rmse $r) [$shot]"
  r=$(pictures patch-rmse "$shot" $((WX + 8)) $((WY + 24)) 210 305 "$disc/banner.jpg" --fit)
  pictures below "$r" 0.06 || fail "the banner box does not show banner.jpg (rmse $r) [$shot]"
}

# demo NAME [PREFIX_COMMAND...]: the README's command, headless as on a CI
# machine (no DISPLAY, no WINEPREFIX of the caller), its output in
# $work/NAME.out and its screenshot checked and kept as build/demo-from-clone-NAME.png.
demo() {
  local name=$1 rc
  shift
  rm -f "$work/clone/build/demo/screenshot.png"
  (cd "$work/clone" && env -u DISPLAY -u WINEPREFIX "$@" bash tools/run-demo.sh --seconds 6 --display "$display") \
    >"$work/$name.out" 2>&1
  rc=$?
  cat "$work/$name.out"
  [ $rc -eq 0 ] || fail "$name: tools/run-demo.sh ended with code $rc"
  [ -f "$work/clone/build/demo/screenshot.png" ] || fail "$name: no screenshot"
  cp "$work/clone/build/demo/screenshot.png" "$root/build/demo-from-clone-$name.png" 2>/dev/null
  check_shot "$work/clone/build/demo/screenshot.png"
}

demo "$WINE_WIDTH"

if [ "$WINE_WIN32_OK" = 1 ]; then
  # As on a machine whose kernel runs no 32-bit program: the x86_64 launcher
  # through the 64-bit loader, and never the i386 one.
  hide=(bash "$root/tests/wine/without-i386.sh")
  "${hide[@]}" true 2>/dev/null || hide=()
  echo "demo-from-clone: once more as on a machine whose Wine runs only x86_64 programs${hide[*]:+ (i386 loader hidden)}"
  demo win64only "${hide[@]}" env TRELVAN_WINE64_ONLY=1
  grep -q '^wine: only x86_64 programs run here' "$work/win64only.out" || fail "win64only: no line says why"
  grep -q '^run-demo: the launcher of build/demo/disc-win64 runs' "$work/win64only.out" ||
    fail "win64only: the x86_64 launcher did not run"
  (cd "$work/clone" && TRELVAN_WINE64_ONLY=1 bash tools/run-demo.sh --win32 --seconds 3 --display "$display") >/dev/null 2>"$work/err"
  rc=$?
  [ $rc -eq 2 ] || fail "--win32 where Wine runs no i686 program: code $rc, expected 2"
  grep -q '^run-demo: --win32: Wine on this machine runs no i686 program' "$work/err" ||
    fail "--win32 where Wine runs no i686 program: no message: $(cat "$work/err")"
fi

# A start that fails says the command and Wine's own message: a prefix that
# is a file.
: >"$work/not-a-folder"
(cd "$work/clone" && bash tools/run-demo.sh --prefix "$work/not-a-folder" --seconds 3 --display "$display") >/dev/null 2>"$work/err"
rc=$?
[ $rc -eq 1 ] || fail "a prefix that is a file: code $rc, expected 1"
grep -q "^run-demo: it ended with code [1-9][0-9]*: .*Trelvan_Mirovex_Autorun.exe" "$work/err" &&
  grep -q "^run-demo:   wine: cannot use directory $work/not-a-folder" "$work/err" ||
  fail "a prefix that is a file: the command or Wine's message is missing: $(cat "$work/err")"
echo "demo-from-clone: ok (screenshots in build/demo-from-clone-*.png)"
