#!/usr/bin/env python3
"""What a screenshot shows, for the end-to-end tests and the demo test.

ImageMagick does the raster work (crops, resizes, thresholds, its RMSE), so a
figure means what it meant when the tests' limits were set; this tool reads
its results and does the arithmetic.

  pictures.py pixel FILE X Y                 "R G B" of one pixel
  pictures.py near FILE X Y "R G B" TOL      the pixel; exit 1 when a channel is off by more than TOL
  pictures.py rmse A B                       normalised RMSE (0 same .. 1) of two pictures of one size
  pictures.py patch-rmse FILE X Y W H REF [--ref-crop WxH+X+Y] [--fit]
                                             the W x H patch of FILE at X,Y against REF (first cut
                                             to the crop; with --fit stretched to W x H)
  pictures.py ink FILE X Y W H [R G B]       what is drawn in that patch: the pixels that are dark
                                             (below 40% grey) or, given the bare background's
                                             colour, more than 10% off it; "COUNT LEFT TOP WIDTH
                                             HEIGHT", the box within the patch ("0 0 0 0 0": none)
  pictures.py mean FILE X Y W H              the patch's mean grey (0 black .. 1 white)
  pictures.py find FILE X Y W H REF          where REF shows in that part of FILE: searched on
                                             copies reduced to a quarter, then pixel for pixel
                                             within 3 of that place; "X Y RMSE" of the best place
  pictures.py below V T                      exit 0 when the number V is less than T
"""
import os
import re
import subprocess
import sys
import tempfile


def magick(*args):
    """Runs convert (or compare, when the first argument says so); returns stdout."""
    tool = "convert"
    if args and args[0] == "compare":
        tool, args = "compare", args[1:]
    done = subprocess.run([tool, *args], capture_output=True)
    if tool == "convert" and done.returncode != 0:
        raise SystemExit("pictures: convert %s: %s" % (" ".join(args), done.stderr.decode(errors="replace").strip()))
    return done


def read_pnm(data):
    """(width, height, channels, bytes) of a binary PGM or PPM of 8 bits."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if magic not in (b"P5", b"P6") or maxval != 255:
        raise ValueError("not an 8-bit binary PGM/PPM: %r %d" % (magic, maxval))
    channels = 1 if magic == b"P5" else 3
    pixels = data[pos + 1:pos + 1 + width * height * channels]
    if len(pixels) != width * height * channels:
        raise ValueError("short PNM data")
    return width, height, channels, pixels


def crop(x, y, w, h):
    return ["-crop", "%sx%s+%s+%s" % (w, h, x, y), "+repage"]


def pixel(file, x, y):
    _, _, _, rgb = read_pnm(magick(file, *crop(x, y, 1, 1), "-depth", "8", "ppm:-").stdout)
    return tuple(rgb[:3])


def near(got, want, tol):
    return all(abs(a - b) <= tol for a, b in zip(got, want))


def rmse(a, b):
    """ImageMagick's own figure, as it prints it ("0" for identical pictures)."""
    done = magick("compare", "-metric", "RMSE", a, b, "null:")
    found = re.search(r"\(([^)]*)\)", done.stderr.decode(errors="replace"))
    if not found:
        raise SystemExit("pictures: compare %s %s: %s" % (a, b, done.stderr.decode(errors="replace").strip()))
    return found.group(1)


def patch_rmse(file, x, y, w, h, ref, ref_crop=None, fit=False):
    with tempfile.TemporaryDirectory(prefix="pictures.") as tmp:
        patch = os.path.join(tmp, "patch.png")
        magick(file, *crop(x, y, w, h), patch)
        if ref_crop or fit:
            # Written out as the tests' own reference pictures are, in 8 bits.
            cut = os.path.join(tmp, "ref.png")
            magick(ref, *(["-crop", ref_crop, "+repage"] if ref_crop else []),
                   *(["-resize", "%sx%s!" % (w, h)] if fit else []), cut)
            ref = cut
        return rmse(patch, ref)


