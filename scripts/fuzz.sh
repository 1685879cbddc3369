#!/usr/bin/env bash
# Runs the fuzz targets (tests/fuzz/) for a while each: scripts/fuzz.sh [SECONDS] [TARGET...].
# Default: 12 seconds for each of them. Builds the clang sanitized build in build-asan/ (the
# same one `SANITIZE=1 scripts/test.sh` uses). Seeds are the game's own files; what a run
# learns is kept in build-asan/fuzz/corpus/TARGET, and an input that crashes is written to
# build-asan/fuzz/crashes/ and fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-12}
shift || true
"$root/scripts/deps.sh"
export BUILD_DIR=${BUILD_DIR:-$root/build-asan}
export SANITIZE=1
source "$root/scripts/sanitized.sh"
"$root/scripts/build.sh" "${sanitized_flags[@]}"
targets=("$@")
if ((${#targets[@]} == 0)); then
  for f in "$root"/tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
out="$BUILD_DIR/fuzz"
mkdir -p "$out/crashes"
seed() {  # TARGET -> the seed folder holding the real files it reads
  local dir="$out/seeds/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  case "$1" in
    fuzz_scene_bytes) cp "$root"/assets/scenes/*.json "$root"/assets/prefabs/*.json "$root"/tests/fixtures/scene_loader/scenes/*.json "$dir"/ ;;
    fuzz_script) cp "$root"/assets/playthroughs/*.txt "$dir"/ ;;
    fuzz_wav) cp "$BUILD_DIR"/assets/sounds/*.wav "$dir"/ ;;
    fuzz_prefs) cp "$root"/tests/fixtures/fuzz/prefs/*.json "$dir"/ ;;
    fuzz_ads_settings) cp "$root"/assets/settings/ads.json "$dir"/ ;;
    # The game's own pictures that fit in an input (the largest are backgrounds of 200 KB).
    fuzz_svg) find "$root"/assets/sprites -name '*.svg' -size -64k -exec cp {} "$dir"/ \; ;;
    *) : ;;  # structure-aware: starts from nothing
  esac
  echo "$dir"
}
status=0
for t in "${targets[@]}"; do
  corpus="$out/corpus/$t"
  mkdir -p "$corpus"
  echo "fuzzing $t for ${seconds}s"
  # Inputs up to 64 KB; a run that takes over 10 s or 2 GB on one input counts as a failure, and
  # so does a single allocation over 512 MB (what a damaged header once asked for).
  if ! "$BUILD_DIR/$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
      -print_final_stats=0 -artifact_prefix="$out/crashes/$t-" "$corpus" "$(seed "$t")" > "$out/$t.log" 2>&1; then
    echo "$t failed; the input is in $out/crashes/, the log in $out/$t.log:"
    tail -n 40 "$out/$t.log"
    status=1
  fi
done
exit $status
