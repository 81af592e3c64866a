#!/usr/bin/env bash
# The artwork generator's tests in the art preset's tree (build/art), among
# them the check that the committed pictures are what it draws.
set -eo pipefail
cd "$(dirname "$0")/../.."
cmake --preset art >/dev/null
cmake --build --preset art -j"${BUILD_JOBS:-2}" >/dev/null
build/art/artgen_tests --gtest_brief=1
