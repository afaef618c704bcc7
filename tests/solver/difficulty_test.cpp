// The difficulty measure: its formula and how it ranks boards.
#include <gtest/gtest.h>

#include "solver/difficulty.h"

namespace Corvane::Pipeway {
namespace {

GridPos P(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

TEST(DifficultyScore, GrowsWithGuessesAndLineLength) {
  struct Case {
    uint64_t guesses;
    int cells, lines, score;
  } cases[] = {
      {0, 20, 5, 4},     // nothing to guess: only the mean line length counts
      {1, 20, 5, 14},    // one guess adds 10
      {3, 20, 5, 24},    // each doubling another 10
      {1023, 80, 10, 108},
      {0, 80, 0, 0},     // no lines: no length term, no division
  };
  for (const Case& c : cases) EXPECT_EQ(DifficultyScore(c.guesses, c.cells, c.lines), c.score) << c.guesses;
}

TEST(AnalyseLevel, RatesOnlyUniqueBoards) {
  // Two corner-to-corner snakes: two solutions, so no rating.
  LevelAnalysis several = AnalyseLevel({3, 3, {{P(0, 0), P(2, 2)}}, GridPos::Null(), {}});
  EXPECT_EQ(several.solutions, 2);
  EXPECT_EQ(several.difficulty, 0);

  // Straight rows: every step is forced, nothing is guessed.
  SquarePuzzle rows{3, 3, {{P(0, 0), P(2, 0)}, {P(0, 1), P(2, 1)}, {P(0, 2), P(2, 2)}}, GridPos::Null(), {}};
  LevelAnalysis forced = AnalyseLevel(rows);
  EXPECT_EQ(forced.solutions, 1);
  EXPECT_EQ(forced.localGuesses, 0u);
  EXPECT_EQ(forced.difficulty, DifficultyScore(0, 9, 3));
}

TEST(AnalyseLevel, AnOpenBoardNeedsMoreGuessesThanACrowdedOne) {
  // 5 x 5 ring around a frozen centre: one long line from the corner round to its
  // neighbour; the local rules cannot see which way round until late.
  SquarePuzzle open{5, 5, {{P(0, 0), P(1, 0)}}, GridPos::Null(), {P(1, 1), P(2, 1), P(3, 1), P(1, 2), P(2, 2), P(3, 2), P(1, 3), P(2, 3), P(3, 3)}};
  // The same ring cut into short pieces by many end points.
  SquarePuzzle crowded{5, 5,
                       {{P(0, 0), P(4, 0)}, {P(4, 1), P(4, 4)}, {P(3, 4), P(0, 4)}, {P(0, 3), P(0, 1)}},
                       GridPos::Null(),
                       open.frozen};
  LevelAnalysis a = AnalyseLevel(open), b = AnalyseLevel(crowded);
  ASSERT_EQ(a.solutions, 1);
  ASSERT_EQ(b.solutions, 1);
  EXPECT_GE(a.localGuesses, b.localGuesses);
  EXPECT_GT(a.difficulty, b.difficulty);
}

}  // namespace
}  // namespace Corvane::Pipeway
