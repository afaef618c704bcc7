#!/usr/bin/env bash
# Builds the game and takes the README's screenshots: the game runs offscreen on a
# fresh data folder and replays a scripted tour (title, pack list, level grid of
# pack 1, level 1 with three lines drawn, level 1 solved, settings), saving
#   docs/title.png docs/packs.png docs/levels.png docs/tip.png docs/board.png
#   docs/complete.png docs/settings.png
# and, in a second run with the log console on, docs/log_console.png (title, pack 1's
# level grid, the console opened and one of its lines pressed), in two more runs on
# one data folder docs/symbols.png (the end point symbols switched on in the settings,
# then a board of twelve lines, one of each colour), in one more docs/packs_finished.png
# (pack 1's last level solved, then the pack list with the pack finished), and one run
# per mode for the other modes' tips: docs/tip_classic.png docs/tip_freeze.png
# docs/tip_hexagon.png docs/tip_hexa_freeze.png.
# Usage: scripts/screenshots.sh [OUTPUT_DIR]   (default: docs/)
set -euo pipefail
source "$(dirname "$0")/picture_setup.sh" "$@"

# Window pixels of the default 540x960 window. The canvas is 1080x1920 units at scale
# 0.5 with its origin at the centre and y up, so canvas (cx, cy) is pixel
# (270 + cx/2, 480 - cy/2):
#   play button     canvas (0, -560)      -> (270, 760)   src/app/title_view.cpp
#   settings button canvas (330, -560)    -> (435, 760)   src/app/views/title_buttons.cpp
#   pack 1 card     canvas (0, 600)       -> (270, 180)   first card of the pack list
#   level 1 button  canvas (-372, 586)    -> (84, 187)    src/app/views/level_grid_view.cpp
#   board "LEVELS"  canvas (-375, -790)   -> (83, 875)    src/app/views/board_view.cpp
# Cells of the 4 x 5 board of pack 1, as the board lays them out in this window
# (tests/app/menu_tour_e2e_test.cpp reads the same positions from the game's code).
column_x=(122 221 319 418)
row_y=(283 382 480 578 677)

