// The count on boards whose answers a SAT counter gave (bench/sat_side_by_side.py):
// generated boards of 15 x 15 to 30 x 30 from bench/boards, some with two pairs' end
// points swapped so that no solution is left, and shipped Hexagon boards. Unique
// boards must also give back the lines the file was laid with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board_hex/hex_board_size.h"
#include "board_hex/hex_level_file.h"
#include "board_square/level_file.h"
#include "solver/board_puzzle.h"
#include "solver/square_solver.h"

namespace Corvane::Pipeway {
namespace {

const std::filesystem::path kData = TANGLE_DATA_DIR;

struct Known {
  std::string file;   // below the source folder
  int mode;
  int columns, rows;
  int swapEnds;       // -1, or swap the second end points of lines k and k + 1
  int solutions;      // 0, 1 or 2 (two or more)
};

TEST(LineCountKnownAnswers, BoardsUpTo30x30) {
  const Known cases[] = {
      {"bench/boards/15x15/m1_04", 1, 15, 15, -1, 1},
      {"bench/boards/15x15/m1_06", 1, 15, 15, -1, 2},
      {"bench/boards/18x18/m1_01", 1, 18, 18, -1, 1},
      {"bench/boards/18x18/m1_01", 1, 18, 18, 0, 0},
      {"bench/boards/18x18/m1_03", 1, 18, 18, -1, 2},  // exactly two
      {"bench/boards/20x20/m1_01", 1, 20, 20, -1, 1},
      {"bench/boards/20x20/m1_01", 1, 20, 20, 0, 0},
      {"bench/boards/20x20/m2_01", 2, 20, 20, -1, 1},
      {"bench/boards/25x25/m1_03", 1, 25, 25, -1, 2},  // exactly two
      {"data/Data/10/15/lv_160", 10, 11, 9, -1, 1},
      {"data/Data/10/9/lv_80", 10, 9, 9, -1, 1},
  };
  for (const Known& c : cases) {
    const std::string where = c.file + (c.swapEnds >= 0 ? " with ends swapped" : "");
    std::ifstream in(kData.parent_path() / c.file);
    ASSERT_TRUE(in) << where;
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    const std::optional<LevelData> level = ReadBoardLevelText(text.str(), c.mode, c.columns, c.rows, &why);
    ASSERT_TRUE(level) << where << ": " << why;
    SquarePuzzle puzzle = PuzzleOfLevel(*level, {c.columns, c.rows}, c.mode >= 10);
    if (c.swapEnds >= 0) {
      auto& ends = puzzle.ends;
      std::swap(ends[static_cast<size_t>(c.swapEnds)].second, ends[static_cast<size_t>(c.swapEnds) + 1].second);
    }
    const SolverResult result = SolveSquare(puzzle);
    ASSERT_EQ(result.error, "") << where;
    EXPECT_TRUE(result.complete) << where;
    EXPECT_EQ(result.solutions, c.solutions) << where;
    if (c.solutions == 1) {
      ASSERT_EQ(result.firstSolution.size(), level->lines.size()) << where;
      size_t k = 0;
      for (const auto& [key, cells] : level->lines) EXPECT_EQ(result.firstSolution[k++], cells) << where << " line " << key;
    }
  }
}

}  // namespace
}  // namespace Corvane::Pipeway
