#!/usr/bin/env python3
"""Fails when a shipped Windows program imports a function that Windows XP SP3
(i686) or Windows XP x64 / Server 2003 (x86_64) does not export, or imports
from a DLL that the list does not hold. Windows refuses to start such a program
("The procedure entry point ... could not be located"), silently for every
machine we test on. The functions those systems export: tools/xp-exports.txt
(XP_EXPORTS names another list).

Usage: tools/check-imports.py [PROGRAM.exe...]
Without arguments: every shipped program, that is dist/*/*.exe and *.com and every
program that the shipped trees build/win32 and build/win64 make (the front
end's tests live in trees of their own).
"""
import os
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# Reads the PE files of both widths.
OBJDUMP = "x86_64-w64-mingw32-objdump"
TARGETS = {"pei-i386": ("i686", "Windows XP SP3"),
           "pei-x86-64": ("x86_64", "Windows XP x64 / Server 2003")}


def read_list(path, width):
    """The DLLs the list holds, and per DLL the functions it allows and bans
    for WIDTH."""
    known, allowed, banned = set(), set(), set()
    dll = None
    for line in path.read_text(encoding="utf-8").splitlines():
        fields = line.split("#", 1)[0].split()
        if not fields:
            continue
        if re.fullmatch(r"\[.*\]", fields[0]):
            dll = fields[0][1:-1].lower()
            known.add(dll)
            continue
        if len(fields) > 1 and fields[1] != width:
            continue
        if fields[0].startswith("!"):
            banned.add((dll, fields[0][1:]))
        else:
            allowed.add((dll, fields[0]))
    return known, allowed, banned


def imports(exe):
    """(DLL as written, function or None, ordinal) for every import of EXE."""
    dll = None
    for line in subprocess.run([OBJDUMP, "-p", exe], capture_output=True, text=True).stdout.splitlines():
        if line.startswith("\tDLL Name: "):
            dll = line.split()[2]
            yield dll, "", None
        elif not line:
            dll = None
        elif dll and re.match(r"\t[0-9a-f]+\t", line):
            fields = line.split()
            name = fields[2] if len(fields) > 2 and fields[2] != "<none>" else None
            yield dll, name, fields[1]


def check(exe, list_path):
    """The faults of EXE, one line each; None when it imports nothing readable."""
    out = subprocess.run([OBJDUMP, "-f", exe], capture_output=True, text=True).stdout
    found = re.search(r"file format (\S+)", out)
    if not found or found.group(1) not in TARGETS:
        return [f"{exe}: not a Windows program"], 0
    width, target = TARGETS[found.group(1)]
    known, allowed, banned = read_list(list_path, width)
    faults, count = [], 0
    for dll, name, ordinal in imports(exe):
        low = dll.lower()
        if ordinal is None:
            if low not in known:
                faults.append(f"{exe}: imports {dll}, a DLL the list does not hold")
            continue
        count += 1
        if name is None:
            faults.append(f"{exe}: imports from {dll} by ordinal ({ordinal})")
        elif low not in known:
            continue
        elif (low, name) in banned:
            faults.append(f"{exe}: {dll}!{name} came after {target}")
        elif (low, name) not in allowed:
            faults.append(f"{exe}: {dll}!{name} is not exported by {target}")
    if count == 0:
        faults.append(f"{exe}: no imports read")
    elif not faults:
        print(f"imports ok: {exe} ({width}, {count} functions)")
    return faults, count


def main(args):
    list_path = Path(os.environ.get("XP_EXPORTS") or ROOT / "tools/xp-exports.txt")
    if not args:
        args = sorted(str(p) for top in ("dist", "build/win32", "build/win64") for pattern in ("*.exe", "*.com")
                      for p in (ROOT / top).rglob(pattern) if "CMakeFiles" not in p.parts)
        if not args:
            print("check-imports: no shipped program is built", file=sys.stderr)
            return 1
    if not list_path.is_file():
        print(f"check-imports: {list_path} missing", file=sys.stderr)
        return 1
    status = 0
    for exe in args:
        faults, _ = check(exe, list_path)
        for fault in faults:
            print(fault, file=sys.stderr if fault.endswith("not a Windows program") else sys.stdout)
        status |= bool(faults)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
