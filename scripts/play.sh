#!/usr/bin/env bash
# Builds the game and plays it. Until the desktop window exists this runs the
# simulator's bundled Stage 1 playthrough and prints its trace.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target quindle-sim
exec build/tools/sim/quindle-sim --start stage:1 --seed 2 tools/sim/playthrough/stage1.sim
