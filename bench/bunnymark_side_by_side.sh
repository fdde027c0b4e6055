#!/usr/bin/env bash
# Our BunnyMark in a window (window_bench) beside the LÖVE peer (peers/bunnymark),
# in interleaved rounds on one virtual display: prints each round's count of sprites
# drawn within 16.7 ms, then the medians and their ratio.
# usage: bench/bunnymark_side_by_side.sh [--cpu] [ROUNDS]   (default 5)
# --cpu times frames by each process's CPU time, with llvmpipe drawing on the calling
# thread (LP_NUM_THREADS=0): a figure that a machine busy with other work hardly moves,
# where wall time follows the load. Either way both programs are timed alike.
# Needs the benchmarks built in $BUILD (default build/); installs LÖVE (Debian's love
# package) and Xvfb when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
given=("$@")
ours_mode=() peer_mode=search
if [ "${1:-}" = "--cpu" ]; then
  ours_mode=(--cpu) peer_mode=search-cpu
  export LP_NUM_THREADS=0
  shift
fi
rounds=${1:-5}
ours=$build/bench/window_bench
picture=$build/assets/images/refresh_img.png

scripts/install-deps.sh --bench-peers
if [ ! -x "$ours" ] || [ ! -f "$picture" ]; then
  echo "build the mark first: cmake --build $build --target window_bench" >&2
  exit 1
fi
# One display for every round, with room for the 720 x 1280 window.
if [ -z "${BUNNYMARK_DISPLAY_READY:-}" ]; then
  BUNNYMARK_DISPLAY_READY=1 exec xvfb-run -a -s "-screen 0 800x1400x24" "$0" "${given[@]}"
fi

count() { sed -n 's/^sprites_in_16.7ms //p'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

results=$(mktemp)
trap 'rm -f "$results"' EXIT
for round in $(seq "$rounds"); do
  a=$("$ours" "${ours_mode[@]}" 2>/dev/null | count)
  b=$(love bench/peers/bunnymark "$PWD/$picture" "$peer_mode" 2>/dev/null | count)
  echo "round $round: ours $a, LÖVE $b"
  echo "$a $b" >> "$results"
done
ours_median=$(cut -d' ' -f1 "$results" | median)
peer_median=$(cut -d' ' -f2 "$results" | median)
awk -v a="$ours_median" -v b="$peer_median" \
  'BEGIN { printf "median: ours %d, LÖVE %d, ratio %.2f\n", a, b, a / b }'