t=0  # game time of the next line, in milliseconds
script=""
at() {  # at MILLISECONDS ACTION...: one script line
  local ms=$1
  shift
  script+=$(printf 'at %d.%03d %s' $((ms / 1000)) $((ms % 1000)) "$*")$'\n'
}
tap() {  # tap X Y at time t
  at "$t" down "$1" "$2"
  at $((t + 50)) up "$1" "$2"
  t=$((t + 50))
}
shot() { at "$t" screenshot "$out/$1.png"; }
# drag "C-R" "C-R" ...: one line of the level file, from one end to the other
drag() {
  local cell first=1
  for cell in "$@"; do
    local x=${column_x[${cell%-*}]} y=${row_y[${cell#*-}]}
    if ((first)); then at "$t" down "$x" "$y"; first=0; else at "$t" move "$x" "$y"; fi
    t=$((t + 50))
  done
  at "$t" up "$x" "$y"
  t=$((t + 100))
}

# The pack list, the level grid and the settings view slide in over 0.25 s: each
# screenshot and press waits 0.6 s after the view changed.
t=500; shot title
t=600; tap 270 760
t=$((t + 700)); shot packs
t=$((t + 100)); tap 270 180
t=$((t + 700)); shot levels
t=$((t + 100)); tap 84 187
# The first level opens with the tip on how to play (Bridge's); Back closes it.
t=$((t + 700)); shot tip
t=$((t + 100)); at "$t" key escape
t=$((t + 700))
# The lines of data/Data/1/1/lv_1; the board is shot with three of them drawn.
drag 3-4 2-4 2-3 2-2 1-2 1-1 1-0 0-0
drag 3-1 3-2 3-3 2-3 1-3
drag 1-4 0-4 0-3 0-2 0-1
shot board
drag 2-1 2-0 3-0
# The first solve opens the rate prompt over the board; Back closes it, and the
# completion drawer is fully open about a second after the solve.
at $((t + 400)) key escape
t=$((t + 1000)); shot complete
# The card's 2.3 s run once the prompt has closed, and the board's buttons come back
# when the card has slid away: the next level is ready 3.3 s after the solve; then back
# to the title.
t=$((t + 2600)); tap 83 875
t=$((t + 700)); at "$t" key escape
t=$((t + 700)); at "$t" key escape
t=$((t + 700)); tap 435 760
t=$((t + 700)); shot settings
t=$((t + 100)); at "$t" quit

printf '%s' "$script" >"$work/tour.script"
# No sound is wanted: the dummy audio driver keeps ALSA quiet on machines without a card.
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} build/default/tangle-span --offscreen --sync-url http://127.0.0.1:9/api/v2/sync-data --data-dir "$work/data" --resources "$repo/data" --seed 1 \
  --script "$work/tour.script"

# The console's opener sits at canvas (420, 880) -> (480, 40); its second line is at
# canvas y 440 -> pixel 260 (src/app/views/log_console_view.cpp).
script=""
at 600 down 270 760; at 650 up 270 760
at 1400 down 270 180; at 1450 up 270 180
at 2200 down 480 40; at 2250 up 480 40
at 2700 down 270 260; at 2750 up 270 260
at 3200 screenshot "$out/log_console.png"
at 3300 quit
printf '%s' "$script" >"$work/console.script"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} build/default/tangle-span --offscreen --sync-url http://127.0.0.1:9/api/v2/sync-data --data-dir "$work/console-data" --resources "$repo/data" --seed 1 \
  --log-console --script "$work/console.script"

# The settings view's fourth row, "Symbols on end points", sits at canvas (0, 232) ->
# (270, 364) (src/app/views/settings_view.cpp). Level 24 of pack 13 is an 8 x 10 board
# of twelve lines: every line colour, so every symbol, shows once.
script=""
at 600 down 435 760; at 650 up 435 760
at 1300 down 270 364; at 1350 up 270 364
at 1800 quit
printf '%s' "$script" >"$work/symbols-on.script"
script=""
at 1500 screenshot "$out/symbols.png"
at 1600 quit
printf '%s' "$script" >"$work/symbols.script"
for run in symbols-on:"" symbols:"--level 13:24"; do
  # shellcheck disable=SC2086 # the level option is two words or none
  SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} build/default/tangle-span --offscreen --sync-url http://127.0.0.1:9/api/v2/sync-data --data-dir "$work/symbols-data" --resources "$repo/data" --seed 1 \
    ${run#*:} --script "$work/${run%%:*}.script"
done

# Pack 1's last level (data/Data/1/1/lv_160, 4 x 5 with a bridge) solved line by line:
# the prompt closed, the card run out, the pack list shows pack 1 finished.
script=""
t=800
while read -r line; do
  # shellcheck disable=SC2086 # one word per cell
  drag $line
done < <(python3 -c 'import json, sys
for cells in json.loads(json.load(open(sys.argv[1]))["lines"]).values(): print(" ".join(cells))' \
  "$repo/data/Data/1/1/lv_160")
at $((t + 400)) key escape
t=$((t + 4200)); shot packs_finished
at $((t + 100)) quit
printf '%s' "$script" >"$work/pack.script"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} build/default/tangle-span --offscreen --sync-url http://127.0.0.1:9/api/v2/sync-data --data-dir "$work/pack-data" --resources "$repo/data" --seed 1 \
  --level 1:160 --script "$work/pack.script"

# The tip of each other mode, as it opens over the mode's first level (Bridge's is
# docs/tip.png, from the tour).
for mode in classic:0 freeze:2 hexagon:10 hexa_freeze:11; do
  script=""
  at 1200 screenshot "$out/tip_${mode%%:*}.png"
  at 1300 quit
  printf '%s' "$script" >"$work/tip.script"
  SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} build/default/tangle-span --offscreen --sync-url http://127.0.0.1:9/api/v2/sync-data --data-dir "$work/tip-data-${mode#*:}" --resources "$repo/data" --seed 1 \
    --game-mode "${mode#*:}" --level 1:1 --script "$work/tip.script"
done

for name in title packs levels board complete settings log_console symbols tip packs_finished tip_classic tip_freeze \
  tip_hexagon tip_hexa_freeze; do
  [[ -s "$out/$name.png" ]] || { echo "screenshots.sh: $out/$name.png was not written" >&2; exit 1; }
done
echo "screenshots written to $out"
