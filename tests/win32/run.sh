#!/usr/bin/env bash
# Runs the front end's own tests (built by MinGW with GoogleTest) under Wine,
# for both widths (only x86_64 where Wine runs no i686 program, see
# tools/wine-env.sh), on the end-to-end harness's display and prefix.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/tests/e2e/lib.sh"
E2E_WORK=$(mktemp -d /tmp/win32tests.XXXXXX)
trap 'end_wine; stop_display; rm -rf "$E2E_WORK"' EXIT
start_display || exit 1
setup_prefix || exit 1
status=0
# Without the locale the C library falls back to C and Wine to a Western code
# page: the Russian run below would pass without testing anything.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
  echo "win32 tests: the ru_RU.UTF-8 locale is missing (bash tools/setup.sh makes it)" >&2
  status=1
fi
widths=(win32 win64)
[ "$WINE_WIN32_OK" = 1 ] || widths=(win64)
for dir in "${widths[@]}"; do
  exe="$root/build/$dir-tests/src/win32/win32_tests.exe"
  [ -f "$exe" ] || { echo "win32 tests: $exe missing" >&2; status=1; continue; }
  echo "== front-end tests ($dir)"
  (cd "$E2E_WORK" && "$WINE" "$exe" --gtest_brief=1) >"$E2E_WORK/out.txt" 2>&1
  rc=$?
  tr -d '\r' <"$E2E_WORK/out.txt" | grep -v '^$'
  [ $rc -eq 0 ] || status=1
  # The system's texts once more from a Wine that speaks Russian: its code page
  # (1251) is not the launcher's, and its messages are not ASCII.
  echo "== front-end tests ($dir), the system's texts in Russian"
  (cd "$E2E_WORK" && LC_ALL=ru_RU.UTF-8 "$WINE" "$exe" --gtest_brief=1 --gtest_filter='Win32ShellTest.*:Win32TextTest.*') \
    >"$E2E_WORK/out.txt" 2>&1
  rc=$?
  tr -d '\r' <"$E2E_WORK/out.txt" | grep -v '^$'
  [ $rc -eq 0 ] || status=1
done
exit $status
