#!/usr/bin/python3
"""Checks a release zip against the tree it was made from.

  check_zip.py ZIP SOURCE_TREE COMMIT_TIME

Prints "ok   NAME" or "FAIL NAME: why" for each check; exits 1 if any failed.
SOURCE_TREE is a checkout of the commit the zip was made from (the committed
demo disc and guide pictures give the expected listing).
"""
import html.parser
import os
import re
import struct
import sys
import time
import zipfile

zip_path, tree, commit_time = sys.argv[1], sys.argv[2], int(sys.argv[3])
failures = []


def check(name, problems):
    problems = [p for p in problems if p]
    if problems:
        failures.append(name)
        print(f"FAIL {name}:")
        for p in problems[:20]:
            print(f"     {p}")
    else:
        print(f"ok   {name}")


m = re.fullmatch(r"trelvan-autorun-([0-9.]+)\.zip", os.path.basename(zip_path))
if not m:
    print(f"FAIL the zip's name: {os.path.basename(zip_path)}")
    sys.exit(1)
version = m.group(1)
top = f"trelvan-autorun-{version}/"
z = zipfile.ZipFile(zip_path)
infos = z.infolist()
names = [i.filename for i in infos]
files = {n[len(top):]: z.read(n) for n in names if not n.endswith("/") and n.startswith(top)}

# ---- The listing ----------------------------------------------------------------
LAUNCHER = "Trelvan_Mirovex_Autorun.exe"
expected = {
    "README.txt", "autorun.inf",
    f"launcher/win32/{LAUNCHER}", f"launcher/win64/{LAUNCHER}",
    "checker/win32/trelvan-disc.com", "checker/win64/trelvan-disc.com",
    "checker/win32/trelvan-disc.exe", "checker/win64/trelvan-disc.exe", "checker/linux/trelvan-disc",
    "checker/linux/trelvan-disc-preview",
    "guide/disc-authoring.html",
    "licences/libjpeg-turbo/LICENSE.md", "licences/libjpeg-turbo/README.ijg",
    "licences/mingw-w64-runtime.txt", "licences/gcc-runtime.txt", "licences/stb.txt",
    # What the build adds to the committed demo disc.
    f"demo-disc/{LAUNCHER}", "demo-disc/Mirovex/Mvxrun.exe",
    "demo-disc/Setup/player_setup.exe", "demo-disc/Setup/xvid_setup.exe",
}
for sub, prefix in (("docs/images", "guide/images/"), ("demo/disc", "demo-disc/")):
    base = os.path.join(tree, sub)
    for parent, _, fs in os.walk(base):
        for f in fs:
            expected.add(prefix + os.path.relpath(os.path.join(parent, f), base).replace(os.sep, "/"))
check("every entry below one top folder", [f"{n} is outside {top}" for n in names if not n.startswith(top)])
check("the listing", [f"missing: {n}" for n in sorted(expected - files.keys())] +
      [f"not expected: {n}" for n in sorted(files.keys() - expected)])
folders = {n for n in names if n.endswith("/")}
check("every folder has its own entry",
      [f"no entry for {n.rsplit('/', 1)[0]}/" for n in names
       if "/" in n.rstrip("/") and n.rstrip("/").rsplit("/", 1)[0] + "/" not in folders])

