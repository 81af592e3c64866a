#!/usr/bin/env bash
# Builds the artwork generator (the art preset, build/art) and redraws every
# picture it owns: the design pictures (assets/design), the application icon
# (assets/icon) and the demo disc's banner and blue skin (demo/disc). The output
# is byte-for-byte the same on every run; files that did not change are not
# touched. Then the generator's own tests, among them the check that what is on
# disk now is what it draws.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset art >/dev/null
cmake --build --preset art -j"${BUILD_JOBS:-2}" >/dev/null
build/art/artgen "$PWD"
build/art/artgen_tests --gtest_brief=1
