#!/usr/bin/env bash
# Remakes content/levels/contact-sheet.png: every catalogue level one second into play, drawn by
# the game offscreen, cropped to the board and laid out ten to a row. Needs a built game
# (make build) and ImageMagick (apt-get install imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
game=${GAME:-build/quillmarch}
levels=content/levels
command -v montage >/dev/null || { echo "contact-sheet: montage not found; apt-get install imagemagick" >&2; exit 1; }
[ -x "$game" ] || { echo "contact-sheet: $game not found; run make build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ids=$(grep -o 'Level_[0-9]*\.json' "$levels/catalogue.json" | tr -dc '0-9\n')
for id in $ids; do
    SDL_VIDEODRIVER=offscreen "$game" run --headless --data-dir "$work/data" --level "$id" \
        --screenshot "$work/full.png" --screenshot-at 1 --max-seconds 1.5 >/dev/null
    convert "$work/full.png" -gravity center -crop 92%x52%+0-2% +repage -resize 130x \
        -set label "$id" "$work/$(printf '%03d' "$id").png"
done
montage "$work"/[0-9][0-9][0-9].png -tile 10x -geometry +3+3 -font DejaVu-Sans -pointsize 12 \
    -background '#cbb48a' "$work/sheet.png"
convert "$work/sheet.png" -depth 8 -colors 64 -define png:compression-level=9 "$levels/contact-sheet.png"
echo "contact-sheet: $levels/contact-sheet.png"
