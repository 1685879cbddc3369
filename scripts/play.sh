#!/usr/bin/env bash
# Builds the game and plays it in a window. Without a display it says so and plays the
# playthroughs headless instead, printing a line per step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
BUILD_DIR=${BUILD_DIR:-$root/build} "$root/scripts/build.sh"
exe=${BUILD_DIR:-$root/build}/featherlight
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # Exit 3: the display named there does not answer (a stale DISPLAY over ssh, say).
  rc=0
  "$exe" "$@" || rc=$?
  [ "$rc" -ne 3 ] && exit "$rc"
  echo "The display does not answer: playing the playthroughs headless instead."
  exec "$exe" --autoplay --headless "$@"
fi
echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): playing the playthroughs headless instead."
exec "$exe" --autoplay --headless "$@"
