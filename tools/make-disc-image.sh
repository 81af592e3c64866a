#!/usr/bin/env bash
# The disc image of a folder, for the build and for developers used to this
# command: the Linux disc checker's image command (trelvan-disc image), built
# first when it is missing. Its rules and messages are the checker's.
#   tools/make-disc-image.sh DISC_FOLDER OUT.iso [--label LABEL] [--follow-outside]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
checker=$root/dist/linux/trelvan-disc
if [ ! -x "$checker" ]; then
  (cd "$root" && cmake --preset native >/dev/null && cmake --build --preset native --target trelvan-disc >/dev/null)
fi
exec "$checker" image "$@"
