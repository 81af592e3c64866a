#!/usr/bin/env bash
# Runs every tests/e2e/*_e2e.sh against the built launcher and prints the
# summary line "N passed, N failed"; exits non-zero when a test failed.
# Arguments, when given, name the test files to run (window_e2e.sh ...).
set -u
here=$(cd "$(dirname "$0")" && pwd)
export E2E_RUNNER=1
source "$here/lib.sh"

trap e2e_teardown EXIT
if ! e2e_setup; then
  echo "0 passed, 1 failed"
  exit 1
fi

files=("$@")
[ ${#files[@]} -gt 0 ] || files=("$here"/*_e2e.sh)
for f in "${files[@]}"; do
  case $f in /*) ;; *) f=$here/$f ;; esac
  echo "=== $(basename "$f")"
  # Each file in a shell of its own, so that files may use the same helper
  # names; the counters come back through the scratch folder.
  rm -f "$E2E_WORK/counts"
  (
    source "$f"
    mapfile -t names < <(tests_in "$f")
    for t in "${names[@]}"; do run_test "$t"; done
    { echo "$E2E_PASSED $E2E_FAILED"; printf '%s\n' "${E2E_FAILED_NAMES[@]+"${E2E_FAILED_NAMES[@]}"}"; } >"$E2E_WORK/counts"
  )
  if [ -f "$E2E_WORK/counts" ]; then
    { read -r E2E_PASSED E2E_FAILED; mapfile -t E2E_FAILED_NAMES < <(grep .); } <"$E2E_WORK/counts"
  else
    # The file itself broke before its tests could report.
    E2E_FAILED=$((E2E_FAILED + 1))
    E2E_FAILED_NAMES+=("$(basename "$f")")
  fi
done
summary
[ "$E2E_FAILED" -eq 0 ]
