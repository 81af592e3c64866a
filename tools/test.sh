#!/usr/bin/env bash
# Runs every test on a fresh machine: installs what is missing, builds both
# targets, then the native unit tests, the fuzzers for a bounded time, the
# disc image command, the end-to-end tests of the real executables under Wine
# on a virtual display, and the README's demo command in a fresh clone.
# Where Wine runs only x86_64 programs (tools/wine-env.sh; TRELVAN_WINE64_ONLY=1
# forces it) every test under Wine runs the x86_64 programs, and the last line
# names the i686 runs it could not make. Each part is also a ctest test of
# the native tree under a label (tests/Suites.cmake): ctest -L e2e runs one.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash tools/setup.sh || exit 1
bash tools/build.sh || exit 1
# Says in one line which widths Wine runs here, and why.
source tools/wine-env.sh || exit 1

status=0
echo "== unit tests"
ctest --test-dir build/native -L '^native$' --output-on-failure -j2 || status=1

echo "== artwork generator tests (the committed pictures are what it draws)"
bash tools/artgen/test.sh || status=1

echo "== fuzzers"
FUZZ_SECONDS="${FUZZ_SECONDS:-10}" bash tools/fuzz.sh || status=1

echo "== which Wine loader runs here, and Wine starts that fail (tools/wine-env.sh)"
bash tests/wine/wine_env_test.sh || status=1
bash tests/wine/launch_retry_test.sh || status=1

echo "== front-end tests under Wine"
bash tests/win32/run.sh || status=1

echo "== the INI reader against the system's profile functions under Wine"
bash tests/ini/differential.sh || status=1

echo "== the two disc checkers side by side: the Linux one and the Windows one under Wine"
bash tests/cli/differential.sh || status=1

echo "== disc image tests"
bash tests/disc/disc_image_test.sh || status=1

echo "== end-to-end tests"
bash tests/e2e/run.sh || status=1

echo "== imports: nothing that Windows XP lacks (the check's own tests, then every shipped program)"
bash tests/imports/run.sh || status=1
bash tools/check-imports.sh || status=1

echo "== the demo command in a fresh clone of HEAD"
# The clone builds its own libjpeg-turbo from Debian's source (about 20 s);
# LIBJPEG_MINGW_CACHE=build/deps would let it copy this tree's instead.
bash tests/disc/demo_from_clone.sh || status=1

echo "== the release zip from a fresh clone of HEAD, and its programs against this tree's"
# The clone builds its own libjpeg-turbo too, so that the comparison covers it.
bash tests/release/release_test.sh || status=1

if [ "$WINE_WIN32_OK" != 1 ]; then
  echo "not run: the i686 programs under Wine (the front end's i686 tests, the end-to-end tests and the demo of the i686 launcher; they were built and passed the import check), since Wine here runs only x86_64 programs: $WINE_ENV_WHY"
fi
exit $status
