#!/usr/bin/env bash
# Runs every tests/e2e/*_e2e.sh against the built launcher and prints the
# summary line "N passed, N failed"; exits non-zero when a test failed.
# Arguments, when given, name the test files to run (window_e2e.sh ...).
set -u
here=$(cd "$(dirname "$0")" && pwd)
export E2E_RUNNER=1
source "$here/lib.sh"

trap e2e_teardown EXIT
e2e_setup || { echo "0 passed, 1 failed"; exit 1; }
files=("$@")
[ ${#files[@]} -gt 0 ] || files=("$here"/*_e2e.sh)
for f in "${files[@]}"; do
  case $f in /*) ;; *) f=$here/$f ;; esac
  echo "=== $(basename "$f")"
  # Each file in a shell of its own, so that files may use the same helper names.
  (source "$f" || exit 1; for t in $(cases_in "$f"); do run_case "$t"; done) || cases_broken "$(basename "$f")"
done
cases_end
