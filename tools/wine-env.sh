# Which Wine runs the Windows programs on this machine, found out once per run
# and said in one line. Every script that starts Wine sources this file.
#
# Some Linux kernels run no 32-bit program (no IA-32 emulation; WSL 1, some
# hardened or virtual machines). There Debian's i386 loader fails with "Exec
# format error", and Debian's `wine` script, with `wineboot`, `winepath`,
# `regedit` and the other commands that go through it, picks that loader
# whenever wine32 is installed. Only the 64-bit loader started directly runs
# there, and only x86_64 programs.
#
# After `source tools/wine-env.sh`:
#   WINE           the command that starts a Windows program: `wine`, or the
#                  64-bit loader on a 64-bit-only machine. Wine's own programs
#                  go through it too: "$WINE" wineboot.exe -i, "$WINE" reg.exe,
#                  "$WINE" winepath.exe -w PATH.
#   WINE_WIN32_OK  1 when i686 programs run under Wine here, else 0
#   WINE_WIDTH     win32 when they do, else win64: the width of a single-width run
#   WINE_PREFIX_SUFFIX  "" or "-win64only": a 64-bit-only run keeps its Wine
#                  prefixes apart from those the i386 loader made
#   WINELOADER, WINEARCH  set for the 64-bit loader on a 64-bit-only machine
#   WINE_ENV_WHY   why only x86_64 programs run (empty when both do)
# The `wineserver` command stays usable on both: Debian's picks the 64-bit server.
# wine_run WHAT COMMAND...: runs a Wine command that must work; when it fails
# it says what failed, the command and Wine's own message.
#
# Settings: TRELVAN_WINE64_ONLY=1 forces the 64-bit-only path on any machine;
# TRELVAN_WINE32_LOADER and TRELVAN_WINE64_LOADER name the two loaders
# (default Debian's, /usr/lib/wine/wine and /usr/lib/wine/wine64).
# Returns non-zero, after saying why, when no loader runs here.

wine_run() {
  local what=$1 err rc
  shift
  err=$(mktemp /tmp/wine-run.XXXXXX)
  # Tested in an `if`, so that a caller's `set -e` lets the message out.
  if "$@" >/dev/null 2>"$err"; then rc=0; else rc=$?; fi
  if [ $rc -ne 0 ]; then
    {
      echo "wine: $what failed (exit code $rc): $*"
      if [ -s "$err" ]; then sed 's/^/wine:   /' "$err" | tail -n 15
      else echo "wine:   (the command wrote no message)"; fi
    } >&2
  fi
  rm -f "$err"
  return $rc
}

wine_env_detect() {
  local loader32=${TRELVAN_WINE32_LOADER:-/usr/lib/wine/wine}
  local loader64=${TRELVAN_WINE64_LOADER:-/usr/lib/wine/wine64}
  local why="" out
  if [ "${TRELVAN_WINE64_ONLY:-}" = 1 ]; then
    why="TRELVAN_WINE64_ONLY=1 forces it"
  elif [ ! -e "$loader32" ]; then
    why="there is no i386 loader $loader32 (wine32 is not installed)"
  elif ! out=$("$loader32" --version 2>&1 </dev/null); then
    # Bash's own words when the kernel refuses the program, e.g. "cannot
    # execute binary file: Exec format error".
    why="the i386 loader $loader32 does not run here: $(printf '%s' "$out" | sed 's/^.*: line [0-9]*: //' | tr '\n' ' ' | sed 's/ *$//')"
  fi
  if [ -z "$why" ]; then
    export WINE=wine WINE_WIN32_OK=1 WINE_WIDTH=win32 WINE_PREFIX_SUFFIX="" WINE_ENV_WHY=""
    echo "wine: i686 and x86_64 programs run here ($(printf '%s' "$out" | head -n 1) through the i386 loader $loader32)" >&2
    return 0
  fi
  if ! out=$("$loader64" --version 2>&1 </dev/null); then
    echo "wine: no Wine loader runs here: $why; the 64-bit loader $loader64 does not run either: $(printf '%s' "$out" | sed 's/^.*: line [0-9]*: //' | tr '\n' ' ' | sed 's/ *$//')" >&2
    return 1
  fi
  export WINE=$loader64 WINELOADER=$loader64 WINEARCH=win64
  export WINE_WIN32_OK=0 WINE_WIDTH=win64 WINE_PREFIX_SUFFIX=-win64only WINE_ENV_WHY=$why
  echo "wine: only x86_64 programs run here, through the 64-bit loader $loader64 in prefixes of their own: $why" >&2
}

# Found out once per run: a script started by another reuses its answer unless
# it is started with other settings.
if [ "${WINE_ENV_FOR:-unset}" != "${TRELVAN_WINE64_ONLY:-}|${TRELVAN_WINE32_LOADER:-}|${TRELVAN_WINE64_LOADER:-}" ]; then
  # Nothing of a caller's answer may leak into this one (its 64-bit loader
  # into a run on both widths, any of it into a machine where nothing runs).
  unset WINE WINE_WIN32_OK WINE_WIDTH WINE_PREFIX_SUFFIX WINE_ENV_WHY WINELOADER WINEARCH
  if wine_env_detect; then
    export WINE_ENV_FOR="${TRELVAN_WINE64_ONLY:-}|${TRELVAN_WINE32_LOADER:-}|${TRELVAN_WINE64_LOADER:-}"
  else
    unset WINE_ENV_FOR
    false
  fi
fi
