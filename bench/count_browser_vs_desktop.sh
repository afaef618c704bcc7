#!/usr/bin/env bash
# The exact count in the browser's engine (WebAssembly under Node) against the
# desktop's, on the same boards, one table row per group: the side-by-side bench's
# generated boards, a fifth of the shipped 8 x 10 Bridge boards and of the 11 x 9
# hexagons. Builds build/default/count_figures and build/web/count_figures.js first
# (scripts/web.sh installs what the browser build needs).
#   bench/count_browser_vs_desktop.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
cmake --preset default >/dev/null && cmake --build --preset default -j "${TANGLE_JOBS:-6}" --target count_figures >/dev/null
scripts/web.sh build >/dev/null
cmake --build --preset web -j "${TANGLE_JOBS:-6}" --target count_figures_node >/dev/null

row() {  # NAME MODE SIZE FILE...
  local name=$1 mode=$2 size=$3
  shift 3
  local desktop browser
  desktop=$(build/default/count_figures "$mode" "$size" "$@")
  browser=$(node build/web/count_figures.js "$mode" "$size" "$@")
  echo "| $name | ${desktop%%:*} | ${desktop#*: } | ${browser#*: } |"
}

echo "| boards | counted | desktop | browser (WebAssembly under Node) |"
echo "|---|---|---|---|"
row "shipped Bridge 8x10" 1 8x10 $(ls data/Data/1/1[1-5]/lv_* | awk 'NR % 5 == 0')
row "shipped hexagon 11x9" 10 11x9 $(ls data/Data/10/1[1-5]/lv_* | awk 'NR % 5 == 0')
for folder in $(ls -d bench/boards/*x* | sort -t/ -k3 -V); do
  size=$(basename "$folder")
  for mode in 0 1 2; do
    files=$(ls "$folder"/m${mode}_* 2>/dev/null || true)
    [ -n "$files" ] && row "generated $size, mode $mode" "$mode" "$size" $files
  done
done
