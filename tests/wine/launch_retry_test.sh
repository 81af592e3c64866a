#!/usr/bin/env bash
# The launcher's start in the end-to-end harness and the demo: a start that
# ended because Wine's desktop was late ("no driver could be loaded") is made
# once more and said; any other end is not repeated and keeps its exit code.
# A stand-in for Wine plays each case.
#   bash tests/wine/launch_retry_test.sh
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/launch-retry-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
problem() { echo "FAIL: $*" >&2; failed=1; }

source "$root/tests/e2e/lib.sh" 2>/dev/null || { echo "FAIL: cannot load the harness" >&2; exit 1; }
E2E_WORK=$work
cases_begin "$work"

# The stand-in's Nth start does the Nth word of STUB_PLAN: nodriver:CODE says
# Wine's line and ends with CODE; other:CODE says something else; ok:CODE
# only ends with CODE. Each start is counted in STUB_COUNT.
cat >"$work/wine" <<'EOF'
#!/bin/sh
n=$(( $(cat "$STUB_COUNT" 2>/dev/null || echo 0) + 1 ))
echo "$n" >"$STUB_COUNT"
step=$(echo "$STUB_PLAN" | cut -d' ' -f"$n")
case $step in
  nodriver:*) echo "0024:err:winediag:nodrv_CreateWindow Application tried to create a window, but no driver could be loaded." >&2 ;;
  other:*) echo "0024:err:module:import_dll Library X.dll not found" >&2 ;;
esac
exit "${step#*:}"
EOF
chmod 755 "$work/wine"
WINE=$work/wine
mkdir -p "$work/disc"
: >"$work/disc/Trelvan_Mirovex_Autorun.exe"

echo "== the launcher's start, once more only after a late desktop"
# plan ; starts ; exit code ; said "once more" (1/0) ; Wine's line left for launcher_said (1/0)
while IFS=';' read -r plan starts code said left; do
  rm -f "$work/count" "$work/said" "$work/launcher-stderr.txt"*
  export STUB_PLAN=$plan STUB_COUNT=$work/count
  run_launcher "$work/disc" Trelvan_Mirovex_Autorun.exe 2>"$work/said"
  wait_for_exit "$LAUNCHER_PID" 10
  rc=$?
  got_starts=$(cat "$work/count" 2>/dev/null || echo 0)
  [ "$got_starts" = "$starts" ] || problem "$plan: started $got_starts times, expected $starts"
  [ "$rc" = "$code" ] || problem "$plan: exit code $rc, expected $code"
  if grep -q "starting it once more" "$work/said"; then got_said=1; else got_said=0; fi
  [ "$got_said" = "$said" ] || problem "$plan: said '$(cat "$work/said")'; expected a word of a second start: $said"
  if [ "$said" = 1 ]; then
    grep -qF "$WINE_NO_DRIVER" "$work/launcher-stderr.txt.first" || problem "$plan: the first start's stderr was not kept"
  fi
  if launcher_said | grep -qF "$WINE_NO_DRIVER"; then got_left=1; else got_left=0; fi
  [ "$got_left" = "$left" ] || problem "$plan: launcher_said gives '$(launcher_said)'; expected Wine's line: $left"
done <<'EOF'
ok:0;1;0;0;0
nodriver:1 ok:0;2;0;1;0
nodriver:0 ok:7;2;7;1;0
nodriver:1 nodriver:1;2;1;1;1
other:3 ok:0;1;3;0;0
EOF

echo "== the start is the launcher's own process once more"
# A test that ends the launcher by its process must reach the second start:
# the shell that made it is replaced by it.
cat >"$work/slow" <<'EOF'
#!/bin/sh
n=$(( $(cat "$STUB_COUNT" 2>/dev/null || echo 0) + 1 ))
echo "$n" >"$STUB_COUNT"
[ "$n" = 1 ] && { echo "Application tried to create a window, but no driver could be loaded" >&2; exit 1; }
exec sleep 30
EOF
chmod 755 "$work/slow"
WINE=$work/slow
rm -f "$work/count"
run_launcher "$work/disc" Trelvan_Mirovex_Autorun.exe 2>/dev/null
for _ in $(seq 50); do [ "$(cat "$work/count" 2>/dev/null)" = 2 ] && break; sleep 0.1; done
sleep 0.3
comm=$(cat "/proc/$LAUNCHER_PID/comm" 2>/dev/null)
[ "$comm" = sleep ] || problem "after a second start the process to wait for is '$comm', not the launcher's"
kill "$LAUNCHER_PID" 2>/dev/null
wait "$LAUNCHER_PID" 2>/dev/null

[ $failed -eq 0 ] && echo "ok: launch retry"
exit $failed
