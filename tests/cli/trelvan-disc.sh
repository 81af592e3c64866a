#!/usr/bin/env bash
# The command line of the disc checker: its exit codes and the demo disc.
#   tests/cli/trelvan-disc.sh PROGRAM DEMO_DISC
set -u
program="$1"
demo="$2"
work=$(mktemp -d /tmp/trelvan-disc-cli.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

expect() {  # expect NAME CODE ARGS...: runs the checker, compares the exit code
  local name="$1" code="$2"
  shift 2
  "$program" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" -ne "$code" ]; then
    echo "FAIL $name: exit $got, expected $code"; cat "$work/out" "$work/err"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

expect "no arguments" 2
expect "no folder" 2 check
expect "unknown command" 2 inspect "$demo"
expect "unknown option" 2 check "$demo" --yaml
expect "missing folder" 2 check "$work/nowhere"
expect "two folders" 2 check "$demo" "$demo"

expect "demo disc" 0 check "$demo"
grep -q "^0 errors" "$work/out" || { echo "FAIL demo disc: no '0 errors' line"; failures=$((failures + 1)); }
grep -q "^What Launch Movie will do" "$work/out" || { echo "FAIL demo disc: no launch section"; failures=$((failures + 1)); }
expect "demo disc as JSON" 0 check "$demo" --json
grep -q '"errors": 0' "$work/out" || { echo "FAIL demo JSON: no errors count"; failures=$((failures + 1)); }

mkdir -p "$work/disc/Skin"
printf '[Autorun]\r\nSkinsPath=Skin\r\n' >"$work/disc/movie.ini"
printf '[MainForm]\r\nMainBar=bar.png\r\n' >"$work/disc/Skin/skin.ini"
printf 'png' >"$work/disc/Skin/bar.png"
expect "a disc with an error box" 1 check "$work/disc"
grep -q 'error   Skin\\skin.ini:2: MainBar: ' "$work/out" ||
  { echo "FAIL error disc: no error line at Skin\\skin.ini:2"; cat "$work/out"; failures=$((failures + 1)); }

exit $((failures > 0))
