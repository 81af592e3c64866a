# Shared by the start-up measurements: the Wine set-up (tools/lib/wine.sh)
# and the clock; the figures come from bench/summary.py.
#
# Settings (environment):
#   BENCH_DISPLAY  X display to use or start  (default :98)
#   BENCH_PREFIX   Wine prefix, made once and reused (default build/bench/prefix,
#                  build/bench/prefix-win64only where Wine runs only x86_64 programs)
#   BENCH_EXE      the launcher measured      (default dist/win32/...exe, win64 there)

BENCH_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$BENCH_ROOT/tools/lib/wine.sh" || exit 1
BENCH_EXE=${BENCH_EXE:-$BENCH_ROOT/dist/$WINE_WIDTH/Trelvan_Mirovex_Autorun.exe}
wine_session "${BENCH_PREFIX:-$BENCH_ROOT/build/bench/prefix$WINE_PREFIX_SUFFIX}" "${BENCH_DISPLAY:-:98}"
BENCH_WORK=

# bench_setup: a scratch folder (BENCH_WORK), the display and the prefix;
# bench_teardown ends what it started.
bench_setup() {
  BENCH_WORK=$(mktemp -d /tmp/bench.XXXXXX)
  start_display || return 1
  setup_prefix
}

bench_teardown() {
  end_wine
  stop_display
  [ -n "$BENCH_WORK" ] && rm -rf "$BENCH_WORK"
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

summary() { python3 "$BENCH_ROOT/bench/summary.py" "$@"; }
