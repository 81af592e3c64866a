#!/usr/bin/env bash
# The release as an author downloads it, and the same bytes from two builds.
#   bash tests/release/release_test.sh
# 1. tools/release.sh, which builds a fresh clone of HEAD in a folder of its
#    own under /tmp; its zip's contents (tests/release/check_zip.py): the
#    listing, times, modes, CRLF, the guide's links and pictures, the
#    programs' widths and version, the licences; SHA256SUMS; the demo disc in
#    the zip passes the zip's own Linux checker.
# 2. The programs in the zip against the same programs built in this tree
#    (tools/build.sh --release): two build folders with different absolute
#    paths, built minutes or days apart, must give the same bytes. The clone
#    builds its own libjpeg-turbo, so the library is compared too. Only when
#    this tree holds no uncommitted change to a tracked file: otherwise the
#    two are built from different sources.
# 3. The zip written again from the same tree, with every file's time changed
#    and from another working folder, is the same zip.
# LIBJPEG_MINGW_CACHE is passed on to the clone (see tools/build-libjpeg-mingw.sh).
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/release-test.XXXXXX)
clone=""
trap 'rm -rf "$work" ${clone:+"$(dirname "$clone")"}' EXIT
py=/usr/bin/python3
failed=0
fail() { echo "FAIL $*"; failed=1; }
ok() { echo "ok   $*"; }

cd "$root"
bash tools/release.sh --keep >"$work/release.log" 2>&1 || { cat "$work/release.log"; fail "tools/release.sh"; exit 1; }
clone=$(sed -n 's/^release: the clone is kept in //p' "$work/release.log")
[ -d "$clone" ] || { cat "$work/release.log"; fail "no clone reported"; exit 1; }
zip=$(ls dist/release/trelvan-autorun-*.zip)
name=$(basename "$zip")
version=${name#trelvan-autorun-}
version=${version%.zip}
echo "release-test: $name"

echo "-- the zip's contents"
$py tests/release/check_zip.py "$zip" "$clone" "$(git -C "$clone" log -1 --format=%ct)" || failed=1

if (cd dist/release && sha256sum --quiet -c SHA256SUMS) &&
   grep -q "  $name\$" dist/release/SHA256SUMS; then
  ok "SHA256SUMS holds the zip's hash"
else
  fail "SHA256SUMS does not match $name"
fi

mkdir "$work/unzipped"
(cd "$work/unzipped" && unzip -q "$root/$zip")
top=$work/unzipped/trelvan-autorun-$version
if "$top/checker/linux/trelvan-disc" check "$top/demo-disc" >"$work/check.out" 2>&1; then
  ok "the demo disc in the zip passes the zip's Linux checker"
else
  cat "$work/check.out"; fail "the zip's Linux checker finds errors on the zip's demo disc"
fi

echo "-- what the guide tells an author to run, from the zip alone"
if "$top/checker/linux/trelvan-disc" image "$top/demo-disc" "$work/demo.iso" >"$work/image.out" 2>&1 &&
   isoinfo -J -f -i "$work/demo.iso" | grep -qxF /Trelvan_Mirovex_Autorun.exe; then
  ok "the zip's Linux checker makes the demo disc's image"
else
  cat "$work/image.out"; fail "the zip's Linux checker makes no image of the zip's demo disc"
fi
preview=$top/checker/linux/trelvan-disc-preview
if WINE=/nonexistent/wine "$preview" "$top/demo-disc" "$work/no-wine" >"$work/preview.out" 2>&1; then
  fail "the zip's Linux preview ran without Wine"
elif grep -q "Wine is not installed" "$work/preview.out" && grep -q "apt install wine" "$work/preview.out"; then
  ok "the zip's Linux preview says how to install Wine when it is missing"
else
  cat "$work/preview.out"; fail "the zip's Linux preview does not say how to install Wine"
fi
# Through the Wine this machine runs (the 64-bit loader where only that runs),
# in a prefix of this test's own and without a display.
if source tools/wine-env.sh; then
  export WINEPREFIX=$root/build/release-test/prefix$WINE_PREFIX_SUFFIX
  mkdir -p "$(dirname "$WINEPREFIX")"
  if WINE=$WINE DISPLAY= "$preview" "$top/demo-disc" "$work/pictures" >"$work/preview.out" 2>&1 &&
     [ "$(ls "$work/pictures"/*.png 2>/dev/null | wc -l)" -ge 5 ] &&
     grep -qF "  Main Menu: $work/pictures/main-menu.png" "$work/preview.out"; then
    ok "the zip's Linux preview draws the demo disc under Wine"
  else
    cat "$work/preview.out"; fail "the zip's Linux preview draws no pictures of the demo disc"
  fi
  unset WINEPREFIX
else
  fail "no Wine runs here for the zip's Linux preview"
fi

echo "-- the same programs from two build folders"
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "SKIP this tree has uncommitted changes: its programs are not those of HEAD"
else
  bash tools/build.sh --release >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "tools/build.sh --release"; }
  bash tools/make-demo-disc.sh win32 >/dev/null || fail "tools/make-demo-disc.sh"
  L=Trelvan_Mirovex_Autorun.exe
  while read -r ours theirs; do
    if cmp -s "$ours" "$top/$theirs"; then
      ok "$theirs is $ours byte for byte"
    else
      fail "$theirs differs from $ours ($root and $clone)"
      cmp "$ours" "$top/$theirs" | head -1
    fi
  done <<EOF
dist/win32/$L launcher/win32/$L
dist/win64/$L launcher/win64/$L
dist/win32/trelvan-disc.com checker/win32/trelvan-disc.com
dist/win64/trelvan-disc.com checker/win64/trelvan-disc.com
dist/win32/trelvan-disc.exe checker/win32/trelvan-disc.exe
dist/win64/trelvan-disc.exe checker/win64/trelvan-disc.exe
build/linux-release/dist/linux/trelvan-disc checker/linux/trelvan-disc
build/win32/player/mvx_current.exe demo-disc/Mirovex/Mvxrun.exe
EOF
fi

echo "-- the zip written again elsewhere, every file's time changed"
find "$clone" -exec touch -d '2001-02-03 04:05:06' {} +
mkdir "$work/elsewhere"
if (cd "$work/elsewhere" && SOURCE_DATE_EPOCH=$(git -C "$clone" log -1 --format=%ct) \
      $py "$root/tools/release-zip.py" "$clone" "$version" "$work/again.zip") && cmp -s "$zip" "$work/again.zip"; then
  ok "the same zip"
else
  fail "the zip written again differs"
fi

[ $failed -eq 0 ] && echo "release-test: ok" || echo "release-test: FAILED"
exit $failed
