#!/usr/bin/env bash
# Takes the README's landscape picture: the game runs offscreen in an 844 x 390 window
# (a phone held sideways) on a fresh data folder, opens level 1 of pack 1, closes its
# tip and draws three of its four lines, saving docs/landscape.png.
# Usage: scripts/landscape_screenshots.sh [OUTPUT_DIR]   (default: docs/)
set -euo pipefail
source "$(dirname "$0")/picture_setup.sh" "$@"

# The 4 x 5 board fills the left 454 pixels: cells 71.1 pixels apart, centred on
# (227, 195), so column c is at x 120 + 71 c and row r at y 53 + 71 r.
cell_x() { echo $((120 + 71 * $1)); }
cell_y() { echo $((53 + 71 * $1)); }
script="at 0.3 key escape"$'\n'
t=60  # in hundredths of a second
# One drag through the cells given as "column row" pairs.
drag() {
  local first=1 x y
  while [ $# -ge 2 ]; do
    x=$(cell_x "$1"); y=$(cell_y "$2"); shift 2
    local action=move
    [ $first = 1 ] && action=down && first=0
    script+="at $((t / 100)).$(printf '%02d' $((t % 100))) $action $x $y"$'\n'
    t=$((t + 5))
  done
  script+="at $((t / 100)).$(printf '%02d' $((t % 100))) up $x $y"$'\n'
  t=$((t + 10))
}
drag 3 0 2 0 2 1
drag 0 1 0 2 0 3 0 4 1 4
drag 3 1 3 2 3 3 2 3 1 3
t=$((t + 50))
script+="at $((t / 100)).$(printf '%02d' $((t % 100))) screenshot $out/landscape.png"$'\n'
script+="at $(((t + 20) / 100)).$(printf '%02d' $(((t + 20) % 100))) quit"$'\n'
printf '%s' "$script" >"$work/landscape.script"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} build/default/tangle-span --offscreen --size 844x390 \
  --sync-url http://127.0.0.1:9/api/v2/sync-data --data-dir "$work/data" --resources "$repo/data" --seed 1 \
  --level 1:1 --script "$work/landscape.script"
