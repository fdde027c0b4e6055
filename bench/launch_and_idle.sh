#!/usr/bin/env bash
# The desktop program on a virtual display: how long from launch until its first frame
# is shown (beside the LÖVE peer's, when LÖVE is installed), how long a Stage 1 frame
# takes when frames are drawn back to back (window_bench), and how much of a core it
# uses at rest.
# usage: bench/launch_and_idle.sh [ROUNDS]   (default 5)
# Needs the programs built in $BUILD (default build/) and xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
rounds=${1:-5}
quindle=$build/desktop/quindle
clock=$PWD/$build/bench/libswap_clock.so
picture=$PWD/$build/assets/images/refresh_img.png

if [ ! -x "$quindle" ] || [ ! -f "$clock" ] || [ ! -x "$build/bench/window_bench" ]; then
  echo "build them first: cmake --build $build --target quindle-desktop swap_clock window_bench" >&2
  exit 1
fi
if [ -z "${LAUNCH_DISPLAY_READY:-}" ]; then
  LAUNCH_DISPLAY_READY=1 exec xvfb-run -a -s "-screen 0 800x1400x24" "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Milliseconds from the launch of "$@" until its first frame is shown; it ends there.
first_frame_ms() {
  local log=$work/swaps
  rm -f "$log"
  local start
  start=$(date +%s%N)
  SWAP_CLOCK_FILE=$log SWAP_CLOCK_EXIT_AFTER=1 LD_PRELOAD=$clock "$@" >/dev/null 2>&1 || true
  awk -v start="$start" '$1 == "first" { printf "%.1f\n", ($2 - start) / 1e6 }' "$log"
}

ours=() peer=()
for round in $(seq "$rounds"); do
  # A fresh writable folder each time: the embedded server makes its database anew.
  ours+=("$(first_frame_ms "$quindle" --window 720x1280 --settings "$work/settings-$round")")
  if command -v love >/dev/null; then peer+=("$(first_frame_ms love bench/peers/bunnymark "$picture" still)"); fi
done
echo "launch to first frame, ms: ours ${ours[*]} (median $(printf '%s\n' "${ours[@]}" | median))"
if [ ${#peer[@]} -gt 0 ]; then
  echo "launch to first frame, ms: LÖVE ${peer[*]} (median $(printf '%s\n' "${peer[@]}" | median))"
fi

# Stage 1 past its banner in a 720 x 1280 window: a step of the game, drawing, showing.
for round in $(seq "$rounds"); do
  "$build/bench/window_bench" --stage 1 2>/dev/null | sed -n 's/^ms_per_frame \([0-9.]*\).*/\1/p'
done > "$work/frames"
echo "Stage 1 frame in a window, ms: $(tr '\n' ' ' < "$work/frames")(median $(median < "$work/frames"))"

# At rest: the program left alone once its first screens have settled.
SWAP_CLOCK_FILE=$work/rest LD_PRELOAD=$clock \
  "$quindle" --window 720x1280 --settings "$work/settings-rest" >/dev/null 2>&1 &
pid=$!
sleep 4
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
kill "$pid"
wait "$pid" || true
awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" \
  'BEGIN { printf "at rest: %.1f %% of a core over 10 s\n", 100 * t / hz / 10 }'
awk '$1 == "frames" { printf "frames shown in the whole run at rest: %d\n", $2 }' "$work/rest"
