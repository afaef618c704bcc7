#!/usr/bin/env bash
# Takes the README's hex board screenshots: the game runs offscreen on a fresh data
# folder, opens a board and presses the hint button a few times, saving
#   docs/hex_board.png    Hexagon, pack 4 level 1 (7 x 7), four lines shown
#   docs/hexa_freeze.png  Hexa Freeze, pack 7 (9 x 9, generated), three lines shown
# Usage: scripts/hex_screenshots.sh [OUTPUT_DIR]   (default: docs/)
set -euo pipefail
source "$(dirname "$0")/picture_setup.sh" "$@"

# The board's "HINT" button: canvas (330, -790) in the default 540x960 window.
hint_x=435
hint_y=875

shoot() {  # shoot MODE PACK:LEVEL HINTS NAME
  local script="" t=800 i
  for ((i = 0; i < $3; i++)); do
    script+=$(printf 'at %d.%03d down %d %d\nat %d.%03d up %d %d' $((t / 1000)) $((t % 1000)) $hint_x $hint_y \
      $(((t + 50) / 1000)) $(((t + 50) % 1000)) $hint_x $hint_y)$'\n'
    t=$((t + 300))
  done
  script+="at $((t / 1000)).$(printf '%03d' $((t % 1000))) screenshot $out/$4.png"$'\n'
  script+="at $(((t + 100) / 1000)).$(printf '%03d' $(((t + 100) % 1000))) quit"$'\n'
  printf '%s' "$script" >"$work/$4.script"
  SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} build/default/tangle-span --offscreen \
    --sync-url http://127.0.0.1:9/api/v2/sync-data --data-dir "$work/data-$4" --resources "$repo/data" --seed 5 \
    --game-mode "$1" --level "$2" --script "$work/$4.script"
}

shoot 10 4:1 4 hex_board
shoot 11 7:1 3 hexa_freeze
echo "wrote $out/hex_board.png and $out/hexa_freeze.png"
