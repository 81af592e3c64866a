#!/usr/bin/env python3
"""Tests tools/check-imports.py on small programs built here: those that import
only what Windows XP has must pass it, each of the others must fail it with
the fault named."""
import os
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
HERE = ROOT / "tests/imports"
CHECK = [sys.executable, str(ROOT / "tools/check-imports.py")]

# name, compiler, source and flags ({work}: the scratch folder), expected exit,
# expected line (None: none)
CASES = [
    ("ticks.i686", "i686-w64-mingw32-gcc-win32", "calls.c -DCALL_GETTICKCOUNT", 0, None),
    ("ticks.x86_64", "x86_64-w64-mingw32-gcc-win32", "calls.c -DCALL_GETTICKCOUNT", 0, None),
    ("ticks64.i686", "i686-w64-mingw32-gcc-win32", "calls.c -DCALL_GETTICKCOUNT64", 1,
     "KERNEL32.dll!GetTickCount64 came after Windows XP SP3"),
    ("ticks64.x86_64", "x86_64-w64-mingw32-gcc-win32", "calls.c -DCALL_GETTICKCOUNT64", 1,
     "KERNEL32.dll!GetTickCount64 came after Windows XP x64 / Server 2003"),
    ("fls.i686", "i686-w64-mingw32-gcc-win32", "calls.c -DCALL_FLSALLOC", 1,
     "KERNEL32.dll!FlsAlloc came after Windows XP SP3"),
    ("fls.x86_64", "x86_64-w64-mingw32-gcc-win32", "calls.c -DCALL_FLSALLOC", 0, None),
    ("ordinal.i686", "i686-w64-mingw32-gcc-win32", "calls.c -DCALL_BY_ORDINAL -L{work} -lordinal", 1,
     "imports from COMCTL32.dll by ordinal (17)"),
    ("winsock.i686", "i686-w64-mingw32-gcc-win32", "calls.c -DCALL_WSASTARTUP -lws2_32", 1,
     "imports WS2_32.dll, a DLL the list does not hold"),
    ("static.posix.i686", "i686-w64-mingw32-g++-posix", "local_static.cpp -static", 1,
     "KERNEL32.dll!GetTickCount64 came after Windows XP SP3"),
    ("static.win32.i686", "i686-w64-mingw32-g++-win32", "local_static.cpp -static", 0, None),
    ("static.win32.x86_64", "x86_64-w64-mingw32-g++-win32", "local_static.cpp -static", 0, None),
]


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def main():
    status = 0
    with tempfile.TemporaryDirectory(prefix="imports-test.") as work:
        # An import library that binds InitCommonControls by its number alone.
        made = run(["i686-w64-mingw32-dlltool", "-d", str(HERE / "ordinal.def"), "-l", f"{work}/libordinal.a", "-k"])
        if made.returncode:
            print(made.stdout + made.stderr)
            return 1
        for name, compiler, args, want, line in CASES:
            exe = f"{work}/{name}.exe"
            built = run([compiler, "-Os", "-s", "-o", exe] + args.format(work=work).split(), cwd=HERE)
            if built.returncode:
                print(f"FAIL {name}: does not build\n{built.stdout}{built.stderr}")
                status = 1
                continue
            got = run(CHECK + [exe])
            out = got.stdout + got.stderr
            if got.returncode != want:
                print(f"FAIL {name}: the check exited {got.returncode}, expected {want}\n{out}")
                status = 1
            elif line and f"{exe}: {line}" not in out:
                print(f'FAIL {name}: expected "{line}"\n{out}')
                status = 1
            else:
                print(f"ok   {name}")
        # A list that does not open does not pass anything.
        got = run(CHECK + [f"{work}/ticks.i686.exe"], env=dict(os.environ, XP_EXPORTS=f"{work}/missing.txt"))
        if got.returncode == 0:
            print("FAIL missing list: the check passed")
            status = 1
        else:
            print("ok   missing list")
    return status


if __name__ == "__main__":
    sys.exit(main())
