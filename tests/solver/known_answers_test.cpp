// The count on boards whose answers a SAT counter gave (bench/sat_side_by_side.py):
// generated boards of 15 x 15 to 30 x 30 from bench/boards, some with two pairs' end
// points swapped so that no solution is left, shipped Hexagon boards, and 30 x 30
// boards of straight rows, square and hexagon. Unique boards must also give back the lines the file was
// laid with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lines/shape/board_shape.h"
#include "lines/shape/hex_geometry.h"
#include "lines/level/level_file.h"
#include "lines/level/level_file.h"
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

TEST(LineCountKnownAnswers, GeneratedAndShippedBoards) {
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
      {"bench/boards/25x25/m1_01", 1, 25, 25, -1, 1},
      {"bench/boards/25x25/m0_01", 0, 25, 25, -1, 1},
      {"bench/boards/30x30/m0_01", 0, 30, 30, -1, 1},
      {"bench/boards/30x30/m1_01", 1, 30, 30, -1, 1},
      {"bench/boards/30x30/m1_01", 1, 30, 30, 0, 0},
      {"bench/boards/30x30/m1_03", 1, 30, 30, -1, 2},
      {"bench/boards/30x30/m2_01", 2, 30, 30, -1, 1},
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
    const std::optional<LevelData> level = ReadLevelText(text.str(), c.mode, c.columns, c.rows, &why);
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

// A 30 x 30 Classic board whose pairs join the two ends of each row: one solution, the
// rows themselves. With two rows' right ends swapped the paths would have to cross:
// none. With the last two rows one pair from the left to the right end of row 28: the
// path may wind through both rows in several ways.
TEST(LineCountKnownAnswers, RowsOf30x30) {
  auto rows = [](int pairs) {
    SquarePuzzle puzzle{30, 30, {}, GridPos::Null(), {}};
    for (int y = 0; y < pairs; ++y)
      puzzle.ends.push_back({{0, static_cast<float>(y)}, {29, static_cast<float>(y)}});
    return puzzle;
  };
  const SquarePuzzle straight = rows(30);
  SquarePuzzle swapped = straight;
  std::swap(swapped.ends[0].second, swapped.ends[1].second);
  const SquarePuzzle winding = rows(29);
  const struct {
    const char* name;
    const SquarePuzzle& puzzle;
    int solutions;
  } cases[] = {{"straight", straight, 1}, {"swapped", swapped, 0}, {"winding", winding, 2}};
  for (const auto& c : cases) {
    const SolverResult result = SolveSquare(c.puzzle);
    EXPECT_EQ(result.solutions, c.solutions) << c.name;
    if (c.solutions == 1) {
      ASSERT_EQ(result.firstSolution.size(), 30u);
      for (float y = 0; y < 30; ++y) {
        std::vector<GridPos> row;
        for (float x = 0; x < 30; ++x) row.push_back({x, y});
        EXPECT_EQ(result.firstSolution[static_cast<size_t>(y)], row) << c.name;
      }
    }
  }
}

// The 29 x 29 hexagon with one pair per row, from its first cell to its last: one
// solution, the rows; with two rows' last ends swapped, none.
TEST(LineCountKnownAnswers, RowsOfA29x29Hexagon) {
  const HexGeometry hexagon(29, 29);
  SquarePuzzle straight{29, 29, {}, GridPos::Null(), {}, true};
  for (float y = 0; y < 29; ++y) {
    std::vector<GridPos> row;
    for (float x = 0; x < 29; ++x)
      if (hexagon.Inside({x, y})) row.push_back({x, y});
    straight.ends.push_back({row.front(), row.back()});
  }
  SquarePuzzle swapped = straight;
  std::swap(swapped.ends[3].second, swapped.ends[4].second);
  EXPECT_EQ(SolveSquare(swapped).solutions, 0);
  const SolverResult result = SolveSquare(straight);
  ASSERT_EQ(result.solutions, 1);
  for (size_t k = 0; k < result.firstSolution.size(); ++k) {
    EXPECT_EQ(result.firstSolution[k].front(), straight.ends[k].first);
    EXPECT_EQ(result.firstSolution[k].back(), straight.ends[k].second);
    for (GridPos p : result.firstSolution[k]) EXPECT_EQ(p.y, straight.ends[k].first.y) << "row " << k;
  }
}

}  // namespace
}  // namespace Corvane::Pipeway
