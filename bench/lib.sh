# Shared by the start-up measurements: the clock, the median, and the wait for
# a program's first frame under Wine. Sourced after tests/e2e/lib.sh.

now_ms() { echo $(($(date +%s%N) / 1000000)); }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# wait_first_paint TITLE X Y DEADLINE [SAMPLE]: waits until a window titled
# TITLE is mapped and the screen pixel X,Y shows the window colour; runs SAMPLE
# (a command) while the window is not yet mapped. False once SECONDS passes
# DEADLINE.
wait_first_paint() {
  local title=$1 x=$2 y=$3 deadline=$4 sample=${5:-} px
  until xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; do
    [ -n "$sample" ] && $sample
    [ $SECONDS -ge "$deadline" ] && return 1
    sleep 0.01
  done
  while :; do
    px=$(import -window root -crop "1x1+$x+$y" -depth 8 txt:- 2>/dev/null | tail -n 1)
    case $px in *"(224,223,228)"*) return 0 ;; esac
    [ $SECONDS -ge "$deadline" ] && return 1
  done
}
