"""tools/wine-env.sh's answer for a Python script: which Wine runs the Windows
programs here (WINE, WINE_WIDTH, WINE_PREFIX_SUFFIX, WINELOADER...). The
shell script stays the one place that finds it out; it says its one line on
stderr."""
import subprocess
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def environment():
    """This process's environment with the answer in it, or None when no Wine runs here."""
    done = subprocess.run(["bash", "-c", "source tools/wine-env.sh && env -0"], cwd=ROOT, stdout=subprocess.PIPE)
    if done.returncode != 0:
        return None
    entries = done.stdout.decode("utf-8", "surrogateescape").split("\0")
    return dict(entry.split("=", 1) for entry in entries if "=" in entry)
