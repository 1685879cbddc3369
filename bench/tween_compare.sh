#!/usr/bin/env bash
# Tween throughput against tween.js: the same 10,000 position tweens (ease in-out quad, back and
# forth for ever, 60 frames a second) advanced 400 frames by our engine (build/bench_tween_compare)
# and by tween.js under Node (bench/tweenjs/tweens.mjs), in interleaved rounds. Both run on the
# same cores (ours on the first, Node on the first two, for its compiler and collector threads):
# a shared machine's cores change speed from one minute to the next, and a pair run on different
# cores would compare the cores. Prints each round and its ratio, both medians and the median
# of the rounds' ratios; fails when the checksums of the final positions differ.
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
# The first two cores this script may use (one, on a one-core machine).
cores=$(python3 -c 'import os; c = sorted(os.sched_getaffinity(0)); print(",".join(map(str, c[:2])))')
first=${cores%%,*}
a=() b=() r=() sumA="" sumB=""
for ((i = 1; i <= rounds; ++i)); do
  read -r _ msA _ _ sA < <(taskset -c "$first" "$ours")
  read -r _ msB _ _ sB < <(taskset -c "$cores" node "$js/tweens.mjs")
  ratio=$(awk -v a="$msA" -v b="$msB" 'BEGIN {printf "%.1f", b / a}')
  echo "round $i: ours $msA ms/frame, tween.js $msB ms/frame: ${ratio}x"
  a+=("$msA") b+=("$msB") r+=("$ratio") sumA=$sA sumB=$sB
done
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
ma=$(median "${a[@]}") mb=$(median "${b[@]}") mr=$(median "${r[@]}")
echo "checksum: ours $sumA, tween.js $sumB"
echo "median per frame: ours $ma ms, tween.js $mb ms; median of the rounds' ratios: ours is ${mr}x faster"
[ "$sumA" = "$sumB" ] || { echo "the checksums differ: the two runs did not do the same work" >&2; exit 1; }
