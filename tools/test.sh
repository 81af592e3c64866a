#!/usr/bin/env bash
# Runs every test on a fresh machine: installs what is missing, builds both
# targets, then the native unit tests, the fuzzers for a bounded time, and
# the end-to-end tests of the real executables under Wine on a virtual display.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash tools/setup.sh || exit 1
bash tools/build.sh || exit 1

status=0
echo "== unit tests"
ctest --test-dir build/native --output-on-failure -j2 || status=1

echo "== artwork generator tests (the committed pictures are what it draws)"
cmake -S tools/artgen -B build/art -G Ninja >/dev/null && ninja -C build/art -j2 >/dev/null &&
  build/art/artgen_tests --gtest_brief=1 || status=1

echo "== fuzzers"
FUZZ_SECONDS="${FUZZ_SECONDS:-10}" bash tools/fuzz.sh || status=1

echo "== front-end tests under Wine"
bash tests/win32/run.sh || status=1

echo "== end-to-end tests"
bash tests/e2e/run.sh || status=1

echo "== imports: nothing that Windows XP lacks (the check's own tests, then every shipped program)"
bash tests/imports/run.sh || status=1
bash tools/check-imports.sh || status=1

exit $status
