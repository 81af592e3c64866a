#!/usr/bin/env bash
# Builds the artwork generator and redraws every picture it owns: the design
# pictures (assets/design), the application icon (assets/icon) and the demo
# disc's banner and blue skin (demo/disc). The output is byte-for-byte the same
# on every run; files that did not change are not touched.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ARTGEN_BUILD:-$root/build/art}

cmake -S "$root/tools/artgen" -B "$build" -G Ninja >/dev/null
ninja -C "$build" -j2 >/dev/null
"$build/artgen" "$root"
# The generator's own tests, including the check that what is on disk now is
# what it draws.
"$build/artgen_tests" --gtest_brief=1
