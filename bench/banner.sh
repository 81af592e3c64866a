#!/usr/bin/env bash
# What a large banner costs at start-up: the launcher under Wine on a disc with
# a 24-megapixel JPEG banner (6000 x 4000, quality 90) against a disc with no
# banner, alternately, in one run. For each start: the time from the process
# start to the first frame on screen (the window mapped and a bare spot of it
# painted in the window colour, as bench/startup.sh measures it) and the peak
# resident memory (VmHWM) of the Wine process that runs the launcher.
# It prints numbers and judges nothing; the exit code only reports whether it ran.
#
#   bench/banner.sh [ROUNDS]      (default 3; E2E_DISPLAY, E2E_PREFIX, E2E_EXE as in tests/e2e)
set -u
source "$(dirname "$0")/../tests/e2e/lib.sh"
source "$(dirname "$0")/lib.sh"
rounds=${1:-3}
out=$E2E_ROOT/build/bench
mkdir -p "$out"

[ -f "$E2E_EXE" ] || { echo "banner: $E2E_EXE not built" >&2; exit 1; }
exe_name=$(basename "$E2E_EXE")

# A photo-like picture, so that the decoder has real work; it takes a while to
# make, so it is kept between runs.
big=$out/banner_6000x4000.jpg
if [ ! -f "$big" ]; then
  echo "making $big ..." >&2
  convert -size 6000x4000 -seed 7 plasma:fractal -quality 90 "$big" || exit 1
fi

trap e2e_teardown EXIT
e2e_setup || exit 1
# A server that stays up, so that every round pays for the program alone.
wineserver -p

mkdir -p "$E2E_WORK/none" "$E2E_WORK/banner"
cp "$E2E_EXE" "$E2E_WORK/none/"
cp "$E2E_EXE" "$E2E_WORK/banner/"
cp "$big" "$E2E_WORK/banner/banner.jpg"
# A bare spot of each layout's window, in the window colour: beside the banner
# panel in the full layout, the lower left corner in the compact one.
declare -A spot=([banner]="$((294 + 227)) $((297 + 330))" [none]="$((294 + 3)) $((297 + 297))")

# The Wine process running the launcher in this run's prefix (other prefixes
# may run launchers of their own at the same time).
launcher_pids() {
  local p
  for p in $(pgrep -f "$exe_name"); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$p"
  done
}

peak_kb() {
  local p v max=$1
  for p in $(launcher_pids); do
    v=$(awk '/^VmHWM:/ { print $2 }' "/proc/$p/status" 2>/dev/null)
    [ -n "$v" ] && [ "$v" -gt "$max" ] && max=$v
  done
  echo "$max"
}

# The highest VmHWM seen so far in this start, in peak.
sample_peak() { peak=$(peak_kb "$peak"); }

# measure NAME: prints "MILLISECONDS PEAK_KB" of one start.
measure() {
  local name=$1 start pid deadline ms x y
  read -r x y <<<"${spot[$name]}"
  peak=0
  start=$(now_ms)
  (cd "$E2E_WORK/$name" && exec "$WINE" "$exe_name" >/dev/null 2>&1) &
  pid=$!
  wait_first_paint "$E2E_TITLE" "$x" "$y" $((SECONDS + 60)) sample_peak || { kill "$pid"; wait "$pid"; return 1; }
  ms=$(($(now_ms) - start))
  # The high-water mark only grows: a second more of sampling catches what the
  # first paint still allocates.
  deadline=$(($(now_ms) + 1000))
  while [ "$(now_ms)" -lt $deadline ]; do
    sample_peak
    sleep 0.05
  done
  echo "$ms $peak"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  # The next round starts on an empty screen, with no launcher left over.
  while xdotool search --onlyvisible --name "^${E2E_TITLE}\$" >/dev/null 2>&1 || [ -n "$(launcher_pids)" ]; do
    sleep 0.05
  done
}

# One discarded round each warms the file cache and Wine's own start-up.
measure none >/dev/null || { echo "banner: the launcher did not paint within 60 s" >&2; exit 1; }
measure banner >/dev/null || { echo "banner: the launcher did not paint within 60 s" >&2; exit 1; }

declare -A times=([none]="" [banner]="") peaks=([none]="" [banner]="")
printf '%-22s %5s %14s %14s\n' "banner" "round" "first paint ms" "peak memory KB"
for ((i = 1; i <= rounds; i++)); do
  for name in none banner; do
    read -r ms kb <<<"$(measure "$name")" || true
    [ -n "${ms:-}" ] || { echo "banner: $name did not paint within 60 s" >&2; exit 1; }
    times[$name]+="$ms " peaks[$name]+="$kb "
    label=$([ "$name" = none ] && echo "none (compact)" || echo "6000x4000 JPEG (full)")
    printf '%-22s %5d %14d %14d\n' "$label" "$i" "$ms" "$kb"
  done
done
for name in none banner; do
  label=$([ "$name" = none ] && echo "none (compact)" || echo "6000x4000 JPEG (full)")
  printf '%-22s %5s %14s %14s\n' "$label" median \
    "$(tr ' ' '\n' <<<"${times[$name]}" | grep . | median)" \
    "$(tr ' ' '\n' <<<"${peaks[$name]}" | grep . | median)"
done
echo "banner file: $(stat -c %s "$big") bytes"
