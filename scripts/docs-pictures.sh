#!/usr/bin/env bash
# Remakes the README's pictures in docs/: two rooms as the simulator draws them, side by
# side, and the contact sheet of every picture the generator draws.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target assets quindle-sim quindle-contact-sheet
root=$PWD
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
(cd "$shots" && "$root/build/tools/sim/quindle-sim" --start stage:1 --offline --seed 2 "$root/docs/stage1-room.sim" >/dev/null)
(cd "$shots" && "$root/build/tools/sim/quindle-sim" --start stage:3 --offline "$root/docs/stage3-room.sim" >/dev/null)
build/tools/assets/quindle-contact-sheet --screens docs/rooms.png --height 560 \
  "$shots/stage1-room.png" "$shots/stage3-room.png"
build/tools/assets/quindle-contact-sheet --pictures tools/assets/images.tsv --assets build/assets \
  --out docs/pictures.png --columns 10 --cell 80
pngquant --force --skip-if-larger --speed 1 --ext .png docs/rooms.png docs/pictures.png
