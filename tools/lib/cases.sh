# The one runner of the test files written in bash (the end-to-end tests): a
# case is a function named test_*. Each case runs in a
# subshell of its own, so that a case that stops ends only itself; its verdict
# goes to a results file, so that cases run from nested subshells (run.sh
# sources one test file after another) all count in the one summary.
#   cases_begin DIR        the scratch folder that keeps the verdicts
#   fail MESSAGE           marks the running case failed; it goes on unless
#                          CASES_STOP_AT_FAIL is set (then it ends the case)
#   run_case NAME [LABEL]  runs one case, then CASES_AFTER when set
#   cases_broken LABEL     counts a part that broke before its cases ran
#   cases_in FILE          the cases FILE defines, in their order there
#   cases_end              the failures and "N passed, N failed"; false if any failed
[ -n "${CASES_LIB_LOADED:-}" ] && return 0
CASES_LIB_LOADED=1
CASES_DIR=
CASES_AFTER=

cases_begin() {
  CASES_DIR=$1
  : >"$CASES_DIR/verdicts"
}

# Inside a command substitution it ends only that, so the mark file keeps the verdict.
fail() {
  printf '  FAIL: %s\n' "$*" >&2
  : >"$CASES_DIR/case-failed"
  [ -z "${CASES_STOP_AT_FAIL:-}" ] || exit 1
}

run_case() {
  local name=$1 label=${2:-$1} rc
  printf -- '--- %s\n' "$label"
  rm -f "$CASES_DIR/case-failed"
  (set -u; "$name")
  rc=$?
  [ -e "$CASES_DIR/case-failed" ] && rc=1
  # Nothing of one case may linger into the next.
  [ -z "$CASES_AFTER" ] || $CASES_AFTER
  if [ $rc -eq 0 ]; then echo "ok   $label"; else echo "FAIL $label"; fi | tee -a "$CASES_DIR/verdicts"
}

cases_broken() { echo "FAIL $1" | tee -a "$CASES_DIR/verdicts"; }

cases_in() { grep -oE '^test_[A-Za-z0-9_]+' "$1"; }

cases_end() {
  local failed
  failed=$(grep -c '^FAIL ' "$CASES_DIR/verdicts")
  sed -n 's/^FAIL /failed: /p' "$CASES_DIR/verdicts"
  echo "$(grep -c '^ok ' "$CASES_DIR/verdicts") passed, $failed failed"
  [ "$failed" -eq 0 ]
}
