#!/usr/bin/env python3
"""The image command of the disc checker (trelvan-disc image), read back with
independent readers (isoinfo and xorriso, each on the Joliet and the Rock
Ridge tree, xorriso extracting every file to compare it byte for byte with
the folder; blkid for the name Windows shows; bsdtar, 7z and osirrox through
tests/disc/readback.py): the demo disc's image as the build makes it, names
that must survive exactly (Greek ones too), the volume label, links that
leave the folder, bad input, and the size warnings. Run against the Linux
checker and the Windows one under Wine (the width Wine runs here).

  python3 tests/disc/disc_image_test.py [--checker linux|windows] [unittest's arguments]

e.g. `python3 tests/disc/disc_image_test.py Linux.test_volume_label`. A
check that fails marks its case failed and lets the case go on, so that one
run shows every fault of a case; a step the rest of a case stands on ends it.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path[:0] = [str(HERE), str(ROOT / "tools/lib")]
import image_facts  # noqa: E402
import readback  # noqa: E402
import wine_env  # noqa: E402

LAUNCHER = "Trelvan_Mirovex_Autorun.exe"
CHECKERS = ["linux", "windows"]


def run(*cmd, env=None):
    """The command's exit code, and what it wrote (bytes)."""
    done = subprocess.run([str(c) for c in cmd], stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    return done.returncode, done.stdout, done.stderr


def text(data):
    return data.decode("utf-8", "surrogateescape")


def joliet_list(iso):
    """Every path on the image as Windows reads it (Joliet), sorted. isoinfo
    speaks no UTF-8: its Joliet names come in the Greek 8-bit code page,
    which holds every name these tests give it."""
    out = run("isoinfo", "-J", "-j", "iso8859-7", "-f", "-i", iso)[1]
    return sorted(out.decode("iso8859-7", "replace").splitlines())


def rr_list(iso):
    """The same as Linux reads it (Rock Ridge)."""
    return sorted(text(run("isoinfo", "-R", "-f", "-i", iso)[1]).splitlines())


def xorriso_list(tree, iso):
    """The same as xorriso reads it, for names beyond any 8-bit code page:
    tree "any" reads Rock Ridge where there is some, "norock" the Joliet tree."""
    out = run("xorriso", "-local_charset", "UTF-8", "-read_fs", tree, "-indev", iso, "-find", "/",
              env=dict(os.environ, LC_ALL="C"))[1]
    return sorted(m.group(1) for m in re.finditer(r"^'(/.+)'$", text(out), re.M))


def folder_list(top):
    """Every path below a folder, "/" first like the readers' paths, links followed."""
    paths = []
    for folder, dirs, files in os.walk(top, followlinks=True):
        rel = folder[len(str(top)):]
        paths += [rel + "/" + name for name in dirs + files]
    return sorted(paths)


def volume_id(iso):
    """The ISO 9660 volume name."""
    m = re.search(r"^Volume id: (.*)$", text(run("isoinfo", "-d", "-i", iso)[1]), re.M)
    return m.group(1) if m else ""


def shown_label(iso):
    """The Joliet volume name, which Windows shows, as util-linux reads it."""
    env = dict(os.environ, PATH=os.environ.get("PATH", "") + ":/sbin:/usr/sbin")
    return text(run("blkid", "-p", "-s", "LABEL", "-o", "value", iso, env=env)[1]).rstrip("\n")


def write(path, data="x", mode=None):
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data.encode() if isinstance(data, str) else data)
    if mode is not None:
        path.chmod(mode)


def fresh(*paths):
    """Nothing of an earlier row of a table may be left at these paths."""
    for p in map(Path, paths):
        if p.is_dir() and not p.is_symlink():
            readback.remove(p)
        elif p.exists() or p.is_symlink():
            p.unlink()


