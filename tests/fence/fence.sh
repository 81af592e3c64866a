#!/usr/bin/env bash
# The fence around the core's layers, compiled: with a layer's own include
# path (the one its sources are built with), a header of the Windows front
# end, of the POSIX host, a test double or a header of a layer it must not
# see is not found, and a header of the layer itself is. The hosts' and the
# test doubles' own include paths do find theirs, so the headers probed are
# real ones. Syntax only: the whole table takes seconds.
#
# Usage: tests/fence/fence.sh CXX INCLUDES_DIR
# INCLUDES_DIR holds TARGET.include for every target named below, its include
# directories one a line (tests/fence/CMakeLists.txt writes them); ctest runs
# it as layer_fence (ctest --test-dir build/native -L fence).
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
[ $# -eq 2 ] || { echo "usage: fence.sh CXX INCLUDES_DIR" >&2; exit 2; }
cxx=$1 includes=$2
work=$(mktemp -d /tmp/fence.XXXXXX)
trap 'rm -rf "$work"' EXIT

# What no layer of the core may reach.
hosts="win32/Win32Api.h posix/PosixHostFiles.h testing/Fakes.h"
# target              a header of its own         a header it must not see
layers="
launcher_base         base/LetterCase.h           platform/Platform.h
launcher_platform     platform/Platform.h         vcl/Controls.h
launcher_vcl          vcl/Controls.h              pictures/PictureLoader.h
launcher_pictures     pictures/PictureLoader.h    config/Settings.h
launcher_config       config/Settings.h           skin/SkinUnit.h
launcher_skin         skin/SkinUnit.h             shell/AutorunUnit1.h
launcher_launch       launch/MovieLaunch.h        playback/KeyCommands.h
launcher_playback     playback/KeyCommands.h      launch/MovieLaunch.h
launcher_shell        shell/AutorunUnit1.h        authoring/DiscCheck.h
disc_checker          authoring/DiscCheck.h       -
"
# The hosts' and the test doubles' own targets reach their headers.
own="
launcher_posix        posix/PosixHostFiles.h
launcher_testing      testing/Fakes.h
"

status=0
fail() { echo "fence: $*" >&2; status=1; }

# Compiles a file that includes the header with the target's include path;
# the compiler's messages go to $work/out.
probe() {
  local target=$1 header=$2 list=$includes/$1.include
  local -a flags=()
  while IFS= read -r dir; do [ -n "$dir" ] && flags+=("-I$dir"); done <"$list"
  printf '#include "%s"\n' "$header" >"$work/probe.cpp"
  "$cxx" -std=c++17 -fsyntax-only "${flags[@]}" "$work/probe.cpp" >"$work/out" 2>&1
}

expect_found() {
  local target=$1 header=$2
  probe "$target" "$header" && return
  fail "$target does not compile an include of its own $header:"
  sed 's/^/  /' "$work/out" >&2
}

expect_missing() {
  local target=$1 header=$2
  # A header that does not exist would be missing everywhere and prove nothing.
  [ -f "$root/src/$header" ] || { fail "the probe names $header, which is not in src/"; return; }
  if probe "$target" "$header"; then
    fail "$target reaches $header"
  elif ! grep -qF "$header: No such file or directory" "$work/out"; then
    fail "$target: an include of $header fails, but not because it is out of reach:"
    sed 's/^/  /' "$work/out" >&2
  fi
}

while read -r target mine above; do
  [ -n "$target" ] || continue
  [ -f "$includes/$target.include" ] || { fail "$includes/$target.include missing"; continue; }
  expect_found "$target" "$mine"
  for header in $hosts; do expect_missing "$target" "$header"; done
  [ "$above" = - ] || expect_missing "$target" "$above"
done <<<"$layers"

while read -r target mine; do
  [ -n "$target" ] || continue
  [ -f "$includes/$target.include" ] || { fail "$includes/$target.include missing"; continue; }
  expect_found "$target" "$mine"
done <<<"$own"

[ $status -eq 0 ] && echo "fence: every layer compiles its own headers and reaches none of the hosts', the test doubles' or those above it"
exit $status
