#!/usr/bin/env bash
# What a large banner costs at start-up: the launcher under Wine on a disc with
# a 24-megapixel JPEG banner (6000 x 4000, quality 90) against the same disc
# with a small one (600 x 400), alternately, in one run: both start in the
# full layout, so the difference is the banner's alone. For each start: the time from the process
# start to the first frame on screen (the window mapped and a bare spot of it
# painted in the window colour, polled every 5 ms by bench/xwait.c as
# bench/startup.sh does) and the peak resident memory (VmHWM) of the Wine
# process that runs the launcher.
# The floor, in the same run and alternating with them: libjpeg-turbo's own
# `djpeg -scale 1/8` of the same file (Debian's build, SIMD and all, natively),
# the least that decoding this banner to its box can cost on this machine.
# The banner's extra time (median large minus median small) is printed against
# that floor. On a busy machine the wall clock counts the other programs too,
# so the same comparison follows in CPU time: the launcher process's (until it
# ends, a second after its first frame) against djpeg's, and the decode alone,
# the launcher's libjpeg build under Wine (bench/jpeg_decode.c, the launcher's
# own way of decoding) against djpeg.
# It prints numbers and judges nothing; the exit code only reports whether it ran.
#
#   bench/banner.sh [ROUNDS]      (default 7; BENCH_DISPLAY, BENCH_PREFIX, BENCH_EXE as in bench/lib.sh)
set -u
source "$(dirname "$0")/lib.sh"
rounds=${1:-7}
out=$BENCH_ROOT/build/bench
mkdir -p "$out"

[ -f "$BENCH_EXE" ] || { echo "banner: $BENCH_EXE not built" >&2; exit 1; }
command -v djpeg >/dev/null || { echo "banner: djpeg missing (bash tools/setup.sh)" >&2; exit 1; }
exe_name=$(basename "$BENCH_EXE")
case $(x86_64-w64-mingw32-objdump -f "$BENCH_EXE" | sed -n 's/.*file format //p') in
  pei-i386) arch=i686 ;;
  *) arch=x86_64 ;;
esac
jpeg_prefix=$BENCH_ROOT/build/deps/libjpeg-$arch
[ -f "$jpeg_prefix/lib/libjpeg.a" ] || { echo "banner: $jpeg_prefix not built (bash tools/build.sh)" >&2; exit 1; }
# The launcher's own flags.
$arch-w64-mingw32-gcc-win32 -Os -s -static -I"$jpeg_prefix/include" -o "$out/jpeg_decode-$arch.exe" \
  "$BENCH_ROOT/bench/jpeg_decode.c" "$jpeg_prefix/lib/libjpeg.a" || exit 1
gcc -O2 -o "$out/xwait" "$BENCH_ROOT/bench/xwait.c" -lX11 || exit 1

# A photo-like picture, so that the decoder has real work; it takes a while to
# make, so it is kept between runs.
big=$out/banner_6000x4000.jpg
if [ ! -f "$big" ]; then
  echo "making $big ..." >&2
  convert -size 6000x4000 -seed 7 plasma:fractal -quality 90 "$big" || exit 1
fi
small=$out/banner_600x400.jpg
[ -f "$small" ] || convert -size 600x400 -seed 7 plasma:fractal -quality 90 "$small" || exit 1

trap bench_teardown EXIT
bench_setup || exit 1
# A server that stays up, so that every round pays for the program alone.
wineserver -p

mkdir -p "$BENCH_WORK/small" "$BENCH_WORK/banner"
cp "$BENCH_EXE" "$BENCH_WORK/small/"
cp "$BENCH_EXE" "$BENCH_WORK/banner/"
cp "$small" "$BENCH_WORK/small/banner.jpg"
cp "$big" "$BENCH_WORK/banner/banner.jpg"
# A bare spot of the full layout's window (both discs start in it), in the
# window colour, beside the banner panel.
spot_x=$((294 + 227)) spot_y=$((297 + 330))

# The Wine process running the launcher in this run's prefix, sampled by bench/sample.py.
sample() { python3 "$BENCH_ROOT/bench/sample.py" "$1" "$exe_name" "$WINEPREFIX" "${@:2}"; }

# measure NAME: prints "MILLISECONDS PEAK_KB CPU_MS" of one start.
measure() {
  local name=$1 sampler t ms
  rm -f "$BENCH_WORK/peak" "$BENCH_WORK/stop"
  # The high-water mark and the CPU time, sampled beside the poller until it
  # is done; the poller lets the launcher run a second past its first frame
  # to catch what the first paint still allocates.
  sample watch "$BENCH_WORK/stop" "$BENCH_WORK/peak" &
  sampler=$!
  t=$(cd "$BENCH_WORK/$name" && XWAIT_LINGER_MS=1000 "$out/xwait" "$LAUNCHER_TITLE" "$spot_x" "$spot_y" e0dfe4 60000 "$WINE" "$exe_name")
  : >"$BENCH_WORK/stop"
  wait "$sampler"
  ms=${t#* }
  [ -n "$t" ] || return 1
  echo "$ms $(cat "$BENCH_WORK/peak" 2>/dev/null || echo 0 0)"
  # The next round starts on an empty screen, with no launcher left over.
  while xdotool search --onlyvisible --name "^${LAUNCHER_TITLE}\$" >/dev/null 2>&1 || [ -n "$(sample pids)" ]; do
    sleep 0.05
  done
}

# djpeg_ms: the wall time of djpeg's reduced decode of the banner.
djpeg_ms() {
  local start
  start=$(now_ms)
  djpeg -scale 1/8 -outfile /dev/null "$big" || return 1
  echo $(($(now_ms) - start))
}

# One discarded round each warms the file cache and Wine's own start-up.
measure small >/dev/null || { echo "banner: the launcher did not paint within 60 s" >&2; exit 1; }
measure banner >/dev/null || { echo "banner: the launcher did not paint within 60 s" >&2; exit 1; }

djpeg_ms >/dev/null || exit 1

# Every start's figures, one line each, for bench/summary.py.
rows=$BENCH_WORK/rows
: >"$rows"
for ((i = 1; i <= rounds; i++)); do
  ms=$(djpeg_ms) || exit 1
  echo "djpeg $ms" >>"$rows"
  for name in small banner; do
    read -r ms kb cpu <<<"$(measure "$name")" || true
    [ -n "${ms:-}" ] || { echo "banner: $name did not paint within 60 s" >&2; exit 1; }
    echo "$name $ms $kb $cpu" >>"$rows"
  done
  echo "banner: round $i of $rounds" >&2
done

# The decode alone, in CPU time: 10 decodes in one process each.
decode_cpu=$(cd "$BENCH_WORK/banner" && "$WINE" "$out/jpeg_decode-$arch.exe" banner.jpg 10 |
  sed -n 's/^cpu //p')
TIMEFORMAT='%U %S'
djpeg_cpu=$({ time (for ((i = 0; i < 10; i++)); do djpeg -scale 1/8 -outfile /dev/null "$big"; done); } 2>&1 |
  awk '{ printf "%.1f", ($1 + $2) * 100 }')
summary banner "$rows" "$arch" "$big" "${decode_cpu:-}" "$djpeg_cpu"
