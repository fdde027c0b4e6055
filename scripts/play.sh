#!/usr/bin/env bash
# Builds the game and plays it in a window. With no display it plays the whole game
# headless in the simulator instead, from the intro, with a screenshot of each step of
# the way in, of each room and of each clear.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target quindle-desktop quindle-sim

# The whole-way script of the tests with a screenshot after each commented step of the
# way in (the lines under "# The way in"), of each room once it has faded in (after the
# first wait under each "# Stage N" heading, two for Stage 8's two scenes), of each clear
# overlay (before its next button is tapped) and of the stage select at the end.
with_screenshots() {
  awk '
    /^# The way in/ { wayin = 1 }
    /^# Stage [0-9]+/ { stage = $3; sub(/[:,]$/, "", stage); room = 1; wayin = 0 }
    /^tap @images\/stage\/game_clear_next_btn_n.png/ { printf "screenshot %02d-stage%s-clear.png\n", ++n, stage }
    { print }
    wayin && /^[a-z][^#]*#/ { printf "screenshot %02d-way-in.png\n", ++n }
    room && /^wait / { printf "screenshot %02d-stage%s-room.png\n", ++n, stage; room = 0 }
    END { printf "wait 0.5\nscreenshot %02d-stage-select.png\n", ++n }
  ' "$1"
}

headless() {
  local root=$PWD shots=$PWD/build/playthrough-screens
  local script=$root/tests/scripts/game_whole_way.sim
  local args
  args=$(sed -n 's/^args: //p' "$root/tests/scripts/game_whole_way.expect")
  echo "$1: playing the whole game headless instead, screenshots in $shots/"
  rm -rf "$shots"
  mkdir -p "$shots"
  cd "$shots"
  # shellcheck disable=SC2086  # the expectation's options, word by word
  with_screenshots "$script" | "$root/build/tools/sim/quindle-sim" $args -
  exit "${PIPESTATUS[1]}"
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
