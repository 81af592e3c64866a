#!/usr/bin/env python3
"""The release as an author downloads it, and the same bytes from two builds.

  python3 tests/release/release_test.py [unittest's arguments]

Once for all cases, tools/release.sh builds a fresh clone of HEAD in a folder
of its own under /tmp and writes the zip; then:
- its contents (tests/release/check_zip.py): the listing, times, modes, CRLF,
  the guide's links and pictures, the programs' widths and version, the
  licences; SHA256SUMS; the demo disc in the zip passes the zip's own Linux
  checker, which makes its image, and the zip's Linux preview, which says how
  to install a missing Wine and draws the demo disc under this machine's;
- the programs in the zip against the same programs built in this tree
  (tools/build.sh --release): two build folders with different absolute
  paths, built minutes or days apart, must give the same bytes. The clone
  builds its own libjpeg-turbo, so the library is compared too. Only when this
  tree holds no uncommitted change to a tracked file: otherwise the two are
  built from different sources;
- the zip written again from the same tree, with every file's time changed
  and from another working folder, is the same zip.
LIBJPEG_MINGW_CACHE is passed on to the clone (see tools/build-libjpeg-mingw.sh).
"""
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools/lib"))
import wine_env  # noqa: E402

# The interpreter tools/release.sh writes the zip with.
PYTHON = "/usr/bin/python3"
LAUNCHER = "Trelvan_Mirovex_Autorun.exe"


def run(*cmd, **kwargs):
    """The command's exit code and everything it wrote, as text."""
    done = subprocess.run([str(c) for c in cmd], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          errors="replace", **kwargs)
    return done.returncode, done.stdout