class Cases:
    """The cases, run once per checker (the classes Linux and Windows)."""
    checker = None
    env = None

    @classmethod
    def setUpClass(cls):
        cls.top = Path(tempfile.mkdtemp(prefix=f"disc-image-test.{cls.checker}."))

    @classmethod
    def tearDownClass(cls):
        readback.remove(cls.top)

    def setUp(self):
        # Each case works in a folder of its own.
        self.work = Path(tempfile.mkdtemp(prefix=self._testMethodName + ".", dir=self.top))

    # ---- running the checker under test ---------------------------------------------

    def make_image(self, *args, env=None):
        """The checker's image command: (exit code, out, err) as text. The
        Windows checker gets this system's absolute paths as Wine's drive Z:
        names them; what it writes loses Windows' line ends."""
        env = dict(self.env or os.environ, **(env or {}))
        args = [str(a) for a in args]
        if self.checker == "linux":
            rc, out, err = run(ROOT / "dist/linux/trelvan-disc", "image", *args, env=env)
            return rc, text(out), text(err)
        args = ["Z:" + a.replace("/", "\\") if a.startswith("/") else a for a in args]
        rc, out, err = run(env["WINE"], ROOT / "dist" / env["WINE_WIDTH"] / "trelvan-disc.com", "image", *args,
                           env=env)
        out, err = text(out).replace("\r", ""), text(err).replace("\r", "")
        # Wine's own failures (exit codes past the checker's 0, 1 and 2) say what they are.
        if rc > 2:
            err += f"wine: the checker ended with exit code {rc}\n"
        return rc, out, err

    # ---- checks ---------------------------------------------------------------------

    def check(self, ok, why):
        """Marks the case failed when OK is false, and lets it go on."""
        with self.subTest():
            if not ok:
                self.fail(why)

    def check_same(self, got, want, why):
        """Two listings alike; the failure shows where they differ."""
        with self.subTest():
            self.assertEqual(got, want, why)

    def same_files(self, iso, disc):
        """Every file of the image, extracted by xorriso once through Rock
        Ridge and once through Joliet, holds the folder's bytes (links
        followed, as on the image)."""
        want = readback.tree(disc)
        for reader in ("osirrox-rr", "osirrox-joliet"):
            into = tempfile.mkdtemp(prefix="extract.", dir=self.work)
            try:
                error = readback.extract(reader, str(iso), into)
                self.check(not error, f"{reader} could not extract the image: {error}")
                if not error:
                    self.check_same(readback.differences(want, readback.tree(into)), [],
                                    f"the files extracted by {reader} differ from the folder's")
            finally:
                readback.remove(into)

    # ---- the cases ------------------------------------------------------------------

    def test_the_builds_demo_image(self):
        iso, disc = ROOT / "build/demo/demo.iso", ROOT / "build/demo/disc"
        if not disc.is_dir():
            self.fail(f"the build made no {disc}")
        # The build makes its image with the Linux checker; the Windows one
        # makes its own of the same folder.
        if self.checker == "linux":
            if not iso.is_file():
                self.fail(f"the build made no {iso}")
        else:
            iso = self.work / "demo.iso"
            rc, _, err = self.make_image(disc, iso)
            if rc != 0:
                self.fail(f"no image of the demo disc: {err}")
        self.same_files(iso, disc)
        joliet = joliet_list(iso)
        self.check_same(joliet, folder_list(disc), "the Joliet names differ from the disc folder's")
        self.check_same(rr_list(iso), folder_list(disc), "the Rock Ridge names differ from the disc folder's")
        for f in ("/autorun.inf", "/" + LAUNCHER):
            self.check(f in joliet, f"{f} is not at the image's root")
        # The description must name something, or the check below proves nothing.
        described = image_facts.disc_files(disc)
        self.check(len(described) >= 10, "found too few files in the demo's description")
        for f in described:
            self.check("/" + f in joliet, f"the description names {f}, which is not on the image")
        # autorun.inf as Windows reads it off the disc: CRLF, the launcher and its icon.
        inf = run("isoinfo", "-J", "-x", "/autorun.inf", "-i", iso)[1]
        self.check(inf.count(b"\n") == inf.count(b"\r\n"), "autorun.inf on the image lacks CRLF line ends")
        lines = text(inf).replace("\r", "").split("\n")
        for f in ("[autorun]", f"open={LAUNCHER}", f"icon={LAUNCHER},0", "label=The Long Voyage"):
            self.check(f in lines, f"autorun.inf lacks the line {f}")
        self.check(volume_id(iso) == "THE_LONG_VOYAGE", f"volume id {volume_id(iso)}, expected THE_LONG_VOYAGE")
        self.check(image_facts.joliet_label(iso) == "The Long Voyage",
                   f"Joliet label '{image_facts.joliet_label(iso)}', expected 'The Long Voyage'")
        self.check(run("isoinfo", "-J", "-x", "/" + LAUNCHER, "-i", iso)[1] == (disc / LAUNCHER).read_bytes(),
                   "the launcher on the image is not the built one")

    def test_names_survive_exactly(self):
        work = self.work
        disc, iso = work / "names", work / "names.iso"
        long = "A very long name of a trailer that no 8.3 or plain Joliet name could hold, 90 chars.avi"
        for f in (LAUNCHER, "Mixed Case Folder/Sub Dir/Read Me First.TXT", "Mixed Case Folder/trailer.final.cut.mpeg",
                  "UPPER/lower.bmp", long, "Brackets (1) & more, 2.avi"):
            write(disc / f)
        write(disc / "UPPER/install.sh", "#!/bin/sh\n", mode=0o755)
        # A movie kept elsewhere and linked into the folder goes on the disc itself.
        write(work / "movie kept elsewhere.avi", "the movie")
        os.symlink(work / "movie kept elsewhere.avi", disc / "Movie.avi")
        write(work / "shared extras/Making Of.avi")
        os.symlink(work / "shared extras", disc / "Extras")
        rc, _, err = self.make_image(disc, iso, "--label", "Names", "--follow-outside")
        if rc != 0:
            self.fail(f"the image was not made: {err}")
        joliet = joliet_list(iso)
        self.check_same(joliet, folder_list(disc), "Joliet names changed")
        self.check_same(rr_list(iso), folder_list(disc), "Rock Ridge names changed")
        self.check_same(xorriso_list("any", iso), folder_list(disc), "xorriso reads other Rock Ridge names")
        self.same_files(iso, disc)
        # Rock Ridge gives Linux the modes: the folder's own, or read-only ones
        # from Windows, which has none.
        file_mode, folder_mode = ("-rwxr-xr-x", "drwxr-xr-x") if self.checker == "linux" else \
            ("-r--r--r--", "dr-xr-xr-x")
        listing = text(run("isoinfo", "-R", "-l", "-i", iso)[1])
        for mode, name in ((file_mode, "install.sh"), (folder_mode, "Sub Dir")):
            self.check(re.search(f"^{re.escape(mode)} .* {re.escape(name)} *$", listing, re.M),
                       f"{name} has not the mode {mode}: " + " | ".join(x for x in listing.splitlines() if name in x))
        self.check("/Extras/Making Of.avi" in joliet, "the linked folder's files are not on the image")
        self.check(run("isoinfo", "-J", "-x", "/Movie.avi", "-i", iso)[1] == b"the movie",
                   "the linked movie is not on the image as a file")
        # Names Joliet cannot hold are refused, not changed behind the author's back.
        write(disc / "Part 1; Part 2.avi")
        iso.unlink()
        rc, _, err = self.make_image(disc, iso, "--follow-outside")
        self.check(rc != 0, "a name with ';' was taken")
        self.check("  /Part 1; Part 2.avi" in err, f"the error does not name the file: {err}")
        self.check(not iso.exists(), "an image was left behind")
        self.check(not list(work.glob(".names.iso.*")), "a half-written image was left behind")

    def test_names_windows_cannot_open(self):
        # name on the disc, the reason the refusal gives. Both commands refuse
        # them alike, before writing anything, and name the file.
        disc, iso = self.work / "winnames", self.work / "winnames.iso"
        for name, why in [
            ("a<b>&c.avi", 'the character "<"'),
            ("pipe|x.avi", 'the character "|"'),
            ("trailer.", "a dot at its end"),
            ("Extras /t.avi", "a blank at its end"),
            ("NUL.txt", "the name of the device NUL"),
            ("Extras/com1.avi", "the name of the device COM1"),
            ("movie.AVI", "Windows takes it for /Movie.avi: the names differ only in letter case"),
        ]:
            with self.subTest(name=name):
                fresh(disc, iso)
                write(disc / LAUNCHER)
                write(disc / "Movie.avi")
                write(disc / name, "y")
                rc, _, err = self.make_image(disc, iso)
                self.check(rc != 0, f"{name}: the image was made")
                shown = "/Extras " if name == "Extras /t.avi" else "/" + name
                self.check("Windows cannot open these names; rename them:" in err, f"{name}: no refusal: {err}")
                self.check(f"  {shown}  ({why})" in err.splitlines(),
                           f"{name}: the refusal does not name the file and why: {err}")
                self.check(not iso.exists(), f"{name}: an image was left behind")

    def test_volume_label(self):
        disc, iso = self.work / "label_folder", self.work / "label.iso"
        # autorun.inf's label= line, --label, the ISO 9660 volume id, the
        # Joliet name (what Windows shows), whether it warns that it is cut
        for inf, given, want_id, want_label, cut in [
            ("The Long Voyage", "", "THE_LONG_VOYAGE", "The Long Voyage", False),
            ("The Long Voyage", "Disc 2", "DISC_2", "Disc 2", False),
            ("", "", "LABEL_FOLDER", "label_folder", False),
            ("  Spaced  (and) odd!! ", "", "SPACED_AND_ODD", "Spaced  (and) od", True),
            ("Ταξίδι 2", "", "2", "Ταξίδι 2", False),
            ("Η Οδύσσεια", "", "DISC", "Η Οδύσσεια", False),
            ("", "Ένα όνομα 16 γρ.", "16", "Ένα όνομα 16 γρ.", False),
            ("Ένα όνομα 17 γρμ.", "", "17", "Ένα όνομα 17 γρμ", True),
            ("", "!!!", "DISC", "!!!", False),
            ("A label far longer than the thirty-two characters a volume id holds", "",
             "A_LABEL_FAR_LONGER_THAN_THE_THIR", "A label far long", True),
        ]:
            case = f"autorun '{inf}', --label '{given}'"
            with self.subTest(case):
                fresh(disc, iso)
                write(disc / LAUNCHER)
                # Upper-case section and key with blanks, as a hand-written file may have.
                if inf:
                    write(disc / "AUTORUN.INF", "".join(line + "\r\n" for line in (
                        "[AutoRun]", f"open={LAUNCHER}", f"Label = {inf}", "[other]", "label=not this")))
                rc, out, err = self.make_image(disc, iso, *(["--label", given] if given else []))
                if rc != 0:
                    self.fail(f"{case}: no image: {err}")
                got = volume_id(iso)
                self.check(got == want_id, f"{case}: volume id '{got}', expected '{want_id}'")
                got = image_facts.joliet_label(iso)
                self.check(got == want_label, f"{case}: Joliet label '{got}', expected '{want_label}'")
                self.check(f'"{want_label}"' in out, f"{case}: the label is not in the report: {out}")
                if cut:
                    self.check("warning: the label" in err and f'Windows shows "{want_label}"' in err,
                               f"{case}: no warning that the label is cut: {err}")
                else:
                    self.check(err == "", f"{case}: unexpected message: {err}")

    def test_greek_names_are_kept(self):
        # A Greek disc as its author makes it: Greek names of folders, trailers
        # and the readme, a Greek label; and a name with a Latin accent.
        work = self.work
        disc, iso = work / "greek", work / "greek.iso"
        (disc / "Skin").mkdir(parents=True)
        write(disc / LAUNCHER)
        write(disc / "autorun.inf", f"[autorun]\r\nopen={LAUNCHER}\r\nlabel=Η Οδύσσεια\r\n")
        for f in ("Διάβασέ με.txt", "Εξτρά/Τρέιλερ/Τρέιλερ 1.avi", "Εξτρά/ΚΕΦΑΛΑΙΑ ΜΕ ΤΟΝΟΥΣ Ά.avi", "Skin/κουμπί.bmp"):
            write(disc / f)
        # A name of 103 Greek letters: the most a Joliet name holds.
        longest = "α" * 99 + ".avi"
        write(disc / longest)
        rc, _, err = self.make_image(disc, iso)
        if rc != 0:
            self.fail(f"the image was not made: {err}")
        self.check_same(joliet_list(iso), folder_list(disc), "isoinfo reads other Joliet names")
        self.check_same(xorriso_list("norock", iso), folder_list(disc), "xorriso reads other Joliet names")
        self.check_same(rr_list(iso), folder_list(disc), "Rock Ridge names changed")
        self.check(image_facts.joliet_label(iso) == "Η Οδύσσεια", f"Joliet label '{image_facts.joliet_label(iso)}'")
        self.check(shown_label(iso) == "Η Οδύσσεια", f"blkid reads the label '{shown_label(iso)}'")
        self.same_files(iso, disc)
        self.check(err == "", f"unexpected message: {err}")
        # Beyond any 8-bit code page: xorriso alone reads these back.
        write(disc / "café ☕.asf")
        iso.unlink()
        rc, _, err = self.make_image(disc, iso)
        if rc != 0:
            self.fail(f"a name with é and ☕ was refused: {err}")
        self.check("/café ☕.asf" in xorriso_list("norock", iso), "xorriso does not read /café ☕.asf back")
        self.check("/café ☕.asf" in xorriso_list("any", iso), "xorriso does not read /café ☕.asf back from Rock Ridge")
        # A disc folder and an image folder with Greek names, as a Greek
        # author's profile holds them: the folder's name becomes the label.
        greek_disc, greek_iso = work / "Ο δίσκος μου", work / "Εικόνες/δίσκος.iso"
        shutil.copytree(disc / "Εξτρά", greek_disc / "Εξτρά")
        shutil.copy(disc / LAUNCHER, greek_disc / LAUNCHER)
        greek_iso.parent.mkdir()
        rc, _, err = self.make_image(greek_disc, greek_iso)
        if rc != 0:
            self.fail(f"no image of a folder with a Greek name: {err}")
        self.check(image_facts.joliet_label(greek_iso) == "Ο δίσκος μου",
                   f"Greek folder: Joliet label '{image_facts.joliet_label(greek_iso)}'")
        self.check_same(xorriso_list("norock", greek_iso), folder_list(greek_disc), "Greek folder: other Joliet names")
        self.same_files(greek_iso, greek_disc)
        # One letter more than a Joliet name holds is refused.
        write(disc / ("α" + longest))
        iso.unlink()
        rc, _, err = self.make_image(disc, iso)
        self.check(rc != 0, "a name of 104 letters was taken")
        self.check(f"  /α{longest}" in err, f"the error does not name the long file: {err}")

    def test_links_leaving_the_folder(self):
        work = self.work
        iso = work / "links.iso"
        write(work / "secret", "the secret")
        write(work / "outside_folder/id_rsa")
        # how a link is made inside the disc (link, where it leads), what the image command does
        for kind, links, want in [
            ("file_up", [("leak", "../secret")], "refused"),
            ("file_absolute", [("leak", work / "secret")], "refused"),
            ("folder_outside", [("leak", work / "outside_folder")], "refused"),
            ("chain_out", [("Extras/hop", "../../secret"), ("leak", "Extras/hop")], "refused"),
            ("broken", [("leak", "Extras/gone.avi")], "broken"),
            ("inside", [("leak", "Extras/movie.avi")], "kept"),
            ("out_and_back", [("leak", "../links_out_and_back/Extras/movie.avi")], "kept"),
            ("loop", [("Extras/leak", "..")], "loop"),
            ("link_loop", [("leak", "leak2"), ("leak2", "leak")], "link_loop"),
        ]:
            with self.subTest(kind):
                # Wine shows a Unix link as what it leads to, never as a link
                # (Windows' own links, reparse points, do not exist there): the
                # Windows checker follows every one, and a loop ends at the
                # longest path a disc holds.
                if self.checker == "windows":
                    if kind == "loop":
                        want = "endless"
                    elif kind not in ("inside", "out_and_back"):
                        self.skipTest(f"{kind}: under Wine a link is what it leads to")
                disc = work / f"links_{kind}"
                fresh(disc, iso)
                write(disc / LAUNCHER)
                write(disc / "Extras/movie.avi", "movie")
                for link, target in links:
                    os.symlink(target, disc / link)
                rc, _, err = self.make_image(disc, iso)
                lines = err.splitlines()
                if want == "endless":
                    self.check(not iso.exists(), f"{kind}: an image was made of a folder that holds itself")
                    self.check("longer than Windows opens on a disc" in err, f"{kind}: the walk did not end: {err}")
                elif want == "link_loop":
                    self.check(not iso.exists(), f"{kind}: an image was made with a loop of links")
                    self.check("lead round in a loop" in err and "  /leak -> leak2" in lines,
                               f"{kind}: the error does not name the loop of links: {err}")
                    self.check("lead to nothing" not in err, f"{kind}: a loop of links is called a link to nothing")
                elif want == "loop":
                    self.check(not iso.exists(), f"{kind}: an image was made of a folder that holds itself")
                    self.check("lead to a folder they lie in" in err and "  /Extras/leak -> .." in lines,
                               f"{kind}: the error does not name the loop: {err}")
                elif want == "broken":
                    self.check(not iso.exists(), f"{kind}: an image was made with a broken link")
                    self.check("  /leak" in lines and "lead to nothing" in err,
                               f"{kind}: the error does not name the broken link: {err}")
                elif want == "refused":
                    self.check(not iso.exists(), f"{kind}: an image was made with a link leading outside")
                    self.check("lead outside the disc folder" in err, f"{kind}: unclear error: {err}")
                    self.check("  /leak -> " in err, f"{kind}: the error does not name the link: {err}")
                    rc, _, err = self.make_image(disc, iso, "--follow-outside")
                    if rc != 0:
                        self.fail(f"{kind}: --follow-outside made no image: {err}")
                    self.check_same(joliet_list(iso), folder_list(disc), f"{kind}: the followed link's names differ")
                else:
                    if not iso.exists():
                        self.fail(f"{kind}: a link inside the folder was refused: {err}")
                    self.check(run("isoinfo", "-J", "-x", "/leak", "-i", iso)[1] == b"movie",
                               f"{kind}: the link is not on the image as its file")

    def test_bad_input_leaves_no_image(self):
        work = self.work
        out = work / "out"
        # how the disc folder is made, the error's words
        for kind, files, words in [
            ("missing", None, "does not exist"),
            ("file", "", "is not a folder"),
            ("empty", [], "is empty"),
            ("no_launcher", [("autorun.inf", "[autorun]\r\n"), ("movie.avi", "x")], "holds no launcher"),
            ("launcher_in_subfolder", [("Setup/" + LAUNCHER, "x")], "holds no launcher"),
        ]:
            with self.subTest(kind):
                disc = work / f"bad_{kind}"
                fresh(disc, out)
                out.mkdir()
                if isinstance(files, str):
                    write(disc, files or "x")
                elif files is not None:
                    disc.mkdir()
                    for name, data in files:
                        write(disc / name, data)
                rc, _, err = self.make_image(disc, out / "disc.iso")
                self.check(rc == 1, f"{kind}: exit code {rc}, expected 1")
                self.check(words in err, f"{kind}: the error does not say '{words}': {err}")
                self.check(not list(out.iterdir()), f"{kind}: files left behind: {list(out.iterdir())}")
        # An image inside the folder it is made of would hold itself half-written.
        disc = work / "bad_inside"
        (disc / "Images").mkdir(parents=True)
        write(disc / LAUNCHER)
        rc, _, err = self.make_image(disc, disc / "Images/disc.iso")
        self.check(rc != 0, "an image inside the disc folder was made")
        self.check("inside the disc folder" in err, f"unclear error for an image inside the disc: {err}")
        self.check(not list((disc / "Images").iterdir()),
                   f"files left inside the disc folder: {list((disc / 'Images').iterdir())}")
        # A path longer than Windows opens on a disc: named, no image. Its host
        # path is longer than MAX_PATH too, which the Windows checker must
        # reach all the same.
        part = "A_folder_name_of_eighty_two_characters_so_that_three_make_a_path_longer_than_MAXPA"
        deep = f"{part}/{part}/{part}"
        disc = work / "bad_long"
        write(disc / LAUNCHER)
        write(disc / deep / "movie.avi")
        rc, _, err = self.make_image(disc, out / "long.iso")
        self.check(rc != 0, "a path of 259 characters was taken")
        self.check("longer than Windows opens on a disc" in err and f"  /{deep}/movie.avi" in err.splitlines(),
                   f"the error does not name the long path: {err}")
        (disc / deep / "movie.avi").unlink()
        write(disc / deep / "m.avi")
        rc, _, err = self.make_image(disc, out / "long.iso")
        self.check(rc == 0, f"a path of 255 characters was refused: {err}")
        self.check(f"/{deep}/m.avi" in joliet_list(out / "long.iso"), "the long path is not on the image")
        fresh(out / "long.iso")
        # The launcher's name in any letter case is found, as Windows would.
        disc = work / "bad_case"
        write(disc / "TRELVAN_MIROVEX_AUTORUN.EXE")
        self.check(self.make_image(disc, out / "case.iso")[0] == 0, "a launcher named in capitals was not found")
        # Usage errors.
        x = out / "x.iso"
        for args in [(), (disc,), (disc, x, "extra"), (disc, x, "--unknown"), (disc, x, "--label"),
                     (disc, x, "--label=")]:
            rc, _, err = self.make_image(*args)
            self.check(rc == 2, f"arguments {args}: exit code {rc}, expected 2")
            self.check(re.search("^usage:", err, re.M), f"arguments {args}: no usage message")
        self.check(not x.exists(), "an image was made on a usage error")

    def test_every_reader_reads_every_name(self):
        # Names of every script, long Rock Ridge names that continue past their
        # record, 8.3 names that repeat, folders deeper than 8 levels: read
        # back by bsdtar, 7z, osirrox and isoinfo (tests/disc/readback.py).
        disc, iso = self.work / "readers", self.work / "readers.iso"
        cn50 = "".join("一个为主页中文名字长的电影"[i % 13] for i in range(50))
        cn70 = "".join("我们的长名字在这里"[i % 9] for i in range(70))
        write(disc / LAUNCHER)
        for f in ("Фильм.avi", "主页.txt", cn50, cn70 + ".avi", "한국어 폴더/가 한.txt", "ت د.txt",
                  "README.TXT", "Read me.txt", "Read-me.txt", "README_1.TXT", "Read~me.txt"):
            write(disc / f, f)
        rc, _, err = self.make_image(disc, iso)
        if rc != 0:
            self.fail(f"the image was not made: {err}")
        self.check(run_readback(iso, disc) == 0, "a reader reads the image otherwise")
        # The same with folders 13 levels deep, which move in the ISO 9660 tree.
        write(disc.joinpath(*(f"L{level}" for level in range(2, 14))) / "deep.txt", "deep")
        iso.unlink()
        rc, _, err = self.make_image(disc, iso)
        if rc != 0:
            self.fail(f"the deep image was not made: {err}")
        self.check(run_readback(iso, disc) == 0, "a reader reads the deep image otherwise")
        # Level 1: d-characters, 8.3, each unique in its folder (isoinfo without -J/-R shows them).
        level1 = text(run("isoinfo", "-f", "-i", iso)[1]).splitlines()
        bad = [n for n in level1 if not re.fullmatch(r"(/[A-Z0-9_]{1,8}(\.[A-Z0-9_]{0,3};1)?)+", n)]
        self.check(not bad, f"level-1 names that are not 8.3 of d-characters: {bad}")
        repeated = sorted({n for n in level1 if level1.count(n) > 1})
        self.check(not repeated, f"level-1 names repeat: {repeated}")
        self.check("/README_1.TXT;1" in level1, "the author's README_1.TXT lost its level-1 name")

    def test_same_folder_same_image(self):
        # SOURCE_DATE_EPOCH dates the image; the same folder then gives the same bytes.
        disc, a, b = self.work / "again", self.work / "again1.iso", self.work / "again2.iso"
        write(disc / LAUNCHER)
        write(disc / "Extras/movie.avi", "y")
        epoch = {"SOURCE_DATE_EPOCH": "1700000000"}
        for iso in (a, b):
            if iso == b:
                time.sleep(1.1)
            rc, _, err = self.make_image(disc, iso, env=epoch)
            if rc != 0:
                self.fail(f"no image: {err}")
        self.check(a.read_bytes() == b.read_bytes(), "two images of one folder with SOURCE_DATE_EPOCH differ")
        # The primary volume's creation time, as its descriptor holds it.
        with open(a, "rb") as f:
            f.seek(16 * 2048 + 813)
            created = f.read(16).decode("latin-1")
        self.check(created == "2023111422132000",
                   f"the volume is dated {created}, not by SOURCE_DATE_EPOCH (2023111422132000)")
        rc, _, err = self.make_image(disc, self.work / "bad.iso", env={"SOURCE_DATE_EPOCH": "yesterday"})
        self.check(rc != 0, "SOURCE_DATE_EPOCH=yesterday was taken")
        self.check('SOURCE_DATE_EPOCH is "yesterday"' in err, f"unclear error for a bad SOURCE_DATE_EPOCH: {err}")

    def test_size_warnings(self):
        # Where the limits lie is the unit tests' (DiscImage_test); here a real
        # image just over a CD: made, and the warning names its size. The movie
        # is a sparse file, so it costs no disc space here.
        work = self.work
        disc, iso = work / "big", work / "big.iso"
        write(disc / LAUNCHER)
        with open(disc / "movie.avi", "wb") as f:
            f.truncate(704 << 20)
        rc, _, err = self.make_image(disc, iso)
        if rc != 0:
            self.fail(f"the large image was not made: {err}")
        size = iso.stat().st_size
        self.check(size > 360000 * 2048, f"the image is only {size} bytes")
        warning = rf"warning: the image is .* MB \({size} bytes\): more than a CD holds"
        self.check(re.search(warning, err), f"no CD warning with the size {size}: {err}")
        iso.unlink()
        # The warning comes before the first byte: an image that cannot be
        # written at all is still warned about, first.
        rc, _, err = self.make_image(disc, "/proc/big.iso")
        self.check(rc != 0, "an image was written into /proc")
        self.check(re.search(warning, err.split("\n")[0]), f"the size is not told before writing: {err}")
        # Interrupted while it writes (Ctrl+C): no image, and nothing
        # half-written beside it. Wine passes no Ctrl+C from here, so the Linux
        # checker alone.
        if self.checker != "linux":
            return
        writer = subprocess.Popen([ROOT / "dist/linux/trelvan-disc", "image", disc, iso],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        half = []
        for _ in range(500):
            half = list(work.glob(".big.iso.*"))
            if half:
                break
            time.sleep(0.01)
        self.check(half, "no half-written image to interrupt")
        if writer.poll() is None:
            writer.send_signal(signal.SIGINT)
        else:
            self.check(False, "the image was complete before it could be interrupted")
        writer.wait()
        self.check(not iso.exists(), "an interrupted run left an image")
        self.check(not list(work.glob(".big.iso.*")), "an interrupted run left its half-written image")


def run_readback(iso, disc):
    """tests/disc/readback.py's verdict; it says reader by reader what it found."""
    sys.stdout.flush()
    return subprocess.run([sys.executable, HERE / "readback.py", iso, disc], stdout=sys.stderr).returncode


class Linux(Cases, unittest.TestCase):
    checker = "linux"

    @classmethod
    def setUpClass(cls):
        if not os.access(ROOT / "dist/linux/trelvan-disc", os.X_OK):
            for step in (["cmake", "--preset", "native"],
                         ["cmake", "--build", "--preset", "native", "--target", "trelvan-disc",
                          "--parallel", os.environ.get("BUILD_JOBS", "2")]):
                subprocess.run(step, cwd=ROOT, stdout=subprocess.DEVNULL, check=True)
        super().setUpClass()


class Windows(Cases, unittest.TestCase):
    """The Windows checker runs in a Wine prefix of this test's own, without a
    window (the image command draws nothing)."""
    checker = "windows"

    @classmethod
    def setUpClass(cls):
        env = wine_env.environment()
        if env is None:
            raise RuntimeError("no Wine to run the checker")
        width = env["WINE_WIDTH"]
        if not (ROOT / "dist" / width / "trelvan-disc.com").is_file():
            subprocess.run(["bash", "tools/build.sh", "--checker", width], cwd=ROOT, stdout=subprocess.DEVNULL,
                           check=True)
        prefix = ROOT / "build/image-test" / ("prefix" + env["WINE_PREFIX_SUFFIX"])
        env.update(WINEPREFIX=str(prefix), WINEDEBUG="-all")
        if not (prefix / "system.reg").is_file():
            prefix.parent.mkdir(parents=True, exist_ok=True)
            rc, _, err = run(env["WINE"], "wineboot.exe", "-i", env=env)
            if rc != 0:
                tail = "\n".join(text(err).splitlines()[-15:]) or "(the command wrote no message)"
                raise RuntimeError(f"making the Wine prefix {prefix} failed (exit code {rc}): {tail}")
            run("wineserver", "-w", env=env)
        cls.env = env
        super().setUpClass()


def load_tests(loader, tests, pattern):
    """The checkers asked for, the Linux one first."""
    suite = unittest.TestSuite()
    for cls in (Linux, Windows):
        if cls.checker in CHECKERS:
            suite.addTests(loader.loadTestsFromTestCase(cls))
    return suite


if __name__ == "__main__":
    argv = sys.argv[:]
    if len(argv) > 1 and argv[1].startswith("--checker"):
        if len(argv) < 3 or argv[1] != "--checker" or argv[2] not in CHECKERS:
            sys.exit(f"usage: {argv[0]} [--checker linux|windows] [unittest's arguments]")
        CHECKERS = [argv[2]]
        del argv[1:3]
    unittest.main(argv=argv, verbosity=2)
