#!/usr/bin/env bash
# Start-up time of the launcher against a bare Win32 window program built with
# the same toolchain, both under Wine in one run: from the process start to the
# first frame on screen (the window mapped and a bare spot of it painted in the
# window colour). Prints the medians and their ratio; the target is 1.25 at most.
# It measures, it does not judge: the exit code only reports whether it ran.
#
#   bench/startup.sh [ROUNDS]      (default 5; E2E_DISPLAY, E2E_PREFIX, E2E_EXE as in tests/e2e)
set -u
source "$(dirname "$0")/../tests/e2e/lib.sh"
source "$(dirname "$0")/lib.sh"
rounds=${1:-5}
out=$E2E_ROOT/build/bench
mkdir -p "$out"

[ -f "$E2E_EXE" ] || { echo "startup: $E2E_EXE not built" >&2; exit 1; }
# The launcher's own flags: static, size-optimised, stripped.
i686-w64-mingw32-gcc-posix -Os -s -static -mwindows -o "$out/bare_window.exe" \
  "$E2E_ROOT/bench/bare_window.c" || exit 1

trap e2e_teardown EXIT
e2e_setup || exit 1
# A server that stays up, so that every round pays for the program alone.
wineserver -p

# One disc folder per program; the launcher's has nothing beside it, so it
# starts in its compact layout at 294,297 202 x 300, as the bare window does.
mkdir -p "$E2E_WORK/launcher" "$E2E_WORK/bare"
cp "$E2E_EXE" "$E2E_WORK/launcher/"
cp "$out/bare_window.exe" "$E2E_WORK/bare/"
declare -A title=([launcher]=$E2E_TITLE [bare]="Bare Window")
spot_x=$((294 + 3)) spot_y=$((297 + 297))

# measure NAME: milliseconds from start to the first painted frame.
measure() {
  local name=$1 start pid
  start=$(now_ms)
  (cd "$E2E_WORK/$name" && exec wine ./*.exe >/dev/null 2>&1) &
  pid=$!
  wait_first_paint "${title[$name]}" "$spot_x" "$spot_y" $((SECONDS + 30)) || { kill "$pid"; wait "$pid"; return 1; }
  echo $(($(now_ms) - start))
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  # The next round starts on an empty screen.
  while xdotool search --onlyvisible --name "^${title[$name]}\$" >/dev/null 2>&1; do sleep 0.05; done
}

# One discarded round each warms the file cache and Wine's own start-up.
measure bare >/dev/null
measure launcher >/dev/null
declare -A times=([launcher]="" [bare]="")
for ((i = 1; i <= rounds; i++)); do
  for name in bare launcher; do
    t=$(measure "$name") || { echo "startup: $name did not paint within 30 s" >&2; exit 1; }
    times[$name]+="$t "
  done
done

bare=$(tr ' ' '\n' <<<"${times[bare]}" | grep . | median)
launcher=$(tr ' ' '\n' <<<"${times[launcher]}" | grep . | median)
echo "bare window ms: ${times[bare]}"
echo "launcher ms:    ${times[launcher]}"
echo "median bare window: $bare ms"
echo "median launcher:    $launcher ms"
awk -v l="$launcher" -v b="$bare" 'BEGIN { printf "ratio: %.2f (target at most 1.25)\n", l / b }'
