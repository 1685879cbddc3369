#!/usr/bin/env bash
# Tween throughput against tween.js: the same 10,000 position tweens (ease in-out quad, back and
# forth for ever, 60 frames a second) advanced 400 frames by our engine (build/bench_tween_compare)
# and by tween.js under Node (bench/tweenjs/tweens.mjs), in interleaved rounds. Prints each
# round, both medians and the ratio; fails when the checksums of the final positions differ.
# Usage: bench/tween_compare.sh [ROUNDS] (default 7); BUILD_DIR picks the build (default build).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build}
rounds=${1:-7}
ours=$build/bench_tween_compare
[ -x "$ours" ] || { echo "no $ours: build first (./scripts/build.sh)" >&2; exit 2; }
command -v node >/dev/null || { echo "node is needed (apt-get install nodejs npm)" >&2; exit 2; }
js=$build/tweenjs
mkdir -p "$js"
cp "$here/tweenjs/package.json" "$here/tweenjs/tweens.mjs" "$js/"
[ -d "$js/node_modules/@tweenjs/tween.js" ] || (cd "$js" && npm install --no-audit --no-fund --silent >/dev/null)
a=() b=() sumA="" sumB=""
for ((i = 1; i <= rounds; ++i)); do
  read -r _ msA _ _ sA < <("$ours")
  read -r _ msB _ _ sB < <(node "$js/tweens.mjs")
  echo "round $i: ours $msA ms/frame, tween.js $msB ms/frame"
  a+=("$msA") b+=("$msB") sumA=$sA sumB=$sB
done
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
ma=$(median "${a[@]}") mb=$(median "${b[@]}")
echo "checksum: ours $sumA, tween.js $sumB"
echo "median per frame: ours $ma ms, tween.js $mb ms; ours is $(awk -v a="$ma" -v b="$mb" 'BEGIN {printf "%.1f", b / a}')x faster"
[ "$sumA" = "$sumB" ] || { echo "the checksums differ: the two runs did not do the same work" >&2; exit 1; }
