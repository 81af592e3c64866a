#!/usr/bin/env bash
# Runs a command as on a machine whose kernel runs no 32-bit Linux program:
# in a mount namespace of its own, Debian's i386 Wine loader is replaced by a
# program the kernel refuses ("Exec format error"), so that anything which
# still reaches it (Debian's `wine`, `wineboot`, `winepath` scripts, Wine
# starting an i686 program) fails as it would there. Nothing outside the
# namespace changes: other programs on the machine keep the real loader.
#   tests/wine/without-i386.sh COMMAND [ARGS...]
# Exit code 3, with a line that says why, where no mount namespace can be
# made (not root, or a container that forbids it); else the command's.
set -uo pipefail
[ $# -gt 0 ] || { echo "usage: tests/wine/without-i386.sh COMMAND [ARGS...]" >&2; exit 2; }
loader=${TRELVAN_WINE32_LOADER:-/usr/lib/wine/wine}
[ -e "$loader" ] || exec "$@"  # no i386 loader at all: nothing to hide

refused=$(mktemp /tmp/foreign-elf.XXXXXX)
trap 'rm -f "$refused"' EXIT
# An ELF header for a machine no kernel runs.
printf '\177ELF\001\001\001\000\000\000\000\000\000\000\000\000\002\000\064\022\001\000\000\000' >"$refused"
head -c 40 /dev/zero >>"$refused"
chmod 755 "$refused"

if ! unshare --mount --propagation private true 2>/dev/null; then
  echo "without-i386: no mount namespace can be made here (root is needed); nothing was run" >&2
  exit 3
fi
unshare --mount --propagation private bash -c 'mount --bind "$1" "$2" || exit 3; shift 2; exec "$@"' \
  without-i386 "$refused" "$loader" "$@"
