#!/usr/bin/env python3
"""The figures of the start-up and banner measurements, from the raw rows that
bench/startup.sh and bench/banner.sh write, one measurement a line.

  summary.py steps FILE ROUNDS       FILE: "MS STEP NAME..." from the traced launcher's
                                     rounds; the median of each step, in the order first seen
  summary.py startup FILE ROUNDS     FILE: "bare|launcher MAPPED_MS PAINTED_MS" a round each;
                                     every time, the medians, the fastest, the two ratios
  summary.py banner FILE ARCH BANNER_FILE DECODE_CPU_MS DJPEG_CPU_MS
                                     FILE: "djpeg MS" and "small|banner MS PEAK_KB CPU_MS";
                                     the table of every start, its medians, the banner's extra
                                     time against djpeg's, the decode alone in CPU time
"""
import os
import sys


def median(values):
    v = sorted(values)
    if not v:
        raise ValueError("no values")
    n = len(v)
    return v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def number(x):
    """As awk prints a number: integers without a point, others with at most 6 digits."""
    return "%d" % x if x == int(x) else "%.6g" % x


def load_average():
    try:
        with open("/proc/loadavg") as f:
            return " ".join(f.read().split()[:3])
    except OSError:
        return "?"


def rows(path):
    with open(path) as f:
        return [line.split() for line in f if line.strip()]


def steps(path, rounds):
    order, times = [], {}
    for row in rows(path):
        name = " ".join(row[1:])
        if name not in times:
            order.append(name)
            times[name] = []
        times[name].append(float(row[0]))
    out = ["median ms since the process was created, %s rounds; load average: %s" % (rounds, load_average())]
    out += ["%8s  %s" % (number(median(times[name])), name) for name in order]
    return out


def startup(path, rounds):
    mapped = {"bare": [], "launcher": []}
    painted = {"bare": [], "launcher": []}
    for name, m, p in rows(path):
        mapped[name].append(int(m))
        painted[name].append(int(p))
    out = ["rounds: %s, alternating; polled every 5 ms; load average: %s" % (rounds, load_average())]
    for name in ("bare", "launcher"):
        out.append("%-8s mapped ms:  %s " % (name, " ".join(map(str, mapped[name]))))
        out.append("%-8s painted ms: %s " % (name, " ".join(map(str, painted[name]))))
    mb, ml = median(mapped["bare"]), median(mapped["launcher"])
    pb, pl = median(painted["bare"]), median(painted["launcher"])
    out.append("median mapped:  bare %s ms, launcher %s ms" % (number(mb), number(ml)))
    out.append("median painted: bare %s ms, launcher %s ms" % (number(pb), number(pl)))
    out.append("fastest painted: bare %d ms, launcher %d ms" % (min(painted["bare"]), min(painted["launcher"])))
    out.append("ratio mapped:  %.2f" % (ml / mb))
    out.append("ratio painted: %.2f (target at most 1.10)" % (pl / pb))
    return out


BANNER_LABELS = {"djpeg": "djpeg -scale 1/8", "small": "600x400 JPEG", "banner": "6000x4000 JPEG"}


def banner(path, arch, banner_file, decode_cpu, djpeg_cpu):
    out = ["%-22s %5s %14s %14s %8s" % ("banner", "round", "first paint ms", "peak memory KB", "CPU ms")]
    seen = {"djpeg": [], "small": [], "banner": []}
    for row in rows(path):
        name, values = row[0], [int(v) for v in row[1:]]
        seen[name].append(values)
        if name == "djpeg":
            out.append("%-22s %5d %14d" % (BANNER_LABELS[name], len(seen[name]), values[0]))
        else:
            out.append("%-22s %5d %14d %14d %8d" % (BANNER_LABELS[name], len(seen[name]), *values))
    med = {name: [median([r[i] for r in seen[name]]) for i in range(3)] for name in ("small", "banner")}
    for name in ("small", "banner"):
        out.append("%-22s %5s %14s %14s %8s" % (BANNER_LABELS[name], "median", *map(number, med[name])))
    floor = median([r[0] for r in seen["djpeg"]])
    out.append("%-22s %5s %14s" % (BANNER_LABELS["djpeg"], "median", number(floor)))
    out.append("banner file: %d bytes; launcher %s" % (os.path.getsize(banner_file), arch))
    extra = med["banner"][0] - med["small"][0]
    out.append("extra time of the banner %.0f ms = %.2f times djpeg's %.0f ms; extra peak memory %d KB"
               % (extra, extra / floor, floor, int(med["banner"][1]) - int(med["small"][1])))
    out.append("CPU time of one decode: launcher's libjpeg (%s, under Wine) %s ms, djpeg %s ms"
               % (arch, decode_cpu or "?", djpeg_cpu))
    extra_cpu = med["banner"][2] - med["small"][2]
    out.append("extra CPU time of the banner in the launcher %.0f ms = %.2f times djpeg's"
               % (extra_cpu, extra_cpu / float(djpeg_cpu)))
    out.append("load average: %s" % load_average())
    return out


def main(argv):
    commands = {"steps": (steps, 2), "startup": (startup, 2), "banner": (banner, 5)}
    if not argv or argv[0] not in commands or len(argv) != commands[argv[0]][1] + 1:
        raise SystemExit(__doc__)
    function, _ = commands[argv[0]]
    print("\n".join(function(*argv[1:])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
