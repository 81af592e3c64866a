"""What the disc image test (disc_image_test.py) reads for itself: the
image's bytes where the readers it holds the image against would say
something else, and the disc description's files.

  joliet_label(ISO)  the Joliet volume name, what Windows shows (blkid joins a
                     longer ISO 9660 name to a Joliet one that begins it)
  disc_files(DISC)   every file the disc description names: the programs, the
                     trailers, the skin file's pictures, below the root with "/"
"""
import re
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

