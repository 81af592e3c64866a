#!/usr/bin/env python3
"""tools/wine-env.sh: which loader it picks and what it says, with stand-in
loaders for every kind of machine; that it finds out once per run; and that a
Wine start which fails says the command and Wine's own message.
   python3 tests/wine/wine_env_test.py"""
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
WINE_ENV = str(ROOT / "tools/wine-env.sh")
failures = []


def fail(why):
    print(f"FAIL: {why}", file=sys.stderr)
    failures.append(why)


def bash(script, *args, unset=("WINE_ENV_FOR",), **env):
    """Runs SCRIPT with bash ($0 and on: ARGS) in this environment less UNSET plus ENV: (exit code, out, err)."""
    environment = {k: v for k, v in os.environ.items() if k not in unset}
    environment.update(env)
    done = subprocess.run(["bash", "-c", script, *args], env=environment, capture_output=True, text=True)
    return done.returncode, done.stdout.strip(), done.stderr


def main(work):
    # Stand-in loaders: one that runs, an ELF for a machine no kernel runs
    # (what the i386 loader is on a kernel without IA-32 emulation), one that
    # starts but cannot load Wine.
    loaders = {"runs": b"#!/bin/sh\necho wine-8.0\n",
               "refused": b"\177ELF\001\001\001" + bytes(9) + b"\002\000\064\022\001\000\000\000" + bytes(40),
               "broken": b'#!/bin/sh\necho "wine: could not load ntdll.so: no such file" >&2\nexit 1\n'}
    for name, body in loaders.items():
        (work / name).write_bytes(body)
        (work / name).chmod(0o755)

    print("== which loader, and why")
    # name, forced, i386 loader, 64-bit loader, "rc|WINE|WINE_WIN32_OK|WINE_WIDTH|WINELOADER|WINE_PREFIX_SUFFIX",
    # words of the one line it says
    for name, force, l32, l64, want, words in [
        ("both widths run", "0", "@runs", "@runs", "0|wine|1|win32||", "i686 and x86_64 programs run here"),
        ("forced on a machine that runs both", "1", "@runs", "@runs", "0|@runs|0|win64|@runs|-win64only",
         "TRELVAN_WINE64_ONLY=1 forces it"),
        ("no wine32 installed", "0", "/nonexistent/wine", "@runs", "0|@runs|0|win64|@runs|-win64only",
         "wine32 is not installed"),
        ("kernel without IA-32 emulation", "0", "@refused", "@runs", "0|@runs|0|win64|@runs|-win64only",
         "Exec format error"),
        ("no loader runs at all", "0", "@refused", "@broken", "1|||||", "could not load ntdll.so"),
    ]:
        # Sourced in a shell that inherits this one's answer (a run forced or not).
        _, got, said = bash('source "$0"; rc=$?; echo "$rc|${WINE:-}|${WINE_WIN32_OK:-}|${WINE_WIDTH:-}|'
                            '${WINELOADER:-}|${WINE_PREFIX_SUFFIX-}"', WINE_ENV, TRELVAN_WINE64_ONLY=force,
                            TRELVAN_WINE32_LOADER=l32.replace("@", f"{work}/"),
                            TRELVAN_WINE64_LOADER=l64.replace("@", f"{work}/"))
        want = want.replace("@", f"{work}/")
        if got != want:
            fail(f"{name}: got '{got}', expected '{want}'")
        if said.count("\n") != 1:
            fail(f"{name}: said {said.count(chr(10))} lines, expected one: {said}")
        if words not in said:
            fail(f"{name}: the line does not say '{words}': {said}")
        print(f"  {name:<40} {said.strip()}")

    print("== found out once per run")
    # A script started by another with the same settings says nothing more
    # and gets the same answer; one started with other settings finds out
    # afresh, and the 64-bit loader of a forced caller does not leak into it.
    _, out, _ = bash('''source "$0" 2>/dev/null
        bash -c "source \\"\\$0\\"; echo \\"same: \\$WINE \\$WINE_WIDTH\\"" "$0" 2>"$1/said-again"
        TRELVAN_WINE64_ONLY=0 bash -c "source \\"\\$0\\"; echo \\"other: \\$WINE \\$WINE_WIDTH \\${WINELOADER:-unset}\\"" "$0" 2>"$1/said-other"
        ''', WINE_ENV, str(work), unset=("WINE_ENV_FOR", "WINELOADER"), TRELVAN_WINE64_ONLY="1",
                     TRELVAN_WINE32_LOADER=f"{work}/runs", TRELVAN_WINE64_LOADER=f"{work}/runs")
    if out != f"same: {work}/runs win64\nother: wine win32 unset":
        fail(f"once per run: got '{out}'")
    if (work / "said-again").read_text():
        fail(f"a script started by another said again: {(work / 'said-again').read_text()}")
    if "i686 and x86_64 programs run here" not in (work / "said-other").read_text():
        fail("other settings were not found out afresh")

    print("== a Wine start that fails says why")
    # The e2e harness makes its prefix through wine_run: a prefix path that is
    # a file makes Wine itself refuse, on this machine's path and on the forced one.
    not_a_folder = work / "not-a-folder"
    not_a_folder.touch()
    for force in "01":
        rc, _, said = bash('source "$0/tests/e2e/lib.sh" 2>/dev/null; setup_prefix', str(ROOT),
                           unset=("WINE_ENV_FOR", "WINELOADER", "WINEARCH"), TRELVAN_WINE64_ONLY=force,
                           E2E_PREFIX=str(not_a_folder))
        if rc == 0:
            fail(f"forced={force}: a prefix that is a file was accepted")
        if not re.search(rf"^wine: making the Wine prefix {re.escape(str(not_a_folder))} failed \(exit code [1-9][0-9]*\): "
                         r".*wineboot\.exe -i$", said, re.M):
            fail(f"forced={force}: no line with the command: {said}")
        if f"cannot use directory {not_a_folder}" not in said:
            fail(f"forced={force}: Wine's own message is missing: {said}")
        print("".join(f"  {line}\n" for line in said.splitlines()), end="")
    # The same from the guide's picture script, which runs under `set -e`.
    rc, _, said = bash('bash "$0/docs/make-screenshots.sh" "$1/pictures" >/dev/null', str(ROOT), str(work),
                       DOCS_PREFIX=str(not_a_folder), DOCS_DISPLAY=os.environ.get("E2E_DISPLAY", ":99"))
    if rc == 0:
        fail("make-screenshots.sh: a prefix that is a file was accepted")
    if f"cannot use directory {not_a_folder}" not in said:
        fail(f"make-screenshots.sh: Wine's own message is missing: {said}")
    # A loader that cannot be started at all: the shell's message and the command.
    _, _, said = bash('source "$0" 2>/dev/null; wine_run "starting cmd" "$1/nonexistent-loader" cmd.exe /c exit',
                      WINE_ENV, str(work), unset=())
    if not (re.search(rf"^wine: starting cmd failed \(exit code 127\): {re.escape(str(work))}/nonexistent-loader "
                      r"cmd\.exe /c exit$", said, re.M) and "No such file or directory" in said):
        fail(f"missing loader: {said}")


with tempfile.TemporaryDirectory(prefix="wine-env-test.") as scratch:
    main(Path(scratch))
if not failures:
    print("wine-env: ok")
sys.exit(1 if failures else 0)
