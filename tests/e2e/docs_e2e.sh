#!/usr/bin/env bash
# The disc author's guide shows the launcher as it is: every window picture
# that the guide shows is one that docs/make-screenshots.sh makes from the
# real launcher, and the committed picture still matches what it makes now.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

GUIDE=$E2E_ROOT/docs/disc-authoring.md

below() { awk -v v="$1" -v t="$2" 'BEGIN { exit !(v < t) }'; }

test_guide_pictures_come_from_the_script() {
  local made=$E2E_WORK/guide-images pictures p r
  DOCS_DISPLAY=$E2E_DISPLAY DOCS_PREFIX=$E2E_PREFIX bash "$E2E_ROOT/docs/make-screenshots.sh" "$made" \
    >"$E2E_WORK/make-screenshots.log" 2>&1 ||
    fail "docs/make-screenshots.sh failed: $(tail -3 "$E2E_WORK/make-screenshots.log")"

  mapfile -t pictures < <(grep -oE '\]\(images/[^)]+\.png\)' "$GUIDE" | sed -E 's/^\]\(images\/(.*)\)$/\1/' | sort -u)
  [ ${#pictures[@]} -gt 0 ] || fail "the guide shows no picture"
  for p in "${pictures[@]}"; do
    [ -f "$E2E_ROOT/docs/images/$p" ] || fail "the guide shows images/$p, which is not committed"
    [ -f "$made/$p" ] || fail "the guide shows images/$p, which docs/make-screenshots.sh does not make"
    [ "$(identify -format '%wx%h' "$made/$p")" = "$(identify -format '%wx%h' "$E2E_ROOT/docs/images/$p")" ] ||
      fail "images/$p: the committed picture has another size than the one made now"
    r=$(image_rmse "$made/$p" "$E2E_ROOT/docs/images/$p")
    below "$r" 0.01 || fail "images/$p differs from what the launcher shows now (rmse $r): run docs/make-screenshots.sh"
    cp "$made/$p" "$E2E_SHOTS/docs_$p"
  done
  # Nothing committed that the guide does not show.
  for p in "$E2E_ROOT"/docs/images/*.png; do
    grep -q "](images/$(basename "$p"))" "$GUIDE" || fail "docs/images/$(basename "$p") is not shown in the guide"
  done
}

e2e_main "$@"
