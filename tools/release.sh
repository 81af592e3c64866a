#!/usr/bin/env bash
# Makes the release a disc author downloads, from a fresh clone of HEAD (what
# is committed, nothing else of this tree):
#   dist/release/trelvan-autorun-<version>.zip and dist/release/SHA256SUMS
# The zip holds the launchers (i686 for discs, x86_64), the disc checker for
# Windows (both widths) and Linux, the guide as HTML with its pictures, an
# autorun.inf template, the demo disc ready to burn, a README for authors and
# the licence texts of what the programs contain. The same commit gives the
# same bytes in any folder on any day: every time written is the commit's
# (SOURCE_DATE_EPOCH), and the build keeps paths and times out of the programs.
# <version> is the launcher's FileVersion (its version resource).
#   tools/release.sh [--keep]     --keep: leave the clone (its path is printed)
# LIBJPEG_MINGW_CACHE is passed on to the clone's build (see
# tools/build-libjpeg-mingw.sh); unset, the clone builds libjpeg-turbo itself.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

usage() { echo "usage: tools/release.sh [--keep]" >&2; exit 2; }
keep=""
case $# in
  0) ;;
  1) [ "$1" = --keep ] || usage; keep=1 ;;
  *) usage ;;
esac

commit=$(git -C "$root" rev-parse HEAD)
[ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ] ||
  echo "release: uncommitted changes are not part of the release (HEAD $commit)" >&2
work=$(mktemp -d "${TMPDIR:-/tmp}/trelvan-release.XXXXXX")
[ -n "$keep" ] || trap 'rm -rf "$work"' EXIT
git clone -q --no-checkout "$root" "$work/src"
git -C "$work/src" checkout -q --detach "$commit"
cd "$work/src"

SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
version=$(sed -n 's/^ *VALUE "FileVersion", "\([0-9.]*\)\\0"$/\1/p' src/win32/Trelvan_Mirovex_Autorun.rc)
[ -n "$version" ] || { echo "release: no FileVersion in the launcher's resource script" >&2; exit 1; }
echo "release: $version from $commit in $work/src"

bash tools/build.sh --release
bash tools/make-demo-disc.sh win32 >/dev/null
name="trelvan-autorun-$version.zip"
mkdir -p dist/release
/usr/bin/python3 tools/release-zip.py . "$version" "dist/release/$name"
(cd dist/release && sha256sum "$name" > SHA256SUMS)

mkdir -p "$root/dist/release"
rm -f "$root/dist/release/"trelvan-autorun-*.zip
cp dist/release/"$name" dist/release/SHA256SUMS "$root/dist/release/"
[ -z "$keep" ] || echo "release: the clone is kept in $work/src"
echo "release: dist/release/$name"
cat "$root/dist/release/SHA256SUMS"
