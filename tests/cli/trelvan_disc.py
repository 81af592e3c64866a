#!/usr/bin/env python3
"""The command line of the disc checker: its exit codes and the demo disc.
   tests/cli/trelvan_disc.py PROGRAM DEMO_DISC"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

PROGRAM, DEMO = sys.argv[1], Path(sys.argv[2])
# PATH holds no wine, and no WINELOADER names one.
NO_WINE = {"WINELOADER": "", "PATH": "/nonexistent"}
failures = []


class Run:
    """One run of the checker: its exit code and what it wrote."""

    def __init__(self, name, code, *args, env=None):
        done = subprocess.run([PROGRAM, *map(str, args)], capture_output=True, text=True,
                              env=dict(os.environ, **(env or {})))
        self.name, self.out, self.err = name, done.stdout, done.stderr
        if done.returncode != code:
            self.fail(f"exit {done.returncode}, expected {code}", self.out + self.err)
        else:
            print(f"ok   {name}")

    def fail(self, why, show=""):
        print(f"FAIL {self.name}: {why}")
        if show:
            print(show, end="" if show.endswith("\n") else "\n")
        failures.append(self.name)

    def expect(self, pattern, why, text=None, show=""):
        """PATTERN (a regular expression, multi-line) is found in the output (or TEXT)."""
        if not re.search(pattern, self.out if text is None else text, re.M):
            self.fail(why, show)


def main(work):
    demo = str(DEMO)
    for name, args in [("no arguments", []), ("no folder", ["check"]), ("unknown command", ["inspect", demo]),
                       ("unknown option", ["check", demo, "--yaml"]), ("missing folder", ["check", work / "nowhere"]),
                       ("two folders", ["check", demo, demo]), ("preview without a picture folder", ["preview", demo]),
                       ("preview with --json", ["preview", demo, work / "pictures", "--json"]),
                       ("report without a folder for it", ["report", demo]),
                       ("report with --json", ["report", demo, work / "report", "--json"])]:
        Run(name, 2, *args)
    # The renderer is the Windows program's: the Linux checker names the way there.
    run = Run("preview on Linux", 2, "preview", demo, work / "pictures")
    run.expect("trelvan-disc-preview DISC_FOLDER OUT_FOLDER", "no pointer to trelvan-disc-preview", run.err)

    # Without Wine the page has no pictures, and both the page and the console
    # say how to get them.
    run = Run("report without Wine", 0, "report", demo, work / "report", env=NO_WINE)
    page = work / "report/report.html"
    if not page.is_file():
        run.fail("no report.html")
    run.expect("sudo apt install wine", "the console does not say how to get Wine", run.err)
    run.expect('<div class="missing">No pictures of the window: .*Wine is not installed',
               "the page does not say why it has no pictures", page.read_text() if page.is_file() else "")

    run = Run("demo disc", 0, "check", demo)
    run.expect("^0 errors", "no '0 errors' line")
    run.expect("^What Launch Movie will do", "no launch section")
    run = Run("demo disc as JSON", 0, "check", demo, "--json")
    run.expect('"errors": 0', "no errors count")

    # The demo disc as tools/make-demo-disc.sh puts it together (the launcher
    # and stand-ins for the player and the installers), and the guide's other
    # two discs made from it (docs/make-screenshots.sh): without its banner
    # (the compact layout) and with HideBanner=1 (the light layout). Each
    # starts clean.
    for variant in ["full", "compact", "light"]:
        built = work / f"demo-{variant}"
        shutil.copytree(DEMO, built)
        for f in ["Trelvan_Mirovex_Autorun.exe", "Mirovex/Mvxrun.exe", "Setup/player_setup.exe", "Setup/xvid_setup.exe"]:
            (built / f).parent.mkdir(parents=True, exist_ok=True)
            (built / f).write_bytes(b"MZ")
        if variant == "compact":
            (built / "banner.jpg").unlink()
        elif variant == "light":
            ini = built / "disc.ini"
            ini.write_bytes(re.sub(rb"(?m)^HideBanner=.*?(\r?)$", rb"HideBanner=1\1", ini.read_bytes()))
        run = Run(f"the demo disc ({variant} layout)", 0, "check", built)
        run.expect("^0 errors, 0 warnings, 0 notes$", "not clean", show=run.out[run.out.find("\nTraps") + 1:])
        run.expect(f"^  Layout              {variant},", "another layout",
                   show="\n".join(line for line in run.out.splitlines() if "Layout" in line))

    disc = work / "disc"
    (disc / "Skin").mkdir(parents=True)
    (disc / "movie.ini").write_bytes(b"[Autorun]\r\nSkinsPath=Skin\r\n")
    (disc / "Skin/skin.ini").write_bytes(b"[MainForm]\r\nMainBar=bar.png\r\n")
    (disc / "Skin/bar.png").write_bytes(b"png")
    run = Run("a disc with an error box", 1, "check", disc)
    run.expect(r"error   Skin\\skin\.ini:2: MainBar: ", "no error line at Skin\\skin.ini:2", show=run.out)
    run = Run("the report of a disc with an error box", 1, "report", disc, work / "disc-report", env=NO_WINE)
    run.expect(re.escape('<span class="l mark"><span class="n">▶ 2</span>MainBar=bar.png</span>'),
               "no marked line 2 of Skin\\skin.ini", (work / "disc-report/report.html").read_text())
    if (disc / "report.html").exists():
        run.fail("written into the disc")

    # A Greek disc made as the guide says: a description in Windows-1253, a
    # Greek trailer name, a Greek readme and a Greek label. It passes, and the
    # report names the Greek names in UTF-8 with what they need.
    greek = work / "greek"
    (greek / "Extras").mkdir(parents=True)
    (greek / "Skin").mkdir()
    (greek / "Trelvan_Mirovex_Autorun.exe").write_bytes(b"MZ")
    (greek / "autorun.inf").write_bytes("[autorun]\r\nopen=Trelvan_Mirovex_Autorun.exe\r\nlabel=Η Οδύσσεια\r\n".encode())
    (greek / "odysseia.ini").write_bytes("".join(f"{line}\r\n" for line in [
        "[Autorun]", "SkinsPath=Skin", "[Options]", "Lang=Greek", "[Movie]", "Title=Η Οδύσσεια",
        "[Extras]", "Descr1=Τρέιλερ", "Path1=Extras\\Τρέιλερ.avi"]).encode("cp1253"))
    (greek / "Skin/skin.ini").write_bytes(b"[MainForm]\r\n")
    (greek / "Extras/Τρέιλερ.avi").write_bytes(b"x")
    (greek / "Διάβασέ με.txt").write_bytes(b"Read me\r\n")
    run = Run("a Greek disc", 0, "check", greek)
    for line in ['Trailer 1           shown: "Τρέιλερ" opens Extras\\Τρέιλερ.avi',
                 'Readme              shown: "Δες το αρχείο κειμένου" opens Διάβασέ με.txt',
                 'warning odysseia.ini:9: Path1: the path "Extras\\Τρέιλερ.avi" holds Greek',
                 "warning Διάβασέ με.txt: the readme's name Διάβασέ με.txt holds Greek"]:
        run.expect(re.escape(line), f"no line '{line}'", show=run.out)


with tempfile.TemporaryDirectory(prefix="trelvan-disc-cli.") as scratch:
    main(Path(scratch))
sys.exit(1 if failures else 0)
