#!/usr/bin/env python3
"""How long the disc editor's picture takes to follow a keystroke.

On the demo disc with a 24-megapixel JPEG banner (6000 x 4000, quality 90,
made as bench/banner.sh makes it and kept in build/bench), bench/live_picture.cpp
types the title one letter at a time under Wine and times, for each
keystroke, what the editor does: the edit, the unsaved text over the file, the
launcher started on the folder and drawn by the system's renderer. As in the
editor, the folder's listings are kept while a watch on the folder (Windows'
change notification) sees nothing change, and the decoded pictures while their
files stay the same: the banner is decoded once, at the first draw. It prints
that draw, every keystroke, the median and the 50 ms aim, and checks that the
last picture equals, pixel for pixel, the same text drawn with nothing kept.
Exit code 1 when it could not run or the pictures differ; the median over the
aim is printed, not an error (it is a measurement).

    python3 bench/live-picture.py [KEYSTROKES] [--width win32|win64]

Builds build/WIDTH/src/authoring/bench_live_picture.exe when missing
(tools/build.sh --checker WIDTH must have configured the tree). BENCH_DISPLAY
and BENCH_PREFIX as in bench/lib.sh.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
AIM_MS = 50.0

# Only glue: the prefix, the display and the loader are tools/lib/wine.sh's.
WINE_GLUE = r'''
source "$ROOT/tools/lib/wine.sh" || exit 1
wine_session "${BENCH_PREFIX:-$ROOT/build/bench/prefix$WINE_PREFIX_SUFFIX}" "${BENCH_DISPLAY:-:98}"
trap 'end_wine; stop_display' EXIT
start_display || exit 1
setup_prefix
[ -z "${WIDTH_ONLY:-}" ] || { echo "$WINE_WIDTH"; exit 0; }
"$WINE" "$@"
'''


def wine(args, **env):
    return subprocess.run(["bash", "-c", WINE_GLUE, "glue"] + args, capture_output=True, text=True,
                          env=dict(os.environ, ROOT=ROOT, **env))


def banner():
    out = os.path.join(ROOT, "build", "bench")
    os.makedirs(out, exist_ok=True)
    big = os.path.join(out, "banner_6000x4000.jpg")
    if not os.path.exists(big):
        print(f"making {big} ...", file=sys.stderr)
        subprocess.run(["convert", "-size", "6000x4000", "-seed", "7", "plasma:fractal", "-quality", "90", big],
                       check=True)
    return big


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("keystrokes", nargs="?", type=int, default=41)
    ap.add_argument("--width", choices=["win32", "win64"])
    a = ap.parse_args()
    width = a.width or wine([], WIDTH_ONLY="1").stdout.strip() or "win64"
    exe = os.path.join(ROOT, "build", width, "src", "authoring", "bench_live_picture.exe")
    if not os.path.exists(exe):
        subprocess.run(["cmake", "--build", os.path.join(ROOT, "build", width), "-j2", "--target",
                        "bench_live_picture"], check=True)
    with tempfile.TemporaryDirectory(prefix="live-picture.") as work:
        disc = os.path.join(work, "disc")
        shutil.copytree(os.path.join(ROOT, "demo", "disc"), disc)
        shutil.copyfile(banner(), os.path.join(disc, "banner.jpg"))
        run = wine([exe, windows_path(disc), str(a.keystrokes)])
    if run.returncode != 0:
        print(run.stdout + run.stderr, file=sys.stderr)
        return 1
    first, times, decodes, listings, same = None, [], None, None, None
    for line in run.stdout.replace("\r", "").splitlines():
        word, _, value = line.partition(" ")
        if word == "first":
            first = float(value)
        elif word == "keystroke":
            times.append(float(value))
        elif word == "decodes":
            decodes = int(value)
        elif word == "listings":
            listings = int(value)
        elif word == "same-as-from-nothing":
            same = value == "1"
    if first is None or not times or same is not True:
        print(run.stdout + run.stderr, file=sys.stderr)
        return 1
    median = statistics.median(times)
    print(f"live picture, demo disc with a 6000x4000 JPEG banner, {width}, {len(times)} keystrokes")
    print(f"first draw (every folder listed, every picture decoded) {first:.1f} ms")
    print("keystrokes ms: " + " ".join(f"{t:.1f}" for t in times))
    print(f"keystroke median {median:.1f} ms, min {min(times):.1f}, max {max(times):.1f}; "
          f"pictures decoded {decodes}, folders listed {listings}; aim {AIM_MS:.0f} ms: {'met' if median <= AIM_MS else 'NOT met'}")
    print("the last picture is the one drawn with nothing kept, pixel for pixel")
    print(f"load average: {' '.join(open('/proc/loadavg').read().split()[:3])}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
