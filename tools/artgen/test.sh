#!/usr/bin/env bash
# The artwork generator's tests, in a tree of their own (build/art), among
# them the check that the committed pictures are what it draws.
set -eo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cmake -S "$root/tools/artgen" -B "$root/build/art" -G Ninja >/dev/null
ninja -C "$root/build/art" -j"${BUILD_JOBS:-2}" >/dev/null
"$root/build/art/artgen_tests" --gtest_brief=1
