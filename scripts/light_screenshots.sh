#!/usr/bin/env bash
# Builds the game and takes the README's pictures of the rotate-to-light game: it runs
# offscreen (--game light) on a fresh data folder and replays a scripted tour (title,
# the tip over level 1 of pack 1, that level part way with the turns counter against
# its allowance, level 1 solved), saving
#   docs/light_title.png docs/light_tip.png docs/light_board.png docs/light_complete.png
# Usage: scripts/light_screenshots.sh [OUTPUT_DIR]   (default: docs/)
set -euo pipefail
source "$(dirname "$0")/picture_setup.sh" "$@"

# The 4 x 5 board of pack 1 in the default 540x960 window: the camera shows 7.8 world
# units of height (4 columns x 0.975, doubled), so a cell is 960 / 7.8 pixels, and
# cell (x, y) is centred on pixel (270 + (x - 1.5) * cell, 480 - (2 - y) * cell).
# Taps that solve data/Data/20/1/lv_1: each tile's quarter turns to its solution (a
# straight piece half a turn off is solved), one "X Y" line per tap.
taps=$(tr -d '[]"' <"$repo/data/Data/20/1/lv_1" | tr ',' '\n' | awk -F- '{
  turns = (($5 - $4) % 4 + 4) % 4
  if ($3 % 10 == 1) turns = turns % 2
  cell = 960 / 7.8
  for (i = 0; i < turns; ++i) printf "%d %d\n", 270 + ($1 - 1.5) * cell, 480 - (2 - $2) * cell
}')
count=$(printf '%s\n' "$taps" | wc -l)

script=""
at() {  # at MILLISECONDS ACTION...: one script line
  script+=$(printf 'at %d.%03d %s' $(($1 / 1000)) $(($1 % 1000)) "${*:2}")$'\n'
}
# Title, then the play button, the first pack card and the first level button (the
# same menu positions as scripts/screenshots.sh); each view slides in over 0.25 s.
t=500; at $t screenshot "$out/light_title.png"
t=600; at $t down 270 760; at $((t + 50)) up 270 760
t=1300; at $t down 270 180; at $((t + 50)) up 270 180
t=2000; at $t down 84 187; at $((t + 50)) up 84 187
# The first level opens with the light game's tip; Back closes it.
t=2700; at $t screenshot "$out/light_tip.png"
at $((t + 100)) key escape
t=3400
n=0
while read -r x y; do
  at $t down "$x" "$y"; at $((t + 30)) up "$x" "$y"
  t=$((t + 180)); n=$((n + 1))
  # The board is shot part way, with the light spread through some of it.
  if ((n == count * 2 / 3)); then at $((t + 200)) screenshot "$out/light_board.png"; t=$((t + 300)); fi
done <<<"$taps"
# The first solve opens the rate prompt over the board; Back closes it, and the card
# is fully open about a second after the solve.
at $((t + 400)) key escape
t=$((t + 1000)); at $t screenshot "$out/light_complete.png"
at $((t + 100)) quit

printf '%s' "$script" >"$work/tour.script"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} build/default/tangle-span --offscreen --game light \
  --sync-url http://127.0.0.1:9/api/v2/sync-data --data-dir "$work/data" --resources "$repo/data" --seed 1 \
  --script "$work/tour.script"

for name in light_title light_tip light_board light_complete; do
  [[ -s "$out/$name.png" ]] || { echo "light_screenshots.sh: $out/$name.png was not written" >&2; exit 1; }
done
echo "screenshots written to $out"
