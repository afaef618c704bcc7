#!/usr/bin/env bash
# Start to first frame, run after run: starts the game offscreen for one frame RUNS
# times (default 20) on a fresh data folder and prints the median and the largest of
# the time the game logs with --verbose (from its start to the first presented frame)
# and of the whole process's wall time (start to exit).
# Usage: scripts/start-time.sh [RUNS] [GAME_BINARY]
#   SDL_AUDIODRIVER=dummy gives a sound device that always opens; a name SDL does not
#   know (e.g. none) gives a start without one.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
game=${2:-build/default/tangle-span}
[[ -x "$game" ]] || { echo "start-time.sh: $game is not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

logged=() walls=()
for ((i = 0; i < runs; i++)); do
  rm -rf "$work/data"
  begin=$(date +%s%N)
  out=$("$game" --offscreen --frames 1 --verbose --data-dir "$work/data" --resources data \
    --sync-url http://127.0.0.1:9/api/v2/sync-data 2>&1) || true
  end=$(date +%s%N)
  walls+=($(((end - begin) / 1000000)))
  ms=$(sed -n 's/.*first frame shown \([0-9]*\) ms after start.*/\1/p' <<<"$out")
  [[ -n "$ms" ]] && logged+=("$ms")
done

stats() {  # median and largest of the arguments
  sort -n <<<"$(printf '%s\n' "$@")" | awk '{v[NR] = $1} END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "median %s ms, largest %s ms", m, v[NR] }'
}
if ((${#logged[@]})); then echo "first frame (logged): $(stats "${logged[@]}") over ${#logged[@]} runs"; fi
echo "whole process (wall): $(stats "${walls[@]}") over $runs runs"
