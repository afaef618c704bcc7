#!/usr/bin/env bash
# Takes the README's pictures of the daily and custom boards: the game runs offscreen
# on fresh data folders with a fixed today (2027-01-03, a Sunday) and saves
#   docs/daily_calendar.png  the calendar with four days solved (a streak of three)
#   docs/daily_board.png     Sunday's 9 x 12 board untouched, its clock at 00:06
#   docs/custom_card.png     the pack list scrolled to its end, the CUSTOM card
# Usage: scripts/daily_screenshots.sh [OUTPUT_DIR]   (default: docs/)
set -euo pipefail
source "$(dirname "$0")/picture_setup.sh" "$@"
game="$repo/build/default/tangle-span"
today=2027-01-03
run() {  # run DATA_DIR SCRIPT [OPTIONS...]
  local data=$1 file=$2
  shift 2
  "$game" --offscreen --sync-url http://127.0.0.1:9 --data-dir "$data" --resources "$repo/data" --seed 7 \
    --today "$today" --script "$file" "$@" >"$work/log.txt" 2>&1
}

# The calendar: the stored results of four days (the first run makes the store, the
# results go in beside the game's own values), then the title's DAILY button.
printf 'at 0.100 quit\n' >"$work/first.txt"
run "$work/calendar" "$work/first.txt"
result='{"seconds":%d,"moves":%d,"hints":0,"perfect":true}'
days="{\"2026-12-28\":$(printf "$result" 95 12),\"2027-01-01\":$(printf "$result" 140 15),"
days+="\"2027-01-02\":$(printf "$result" 171 17),\"2027-01-03\":$(printf "$result" 262 22)}"
sqlite3 "$work/calendar/prefs.db" "INSERT OR REPLACE INTO preferences (key, type, value) VALUES ('DAILY_KEY_1', 'string', '$days');"
# The DAILY button is at canvas (400, 830): window pixel (470, 65).
cat >"$work/calendar.txt" <<SCRIPT
at 0.500 down 470 65
at 0.550 up 470 65
at 1.300 screenshot $out/daily_calendar.png
at 1.400 quit
SCRIPT
run "$work/calendar" "$work/calendar.txt"

# Sunday's board opened by --daily, untouched, the
# clock at 00:06.
cat >"$work/board.txt" <<SCRIPT
at 6.200 screenshot $out/daily_board.png
at 6.300 quit
SCRIPT
run "$work/board" "$work/board.txt" --daily "$today"

# The pack list, dragged up to its end.
{
  printf 'at 0.500 down 270 760\nat 0.550 up 270 760\n'
  ms=1200
  for _ in 1 2 3 4 5 6; do
    printf 'at %d.%03d down 270 850\n' $((ms / 1000)) $((ms % 1000))
    for step in 1 2 3 4 5 6 7; do
      t=$((ms + step * 20))
      printf 'at %d.%03d move 270 %d\n' $((t / 1000)) $((t % 1000)) $((850 - step * 100))
    done
    t=$((ms + 180))
    printf 'at %d.%03d up 270 150\n' $((t / 1000)) $((t % 1000))
    ms=$((ms + 500))
  done
  ms=$((ms + 1500))
  printf 'at %d.%03d screenshot %s\n' $((ms / 1000)) $((ms % 1000)) "$out/custom_card.png"
  ms=$((ms + 100))
  printf 'at %d.%03d quit\n' $((ms / 1000)) $((ms % 1000))
} >"$work/custom.txt"
run "$work/custom" "$work/custom.txt"
echo "daily pictures in $out"
