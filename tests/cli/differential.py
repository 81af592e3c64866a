#!/usr/bin/env python3
"""The two disc checkers held side by side: the Linux one natively and the
Windows one under Wine give the same JSON for every disc folder of the tests
(the folder path the JSON prints aside). The folders: every one the checker's
unit tests build (kept by TRELVAN_KEEP_DISC_FOLDERS), the demo disc, and a few
made here: a disc in a Greek-named folder (under Wine in an English and a Greek
locale, so on Windows code pages 1252 and 1253), and trailers at ..\\outside.avi
and \\Extras\\t.avi. Every folder that differs is printed with the difference,
and fails the test.
Run by tests/cli/differential.sh, which starts the Wine session (WINE, WINE_WIDTH).
   differential.py [FILTER]   FILTER: only folders whose name holds it
"""
import difflib
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
WINE = os.environ["WINE"]
LINUX = ROOT / "dist/linux/trelvan-disc"
EXE = ROOT / "dist" / os.environ["WINE_WIDTH"] / "trelvan-disc.com"
UNITS = ROOT / "build/native/tests/unit/unit_tests"
EN, EL = "en_US.UTF-8", "el_GR.UTF-8"


def windows_path(path):
    """The path as Wine's drive Z:, the Unix root, names it."""
    return "Z:" + str(path).replace("/", "\\")


def crlf(*lines):
    return "".join(f"{line}\r\n" for line in lines)


def normalise(text):
    """The JSON without the folder path it prints, the one part that may
    differ, and without the texts that do not fit their place: only the
    Windows checker has the system's fonts to measure them (the preview's
    end-to-end test holds those against the window)."""
    report = json.loads(text)
    del report["folder"]
    traps = report["traps"]
    report["warnings"] -= sum(t["trap"] == "text-cut" for t in traps)
    report["notes"] -= sum(t["trap"] == "design-text-cut" for t in traps)
    report["traps"] = [t for t in traps if t["trap"] not in ("text-cut", "design-text-cut")]
    return json.dumps(report, indent=2, sort_keys=True, ensure_ascii=False).splitlines()


def make_discs(discs, work):
    """The folders to check: the unit tests' own, each named after its test,
    the demo disc and those made here. Returns (the rooted disc, the Greek one)."""
    env = dict(os.environ, TRELVAN_KEEP_DISC_FOLDERS=str(discs))
    units = subprocess.run([UNITS, "--gtest_filter=DiscFolders/*:DiscCheckTest.*:PreviewTest.*"],
                           env=env, capture_output=True, text=True)
    if units.returncode:
        sys.exit("checker differential: the unit tests failed\n" + "\n".join((units.stdout + units.stderr).splitlines()[-30:]))
    shutil.copytree(ROOT / "demo/disc", discs / "demo")
    # A disc whose trailers point above the root and from the root: on the
    # disc ..\outside.avi does not exist (D:\..\ is D:\), \Extras\t.avi does.
    above = discs / "above"
    rooted = above / "rooted"
    (rooted / "Extras").mkdir(parents=True)
    (above / "outside.avi").write_text("not on the disc")
    (rooted / "Extras/t.avi").write_text("x")
    (rooted / "t2.avi").write_text("x")
    (rooted / "disc.ini").write_text(crlf("[Extras]", "Descr1=Outside", "Path1=..\\outside.avi", "Descr2=Rooted",
                                          "Path2=\\Extras\\t.avi", "Descr3=Absolute", "Path3=D:\\Extras\\..\\..\\t2.avi"),
                                     newline="")
    # The demo disc in a Greek-named folder, with Greek names inside it too.
    greek = discs / "Ταινία του Καλοκαιριού"
    shutil.copytree(ROOT / "demo/disc", greek)
    (greek / "Έξτρα").mkdir()
    (greek / "Έξτρα/Τρέιλερ.avi").write_text("x")
    (greek / "Διάβασέ με.txt").write_text("x")
    # Found in any letter case; not found without its accent.
    with open(greek / "disc.ini", "ab") as ini:
        ini.write(crlf("Descr3=Τρέιλερ", "Path3=ΈΞΤΡΑ\\τρέιλερ.AVI", "Descr4=Κανένα", "Path4=Έξτρα\\Τρειλερ.avi").encode("cp1253"))
    return rooted, greek


