#!/usr/bin/env bash
# Builds the game and plays it in a window. With no display it plays the simulator's
# Stage 1 playthrough headless instead, with a screenshot of each step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target quindle-desktop quindle-sim

headless() {
  local root=$PWD shots=$PWD/build/playthrough-screens
  echo "$1: playing the Stage 1 playthrough headless instead, screenshots in $shots/"
  mkdir -p "$shots"
  cd "$shots"
  exec "$root/build/tools/sim/quindle-sim" --start stage:1 --seed 2 "$root/tools/sim/playthrough/stage1_screens.sim"
}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  headless "no display"
fi
status=0
build/desktop/quindle "$@" || status=$?
# 3: the window could not open; the program has said why.
if [ "$status" -eq 3 ]; then
  headless "no window"
fi
exit "$status"
