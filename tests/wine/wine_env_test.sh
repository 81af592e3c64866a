#!/usr/bin/env bash
# tools/wine-env.sh: which loader it picks and what it says, with stand-in
# loaders for every kind of machine; that it finds out once per run; and that
# a Wine start which fails says the command and Wine's own message.
#   bash tests/wine/wine_env_test.sh
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/wine-env-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# Stand-in loaders: one that runs, an ELF for a machine no kernel runs (what
# the i386 loader is on a kernel without IA-32 emulation), one that starts but
# cannot load Wine.
printf '#!/bin/sh\necho wine-8.0\n' >"$work/runs"
printf '\177ELF\001\001\001\000\000\000\000\000\000\000\000\000\002\000\064\022\001\000\000\000' >"$work/refused"
head -c 40 /dev/zero >>"$work/refused"
printf '#!/bin/sh\necho "wine: could not load ntdll.so: no such file" >&2\nexit 1\n' >"$work/broken"
chmod 755 "$work/runs" "$work/refused" "$work/broken"

# detect FORCE LOADER32 LOADER64: sources the script in a shell that inherits
# this one's answer (a run forced or not); prints
# "rc|WINE|WINE_WIN32_OK|WINE_WIDTH|WINELOADER|WINE_PREFIX_SUFFIX" and leaves
# what it said in $work/said.
detect() {
  env -u WINE_ENV_FOR \
    TRELVAN_WINE64_ONLY="$1" TRELVAN_WINE32_LOADER="$2" TRELVAN_WINE64_LOADER="$3" \
    bash -c 'source "$0"; rc=$?; echo "$rc|${WINE:-}|${WINE_WIN32_OK:-}|${WINE_WIDTH:-}|${WINELOADER:-}|${WINE_PREFIX_SUFFIX-}"' \
    "$root/tools/wine-env.sh" 2>"$work/said"
}

echo "== which loader, and why"
# name ; force ; i386 loader ; 64-bit loader ; what detect prints ; words of the one line
while IFS=';' read -r name force l32 l64 want words; do
  got=$(detect "$force" "${l32//@/$work/}" "${l64//@/$work/}")
  want=${want//@/$work/}
  [ "$got" = "$want" ] || fail "$name: got '$got', expected '$want'"
  [ "$(wc -l <"$work/said")" = 1 ] || fail "$name: said $(wc -l <"$work/said") lines, expected one: $(cat "$work/said")"
  grep -qF -- "$words" "$work/said" || fail "$name: the line does not say '$words': $(cat "$work/said")"
  printf '  %-40s %s\n' "$name" "$(cat "$work/said")"
done <<'EOF'
both widths run;0;@runs;@runs;0|wine|1|win32||;i686 and x86_64 programs run here
forced on a machine that runs both;1;@runs;@runs;0|@runs|0|win64|@runs|-win64only;TRELVAN_WINE64_ONLY=1 forces it
no wine32 installed;0;/nonexistent/wine;@runs;0|@runs|0|win64|@runs|-win64only;wine32 is not installed
kernel without IA-32 emulation;0;@refused;@runs;0|@runs|0|win64|@runs|-win64only;Exec format error
no loader runs at all;0;@refused;@broken;1|||||;could not load ntdll.so
EOF

echo "== found out once per run"
# A script started by another with the same settings says nothing more and
# gets the same answer; one started with other settings finds out afresh, and
# the 64-bit loader of a forced caller does not leak into it.
out=$(env -u WINE_ENV_FOR -u WINELOADER TRELVAN_WINE64_ONLY=1 \
  TRELVAN_WINE32_LOADER="$work/runs" TRELVAN_WINE64_LOADER="$work/runs" bash -c '
  source "$0" 2>/dev/null
  bash -c "source \"\$0\"; echo \"same: \$WINE \$WINE_WIDTH\"" "$0" 2>"$1/said-again"
  TRELVAN_WINE64_ONLY=0 bash -c "source \"\$0\"; echo \"other: \$WINE \$WINE_WIDTH \${WINELOADER:-unset}\"" "$0" 2>"$1/said-other"
' "$root/tools/wine-env.sh" "$work")
[ "$out" = "same: $work/runs win64
other: wine win32 unset" ] || fail "once per run: got '$out'"
[ -s "$work/said-again" ] && fail "a script started by another said again: $(cat "$work/said-again")"
grep -q 'i686 and x86_64 programs run here' "$work/said-other" || fail "other settings were not found out afresh"

echo "== a Wine start that fails says why"
# The e2e harness makes its prefix through wine_run: a prefix path that is a
# file makes Wine itself refuse, on this machine's path and on the forced one.
: >"$work/not-a-folder"
for force in 0 1; do
  env -u WINE_ENV_FOR -u WINELOADER -u WINEARCH TRELVAN_WINE64_ONLY=$force E2E_PREFIX="$work/not-a-folder" \
    bash -c 'source "$0/tests/e2e/lib.sh" 2>/dev/null; setup_prefix' "$root" >/dev/null 2>"$work/said"
  rc=$?
  [ $rc -ne 0 ] || fail "forced=$force: a prefix that is a file was accepted"
  grep -q "^wine: making the Wine prefix $work/not-a-folder failed (exit code [1-9][0-9]*): .*wineboot.exe -i$" "$work/said" ||
    fail "forced=$force: no line with the command: $(cat "$work/said")"
  grep -q "cannot use directory $work/not-a-folder" "$work/said" ||
    fail "forced=$force: Wine's own message is missing: $(cat "$work/said")"
  sed 's/^/  /' "$work/said"
done
# The same from the guide's picture script, which runs under `set -e`.
DOCS_PREFIX="$work/not-a-folder" DOCS_DISPLAY="${E2E_DISPLAY:-:99}" \
  bash "$root/docs/make-screenshots.sh" "$work/pictures" >/dev/null 2>"$work/said"
[ $? -ne 0 ] || fail "make-screenshots.sh: a prefix that is a file was accepted"
grep -q "cannot use directory $work/not-a-folder" "$work/said" ||
  fail "make-screenshots.sh: Wine's own message is missing: $(cat "$work/said")"
# A loader that cannot be started at all: the shell's message and the command.
(source "$root/tools/wine-env.sh" 2>/dev/null; wine_run "starting cmd" "$work/nonexistent-loader" cmd.exe /c exit) 2>"$work/said"
grep -q "^wine: starting cmd failed (exit code 127): $work/nonexistent-loader cmd.exe /c exit$" "$work/said" &&
  grep -q "No such file or directory" "$work/said" || fail "missing loader: $(cat "$work/said")"

[ $failed -eq 0 ] && echo "wine-env: ok"
exit $failed
