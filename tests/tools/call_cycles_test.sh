#!/usr/bin/env bash
# tools/call-cycles.py on a small fixture: a.cpp and b.cpp call each other
# (b back into a through a header's inline function), c.cpp calls into both
# without being called back, d.cpp calls c.cpp back through a pointer only.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
fixture="$root/tests/tools/call-cycles"
status=0
fail() { echo "call-cycles test: $*" >&2; status=1; }

cd "$fixture" || exit 1
out=$(python3 "$root/tools/call-cycles.py" --flags=-std=c++17 a.cpp b.cpp c.cpp d.cpp)
rc=$?
[ $rc -eq 1 ] || fail "exit code $rc with a cycle, not 1"
expected="cycle 1: a.cpp b.cpp
  a.cpp -> b.cpp: void A1() calls void B1()
  b.cpp -> a.cpp: void B1() calls void A2()"
[ "$out" = "$expected" ] || fail "the report differs:
--- expected
$expected
--- got
$out"

out=$(python3 "$root/tools/call-cycles.py" --flags=-std=c++17 c.cpp d.cpp a.cpp)
rc=$?
[ $rc -eq 0 ] || fail "exit code $rc without a cycle, not 0"
[ "$out" = "no call cycles among 3 files" ] || fail "without b.cpp: $out"

cd "$root" || exit 1
python3 tools/call-cycles.py src/shell/*.cpp src/authoring/*.cpp src/authoring/image/*.cpp ||
  fail "call cycles among the units of src/shell and src/authoring"

[ $status -eq 0 ] && echo "call-cycles test: passed"
exit $status
