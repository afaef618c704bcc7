#!/usr/bin/env bash
# Takes the README's Sudoku screenshots: the game runs offscreen with --game sudoku on
# a fresh data folder and seed 11 (so it starts on the same Easy puzzle every time)
# and replays a tour: the title, the board with six digits written, notes, a flag and
# a hint, then the board solved and the statistics screen, saving
#   docs/sudoku_title.png docs/sudoku_board.png docs/sudoku_report.png
# Usage: scripts/sudoku_screenshots.sh [OUTPUT_DIR]   (default: docs/)
# The taps below are window pixels of the default 540x960 window: cells as the board
# lays them out (camera half-height 8.505, board offset y 1.05), number buttons at
# canvas ((k - 5) * 116, -765), control buttons at canvas ((j - 2.5) * 172, -525).
set -euo pipefail
source "$(dirname "$0")/picture_setup.sh" "$@"

sed "s#OUT/#$out/#" >"$work/tour.txt" <<'TOUR'
at 0.500 screenshot OUT/sudoku_title.png
at 0.700 down 270 760  # continue
at 0.740 up 270 760
at 1.300 down 43 193
at 1.340 up 43 193
at 1.420 down 386 862
at 1.460 up 386 862
at 1.540 down 214 193
at 1.580 up 214 193
at 1.660 down 444 862
at 1.700 up 444 862
at 1.780 down 270 193
at 1.820 up 270 193
at 1.900 down 38 862
at 1.940 up 38 862
at 2.020 down 385 193
at 2.060 up 385 193
at 2.140 down 154 862
at 2.180 up 154 862
at 2.260 down 155 250
at 2.300 up 155 250
at 2.380 down 444 862
at 2.420 up 444 862
at 2.500 down 214 250
at 2.540 up 214 250
at 2.620 down 328 862
at 2.660 up 328 862
at 2.740 down 326 250  # notes
at 2.780 up 326 250
at 2.860 down 313 742
at 2.900 up 313 742
at 2.980 down 96 862
at 3.020 up 96 862
at 3.100 down 270 862
at 3.140 up 270 862
at 3.220 down 444 862
at 3.260 up 444 862
at 3.340 down 313 742
at 3.380 up 313 742
at 3.460 down 441 250  # flag
at 3.500 up 441 250
at 3.580 down 227 742
at 3.620 up 227 742
at 3.700 down 270 306  # hint
at 3.740 up 270 306
at 3.820 down 485 742
at 3.860 up 485 742
at 4.420 down 497 306
at 4.460 up 497 306
at 5.920 screenshot OUT/sudoku_board.png
at 6.020 down 326 250
at 6.060 up 326 250
at 6.120 down 96 862
at 6.160 up 96 862
at 6.220 down 441 250
at 6.260 up 441 250
at 6.320 down 502 862
at 6.360 up 502 862
at 6.420 down 441 306
at 6.460 up 441 306
at 6.520 down 38 862
at 6.560 up 38 862
at 6.620 down 497 306
at 6.660 up 497 306
at 6.720 down 444 862
at 6.760 up 444 862
at 6.820 down 43 364
at 6.860 up 43 364
at 6.920 down 212 862
at 6.960 up 212 862
at 7.020 down 99 364
at 7.060 up 99 364
at 7.120 down 270 862
at 7.160 up 270 862
at 7.220 down 155 364
at 7.260 up 155 364
at 7.320 down 38 862
at 7.360 up 38 862
at 7.420 down 326 364
at 7.460 up 326 364
at 7.520 down 328 862
at 7.560 up 328 862
at 7.620 down 385 364
at 7.660 up 385 364
at 7.720 down 386 862
at 7.760 up 386 862
at 7.820 down 441 364
at 7.860 up 441 364
at 7.920 down 444 862
at 7.960 up 444 862
at 8.020 down 497 364
at 8.060 up 497 364
at 8.120 down 154 862
at 8.160 up 154 862
at 8.220 down 99 421
at 8.260 up 99 421
at 8.320 down 154 862
at 8.360 up 154 862
at 8.420 down 214 421
at 8.460 up 214 421
at 8.520 down 270 862
at 8.560 up 270 862
at 8.620 down 270 421
at 8.660 up 270 421
at 8.720 down 444 862
at 8.760 up 444 862
at 8.820 down 326 421
at 8.860 up 326 421
at 8.920 down 38 862
at 8.960 up 38 862
at 9.020 down 441 421
at 9.060 up 441 421
at 9.120 down 328 862
at 9.160 up 328 862
at 9.220 down 497 421
at 9.260 up 497 421
at 9.320 down 212 862
at 9.360 up 212 862
at 9.420 down 43 477
at 9.460 up 43 477
at 9.520 down 444 862
at 9.560 up 444 862
at 9.620 down 99 477
at 9.660 up 99 477
at 9.720 down 96 862
at 9.760 up 96 862
at 9.820 down 155 477
at 9.860 up 155 477
at 9.920 down 328 862
at 9.960 up 328 862
at 10.020 down 214 477
at 10.060 up 214 477
at 10.120 down 386 862
at 10.160 up 386 862
at 10.220 down 270 477
at 10.260 up 270 477
at 10.320 down 154 862
at 10.360 up 154 862
at 10.420 down 385 477
at 10.460 up 385 477
at 10.520 down 502 862
at 10.560 up 502 862
at 10.620 down 441 477
at 10.660 up 441 477
at 10.720 down 270 862
at 10.760 up 270 862
at 10.820 down 155 535
at 10.860 up 155 535
at 10.920 down 212 862
at 10.960 up 212 862
at 11.020 down 214 535
at 11.060 up 214 535
at 11.120 down 96 862
at 11.160 up 96 862
at 11.220 down 441 535
at 11.260 up 441 535
at 11.320 down 154 862
at 11.360 up 154 862
at 11.420 down 497 535
at 11.460 up 497 535
at 11.520 down 502 862
at 11.560 up 502 862
at 11.620 down 155 592
at 11.660 up 155 592
at 11.720 down 502 862
at 11.760 up 502 862
at 11.820 down 214 592
at 11.860 up 214 592
at 11.920 down 38 862
at 11.960 up 38 862
at 12.020 down 270 592
at 12.060 up 270 592
at 12.120 down 386 862
at 12.160 up 386 862
at 12.220 down 385 592
at 12.260 up 385 592
at 12.320 down 328 862
at 12.360 up 328 862
at 12.420 down 441 592
at 12.460 up 441 592
at 12.520 down 212 862
at 12.560 up 212 862
at 12.620 down 270 648
at 12.660 up 270 648
at 12.720 down 502 862
at 12.760 up 502 862
at 12.820 down 326 648
at 12.860 up 326 648
at 12.920 down 444 862
at 12.960 up 444 862
at 13.020 down 385 648
at 13.060 up 385 648
at 13.120 down 38 862
at 13.160 up 38 862
at 13.220 down 441 648
at 13.260 up 441 648
at 13.320 down 386 862
at 13.360 up 386 862
at 13.420 down 497 648
at 13.460 up 497 648
at 13.520 down 96 862
at 13.560 up 96 862
at 14.620 key escape
at 15.220 down 190 865  # statistics
at 15.260 up 190 865
at 16.020 screenshot OUT/sudoku_report.png
at 16.320 quit
TOUR

build/default/tangle-span --game sudoku --offscreen --seed 11 --data-dir "$work/data" \
  --sync-url http://127.0.0.1:9/ --script "$work/tour.txt"
echo "screenshots in $out"
