#!/usr/bin/env bash
# Builds and runs the whole test suite (gcc). SANITIZE=1 runs it under ASan and UBSan in
# build-asan/, built with clang.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
flags=(-DFEATHERLIGHT_WERROR=ON)
if [ "${SANITIZE:-0}" = 1 ]; then
  # clang, with the fuzz targets built too (scripts/sanitized.sh, scripts/fuzz.sh).
  export BUILD_DIR=${BUILD_DIR:-$root/build-asan}
  source "$root/scripts/sanitized.sh"
  flags=("${sanitized_flags[@]}")
fi
export BUILD_DIR=${BUILD_DIR:-$root/build}
"$root/scripts/build.sh" "${flags[@]}"
cd "$BUILD_DIR"
# The window test wants a display: without one, start a private Xvfb for this run.
source "$root/scripts/private-display.sh"
private_display 90 120
jobs=$(nproc 2>/dev/null || echo 2)
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
if [ "${SANITIZE:-0}" = 1 ]; then
  # Mesa's drivers are unloaded before LeakSanitizer looks, so their leaks cannot be told from
  # ours; tests that draw run with leak checks off, everything else with them on.
  # (Every test that draws through Mesa, or starts the game to take a screenshot, belongs here.)
  drawing='Frontend|SceneScreenshot|CakeMoments|AdOverlay'
  ctest --output-on-failure -j"$jobs" -E "$drawing"
  ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" ctest --output-on-failure -j"$jobs" -R "$drawing"
else
  ctest --output-on-failure -j"$jobs"
fi