def left_out(folder):
    """Why FOLDER is left out, or None: a pipe (a Windows folder has none, and
    Wine's open of one would wait for a writer) or a link that leads nowhere
    (Wine leaves it out of a folder's listing, where Windows lists it and the
    Linux checker does too: a Linux oddity, no difference between the checkers)."""
    for path in folder.rglob("*"):
        if path.is_fifo():
            return "a pipe"
        if path.is_symlink() and not path.exists():
            return "a link that leads nowhere"
    return None


def run_wine(args, locale):
    """The Windows checker's run, its output through files: the Wine services
    that the first run starts keep any pipe it was given open to their end."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        done = subprocess.run([WINE, EXE, *args], stdout=out, stderr=err, env=dict(os.environ, LC_ALL=locale))
        out.seek(0)
        err.seek(0)
        return subprocess.CompletedProcess(done.args, done.returncode, out.read().decode(errors="replace"),
                                           err.read().decode(errors="replace"))


def check_one(folder, locale, name):
    """Runs both checkers on FOLDER; the lines that say how they differ."""
    linux = subprocess.run([LINUX, "check", folder, "--json"], capture_output=True, text=True)
    wd = windows_path(folder)
    win = run_wine(["check", wd, "--json"], locale)
    said = []
    win_out = win.stdout.replace("\r", "")
    # The folder as given: the Windows checker's arguments and output are Unicode.
    try:
        named = json.loads(win_out).get("folder")
    except ValueError as error:
        named = error
    if named != wd:
        said.append(f"DIFFERS {name} (LC_ALL={locale}): the Windows checker names the folder {named!r}, not {wd}")
    try:
        same = linux.returncode == win.returncode and normalise(linux.stdout) == normalise(win_out)
    except (ValueError, KeyError):
        same = False
    if not same:
        said.append(f"DIFFERS {name} (LC_ALL={locale}): exit codes Linux {linux.returncode}, Windows {win.returncode}")
        try:
            said += list(difflib.unified_diff(normalise(linux.stdout), normalise(win_out), "linux", "windows",
                                              lineterm=""))[:40]
        except (ValueError, KeyError):
            pass
        said += [linux.stderr[:600], win.stderr[:600]]
    return said


def main(filter_word, work):
    discs = work / "discs"
    discs.mkdir()
    rooted, greek = make_discs(discs, work)
    folders = []
    for folder in sorted(p for p in discs.iterdir() if p.is_dir() and p.name != "above"):
        why = left_out(folder)
        if why:
            print(f"left out ({why}): {folder.name}")
        else:
            folders.append(folder)
    folders.append(rooted)
    folders = [f for f in folders if filter_word in str(f)]
    runs, said = 0, []
    for folder in folders:
        said += check_one(folder, EN, str(folder.relative_to(discs)))
        runs += 1
    if greek in folders:
        # The Greek folder once more on a Windows whose code page is Greek.
        # Without the locale Wine falls back to a Western code page: the run
        # would pass without testing anything.
        locales = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().split()
        if {"el_gr.utf8", "el_gr.utf-8"} & set(locales):
            said += check_one(greek, EL, greek.name)
            runs += 1
        else:
            said.append("checker differential: the el_GR.UTF-8 locale is missing (bash tools/setup.sh makes it)")
    # A folder that is not there is named as given, Greek included.
    missing = windows_path(greek) + "\\Λείπει"
    run = run_wine(["check", missing], EN)
    if run.returncode != 2 or f"trelvan-disc: no folder {missing}" not in run.stderr.replace("\r", "").splitlines():
        said.append(f'DIFFERS a missing Greek folder: exit code {run.returncode}, expected 2 and "no folder {missing}":\n{run.stderr}')
    failures = sum(line.startswith(("DIFFERS", "checker differential")) for line in said)
    print("\n".join(said))
    print(f"checker differential ({os.environ['WINE_WIDTH']}): {runs} runs, {failures} differ")
    return 1 if failures else 0


if __name__ == "__main__":
    with tempfile.TemporaryDirectory(prefix="checker-differential.") as scratch:
        sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "", Path(scratch)))
