#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build/fuzz and runs each for a
# bounded time (FUZZ_SECONDS, default 10 s) from a seed corpus made by the
# unit tests' fixtures. Findings land in build/fuzz/artifacts; any finding
# fails the run.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"
seconds="${FUZZ_SECONDS:-10}"
targets=(ini bmp ico wmf emf jpeg disc)

mkdir -p "$build"
(cd "$root" && cmake --preset fuzz) >"$build/cmake.log" 2>&1 || { cat "$build/cmake.log"; exit 1; }
ninja -C "$build" -j2 fuzz_seeds "${targets[@]/#/fuzz_}" || exit 1

mkdir -p "$build/artifacts"
for t in "${targets[@]}"; do mkdir -p "$build/corpus/$t"; done
"$build/tests/fuzz/fuzz_seeds" "$build/corpus" || exit 1

status=0
for t in "${targets[@]}"; do
  echo "== fuzz_$t for ${seconds} s"
  log="$build/fuzz_$t.log"
  if "$build/tests/fuzz/fuzz_$t" "$build/corpus/$t" -max_total_time="$seconds" -rss_limit_mb=2048 \
       -timeout=60 -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" >"$log" 2>&1; then
    grep -E "^(stat::number_of_executed_units|Done)" "$log" | tr '\n' ' '
    echo
  else
    echo "fuzz_$t FAILED (log $log):"
    tail -40 "$log"
    status=1
  fi
done
exit $status
