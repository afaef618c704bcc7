#include "sudoku/board.h"

#include <gtest/gtest.h>

#include "engine/context.h"
#include "entries.h"
#include "state/settings.h"
#include "sudoku/puzzle_choice.h"

namespace {

using Sudoku::Grid;

Grid Numbered() {
  Grid grid{};
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) grid[r][c] = r * 9 + c;
  }
  return grid;
}

// The transforms on a grid whose cells hold their own index, so each move is visible.
TEST(SudokuBoard, TransformsMoveCellsAsDescribed) {
  engine::Random random(1);
  struct Case {
    int o, g, p, q;
    int r, c;         // a cell after the step
    int fromR, fromC;  // where its value came from
  };
  const Case cases[] = {
      {0, 1, 0, 2, 3, 4, 5, 4},  // rows 3 and 5 swapped
      {1, 2, 1, 2, 0, 7, 0, 8},  // columns 7 and 8 swapped
      {2, 0, 0, 2, 4, 1, 4, 7},  // stacks 0 and 2 swapped
      {3, 0, 1, 2, 6, 0, 3, 0},  // bands 1 and 2 swapped
      {4, 0, 0, 0, 2, 8, 0, 2},  // quarter turn: new [c][8 - r] = old [r][c]
      {4, 0, 0, 0, 0, 0, 8, 0},
  };
  for (const Case& test : cases) {
    Sudoku::Board board(random);
    board.puzzle = Numbered();
    board.solution = Numbered();
    board.Transform(test.o, test.g, test.p, test.q);
    EXPECT_EQ(board.puzzle[test.r][test.c], test.fromR * 9 + test.fromC) << "o=" << test.o;
    EXPECT_EQ(board.solution, board.puzzle);
  }
}

TEST(SudokuBoard, RelabelMapsDigitsAndKeepsEmptyCells) {
  engine::Random random(1);
  Sudoku::Board board(random);
  board.puzzle[0][0] = 1;
  board.puzzle[0][1] = 9;
  board.solution[0][0] = 1;
  board.Relabel({9, 8, 7, 6, 5, 4, 3, 2, 1});
  EXPECT_EQ(board.puzzle[0][0], 9);
  EXPECT_EQ(board.puzzle[0][1], 1);
  EXPECT_EQ(board.puzzle[0][2], 0);
  EXPECT_EQ(board.solution[0][0], 9);
}

// The transformations keep a unique solution unique, so every stored entry passes
// the acceptance test however often it is transformed.
TEST(SudokuBoard, EveryEntryTransformedManyTimesIsAccepted) {
  engine::Context ctx;
  ctx.log.toStderr = false;
  Sudoku::Board board(ctx.random);
  Sudoku::Solver solver;
  for (const auto& entry : sudoku_test::AllEntries()) {
    for (int round = 0; round < 20; ++round) {
      Grid puzzle = board.GetMap(entry.puzzle, entry.solution);
      ASSERT_TRUE(Sudoku::AcceptPuzzle(puzzle, board.GetSolution(), solver, ctx.log)) << entry.puzzle;
    }
  }
}

TEST(SudokuPuzzleChoice, UnknownStoredDifficultyPlaysEasyAndStoresZero) {
  engine::Context ctx;
  ctx.log.toStderr = false;
  auto& settings = ctx.Get<Corvane::Settings>();
  settings.DIFFICULT(7);
  Sudoku::Board board(ctx.random);
  Sudoku::Solver solver;
  int checks = 0;
  auto chosen = Sudoku::ChoosePuzzle(settings, board, solver, ctx.random, ctx.log, checks);
  EXPECT_EQ(settings.DIFFICULT(), 0);
  EXPECT_TRUE(chosen.accepted);
  // Easy puzzles keep many more givens than any other list's.
  int givens = 0;
  for (const auto& row : chosen.puzzle) {
    for (int value : row) givens += value != 0;
  }
  EXPECT_GE(givens, 36);
  EXPECT_EQ(checks, 1);
}

// When no attempt passes, a stored entry that passes is played as it is, never a
// board the solver left digits in.
TEST(SudokuPuzzleChoice, NoAcceptedAttemptPlaysAVerifiedStoredEntry) {
  engine::Context ctx;
  ctx.log.toStderr = false;
  Sudoku::Board board(ctx.random);
  Sudoku::Solver solver;
  const std::string& good = Sudoku::Data::Easy[0];
  // The first puzzle with givens taken away has several solutions.
  std::string several = good.substr(0, 81);
  for (int k = 0; k < 40; ++k) several[k] = '0';
  std::vector<std::string> broken = {several + good.substr(81)};
  int checks = 0;
  auto chosen = Sudoku::ChoosePuzzleFrom(broken, board, solver, ctx.random, ctx.log, checks);
  EXPECT_FALSE(chosen.accepted);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(Sudoku::GridText(chosen.puzzle), good.substr(0, 81));
  EXPECT_EQ(Sudoku::GridText(chosen.solution), good.substr(82));
}

}  // namespace
