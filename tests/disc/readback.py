#!/usr/bin/env python3
"""Reads a disc image back with every common reader and holds what each one
gives against the folder the image was made of: every name exact (as bytes),
every file's bytes, nothing more and nothing less.

  readback.py IMAGE FOLDER [--reader NAME]...

The readers: bsdtar (libarchive, which streams the image front to back and
prefers Rock Ridge), 7z, osirrox through Rock Ridge and through Joliet
(xorriso's own reader), and isoinfo's Rock Ridge listing (names only; it
does not follow a moved folder's CL, so it is left out for folders deeper
than 8 levels). A reader whose program is missing is skipped with the
package that brings it; the exit code is 1 when a reader that ran disagrees,
0 otherwise.

The relocation folder that holds folders deeper than 8 levels is hidden by
its leading dot; a reader that shows it anyway (7z) may show it, empty or
holding the moved folders, and nothing else differs.
"""
import hashlib
import os
import shutil
import stat
import subprocess
import sys
import tempfile

MOVED = "/.rr_moved"
MAX_LEVEL = 8  # the root is level 1

READERS = {
    # name: (program, package)
    "bsdtar": ("bsdtar", "libarchive-tools"),
    "7z": ("7z", "p7zip-full"),
    "osirrox-rr": ("xorriso", "xorriso"),
    "osirrox-joliet": ("xorriso", "xorriso"),
    "isoinfo-rr": ("isoinfo", "genisoimage"),
}


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def tree(top):
    """path (bytes, "/" first) -> None for a folder, the content's digest for a file; links followed."""
    out = {}
    top = os.fsencode(top)
    for folder, dirs, files in os.walk(top, followlinks=True):
        rel = folder[len(top):]
        for d in dirs:
            out[rel + b"/" + d] = None
        for f in files:
            out[rel + b"/" + f] = digest(os.path.join(folder, f))
    return out


def deepest_folder_level(expected):
    return max([1] + [p.count(b"/") + 1 for p, v in expected.items() if v is None])


def remove(path):
    def writable(func, p, _):
        os.chmod(os.path.dirname(p), stat.S_IRWXU)
        if os.path.isdir(p):
            os.chmod(p, stat.S_IRWXU)
        func(p)

    for folder, dirs, _ in os.walk(path):
        for d in dirs:
            os.chmod(os.path.join(folder, d), stat.S_IRWXU)
    shutil.rmtree(path, onerror=writable)


def run(cmd):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    return r.returncode, r.stdout, r.stderr


def extract(reader, image, into):
    """Unpacks the image into the folder; "" or what went wrong."""
    if reader == "bsdtar":
        cmd = ["bsdtar", "-xf", image, "-C", into]
    elif reader == "7z":
        cmd = ["7z", "x", "-y", "-bd", "-o" + into, image]
    else:
        tree_kind = "norock" if reader == "osirrox-joliet" else "any"
        cmd = ["xorriso", "-abort_on", "FATAL", "-local_charset", "UTF-8", "-read_fs", tree_kind,
               "-osirrox", "on", "-indev", image, "-extract", "/", into]
    rc, out, err = run(cmd)
    if rc != 0:
        return "%s ended with %d: %s" % (cmd[0], rc, (err or out).decode("utf-8", "replace").strip()[-500:])
    return ""


def isoinfo_names(image):
    rc, out, err = run(["isoinfo", "-R", "-f", "-i", image])
    if rc != 0:
        return None, err.decode("utf-8", "replace")
    return {line for line in out.split(b"\n") if line}, ""


def without_moved(got):
    """The reader's view with the relocation folder taken out: it may show it, and the moved folders in it."""
    return {p: v for p, v in got.items() if p != os.fsencode(MOVED) and not p.startswith(os.fsencode(MOVED + "/"))}


def show(path):
    return path.decode("utf-8", "backslashreplace")


def differences(expected, got, names_only=False):
    lines = []
    for p in sorted(set(expected) - set(got)):
        lines.append("missing %s" % show(p))
    for p in sorted(set(got) - set(expected)):
        lines.append("extra   %s" % show(p))
    if not names_only:
        for p in sorted(set(expected) & set(got)):
            if expected[p] != got[p]:
                kind = "a folder" if expected[p] is None else "a file"
                lines.append("differs %s (%s in the folder)" % (show(p), kind))
    return lines


def main(argv):
    args, chosen = [], []
    i = 0
    while i < len(argv):
        if argv[i] == "--reader" and i + 1 < len(argv):
            chosen.append(argv[i + 1])
            i += 2
        else:
            args.append(argv[i])
            i += 1
    if len(args) != 2 or any(c not in READERS for c in chosen):
        sys.stderr.write("usage: readback.py IMAGE FOLDER [--reader %s]...\n" % "|".join(READERS))
        return 2
    image, folder = args
    if not os.path.isfile(image):
        print("readback: FAIL there is no image %s" % image)
        return 1
    expected = tree(folder)
    deep = deepest_folder_level(expected) > MAX_LEVEL
    failed = False
    for reader in chosen or list(READERS):
        program, package = READERS[reader]
        if shutil.which(program) is None:
            print("readback: skip %s: %s is not installed (package %s)" % (reader, program, package))
            continue
        if reader == "isoinfo-rr":
            if deep:
                print("readback: skip isoinfo-rr: it does not follow folders moved for depth (CL)")
                continue
            names, error = isoinfo_names(image)
            if names is None:
                lines = ["isoinfo failed: " + error.strip()]
            else:
                lines = differences(set(expected), names, names_only=True)
        else:
            into = tempfile.mkdtemp(prefix="readback.")
            try:
                error = extract(reader, image, into)
                lines = [error] if error else differences(expected, without_moved(tree(into)))
            finally:
                remove(into)
        if lines:
            failed = True
            print("readback: FAIL %s reads %s otherwise than the folder %s holds:" % (reader, image, folder))
            for line in lines[:40]:
                print("  " + line)
            if len(lines) > 40:
                print("  ... and %d more" % (len(lines) - 40))
        else:
            print("readback: ok %s (%d names)" % (reader, len(expected)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
