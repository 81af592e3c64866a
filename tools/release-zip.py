#!/usr/bin/python3
"""Writes the release zip of a built tree (tools/release.sh calls it).

  release-zip.py TREE VERSION OUT.zip

TREE is a tree after `tools/build.sh --release` and `tools/make-demo-disc.sh
win32`. The zip's bytes depend only on the files put in: entries sorted by
name, every time SOURCE_DATE_EPOCH, modes 755 for programs and folders and
644 for the rest, no extra fields. Text meant for Notepad gets CRLF line ends.
Runs with Debian's python3 (python3-markdown converts the guide).
"""
import html
import os
import re
import sys
import time
import unicodedata
import zipfile

import markdown
import markdown.extensions

DIR_MODE = 0o40755
EXEC_MODE = 0o100755
FILE_MODE = 0o100644


def crlf(data):
    return data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def slug(text, separator):
    # The anchors that the guide's own links use: letters, digits, blanks
    # and hyphens kept, blanks made hyphens, lower case.
    text = unicodedata.normalize("NFKD", text)
    text = re.sub(r"[^\w\s-]", "", text).strip().lower()
    return re.sub(r"\s", separator, text)


PAGE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>{title}</title>
<style>
body {{ font-family: Segoe UI, Tahoma, Arial, sans-serif; line-height: 1.45; max-width: 60em;
       margin: 1em auto; padding: 0 1em; color: #222; }}
h1, h2, h3 {{ line-height: 1.2; }}
h2 {{ border-bottom: 1px solid #ccc; padding-bottom: .2em; margin-top: 2em; }}
code {{ font-family: Consolas, Courier New, monospace; background: #f3f3f3; padding: 0 .2em; }}
pre {{ background: #f3f3f3; padding: .6em; overflow-x: auto; }}
pre code {{ padding: 0; }}
table {{ border-collapse: collapse; margin: 1em 0; }}
th, td {{ border: 1px solid #ccc; padding: .3em .5em; vertical-align: top; text-align: left; }}
img {{ max-width: 100%; }}
</style>
</head>
<body>
{body}
</body>
</html>
"""


class HeadingsNeedABlank(markdown.extensions.Extension):
    """A heading is "#" and a blank, as the guide is read on the web: a line
    of text that only begins with "#" ("#N" of a message) stays text."""

    def extendMarkdown(self, md):
        md.parser.blockprocessors["hashheader"].RE = re.compile(
            r"(?:^|\n)(?P<level>#{1,6})[ \t]+(?P<header>(?:\\.|[^\\])*?)#*(?:\n|$)")


# The guide speaks to authors of the zip's own paths. What it says to those
# who build from the source (how its pictures are made, which test shows a
# rule) lies between these two markers and stays out of the zip.
SOURCE_ONLY = re.compile(r"<!-- source-only -->.*?<!-- /source-only -->\n?", re.S)


def guide_markdown(source):
    return SOURCE_ONLY.sub("", open(source, encoding="utf-8").read())


def guide_html(source):
    text = guide_markdown(source)
    body = markdown.markdown(text, extensions=["tables", "fenced_code", "toc", HeadingsNeedABlank()],
                             extension_configs={"toc": {"slugify": slug}}, output_format="html")
    title = re.search(r"^# (.+)$", text, re.M).group(1)
    return PAGE.format(title=html.escape(title), body=body).encode("utf-8")


def walk(folder):
    """Every file below folder as (relative path with '/', absolute path)."""
    for parent, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(parent, name)
            yield os.path.relpath(path, folder).replace(os.sep, "/"), path


def entries(tree, version):
    """name -> (bytes, mode) of every file in the zip, below its top folder."""
    out = {}

    def add(name, data, executable=False):
        if name in out:
            raise SystemExit(f"release-zip: {name} twice")
        out[name] = (data, EXEC_MODE if executable else FILE_MODE)

    def add_file(name, path, executable=False):
        with open(path, "rb") as f:
            add(name, f.read(), executable)

    release = os.path.join(tree, "release")
    readme = open(os.path.join(release, "README.txt"), "rb").read().replace(b"@VERSION@", version.encode())
    add("README.txt", crlf(readme))
    add("autorun.inf", crlf(open(os.path.join(release, "autorun.inf"), "rb").read()))

    for width in ("win32", "win64"):
        dist = os.path.join(tree, "dist", width)
        add_file(f"launcher/{width}/Trelvan_Mirovex_Autorun.exe",
                 os.path.join(dist, "Trelvan_Mirovex_Autorun.exe"), True)
        # The console program of the commands and the editor's window program.
        for program in ("trelvan-disc.com", "trelvan-disc.exe"):
            add_file(f"checker/{width}/{program}", os.path.join(dist, program), True)
    add_file("checker/linux/trelvan-disc",
             os.path.join(tree, "build", "linux-release", "dist", "linux", "trelvan-disc"), True)
    add_file("checker/linux/trelvan-disc-preview", os.path.join(release, "trelvan-disc-preview"), True)

    add("guide/disc-authoring.html", guide_html(os.path.join(tree, "docs", "disc-authoring.md")))
    for name, path in walk(os.path.join(tree, "docs", "images")):
        add_file(f"guide/images/{name}", path)

    for name, path in walk(os.path.join(tree, "build", "demo", "disc")):
        add_file(f"demo-disc/{name}", path, name.lower().endswith(".exe"))

    jpeg = os.path.join(tree, "build", "deps", "libjpeg-i686", "licence")
    for name in ("LICENSE.md", "README.ijg"):
        add_file(f"licences/libjpeg-turbo/{name}", os.path.join(jpeg, name))
    add_file("licences/mingw-w64-runtime.txt", "/usr/share/doc/mingw-w64-common/copyright")
    add_file("licences/gcc-runtime.txt", "/usr/share/doc/gcc-mingw-w64-base/copyright")
    add_file("licences/stb.txt", "/usr/share/doc/libstb-dev/copyright")  # the checkers' PNG writer
    return out


def write_zip(out_path, top, files, epoch):
    stamp = time.gmtime(max(epoch, 315532800))[:6]  # a zip holds no time before 1980
    folders = set()
    for name in files:
        parts = name.split("/")[:-1]
        for i in range(len(parts)):
            folders.add("/".join(parts[: i + 1]) + "/")
    items = [(f"{top}/", None, DIR_MODE)]
    items += [(f"{top}/{d}", None, DIR_MODE) for d in folders]
    items += [(f"{top}/{n}", data, mode) for n, (data, mode) in files.items()]
    items.sort(key=lambda item: item[0].encode())
    tmp = out_path + ".part"
    with zipfile.ZipFile(tmp, "w") as z:
        for name, data, mode in items:
            info = zipfile.ZipInfo(name, stamp)
            info.create_system = 3  # the modes below are Unix modes
            info.external_attr = mode << 16
            if data is None:
                info.external_attr |= 0x10  # MS-DOS folder flag
                z.writestr(info, b"")
            else:
                info.compress_type = zipfile.ZIP_DEFLATED
                z.writestr(info, data, compresslevel=9)
    os.replace(tmp, out_path)


def main():
    if len(sys.argv) != 4:
        raise SystemExit("usage: release-zip.py TREE VERSION OUT.zip")
    tree, version, out_path = sys.argv[1:]
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))
    if not epoch:
        raise SystemExit("release-zip: SOURCE_DATE_EPOCH is not set")
    write_zip(out_path, f"trelvan-autorun-{version}", entries(tree, version), epoch)


if __name__ == "__main__":
    main()
