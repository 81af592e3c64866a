#!/usr/bin/env python3
"""bench/summary.py: the median, and each report on rows written as the
benches write them; bench/sample.py on processes started for the purpose."""
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
import sample  # noqa: E402
import summary  # noqa: E402


def report(function, text, *args):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(text)
    try:
        return function(f.name, *args)
    finally:
        os.unlink(f.name)


class Summary(unittest.TestCase):
    def test_median(self):
        for values, want in [([5], 5), ([3, 1, 2], 2), ([4, 1, 3, 2], 2.5), ([10, 20], 15), ([7, 7, 1, 9, 9], 7)]:
            self.assertEqual(summary.median(values), want, values)
        self.assertRaises(ValueError, summary.median, [])

    def test_number_as_awk_prints_it(self):
        for value, want in [(12, "12"), (12.0, "12"), (12.5, "12.5"), (1234567.5, "1.23457e+06")]:
            self.assertEqual(summary.number(value), want)

    def test_steps_in_the_order_first_seen(self):
        rows = "10 WinMain\n30 window shown\n12 WinMain\n50 window shown\n11 WinMain\n40 window shown\n"
        lines = report(summary.steps, rows, "3")
        self.assertTrue(lines[0].startswith("median ms since the process was created, 3 rounds; load average: "))
        self.assertEqual(lines[1:], ["      11  WinMain", "      40  window shown"])

    def test_startup(self):
        rows = "bare 100 120\nlauncher 110 140\nlauncher 104 126\nbare 90 110\n"
        lines = report(summary.startup, rows, "2")
        self.assertTrue(lines[0].startswith("rounds: 2, alternating; polled every 5 ms; load average: "))
        self.assertEqual(lines[1:], [
            "bare     mapped ms:  100 90 ",
            "bare     painted ms: 120 110 ",
            "launcher mapped ms:  110 104 ",
            "launcher painted ms: 140 126 ",
            "median mapped:  bare 95 ms, launcher 107 ms",
            "median painted: bare 115 ms, launcher 133 ms",
            "fastest painted: bare 110 ms, launcher 126 ms",
            "ratio mapped:  1.13",
            "ratio painted: 1.16 (target at most 1.10)",
        ])

    def test_banner(self):
        rows = ("djpeg 20\nsmall 300 5000 200\nbanner 400 9000 260\n"
                "djpeg 30\nsmall 310 5100 210\nbanner 420 9400 290\n"
                "djpeg 25\nsmall 305 5050 205\nbanner 410 9200 270\n")
        with tempfile.NamedTemporaryFile(suffix=".jpg") as big:
            big.write(b"x" * 1234)
            big.flush()
            lines = report(summary.banner, rows, "x86_64", big.name, "18", "16.0")
        self.assertEqual(lines[:-1], [
            "banner                 round first paint ms peak memory KB   CPU ms",
            "djpeg -scale 1/8           1             20",
            "600x400 JPEG               1            300           5000      200",
            "6000x4000 JPEG             1            400           9000      260",
            "djpeg -scale 1/8           2             30",
            "600x400 JPEG               2            310           5100      210",
            "6000x4000 JPEG             2            420           9400      290",
            "djpeg -scale 1/8           3             25",
            "600x400 JPEG               3            305           5050      205",
            "6000x4000 JPEG             3            410           9200      270",
            "600x400 JPEG           median            305           5050      205",
            "6000x4000 JPEG         median            410           9200      270",
            "djpeg -scale 1/8       median             25",
            "banner file: 1234 bytes; launcher x86_64",
            "extra time of the banner 105 ms = 4.20 times djpeg's 25 ms; extra peak memory 4150 KB",
            "CPU time of one decode: launcher's libjpeg (x86_64, under Wine) 18 ms, djpeg 16.0 ms",
            "extra CPU time of the banner in the launcher 65 ms = 4.06 times djpeg's",
        ])
        self.assertTrue(lines[-1].startswith("load average: "))

    def test_usage(self):
        for argv in [[], ["bogus"], ["steps", "f"], ["banner", "f", "x86_64"]]:
            self.assertRaises(SystemExit, summary.main, argv)


class Sample(unittest.TestCase):
    def start(self, name, prefix, megabytes):
        # A process that holds MEGABYTES of memory, spins a little, then sleeps.
        code = "b = bytearray(%d << 20); sum(range(20000000)); import time; time.sleep(30)" % megabytes
        child = subprocess.Popen([sys.executable, "-c", code, name], env=dict(os.environ, WINEPREFIX=prefix))
        self.addCleanup(child.wait)
        self.addCleanup(child.kill)
        return child.pid

    def test_pids_and_watch(self):
        name = "Launcher_%d.exe" % os.getpid()
        ours = self.start(name, "/tmp/bench-prefix-a", 64)
        self.start(name, "/tmp/bench-prefix-a-other", 8)
        self.start("Other_%d.exe" % os.getpid(), "/tmp/bench-prefix-a", 8)
        self.assertEqual(sample.launcher_pids(name, "/tmp/bench-prefix-a"), [ours])
        self.assertEqual(sample.launcher_pids(name, "/tmp/bench-prefix-none"), [])
        time.sleep(1.5)
        with tempfile.TemporaryDirectory() as d:
            stop, out = os.path.join(d, "stop"), os.path.join(d, "peak")
            watcher = subprocess.Popen([sys.executable, sample.__file__, "watch", name, "/tmp/bench-prefix-a", stop, out])
            time.sleep(1)
            open(stop, "w").close()
            self.assertEqual(watcher.wait(timeout=30), 0)
            with open(out) as f:
                peak, cpu = map(int, f.read().split())
        self.assertGreaterEqual(peak, 64 * 1024)
        # The other two processes would add 16 MB and two interpreters.
        self.assertLess(peak, 88 * 1024)
        self.assertGreater(cpu, 0)

    def test_usage(self):
        for argv in [[], ["pids", "x"], ["watch", "x", "y", "z"]]:
            self.assertRaises(SystemExit, sample.main, argv)


if __name__ == "__main__":
    unittest.main()
