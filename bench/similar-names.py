#!/usr/bin/env python3
"""The image command against xorriso on a folder of many names that shorten
to one 8.3 name ("Episode 1 of the long voyage.avi" ... all EPISODE_.AVI),
which each writer must make unique. Each round makes the image once with
`trelvan-disc image` and once with `xorriso -as mkisofs` (ISO 9660 + Joliet
+ Rock Ridge), alternately, after one run of each that is not counted. It
prints the median wall time of each and their ratio; it judges nothing.

  bench/similar-names.py [--files N]... [--rounds R]   (defaults: 3000 and 6000 files, 3 rounds)

BENCH_DIR: where the folders and images go (default /tmp/similar-names-bench).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHECKER = os.path.join(ROOT, "dist", "linux", "trelvan-disc")


def make_folder(folder, files):
    if os.path.isdir(folder) and len(os.listdir(folder)) == files + 1:
        return
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    with open(os.path.join(folder, "Trelvan_Mirovex_Autorun.exe"), "wb") as f:
        f.write(b"MZ")
    for i in range(1, files):
        with open(os.path.join(folder, "Episode %d of the long voyage.avi" % i), "wb") as f:
            f.write(b"x")


def timed(cmd):
    start = time.monotonic()
    r = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.monotonic() - start
    if r.returncode != 0:
        sys.exit("similar-names: %s failed: %s" % (cmd[0], r.stderr.decode("utf-8", "replace")[-2000:]))
    return elapsed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--files", type=int, action="append")
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    if not os.access(CHECKER, os.X_OK):
        sys.exit("similar-names: %s not built (cmake --build --preset native --target trelvan-disc)" % CHECKER)
    if shutil.which("xorriso") is None:
        sys.exit("similar-names: xorriso missing (bash tools/setup.sh)")
    base = os.environ.get("BENCH_DIR", "/tmp/similar-names-bench")
    for files in args.files or [3000, 6000]:
        folder = os.path.join(base, "disc-%d" % files)
        make_folder(folder, files)
        iso = os.path.join(base, "image.iso")
        ours = [CHECKER, "image", folder, iso, "--label", "Similar"]
        xorriso = ["xorriso", "-as", "mkisofs", "-quiet", "-input-charset", "UTF-8", "-J", "-joliet-long", "-R",
                   "-V", "SIMILAR", "-o", iso, folder]
        times = {"ours": [], "xorriso": []}
        for r in range(args.rounds + 1):
            for name, cmd in (("ours", ours), ("xorriso", xorriso)):
                if os.path.exists(iso):
                    os.remove(iso)
                t = timed(cmd)
                if r > 0:
                    times[name].append(t)
        os.remove(iso)
        o, x = statistics.median(times["ours"]), statistics.median(times["xorriso"])
        print("similar-names: %d files, median of %d rounds: trelvan-disc image %.2f s, xorriso %.2f s; "
              "%.2f times xorriso's" % (files, args.rounds, o, x, o / x))


if __name__ == "__main__":
    main()
