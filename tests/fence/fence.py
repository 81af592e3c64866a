#!/usr/bin/env python3
"""The fence around the core's layers, compiled: with a layer's own include
path (the one its sources are built with), a header of the Windows front end,
of the POSIX host, a test double or a header of a layer it must not see is not
found, and a header of the layer itself is. The hosts' and the test doubles'
own include paths do find theirs, so the headers probed are real ones. Syntax
only: the whole table takes seconds.

Usage: tests/fence/fence.py CXX INCLUDES_DIR
INCLUDES_DIR holds TARGET.include for every target named below, its include
directories one a line (tests/fence/CMakeLists.txt writes them); ctest runs it
as layer_fence (ctest --test-dir build/native -L fence).
"""
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
# What no layer of the core may reach.
HOSTS = ["win32/Win32Api.h", "posix/PosixHostFiles.h", "testing/Fakes.h"]
# target, a header of its own, a header it must not see (None: none above it)
LAYERS = [
    ("launcher_base", "base/LetterCase.h", "platform/Platform.h"),
    ("launcher_platform", "platform/Platform.h", "vcl/Controls.h"),
    ("launcher_vcl", "vcl/Controls.h", "pictures/PictureLoader.h"),
    ("launcher_pictures", "pictures/PictureLoader.h", "config/Settings.h"),
    ("launcher_config", "config/Settings.h", "skin/SkinUnit.h"),
    ("launcher_skin", "skin/SkinUnit.h", "shell/AutorunUnit1.h"),
    ("launcher_launch", "launch/MovieLaunch.h", "playback/KeyCommands.h"),
    ("launcher_playback", "playback/KeyCommands.h", "launch/MovieLaunch.h"),
    ("launcher_shell", "shell/AutorunUnit1.h", "authoring/DiscCheck.h"),
    ("disc_checker", "authoring/DiscCheck.h", None),
]
# The hosts' and the test doubles' own targets reach their headers.
OWN = [
    ("launcher_posix", "posix/PosixHostFiles.h"),
    ("launcher_testing", "testing/Fakes.h"),
]


def main(cxx, includes, work):
    faults = []

    def probe(target, header):
        """Compiles an include of HEADER with TARGET's include path: (compiled, messages)."""
        dirs = (includes / f"{target}.include").read_text().splitlines()
        (work / "probe.cpp").write_text(f'#include "{header}"\n')
        run = subprocess.run([cxx, "-std=c++17", "-fsyntax-only"] + [f"-I{d}" for d in dirs if d] +
                             [str(work / "probe.cpp")], capture_output=True, text=True)
        return run.returncode == 0, run.stdout + run.stderr

    def indented(text):
        return "".join(f"  {line}\n" for line in text.splitlines())

    def expect_found(target, header):
        found, out = probe(target, header)
        if not found:
            faults.append(f"{target} does not compile an include of its own {header}:\n{indented(out)}")

    def expect_missing(target, header):
        # A header that does not exist would be missing everywhere and prove nothing.
        if not (ROOT / "src" / header).is_file():
            faults.append(f"the probe names {header}, which is not in src/")
            return
        found, out = probe(target, header)
        if found:
            faults.append(f"{target} reaches {header}")
        elif f"{header}: No such file or directory" not in out:
            faults.append(f"{target}: an include of {header} fails, but not because it is out of reach:\n{indented(out)}")

    for target, mine, *above in LAYERS + OWN:
        if not (includes / f"{target}.include").is_file():
            faults.append(f"{includes}/{target}.include missing")
            continue
        expect_found(target, mine)
        if above:
            for header in HOSTS + [h for h in above if h]:
                expect_missing(target, header)
    for fault in faults:
        print(f"fence: {fault}", file=sys.stderr)
    if faults:
        return 1
    print("fence: every layer compiles its own headers and reaches none of the hosts', "
          "the test doubles' or those above it")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: fence.py CXX INCLUDES_DIR")
    with tempfile.TemporaryDirectory(prefix="fence.") as scratch:
        sys.exit(main(sys.argv[1], Path(sys.argv[2]), Path(scratch)))
