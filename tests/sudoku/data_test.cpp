/*
 * Checks the stored puzzles and the puzzle maker with the same tools: a text entry is parsed into
 * grids, solved to count its solutions, and examined for its grade. The stored lists must match
 * their sizes and difficulties, and made entries must have the grade asked for.
 */
#include "sudoku/data.h"

#include <gtest/gtest.h>

#include "engine/random.h"
#include "entries.h"
#include "sudoku/puzzle_maker.h"
#include "sudoku/solver.h"

namespace {

TEST(SudokuData, ListsHoldTheirEntryCounts) {
  EXPECT_EQ(Sudoku::Data::Easy.size(), 10u);
  EXPECT_EQ(Sudoku::Data::Medium.size(), 10u);
  EXPECT_EQ(Sudoku::Data::Hard.size(), 10u);
  EXPECT_EQ(Sudoku::Data::Expert.size(), 14u);
  EXPECT_EQ(Sudoku::Data::Easy[0],
            "900830157503106280100740090000050830301004672200013009002070010000000060034060920|"
            "946832157573196284128745396469257831351984672287613549692378415815429763734561928");
}

// Each entry has one solution, the stored one, and the grade of its own list, so the
// four lists really differ.
TEST(SudokuData, EveryEntryIsUniqueAndGradedForItsList) {
  for (const auto& entry : sudoku_test::AllEntries()) {
    auto puzzle = Sudoku::ParseGrid(entry.puzzle);
    auto solution = Sudoku::ParseGrid(entry.solution);
    // Stops before an entry that did not parse is dereferenced below.
    ASSERT_TRUE(puzzle && solution) << entry.puzzle;
    Sudoku::Solver solver;
    EXPECT_TRUE(solver.Solve(*puzzle));
    EXPECT_EQ(solver.SolutionCount(), 1) << entry.puzzle;
    EXPECT_EQ(solver.GetFirstSolution(), *solution) << entry.puzzle;
    auto grade = Sudoku::GradeOf(Sudoku::Examine(*puzzle));
    ASSERT_TRUE(grade) << entry.puzzle;
    // Grade and Difficult are separate enums compared by number, so their matching values must
    // stay equal.
    EXPECT_EQ(static_cast<int>(*grade), static_cast<int>(entry.difficult)) << entry.puzzle;
  }
}

TEST(SudokuPuzzleMaker, MakesPuzzlesOfTheAskedGrade) {
  // The fixed seed makes a failure repeatable.
  engine::Random random(5);
  for (auto grade : {Sudoku::Grade::Easy, Sudoku::Grade::Medium, Sudoku::Grade::Hard}) {
    std::string entry = Sudoku::MakeEntry(grade, random);
    // 81 puzzle digits, the bar and 81 solution digits make 163.
    ASSERT_EQ(entry.size(), 163u);
    auto puzzle = Sudoku::ParseGrid(entry.substr(0, 81));
    ASSERT_TRUE(puzzle);
    auto facts = Sudoku::Examine(*puzzle);
    EXPECT_EQ(facts.solutions, 1);
    EXPECT_EQ(Sudoku::GradeOf(facts), grade) << entry;
  }
}

}  // namespace
