#!/usr/bin/env bash
# Builds and runs the whole test suite. SANITIZE=1 runs it under ASan and UBSan in build-asan/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
flags=(-DFEATHERLIGHT_WERROR=ON)
if [ "${SANITIZE:-0}" = 1 ]; then
  export BUILD_DIR=${BUILD_DIR:-$root/build-asan}
  flags+=(-DFEATHERLIGHT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
fi
export BUILD_DIR=${BUILD_DIR:-$root/build}
"$root/scripts/build.sh" "${flags[@]}"
cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc 2>/dev/null || echo 2)"