# ---- Order, times and modes: the same bytes on any day ----------------------------
want_time = time.gmtime(max(commit_time, 315532800))[:6]
want_time = want_time[:5] + (want_time[5] // 2 * 2,)  # a zip keeps even seconds
check("entries sorted by name", ["not sorted"] if names != sorted(names, key=str.encode) else [])
check("every time is the commit's", [f"{i.filename}: {i.date_time}" for i in infos if i.date_time != want_time])


def want_mode(name):
    if name.endswith("/"):
        return 0o40755
    if name.endswith((".exe", ".com", "checker/linux/trelvan-disc", "checker/linux/trelvan-disc-preview")):
        return 0o100755
    return 0o100644


check("modes: 755 for folders and programs, 644 for the rest",
      [f"{i.filename}: {oct(i.external_attr >> 16)}" for i in infos
       if i.create_system != 3 or i.external_attr >> 16 != want_mode(i.filename)] +
      [f"{i.filename}: extra field" for i in infos if i.extra])

# ---- Text for Windows: CRLF ----------------------------------------------------------
check("CRLF line ends (autorun.inf, README.txt, the demo's autorun.inf)",
      [f"{n}: a line without CR" for n in ("autorun.inf", "README.txt", "demo-disc/autorun.inf")
       if n in files and re.search(rb"(?<!\r)\n", files[n])] +
      [f"{n}: empty or no line end" for n in ("autorun.inf", "README.txt") if b"\r\n" not in files.get(n, b"")])
inf = files.get("autorun.inf", b"").decode("ascii", "replace").split("\r\n")
check("the autorun.inf template starts the launcher, shows its icon and names the disc in AutoPlay",
      [None if inf[:1] == ["[autorun]"] else f"first line {inf[:1]}",
       None if f"open={LAUNCHER}" in inf else "no open= line naming the launcher",
       None if f"icon={LAUNCHER},0" in inf else "no icon= line naming the launcher",
       None if any(l.startswith("label=") for l in inf) else "no label= line",
       None if any(l.startswith("action=") for l in inf) else "no action= line (the AutoPlay dialog's text)"])
readme = files.get("README.txt", b"").decode("utf-8", "replace")
check("the authors' README names this version and every folder of the zip",
      [None if version in readme else f"{version} not in README.txt",
       None if "@VERSION@" not in readme else "@VERSION@ left in README.txt"] +
      [f"README.txt does not mention {p}" for p in
       ("launcher\\win32\\", "launcher\\win64\\", "checker\\win32\\", "checker\\win64\\", "checker/linux/",
        "guide\\disc-authoring.html", "demo-disc\\", "licences\\", "SHA256SUMS")
       if p not in readme])


# ---- The programs ------------------------------------------------------------------------
def pe_header(data):
    if data[:2] != b"MZ":
        return None
    at = struct.unpack_from("<I", data, 0x3C)[0]
    if data[at:at + 4] != b"PE\0\0":
        return None
    machine, _, stamp = struct.unpack_from("<HHI", data, at + 4)
    return machine, stamp


def file_version(data):
    """The FileVersion string of the first version resource, or None."""
    key = "FileVersion\0".encode("utf-16-le")
    at = data.find(key)
    if at < 0:
        return None
    at += len(key)
    while data[at:at + 2] == b"\0\0":
        at += 2
    end = at
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[at:end].decode("utf-16-le")


machines = {"win32": 0x14C, "win64": 0x8664}
problems = []
for name, data in sorted(files.items()):
    if not name.endswith((".exe", ".com")):
        continue
    head = pe_header(data)
    width = name.split("/")[1] if name.startswith(("launcher/", "checker/")) else "win32"
    if head is None:
        problems.append(f"{name}: no PE header")
    elif head[0] != machines[width]:
        problems.append(f"{name}: machine {head[0]:#x}, not {width}")
    elif head[1] != 0:
        problems.append(f"{name}: link time {head[1]} in its header")
check("Windows programs of the right width without a link time", problems)
check("the launchers' version resource is the zip's version",
      [f"{n}: FileVersion {file_version(files.get(n, b''))!r}" for n in
       (f"launcher/win32/{LAUNCHER}", f"launcher/win64/{LAUNCHER}")
       if file_version(files.get(n, b"")) != version])
check("the demo disc carries the i686 launcher",
      [] if files.get(f"demo-disc/{LAUNCHER}") == files.get(f"launcher/win32/{LAUNCHER}") else ["it differs"])
elf = files.get("checker/linux/trelvan-disc", b"")
check("the Linux checker is an x86-64 ELF program",
      [] if elf[:4] == b"\x7fELF" and struct.unpack_from("<H", elf, 18)[0] == 62 else ["not x86-64 ELF"])


# ---- The guide: every link and picture resolves ----------------------------------------------
class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids, self.refs, self.images, self.headings = set(), [], [], []
        self.in_heading = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if re.fullmatch(r"h[1-6]", tag):
            self.in_heading = True
            self.headings.append(tag[1] + " ")
        if "id" in a:
            self.ids.add(a["id"])
        if tag == "a" and "href" in a:
            self.refs.append(a["href"])
        if tag == "img":
            self.images.append(a.get("src", ""))

    def handle_endtag(self, tag):
        if re.fullmatch(r"h[1-6]", tag):
            self.in_heading = False

    def handle_data(self, data):
        if self.in_heading:
            self.headings[-1] += data


page = Links()
page.feed(files.get("guide/disc-authoring.html", b"").decode("utf-8"))
problems = []
for ref in page.refs + page.images:
    if re.match(r"[a-z]+:", ref):
        continue  # a web address: not part of the zip
    target, _, anchor = ref.partition("#")
    if target:
        path = os.path.normpath(os.path.join("guide", target)).replace(os.sep, "/")
        if path not in files:
            problems.append(f"{ref}: no {path} in the zip")
    elif anchor not in page.ids:
        problems.append(f"{ref}: no such anchor")
for src in page.images:
    path = os.path.normpath(os.path.join("guide", src)).replace(os.sep, "/")
    if path in files and not files[path].startswith(b"\x89PNG"):
        problems.append(f"{src}: not a PNG picture")
images = {n for n in files if n.startswith("guide/images/")}
used = {os.path.normpath(os.path.join("guide", s)).replace(os.sep, "/") for s in page.images}
problems += [f"{n} is in the zip but the guide never shows it" for n in sorted(images - used)]
problems += ["the guide shows no picture"] if not page.images else []
check("the guide's links and pictures resolve inside the zip", problems)

# The guide's headings, as a reader on the web sees them: "#" and a blank,
# outside code blocks. A line of text that begins with "#" is no heading.
# What the guide says to developers only stays out of the zip (tools/release-zip.py).
SOURCE_ONLY = re.compile(r"<!-- source-only -->.*?<!-- /source-only -->\n?", re.S)
guide_source = SOURCE_ONLY.sub("", open(os.path.join(tree, "docs", "disc-authoring.md"), encoding="utf-8").read())
source_headings, in_code = [], False
for line in guide_source.splitlines(True):
    if line.lstrip().startswith("```"):
        in_code = not in_code
    m = None if in_code else re.match(r"(#{1,6})[ \t]+(.*?)[ \t#]*$", line)
    if m:
        source_headings.append(f"{len(m.group(1))} " + m.group(2).replace("`", ""))
check("the guide's headings are the source's, no more, no fewer",
      [] if page.headings == source_headings else
      [f"html {h!r} / source {s!r}" for h, s in zip(page.headings + ["-"] * len(source_headings),
                                                     source_headings + ["-"] * len(page.headings))
       if h != s])

# ---- What the guide and the README name is in the zip ---------------------------------------
# An author has only the zip: every path they are told of must lead to
# something in it. A path counts when it starts at a top folder of the zip
# or of the source tree (the author's own disc paths, "Skins\Blue\", do
# not), or names a script or a document by its ending.
TOP_FOLDERS = {p.split("/")[0] for p in files if "/" in p} | {
    "tools", "docs", "tests", "dist", "build", "src", "bench", "demo", "release", "cmake", "assets", "player"}
PATH = re.compile(r"[A-Za-z0-9_.-]+(?:[/\\][A-Za-z0-9_.-]+)*[/\\]?")


class Text(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.parts = []

    def handle_data(self, data):
        self.parts.append(data)


def named_paths(text):
    for token in PATH.findall(text):
        path = token.replace("\\", "/").strip(".")
        first = path.split("/")[0]
        if ("/" in path and first in TOP_FOLDERS) or re.search(r"\.(sh|py|md)$", path):
            yield token, path.rstrip("/")


def missing_paths(text):
    folders_in_zip = {n.rsplit("/", 1)[0] for n in files if "/" in n}
    for d in list(folders_in_zip):
        while "/" in d:
            d = d.rsplit("/", 1)[0]
            folders_in_zip.add(d)
    for token, path in sorted(set(named_paths(text))):
        if path not in files and path not in folders_in_zip:
            yield f"{token}: not in the zip"


guide_text = Text()
guide_text.feed(files.get("guide/disc-authoring.html", b"").decode("utf-8"))
check("every file the guide names is in the zip", list(missing_paths("".join(guide_text.parts))))
check("every file the README names is in the zip", list(missing_paths(readme)))

# ---- Licences ----------------------------------------------------------------------------------
check("licence texts of what the programs contain",
      [f"{n} does not mention {w}" for n, w in (
          ("licences/libjpeg-turbo/LICENSE.md", b"libjpeg-turbo"),
          ("licences/libjpeg-turbo/README.ijg", b"Independent JPEG Group"),
          ("licences/mingw-w64-runtime.txt", b"mingw-w64"),
          ("licences/gcc-runtime.txt", b"GCC RUNTIME LIBRARY EXCEPTION"),
          ("licences/stb.txt", b"Upstream-Name: stb"))
       if w not in files.get(n, b"")])

sys.exit(1 if failures else 0)
