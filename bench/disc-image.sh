#!/usr/bin/env bash
# The disc image command against xorriso, in one run on one generated folder:
# about 2 GB in many small files (a skin's pictures, menus, subtitles: 1 to 64
# KiB, in a few hundred folders) and a few large ones (the movies), with
# Greek and long names among them. Each round makes the image once with
# `trelvan-disc image` and once with xorriso as the old image script called
# it (ISO 9660 + Joliet + Rock Ridge, links followed), alternately, after one
# run of each that is not counted (the folder then lies in the page cache for
# both). For each: the wall time, the CPU time (user and system) and the peak
# resident memory (maximum RSS), from /usr/bin/time -v. Each image is deleted
# before the next is made.
# It prints numbers and judges nothing; the exit code only reports whether it ran.
#
#   bench/disc-image.sh [ROUNDS]   (default 3; BENCH_DIR: where the folder and
#                                   the images go, default /tmp/disc-image-bench)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-3}
dir=${BENCH_DIR:-/tmp/disc-image-bench}
checker=$root/dist/linux/trelvan-disc
[ -x "$checker" ] || { echo "disc-image: $checker not built (cmake --build --preset native)" >&2; exit 1; }
for t in xorriso /usr/bin/time python3; do
  command -v "$t" >/dev/null || { echo "disc-image: $t missing (bash tools/setup.sh)" >&2; exit 1; }
done
disc=$dir/disc
mkdir -p "$dir"

# The folder, made once from a fixed seed and kept for the next run.
if [ ! -f "$dir/disc-2g.done" ]; then
  rm -rf "$disc"
  python3 - "$disc" <<'PY' || exit 1
import os, random, sys
disc = sys.argv[1]
rng = random.Random(27)
os.makedirs(disc)
block = os.urandom(1 << 20)
def write(path, size):
    with open(path, "wb") as f:
        while size > 0:
            n = min(size, len(block))
            f.write(block[rng.randrange(0, len(block) - n + 1):][:n] if n < len(block) else block)
            size -= n
write(os.path.join(disc, "Trelvan_Mirovex_Autorun.exe"), 300 * 1024)
with open(os.path.join(disc, "autorun.inf"), "wb") as f:
    f.write(b"[autorun]\r\nopen=Trelvan_Mirovex_Autorun.exe\r\nlabel=Bench Disc\r\n")
small = 0
for d in range(300):
    folder = os.path.join(disc, "Extras" if d % 3 else "Εξτρά", "Part %03d with a long name" % d)
    os.makedirs(folder, exist_ok=True)
    for i in range(60):
        size = rng.randint(1024, 64 * 1024)
        name = ("Εικόνα %d.bmp" if i % 4 == 0 else "picture %d.jpg") % i
        write(os.path.join(folder, name), size)
        small += size
os.makedirs(os.path.join(disc, "Movies"))
for i in range(3):
    write(os.path.join(disc, "Movies", "Movie %d.avi" % (i + 1)), 480 * 1024 * 1024 + i * 12345)
print("disc-image: made %s: 18000 small files (%.0f MB) and 3 movies (1440 MB)" % (disc, small / 1048576))
PY
  touch "$dir/disc-2g.done"
fi
bytes=$(du -sb "$disc" | cut -f1)
files=$(find "$disc" -type f | wc -l)
echo "disc-image: the folder holds $files files, $((bytes / 1048576)) MB"

# run NAME: makes the image once; prints "seconds max_rss_kb cpu_seconds".
run() {
  local iso=$dir/$1.iso log=$dir/$1.time
  rm -f "$iso"
  case $1 in
    ours) /usr/bin/time -v "$checker" image "$disc" "$iso" --label "Bench Disc" >/dev/null 2>"$log" ;;
    xorriso) /usr/bin/time -v xorriso -as mkisofs -quiet -input-charset UTF-8 -J -joliet-long -R -f \
               -V BENCH_DISC -o "$iso" "$disc" >/dev/null 2>"$log" ;;
  esac || { echo "disc-image: $1 failed:" >&2; tail -n 20 "$log" >&2; exit 1; }
  local elapsed rss
  elapsed=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$log" |
    awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; printf "%.2f", s }')
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$log")
  cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { printf "%.2f", s }' "$log")
  rm -f "$iso" "$log"
  echo "$elapsed $rss $cpu"
}

run ours >/dev/null
run xorriso >/dev/null
declare -a our_t our_m our_c xor_t xor_m xor_c
for r in $(seq "$rounds"); do
  read -r t m c < <(run ours); our_t+=("$t"); our_m+=("$m"); our_c+=("$c")
  read -r t m c < <(run xorriso); xor_t+=("$t"); xor_m+=("$m"); xor_c+=("$c")
  echo "round $r: trelvan-disc image ${our_t[-1]} s (CPU ${our_c[-1]} s), ${our_m[-1]} KB;" \
    "xorriso ${xor_t[-1]} s (CPU ${xor_c[-1]} s), ${xor_m[-1]} KB"
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ot=$(median "${our_t[@]}"); xt=$(median "${xor_t[@]}")
om=$(median "${our_m[@]}"); xm=$(median "${xor_m[@]}")
oc=$(median "${our_c[@]}"); xc=$(median "${xor_c[@]}")
echo "median of $rounds rounds:"
printf '  trelvan-disc image  %6.2f s  CPU %6.2f s  %6.1f MB peak\n' "$ot" "$oc" "$(awk -v k="$om" 'BEGIN { print k / 1024 }')"
printf '  xorriso             %6.2f s  CPU %6.2f s  %6.1f MB peak\n' "$xt" "$xc" "$(awk -v k="$xm" 'BEGIN { print k / 1024 }')"
printf '  time: %.2f times xorriso'"'"'s\n' "$(awk -v a="$ot" -v b="$xt" 'BEGIN { print a / b }')"
