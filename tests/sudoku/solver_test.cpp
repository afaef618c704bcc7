/*
 * Checks the solver against a plain search in reading order: both must agree on the number of
 * solutions, counted up to two, and on the smallest solution. One helper runs the two on a grid,
 * and tests feed it stored puzzles, altered puzzles, sparse grids and the empty grid. The
 * remaining tests cover refused givens, a solver object used twice, and which text parses as a
 * grid.
 */
#include "sudoku/solver.h"

#include <gtest/gtest.h>

#include "engine/random.h"
#include "entries.h"
#include "reference_solver.h"

namespace {

using Sudoku::Grid;
using Sudoku::Solver;

// The text must be a valid grid, as the result is dereferenced without a check.
Grid Parse(const std::string& text) { return *Sudoku::ParseGrid(text); }

void ExpectSameAsReference(const Grid& grid, const std::string& label) {
  Solver solver;
  bool solved = solver.Solve(grid);
  auto reference = sudoku_test::ReferenceSolve(grid);
  // The plain search stops at its second solution, so 2 means two or more and the solver has to
  // stop counting there too.
  EXPECT_EQ(solver.SolutionCount(), reference.count) << label << " " << Sudoku::GridText(grid);
  EXPECT_EQ(solved, reference.count > 0) << label;
  // With no solution there is no first one to compare.
  if (reference.count > 0) {
    EXPECT_EQ(Sudoku::GridText(solver.GetFirstSolution()), Sudoku::GridText(reference.first)) << label;
  }
}

TEST(SudokuSolver, AgreesWithReadingOrderSearchOnStoredEntries) {
  for (const auto& entry : sudoku_test::AllEntries()) ExpectSameAsReference(Parse(entry.puzzle), entry.puzzle);
}

// From every stored puzzle: fewer givens (several solutions, where the smallest one
// matters), and one given changed (often no solution, sometimes another one).
TEST(SudokuSolver, AgreesWithReadingOrderSearchOnChangedPuzzles) {
  // One generator with a fixed seed serves all entries, so adding or removing a draw changes every
  // grid after it.
  engine::Random random(77);
  int several = 0, none = 0;
  for (const auto& entry : sudoku_test::AllEntries()) {
    // The plain search is far too slow on changed expert puzzles (seconds for some).
    if (entry.difficult == Sudoku::Difficult::Expert) continue;
    Grid fewer = Parse(entry.puzzle);
    // Counts only cells that held a digit; a draw that hits an empty cell is repeated, so exactly
    // six givens go.
    for (int removed = 0; removed < 6;) {
      int cell = random.Range(0, Sudoku::kCells);
      int& value = fewer[Sudoku::RowOf(cell)][Sudoku::ColumnOf(cell)];
      if (value != 0) {
        value = 0;
        ++removed;
      }
    }
    ExpectSameAsReference(fewer, "fewer givens");
    several += sudoku_test::ReferenceSolve(fewer).count == 2;
    // A wrong given makes the plain search walk its whole tree: too slow on hard ones.
    if (entry.difficult == Sudoku::Difficult::Hard) continue;

    Grid changed = Parse(entry.puzzle);
    // The wrong digit goes into an empty cell, so all the puzzle's own givens stay.
    int cell = random.Range(0, Sudoku::kCells);
    while (changed[Sudoku::RowOf(cell)][Sudoku::ColumnOf(cell)] != 0) cell = random.Range(0, Sudoku::kCells);
    Grid solution = Parse(entry.solution);
    int truth = solution[Sudoku::RowOf(cell)][Sudoku::ColumnOf(cell)];
    // A fallback that always differs from the truth: 4 gives 5, and 9 wraps to 1.
    int other = truth % 9 + 1;
    for (int digit = 1; digit <= 9; ++digit) {
      // Prefers a digit that no peer holds, the largest one if there are several. The grid then
      // has no visible repeat, and the solver must search to find that it fails.
      if (digit != truth && sudoku_test::Allowed(changed, cell, digit)) other = digit;
    }
    changed[Sudoku::RowOf(cell)][Sudoku::ColumnOf(cell)] = other;
    ExpectSameAsReference(changed, "changed given");
    none += sudoku_test::ReferenceSolve(changed).count == 0;
  }
  // The cases really cover both kinds.
  EXPECT_GT(several, 10);
  EXPECT_GT(none, 10);
}

// Few givens taken from a solution: very many solutions, and which is smallest
// depends on every given.
TEST(SudokuSolver, AgreesWithReadingOrderSearchOnSparseGrids) {
  engine::Random random(3);
  const auto entries = sudoku_test::AllEntries();
  for (const auto& entry : entries) {
    Grid solution = Parse(entry.solution);
    Grid grid{};
    // Twelve different cells are filled from one solution, so at least that solution exists.
    for (int placed = 0; placed < 12;) {
      int cell = random.Range(0, Sudoku::kCells);
      int& value = grid[Sudoku::RowOf(cell)][Sudoku::ColumnOf(cell)];
      if (value == 0) {
        value = solution[Sudoku::RowOf(cell)][Sudoku::ColumnOf(cell)];
        ++placed;
      }
    }
    ExpectSameAsReference(grid, "sparse");
  }
}

TEST(SudokuSolver, EmptyGridHasSeveralAndTheSmallestFirst) {
  Solver solver;
  Grid empty{};
  EXPECT_TRUE(solver.Solve(empty));
  EXPECT_GT(solver.SolutionCount(), 1);
  Grid first = solver.GetFirstSolution();
  // With no givens the smallest solution starts with the row 1 to 9.
  for (int c = 0; c < 9; ++c) EXPECT_EQ(first[0][c], c + 1);
  ExpectSameAsReference(empty, "empty");
}

TEST(SudokuSolver, RepeatedOrBadGivensHaveNoSolution) {
  struct Case {
    const char* name;
    int r1, c1, r2, c2, value;
  };
  // The box pair shares neither row nor column, and the row and column pairs lie in different
  // boxes, so each case needs its own check. The last case names one cell twice, leaving a single
  // 10.
  const Case cases[] = {
      {"box", 0, 0, 1, 1, 5},
      {"row", 4, 0, 4, 8, 3},
      {"column", 0, 7, 8, 7, 9},
      {"out of range", 2, 2, 2, 2, 10},
  };
  for (const Case& test : cases) {
    Grid grid{};
    grid[test.r1][test.c1] = test.value;
    grid[test.r2][test.c2] = test.value;
    Solver solver;
    EXPECT_FALSE(Solver::IsConsistent(grid)) << test.name;
    EXPECT_FALSE(solver.Solve(grid)) << test.name;
    EXPECT_EQ(solver.SolutionCount(), 0) << test.name;
  }
}

TEST(SudokuSolver, ForgetsThePreviousSolutionWhenThereIsNone) {
  Solver solver;
  // Fills the solver with a real solution first; otherwise the empty grid expected at the end
  // would prove nothing.
  ASSERT_TRUE(solver.Solve(Grid{}));
  Grid bad{};
  bad[0][0] = bad[0][1] = 4;
  solver.Solve(bad);
  EXPECT_EQ(solver.GetFirstSolution(), Grid{});
}

TEST(SudokuGrid, ParseAcceptsDotsAndZerosAndRejectsTheRest) {
  std::string good(81, '.');
  good[0] = '5';
  good[80] = '0';
  auto grid = Sudoku::ParseGrid(good);
  ASSERT_TRUE(grid);
  EXPECT_EQ((*grid)[0][0], 5);
  EXPECT_EQ((*grid)[8][8], 0);
  // Lengths 80 and 82, then 81 characters ending in a letter or a space, so trailing blanks are
  // not trimmed.
  for (std::string bad : {std::string(80, '0'), std::string(82, '0'), std::string(80, '0') + "x",
                          std::string(80, '0') + " "}) {
    std::string why;
    EXPECT_FALSE(Sudoku::ParseGrid(bad, &why)) << bad;
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
