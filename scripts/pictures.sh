#!/usr/bin/env bash
# Remakes the README's pictures from the game itself, drawn offscreen: the title screen, a
# battle, a level of hazards and a won level, each at 360 x 640 in docs/pictures/.
# Usage: scripts/pictures.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build}/quillmarch"
out=docs/pictures
mkdir -p "$out"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"

# name level swipes seconds (empty: the end of the run)
shots=(
  "title 1 - 0.22"
  "battle 21 DRUL 3.5"
  "hazards 50 RURDLUL 2.0"
  "win 22 DRURU -"
)
for shot in "${shots[@]}"; do
  read -r name level swipes at <<<"$shot"
  data="$(mktemp -d)"
  args=(run --headless --data-dir "$data" --level "$level" --size 360x640 --screenshot "$out/$name.png")
  [ "$swipes" != "-" ] && args+=(--swipes "$swipes")
  if [ "$at" != "-" ]; then args+=(--screenshot-at "$at" --max-seconds 10); fi
  "$game" "${args[@]}" >/dev/null
  rm -rf "$data"
  echo "$out/$name.png"
done