class Release(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = Path(tempfile.mkdtemp(prefix="release-test."))
        cls.clone = None
        rc, log = run("bash", "tools/release.sh", "--keep", cwd=ROOT)
        m = re.search(r"^release: the clone is kept in (.+)$", log, re.M)
        if m:
            cls.clone = Path(m.group(1))
        if rc != 0 or cls.clone is None or not cls.clone.is_dir():
            cls.tearDownClass()
            raise RuntimeError(f"tools/release.sh made no release and kept no clone:\n{log}")
        zips = sorted((ROOT / "dist/release").glob("trelvan-autorun-*.zip"))
        if len(zips) != 1:
            cls.tearDownClass()
            raise RuntimeError(f"not one zip in dist/release: {zips}")
        cls.zip = zips[0]
        cls.version = cls.zip.name[len("trelvan-autorun-"):-len(".zip")]
        print(f"release-test: {cls.zip.name}", file=sys.stderr)
        (cls.work / "unzipped").mkdir()
        rc, out = run("unzip", "-q", cls.zip, cwd=cls.work / "unzipped")
        if rc != 0:
            cls.tearDownClass()
            raise RuntimeError(f"unzip {cls.zip}: {out}")
        cls.top = cls.work / "unzipped" / f"trelvan-autorun-{cls.version}"
        cls.checker = cls.top / "checker/linux/trelvan-disc"
        cls.preview = cls.top / "checker/linux/trelvan-disc-preview"
        cls.commit_time = subprocess.run(["git", "-C", cls.clone, "log", "-1", "--format=%ct"], check=True,
                                         stdout=subprocess.PIPE, text=True).stdout.strip()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)
        if cls.clone is not None:
            shutil.rmtree(cls.clone.parent, ignore_errors=True)

    def test_zip_contents(self):
        """the zip's contents (tests/release/check_zip.py)"""
        rc, out = run(PYTHON, ROOT / "tests/release/check_zip.py", self.zip, self.clone, self.commit_time)
        print(out, end="", file=sys.stderr)
        self.assertEqual(rc, 0, "tests/release/check_zip.py finds faults in the zip (above)")

    def test_sha256sums(self):
        """SHA256SUMS holds the zip's hash"""
        sums = (ROOT / "dist/release/SHA256SUMS").read_text()
        want = hashlib.sha256(self.zip.read_bytes()).hexdigest()
        self.assertIn(f"{want}  {self.zip.name}", sums.splitlines(), f"SHA256SUMS does not match {self.zip.name}")
        rc, out = run("sha256sum", "--quiet", "-c", "SHA256SUMS", cwd=ROOT / "dist/release")
        self.assertEqual(rc, 0, f"SHA256SUMS does not match its files: {out}")

    def test_demo_disc_passes_the_zips_checker(self):
        """the demo disc in the zip passes the zip's Linux checker"""
        rc, out = run(self.checker, "check", self.top / "demo-disc")
        self.assertEqual(rc, 0, f"the zip's Linux checker finds errors on the zip's demo disc:\n{out}")

    # What the guide tells an author to run, from the zip alone.

    def test_zips_checker_makes_the_image(self):
        """the zip's Linux checker makes the demo disc's image"""
        iso = self.work / "demo.iso"
        rc, out = run(self.checker, "image", self.top / "demo-disc", iso)
        self.assertEqual(rc, 0, f"the zip's Linux checker makes no image of the zip's demo disc:\n{out}")
        rc, listing = run("isoinfo", "-J", "-f", "-i", iso)
        self.assertIn("/" + LAUNCHER, listing.splitlines(), f"the launcher is not on the image:\n{out}")

    def test_zips_preview_without_wine(self):
        """the zip's Linux preview says how to install Wine when it is missing"""
        rc, out = run(self.preview, self.top / "demo-disc", self.work / "no-wine",
                      env=dict(os.environ, WINE="/nonexistent/wine"))
        self.assertNotEqual(rc, 0, f"the zip's Linux preview ran without Wine:\n{out}")
        self.assertIn("Wine is not installed", out, "the zip's Linux preview does not say how to install Wine")
        self.assertIn("apt install wine", out, "the zip's Linux preview does not say how to install Wine")

    def test_zips_preview_under_wine(self):
        """the zip's Linux preview draws the demo disc under Wine"""
        # Through the Wine this machine runs (the 64-bit loader where only that
        # runs), in a prefix of this test's own and without a display.
        env = wine_env.environment()
        self.assertIsNotNone(env, "no Wine runs here for the zip's Linux preview")
        prefix = ROOT / "build/release-test" / ("prefix" + env["WINE_PREFIX_SUFFIX"])
        prefix.parent.mkdir(parents=True, exist_ok=True)
        env.update(WINEPREFIX=str(prefix), DISPLAY="")
        pictures = self.work / "pictures"
        rc, out = run(self.preview, self.top / "demo-disc", pictures, env=env)
        self.assertEqual(rc, 0, f"the zip's Linux preview draws no pictures of the demo disc:\n{out}")
        self.assertGreaterEqual(len(list(pictures.glob("*.png"))), 5, f"fewer than 5 pictures:\n{out}")
        self.assertIn(f"  Main Menu: {pictures}/main-menu.png", out, "the preview does not name the main menu's picture")

    def test_same_programs_from_two_build_folders(self):
        """the same programs from two build folders"""
        rc, changes = run("git", "status", "--porcelain", "--untracked-files=no", cwd=ROOT)
        if changes.strip():
            self.skipTest("this tree has uncommitted changes: its programs are not those of HEAD")
        rc, log = run("bash", "tools/build.sh", "--release", cwd=ROOT)
        self.assertEqual(rc, 0, f"tools/build.sh --release:\n{log}")
        rc, log = run("bash", "tools/make-demo-disc.sh", "win32", cwd=ROOT)
        self.assertEqual(rc, 0, f"tools/make-demo-disc.sh:\n{log}")
        for ours, theirs in [
            (f"dist/win32/{LAUNCHER}", f"launcher/win32/{LAUNCHER}"),
            (f"dist/win64/{LAUNCHER}", f"launcher/win64/{LAUNCHER}"),
            ("dist/win32/trelvan-disc.com", "checker/win32/trelvan-disc.com"),
            ("dist/win64/trelvan-disc.com", "checker/win64/trelvan-disc.com"),
            ("dist/win32/trelvan-disc.exe", "checker/win32/trelvan-disc.exe"),
            ("dist/win64/trelvan-disc.exe", "checker/win64/trelvan-disc.exe"),
            ("build/linux-release/dist/linux/trelvan-disc", "checker/linux/trelvan-disc"),
            ("build/win32/player/mvx_current.exe", "demo-disc/Mirovex/Mvxrun.exe"),
        ]:
            with self.subTest(theirs):
                a, b = (ROOT / ours).read_bytes(), (self.top / theirs).read_bytes()
                first = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
                self.assertTrue(a == b, f"{theirs} differs from {ours} ({ROOT} and {self.clone}): "
                                        f"{len(b)} and {len(a)} bytes, first difference at byte {first + 1}")

    def test_zip_written_again_elsewhere(self):
        """the zip written again elsewhere, every file's time changed, is the same zip"""
        os.utime(self.clone, (981173106, 981173106))
        for folder, dirs, files in os.walk(self.clone):
            for name in dirs + files:
                os.utime(os.path.join(folder, name), (981173106, 981173106), follow_symlinks=False)
        elsewhere = self.work / "elsewhere"
        elsewhere.mkdir()
        again = self.work / "again.zip"
        rc, out = run(PYTHON, ROOT / "tools/release-zip.py", self.clone, self.version, again, cwd=elsewhere,
                      env=dict(os.environ, SOURCE_DATE_EPOCH=self.commit_time))
        self.assertEqual(rc, 0, f"tools/release-zip.py:\n{out}")
        self.assertTrue(again.read_bytes() == self.zip.read_bytes(), "the zip written again differs")


if __name__ == "__main__":
    unittest.main(verbosity=2)
