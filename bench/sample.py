#!/usr/bin/env python3
"""The launcher's processes under Wine as /proc shows them, for bench/banner.sh.
A launcher is a process whose command line holds NAME and whose WINEPREFIX is
PREFIX (other prefixes may run launchers of their own at the same time).

  sample.py pids NAME PREFIX                 the launcher's process ids, one a line
  sample.py watch NAME PREFIX STOP_FILE OUT  every 50 ms until STOP_FILE exists (once at least),
                                             writes to OUT
                                             "PEAK_KB CPU_MS": the highest VmHWM and the most
                                             CPU time (user and system) seen so far
"""
import os
import sys
import time


def launcher_pids(name, prefix):
    want = b"WINEPREFIX=" + os.fsencode(prefix)
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                if os.fsencode(name) not in f.read():
                    continue
            with open("/proc/%s/environ" % entry, "rb") as f:
                if want in f.read().split(b"\0"):
                    found.append(int(entry))
        except OSError:
            continue
    return sorted(found)


def peak_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def cpu_ms(pid):
    with open("/proc/%d/stat" % pid) as f:
        # The name in parentheses may hold blanks; the fields after it are fixed.
        fields = f.read().rsplit(") ", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000 // os.sysconf("SC_CLK_TCK")


def watch(name, prefix, stop_file, out):
    peak = cpu = 0
    # One sample at least, even when the poller was done first.
    while True:
        ticks = 0
        for pid in launcher_pids(name, prefix):
            try:
                peak = max(peak, peak_kb(pid))
                ticks += cpu_ms(pid)
            except (OSError, IndexError, ValueError):
                continue
        cpu = max(cpu, ticks)
        with open(out, "w") as f:
            f.write("%d %d\n" % (peak, cpu))
        if os.path.exists(stop_file):
            return
        time.sleep(0.05)


def main(argv):
    if len(argv) == 3 and argv[0] == "pids":
        print("".join("%d\n" % p for p in launcher_pids(*argv[1:])), end="")
    elif len(argv) == 5 and argv[0] == "watch":
        watch(*argv[1:])
    else:
        raise SystemExit(__doc__)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