def ink(file, x, y, w, h, bare=None):
    """(count, left, top, width, height) of the ink in the patch."""
    with tempfile.TemporaryDirectory(prefix="pictures.") as tmp:
        mask = os.path.join(tmp, "mask.png")
        if bare:
            patch = os.path.join(tmp, "patch.png")
            plain = os.path.join(tmp, "bare.png")
            magick(file, *crop(x, y, w, h), patch)
            magick("-size", "%sx%s" % (w, h), "xc:rgb(%s,%s,%s)" % bare, plain)
            magick("compare", "-fuzz", "10%", "-compose", "src", "-highlight-color", "white",
                   "-lowlight-color", "black", patch, plain, mask)
        else:
            magick(file, *crop(x, y, w, h), "-colorspace", "gray", "-threshold", "40%", "-negate", mask)
        width, _, _, grey = read_pnm(magick(mask, "-colorspace", "gray", "-depth", "8", "pgm:-").stdout)
    count = int(sum(grey) / 255 + 0.5)
    inked = [i for i, v in enumerate(grey) if v]
    if count == 0 or not inked:
        return (0, 0, 0, 0, 0)
    cols = [i % width for i in inked]
    rows = [i // width for i in inked]
    return (count, min(cols), min(rows), max(cols) - min(cols) + 1, max(rows) - min(rows) + 1)


def mean(file, x, y, w, h):
    return magick(file, *crop(x, y, w, h), "-colorspace", "Gray", "-format", "%[fx:mean]", "info:").stdout.decode()


def find(file, x0, y0, w, h, ref, reduce=4, around=3):
    with tempfile.TemporaryDirectory(prefix="pictures.") as tmp:
        small_file, small_ref = os.path.join(tmp, "file.png"), os.path.join(tmp, "ref.png")
        size = magick(ref, "-format", "%w %h", "info:").stdout.decode().split()
        # The search costs the square of the pixels, hence the reduced copies.
        magick(file, *crop(x0, y0, w, h), "-scale", "%d%%" % (100 // reduce), small_file)
        magick(ref, "-scale", "%d%%" % (100 // reduce), small_ref)
        said = magick("compare", "-metric", "RMSE", "-subimage-search", small_file, small_ref, "null:")
        at = re.search(r"@ (\d+),(\d+)", said.stderr.decode(errors="replace"))
        if not at:
            raise SystemExit("pictures: no place for %s in %s: %s" % (ref, file, said.stderr.decode().strip()))
        x, y = int(x0) + int(at.group(1)) * reduce, int(y0) + int(at.group(2)) * reduce
        best = None
        for dx in range(-around, around + 1):
            for dy in range(-around, around + 1):
                if x + dx < 0 or y + dy < 0:
                    continue
                r = patch_rmse(file, x + dx, y + dy, size[0], size[1], ref)
                if best is None or float(r) < float(best[2]):
                    best = (x + dx, y + dy, r)
        return best


def colour(text):
    parts = text.split()
    if len(parts) != 3:
        raise SystemExit("pictures: a colour is \"R G B\", not %r" % text)
    return tuple(int(p) for p in parts)


def main(argv):
    if not argv:
        raise SystemExit(__doc__)
    command, args = argv[0], argv[1:]
    if command == "pixel" and len(args) == 3:
        print("%d %d %d" % pixel(*args))
    elif command == "near" and len(args) == 5:
        got = pixel(*args[:3])
        print("%d %d %d" % got)
        return 0 if near(got, colour(args[3]), int(args[4])) else 1
    elif command == "rmse" and len(args) == 2:
        print(rmse(*args))
    elif command == "patch-rmse" and len(args) >= 6:
        ref_crop, fit, rest = None, False, list(args[6:])
        while rest:
            option = rest.pop(0)
            if option == "--fit":
                fit = True
            elif option == "--ref-crop" and rest:
                ref_crop = rest.pop(0)
            else:
                raise SystemExit(__doc__)
        print(patch_rmse(*args[:6], ref_crop=ref_crop, fit=fit))
    elif command == "ink" and len(args) in (5, 8):
        bare = tuple(int(v) for v in args[5:]) if len(args) == 8 else None
        print("%d %d %d %d %d" % ink(*args[:5], bare=bare))
    elif command == "mean" and len(args) == 5:
        print(mean(*args))
    elif command == "find" and len(args) == 6:
        print("%d %d %s" % find(*args))
    elif command == "below" and len(args) == 2:
        return 0 if float(args[0]) < float(args[1]) else 1
    else:
        raise SystemExit(__doc__)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
