#!/usr/bin/env python3
"""The disc image command against xorriso, in one run on one generated folder:
about 2 GB in many small files (a skin's pictures, menus, subtitles: 1 to 64
KiB, in a few hundred folders) and a few large ones (the movies), with Greek
and long names among them. Each round makes the image once with
`trelvan-disc image` and once with xorriso as the old image script called it
(ISO 9660 + Joliet + Rock Ridge, links followed), alternately, after one run of
each that is not counted (the folder then lies in the page cache for both).
For each: the wall time, the CPU time (user and system) and the peak resident
memory (maximum RSS), from /usr/bin/time -v. Each image is deleted before the
next is made. It prints numbers and judges nothing; the exit code only reports
whether it ran.

   bench/disc-image.py [ROUNDS] [--small]   (default 3; BENCH_DIR: where the
        folders and the images go, default /tmp/disc-image-bench; --small: a folder
        of the same kind of about 40 MB, which tries the bench itself in seconds)
"""
import os
import random
import re
import shutil
import subprocess
import sys
from pathlib import Path
from statistics import median

ROOT = Path(__file__).resolve().parent.parent
CHECKER = ROOT / "dist/linux/trelvan-disc"


def make_folder(disc, folders, movie_mb):
    """The folder, from a fixed seed."""
    rng = random.Random(27)
    disc.mkdir(parents=True)
    block = os.urandom(1 << 20)

    def write(path, size):
        with open(path, "wb") as f:
            while size > 0:
                n = min(size, len(block))
                f.write(block[rng.randrange(0, len(block) - n + 1):][:n] if n < len(block) else block)
                size -= n
    write(disc / "Trelvan_Mirovex_Autorun.exe", 300 * 1024)
    (disc / "autorun.inf").write_bytes(b"[autorun]\r\nopen=Trelvan_Mirovex_Autorun.exe\r\nlabel=Bench Disc\r\n")
    small = 0
    for d in range(folders):
        folder = disc / ("Extras" if d % 3 else "Εξτρά") / ("Part %03d with a long name" % d)
        folder.mkdir(parents=True, exist_ok=True)
        for i in range(60):
            size = rng.randint(1024, 64 * 1024)
            write(folder / (("Εικόνα %d.bmp" if i % 4 == 0 else "picture %d.jpg") % i), size)
            small += size
    (disc / "Movies").mkdir()
    for i in range(3):
        write(disc / "Movies" / ("Movie %d.avi" % (i + 1)), movie_mb * 1024 * 1024 + i * 12345)
    print("disc-image: made %s: %d small files (%.0f MB) and 3 movies (%d MB)"
          % (disc, folders * 60, small / 1048576, 3 * movie_mb))


def run(name, disc, bench):
    """Makes the image once: (seconds, max RSS in KB, CPU seconds)."""
    iso = bench / f"{name}.iso"
    iso.unlink(missing_ok=True)
    command = {"ours": [CHECKER, "image", disc, iso, "--label", "Bench Disc"],
               "xorriso": ["xorriso", "-as", "mkisofs", "-quiet", "-input-charset", "UTF-8", "-J", "-joliet-long",
                           "-R", "-f", "-V", "BENCH_DISC", "-o", iso, disc]}[name]
    done = subprocess.run(["/usr/bin/time", "-v", *command], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    iso.unlink(missing_ok=True)
    if done.returncode:
        sys.exit(f"disc-image: {name} failed:\n" + "\n".join(done.stderr.splitlines()[-20:]))
    log = done.stderr

    def field(label):
        return re.search(re.escape(label) + r": (.*)", log).group(1).strip()
    seconds = 0.0
    for part in field("Elapsed (wall clock) time (h:mm:ss or m:ss)").split(":"):
        seconds = seconds * 60 + float(part)
    return seconds, int(field("Maximum resident set size (kbytes)")), float(field("User time (seconds)")) + float(
        field("System time (seconds)"))


def main(rounds, small):
    bench = Path(os.environ.get("BENCH_DIR", "/tmp/disc-image-bench"))
    if not os.access(CHECKER, os.X_OK):
        sys.exit(f"disc-image: {CHECKER} not built (cmake --build --preset native)")
    for tool in ("xorriso", "/usr/bin/time"):
        if not shutil.which(tool):
            sys.exit(f"disc-image: {tool} missing (bash tools/setup.sh)")
    name, folders, movie_mb = ("disc-small", 10, 8) if small else ("disc", 300, 480)
    disc = bench / name
    # Made once and kept for the next run.
    done = bench / (name + (".done" if small else "-2g.done"))
    if not done.is_file():
        shutil.rmtree(disc, ignore_errors=True)
        make_folder(disc, folders, movie_mb)
        done.touch()
    files = [p for p in disc.rglob("*") if p.is_file()]
    size = sum(p.stat().st_size for p in disc.rglob("*")) + disc.stat().st_size
    print(f"disc-image: the folder holds {len(files)} files, {size // 1048576} MB")
    run("ours", disc, bench)
    run("xorriso", disc, bench)
    ours, xorriso = [], []
    for r in range(1, rounds + 1):
        ours.append(run("ours", disc, bench))
        xorriso.append(run("xorriso", disc, bench))
        (ot, om, oc), (xt, xm, xc) = ours[-1], xorriso[-1]
        print(f"round {r}: trelvan-disc image {ot:.2f} s (CPU {oc:.2f} s), {om} KB; xorriso {xt:.2f} s (CPU {xc:.2f} s), {xm} KB")
    ot, om, oc = (median(v) for v in zip(*ours))
    xt, xm, xc = (median(v) for v in zip(*xorriso))
    print(f"median of {rounds} rounds:")
    print(f"  trelvan-disc image  {ot:6.2f} s  CPU {oc:6.2f} s  {om / 1024:6.1f} MB peak")
    print(f"  xorriso             {xt:6.2f} s  CPU {xc:6.2f} s  {xm / 1024:6.1f} MB peak")
    print(f"  time: {ot / xt:.2f} times xorriso's")


if __name__ == "__main__":
    args = sys.argv[1:]
    small = "--small" in args
    args = [a for a in args if a != "--small"]
    if len(args) > 1 or (args and not args[0].isdigit()):
        sys.exit(__doc__)
    main(int(args[0]) if args else 3, small)
