#!/usr/bin/env python3
"""What the disc image test reads for itself: the image's bytes where the
readers it holds the image against would say something else, and the disc
description's files.

  image_facts.py joliet-label ISO   the Joliet volume name, what Windows shows (blkid joins a
                                    longer ISO 9660 name to a Joliet one that begins it)
  image_facts.py disc-files DISC    every file the disc description names: the programs, the
                                    trailers, the skin file's pictures, below the root with "/"
"""
import re
import sys
from pathlib import Path

SECTOR = 2048


def joliet_label(iso):
    with open(iso, "rb") as f:
        sector = 16
        while True:
            f.seek(sector * SECTOR)
            descriptor = f.read(SECTOR)
            if len(descriptor) < SECTOR or descriptor[0] == 0xFF:
                return ""
            if descriptor[0] == 2:
                return descriptor[40:72].decode("utf-16-be").rstrip(" ")
            sector += 1


def lines(path):
    # Bytes as they are: names pass through whatever code page they are in.
    return path.read_bytes().decode("latin-1").replace("\r", "").split("\n")


def disc_files(disc):
    disc = Path(disc)
    ini = lines(disc / "disc.ini")
    files = [m.group(2).replace("\\", "/") for m in
             (re.match(r"^(Prog[0-9]Path|Path[0-9])=(.+)$", line) for line in ini) if m]
    skins = [line[len("SkinsPath="):].replace("\\", "/") for line in ini if line.startswith("SkinsPath=")]
    for skin in skins[:1]:
        for skin_ini in sorted((disc / skin).glob("*.ini")):
            files += ["%s/%s" % (skin, m.group(1)) for m in
                      (re.match(r"^[A-Za-z0-9]+=(.+\.(bmp|jpg|ico|wmf|emf))$", line) for line in lines(skin_ini)) if m]
    return files


def main(argv):
    if len(argv) == 2 and argv[0] == "joliet-label":
        sys.stdout.buffer.write((joliet_label(argv[1]) + "\n").encode("utf-8"))
    elif len(argv) == 2 and argv[0] == "disc-files":
        sys.stdout.buffer.write("".join(f + "\n" for f in disc_files(argv[1])).encode("latin-1"))
    else:
        raise SystemExit(__doc__)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
