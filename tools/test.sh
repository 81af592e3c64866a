#!/usr/bin/env bash
# Runs every test on a fresh machine: installs what is missing, builds both
# targets, then the native unit tests, the fuzzers for a bounded time, the
# disc image command, the end-to-end tests of the real executables under Wine
# on a virtual display, and the README's demo command in a fresh clone.
# Where Wine runs only x86_64 programs (tools/wine-env.sh; TRELVAN_WINE64_ONLY=1
# forces it) every test under Wine runs the x86_64 programs, and the last line
# names the i686 runs it could not make. Each part is also a ctest test of
# the native tree under a label (tests/suites.txt): ctest -L e2e runs one.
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

# The suites, one list for this script and ctest (tests/suites.txt).
while read -r label name script what; do
  case $label in ''|'#'*) continue ;; esac
  echo "== $what ($script)"
  case $script in *.py) python3 "$script" ;; *) bash "$script" ;; esac </dev/null || status=1
done <tests/suites.txt

if [ "$WINE_WIN32_OK" != 1 ]; then
  echo "not run: the i686 programs under Wine (the front end's i686 tests, the end-to-end tests and the demo of the i686 launcher; they were built and passed the import check), since Wine here runs only x86_64 programs: $WINE_ENV_WHY"
fi
exit $status
