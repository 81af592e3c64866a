#!/usr/bin/env python3
"""tests/tools/pictures.py on pictures drawn for the purpose: a 40 x 20 canvas in
the skin's blue (208 224 240) with a black 6 x 3 block at 10,5 and one yellow
pixel at 30,12; each case runs the command line as the shell tests do."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pictures.py")


def run(*args):
    done = subprocess.run([sys.executable, TOOL, *map(str, args)], capture_output=True, text=True)
    return done.returncode, done.stdout.strip()


class Pictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="pictures-test.")
        d = cls.tmp.name
        cls.shot = os.path.join(d, "shot.png")
        subprocess.run(["convert", "-size", "40x20", "xc:rgb(208,224,240)", "-fill", "black",
                        "-draw", "rectangle 10,5 15,7", "-fill", "rgb(255,255,0)", "-draw", "point 30,12",
                        cls.shot], check=True)
        cls.block = os.path.join(d, "block.png")
        subprocess.run(["convert", cls.shot, "-crop", "8x5+9+4", "+repage", cls.block], check=True)
        cls.plain = os.path.join(d, "plain.png")
        subprocess.run(["convert", "-size", "40x20", "xc:rgb(208,224,240)", cls.plain], check=True)
        cls.half = os.path.join(d, "half.png")
        subprocess.run(["convert", cls.block, "-resize", "4x3!", cls.half], check=True)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_pixel(self):
        for x, y, want in [(0, 0, "208 224 240"), (10, 5, "0 0 0"), (15, 7, "0 0 0"),
                           (16, 7, "208 224 240"), (30, 12, "255 255 0")]:
            self.assertEqual(run("pixel", self.shot, x, y), (0, want), (x, y))

    def test_near(self):
        for x, y, want, tol, rc in [(0, 0, "208 224 240", 0, 0), (0, 0, "210 222 240", 2, 0),
                                    (0, 0, "211 224 240", 2, 1), (30, 12, "255 255 0", 0, 0),
                                    (30, 12, "255 255 9", 8, 1), (10, 5, "0 0 0", 0, 0)]:
            got = run("near", self.shot, x, y, want, tol)
            self.assertEqual(got[0], rc, (x, y, want, tol, got))
            self.assertEqual(got[1], run("pixel", self.shot, x, y)[1])

    def test_rmse(self):
        self.assertEqual(run("rmse", self.shot, self.shot), (0, "0"))
        rc, out = run("rmse", self.shot, self.plain)
        self.assertEqual(rc, 0)
        self.assertTrue(0.05 < float(out) < 0.5, out)

    def test_patch_rmse(self):
        cases = [
            # the patch is the block itself
            (("9", "4", "8", "5", self.block), 0.0, 0.0),
            # a patch one pixel off
            (("10", "4", "8", "5", self.block), 0.05, 1.0),
            # the reference cut out of the whole screenshot
            (("9", "4", "8", "5", self.shot, "--ref-crop", "8x5+9+4"), 0.0, 0.0),
            # a smaller reference stretched to the patch: close, not equal
            (("9", "4", "8", "5", self.half, "--fit"), 0.0, 0.35),
        ]
        for args, low, high in cases:
            rc, out = run("patch-rmse", self.shot, *args)
            self.assertEqual(rc, 0, args)
            self.assertTrue(low <= float(out) <= high, (args, out))
        self.assertEqual(run("patch-rmse", self.shot, 9, 4, 8, 5, self.block)[1], "0")

    def test_ink(self):
        cases = [
            # the dark block, by its darkness
            ((0, 0, 40, 20), "18 10 5 6 3"),
            ((12, 6, 10, 10), "8 0 0 4 2"),
            # the yellow pixel is not dark...
            ((25, 10, 10, 5), "0 0 0 0 0"),
            # ...but it is off the bare colour, as is the block
            ((25, 10, 10, 5, 208, 224, 240), "1 5 2 1 1"),
            ((0, 0, 40, 20, 208, 224, 240), "19 10 5 21 8"),
            # against black, the block is bare and the canvas is ink
            ((8, 3, 10, 7, 0, 0, 0), "52 0 0 10 7"),
        ]
        for args, want in cases:
            self.assertEqual(run("ink", self.shot, *args), (0, want), args)

    def test_mean(self):
        for args, want in [((0, 0, 6, 3), 0.869612), ((10, 5, 6, 3), 0.0), ((10, 5, 12, 3), 0.434806)]:
            rc, out = run("mean", self.shot, *args)
            self.assertEqual(rc, 0, args)
            self.assertAlmostEqual(float(out), want, places=4, msg=args)

    def test_find(self):
        d = self.tmp.name
        ref = os.path.join(d, "noise.png")
        subprocess.run(["convert", "-size", "40x32", "-seed", "3", "plasma:fractal", ref], check=True)
        # Places the quarter-size search lands on, and ones it misses by up to 3.
        for x, y in [(60, 40), (61, 42), (23, 7)]:
            page = os.path.join(d, "page-%d-%d.png" % (x, y))
            subprocess.run(["convert", "-size", "200x150", "xc:white", ref, "-geometry", "+%d+%d" % (x, y),
                            "-composite", page], check=True)
            self.assertEqual(run("find", page, 0, 0, 200, 150, ref), (0, "%d %d 0" % (x, y)))
        # Searched only in the part asked for; the place is the page's.
        self.assertEqual(run("find", page, 8, 0, 100, 100, ref), (0, "23 7 0"))

    def test_below(self):
        for v, t, rc in [("0.01", "0.02", 0), ("0.02", "0.02", 1), ("0", "0.03", 0), ("1e-05", "0.001", 0),
                         ("0.3", "0.06", 1)]:
            self.assertEqual(run("below", v, t)[0], rc, (v, t))

    def test_usage(self):
        for args in [(), ("pixel", self.shot), ("ink", self.shot, 0, 0, 1), ("bogus",),
                     ("patch-rmse", self.shot, 0, 0, 1, 1, self.shot, "--bogus")]:
            self.assertNotEqual(run(*args)[0], 0, args)


if __name__ == "__main__":
    unittest.main()
