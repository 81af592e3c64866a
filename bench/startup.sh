#!/usr/bin/env bash
# Start-up time of the launcher against a bare Win32 window program built with
# the same toolchain, both under Wine in one run, with one Wine server kept up
# so that every round pays for the program alone. For each program and round:
# the time from the process start to its window being mapped, and to its first
# painted frame (a bare spot of the window showing the window colour), polled
# every 5 ms by a small Xlib tool (bench/xwait.c) whose poll costs far less than
# the differences measured. The rounds alternate which program goes first.
# Prints every time, the medians and the two ratios launcher/bare; the target
# is 1.10 at most. It measures, it does not judge: the exit code only reports
# whether it ran.
#
# With --trace it builds the launcher with its start-up timing switched on
# (build/bench-win32, or bench-win64 where Wine runs only x86_64 programs;
# cmake -DLAUNCHER_STARTUP_TRACE=ON; never the shipped program) and prints, for each step of the start-up, the median time since
# the process was created, on Windows' own clock.
#
#   bash bench/startup.sh [--trace] [ROUNDS]   (default 11; BENCH_DISPLAY, BENCH_PREFIX, BENCH_EXE as in bench/lib.sh)
set -u
source "$(dirname "$0")/lib.sh"
trace=no
[ "${1:-}" = --trace ] && { trace=yes; shift; }
rounds=${1:-11}
out=$BENCH_ROOT/build/bench
mkdir -p "$out"
# The width that Wine runs here (tools/wine-env.sh), for both programs.
case $WINE_WIDTH in win32) arch=i686 ;; *) arch=x86_64 ;; esac

if [ $trace = yes ]; then
  tb=$BENCH_ROOT/build/bench-$WINE_WIDTH
  (cd "$BENCH_ROOT" && cmake --preset "bench-$WINE_WIDTH" -Wno-dev >/dev/null) &&
    ninja -C "$tb" -j"${BUILD_JOBS:-2}" Trelvan_Mirovex_Autorun >/dev/null || exit 1
  trap bench_teardown EXIT
  bench_setup || exit 1
  wineserver -p
  mkdir -p "$BENCH_WORK/traced"
  cp "$tb/src/win32/Trelvan_Mirovex_Autorun.exe" "$BENCH_WORK/traced/"
  : >"$BENCH_WORK/steps"
  for ((i = 0; i <= rounds; i++)); do
    rm -f "$BENCH_WORK/traced/startup-trace.txt"
    (cd "$BENCH_WORK/traced" && exec "$WINE" ./Trelvan_Mirovex_Autorun.exe >/dev/null 2>&1) &
    pid=$!
    deadline=$((SECONDS + 30))
    until [ -s "$BENCH_WORK/traced/startup-trace.txt" ] || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # The first round only warms up.
    [ $i -gt 0 ] && cat "$BENCH_WORK/traced/startup-trace.txt" >>"$BENCH_WORK/steps"
    while xdotool search --onlyvisible --name "^${LAUNCHER_TITLE}\$" >/dev/null 2>&1; do sleep 0.05; done
  done
  summary steps "$BENCH_WORK/steps" "$rounds"
  exit
fi

[ -f "$BENCH_EXE" ] || { echo "startup: $BENCH_EXE not built (bash tools/build.sh)" >&2; exit 1; }
# The launcher's own flags: static, size-optimised, stripped.
"$arch-w64-mingw32-gcc-posix" -Os -s -static -mwindows -o "$out/bare_window.exe" \
  "$BENCH_ROOT/bench/bare_window.c" || exit 1
gcc -O2 -o "$out/xwait" "$BENCH_ROOT/bench/xwait.c" -lX11 || exit 1

trap bench_teardown EXIT
bench_setup || exit 1
wineserver -p

# One disc folder per program; the launcher's has nothing beside it, so it
# starts in its compact layout at 294,297 202 x 300, as the bare window does.
mkdir -p "$BENCH_WORK/launcher" "$BENCH_WORK/bare"
cp "$BENCH_EXE" "$BENCH_WORK/launcher/"
cp "$out/bare_window.exe" "$BENCH_WORK/bare/"
declare -A title=([launcher]=$LAUNCHER_TITLE [bare]="Bare Window")
# A spot below the page control, in the window colour 224, 223, 228 in both.
spot_x=$((294 + 3)) spot_y=$((297 + 297))

# measure NAME: "MAPPED PAINTED" in milliseconds from the start of the process.
measure() {
  local name=$1 t
  t=$(cd "$BENCH_WORK/$name" && "$out/xwait" "${title[$name]}" "$spot_x" "$spot_y" e0dfe4 30000 "$WINE" ./*.exe) ||
    { echo "startup: $name did not paint within 30 s" >&2; return 1; }
  echo "$t"
  # The next round starts on an empty screen.
  while xdotool search --onlyvisible --name "^${title[$name]}\$" >/dev/null 2>&1; do sleep 0.05; done
}

# One discarded round each warms the file cache and Wine's own start-up.
measure bare >/dev/null || exit 1
measure launcher >/dev/null || exit 1
: >"$BENCH_WORK/rounds"
for ((i = 1; i <= rounds; i++)); do
  order="bare launcher"
  [ $((i % 2)) -eq 0 ] && order="launcher bare"
  for name in $order; do
    read -r m p <<<"$(measure "$name")" || exit 1
    [ -n "$p" ] || exit 1
    echo "$name $m $p" >>"$BENCH_WORK/rounds"
  done
done
summary startup "$BENCH_WORK/rounds" "$rounds"
