// Terminal pictures of boards.
#include <gtest/gtest.h>

#include "solver/board_picture.h"

namespace Corvane::Pipeway {
namespace {

GridPos P(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

TEST(BoardPicture, LettersFrozenCellsAndTheBridge) {
  // Rows print from y = 0 downwards. Each pair of ends gets a capital letter by its place in the
  // list, the bridge prints as + and a frozen cell as #.
  SquarePuzzle puzzle{3, 3, {{P(0, 0), P(2, 0)}, {P(1, 0), P(1, 2)}}, P(1, 1), {P(2, 2)}};
  EXPECT_EQ(BoardPicture(puzzle, {}, false), "A B A\n. + .\n. B #\n");
  // Both lines cross the bridge at (1, 1), which keeps its + sign. Cells between the ends take the
  // small letter, so line A shows as a.
  std::vector<std::vector<GridPos>> lines{{P(0, 0), P(0, 1), P(1, 1), P(2, 1), P(2, 0)}, {P(1, 0), P(1, 1), P(1, 2)}};
  EXPECT_EQ(BoardPicture(puzzle, lines, false), "A B A\na + a\n. B #\n");
}

TEST(BoardPicture, ColourWrapsOnlyLineCells) {
  SquarePuzzle puzzle{2, 1, {{P(0, 0), P(1, 0)}}, GridPos::Null(), {}};
  EXPECT_EQ(BoardPicture(puzzle, {}, true), "\x1b[1;31mA\x1b[0m \x1b[1;31mA\x1b[0m\n");
  SquarePuzzle frozen{1, 1, {}, GridPos::Null(), {P(0, 0)}};
  EXPECT_EQ(BoardPicture(frozen, {}, true), "#\n");
}

TEST(LineLetter, RunsOutAfterZ) {
  EXPECT_EQ(LineLetter(0, true), 'A');
  EXPECT_EQ(LineLetter(25, false), 'z');
  EXPECT_EQ(LineLetter(26, true), '*');
  EXPECT_EQ(LineLetter(-1, true), '*');
}

}  // namespace
}  // namespace Corvane::Pipeway
