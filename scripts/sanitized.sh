# Sourced by test.sh and fuzz.sh: the sanitized build is one clang build (AddressSanitizer,
# UndefinedBehaviorSanitizer and the fuzz targets) in BUILD_DIR, default build-asan/.
sanitized_flags=(-DFEATHERLIGHT_WERROR=ON -DFEATHERLIGHT_SANITIZE=ON -DFEATHERLIGHT_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug
  -DCMAKE_CXX_COMPILER=clang++)
# A build folder configured with another compiler cannot switch: start it afresh.
if [ -f "$BUILD_DIR/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$BUILD_DIR/CMakeCache.txt"; then
  rm -rf "$BUILD_DIR/CMakeCache.txt" "$BUILD_DIR/CMakeFiles"
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
