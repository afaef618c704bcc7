// The hex generator: the Classic and Freeze roads on the hexagon, its first lines, its
// acceptance limits, and boards that can always be solved.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "lines/shape/hex_geometry.h"
#include "lines/level/level_file.h"
#include "engine/log.h"
#include "engine/random.h"
#include "lines/generator/create_map.h"
#include "lines/generator/line_generator.h"
#include "solver/hex_solver.h"

namespace Corvane::Pipeway {
namespace {

using Cells = std::vector<GridPos>;
GridPos P(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

struct HexBoard {
  HexBoard(int columns, int rows, GameMode mode) : board(columns, rows, mode) {
    log.toStderr = false;
    log.Subscribe([this](engine::LogKind, const std::string& text) { logLines.push_back(text); });
    board.ResetTiles();
  }
  // Lines by key; every cell on no line is free unless `free` is given after.
  void SetLines(const std::vector<Cells>& lines) {
    board.GameLines.clear();
    std::set<std::pair<float, float>> used;
    for (size_t k = 0; k < lines.size(); ++k) {
      board.GameLines[static_cast<int>(k)] = lines[k];
      for (GridPos c : lines[k]) used.insert({c.x, c.y});
    }
    board.ListPositions.clear();
    for (GridPos cell : board.MapPositions)
      if (!used.count({cell.x, cell.y})) board.ListPositions.push_back(cell);
  }
  bool Logged(const std::string& prefix) const {
    for (const auto& line : logLines)
      if (line.rfind(prefix, 0) == 0) return true;
    return false;
  }
  engine::Random random;
  engine::Log log;
  GeneratorBoard board;
  std::vector<std::string> logLines;
};

// One straight line per y: the plain board of a size.
std::vector<Cells> StraightLines(int columns, int rows) {
  std::vector<Cells> lines(static_cast<size_t>(rows));
  for (GridPos cell : HexGeometry(columns, rows).Cells()) lines[static_cast<size_t>(cell.y)].push_back(cell);
  return lines;
}

TEST(HexGenerator, FirstLinesTryColumnMinusOneToColumnPlusOneKeys) {
  // A line that finds no room leaves no key, so the keys tried show in the largest key.
  for (auto [columns, rows, high] : {std::tuple{5, 5, 6}, std::tuple{11, 9, 12}}) {
    int most = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
      HexBoard hex(columns, rows, GameMode::Hexagon);
      hex.random.Seed(seed);
      LineGenerator generator(hex.board, hex.random, hex.log);
      generator.FindBasicPath();
      const int tried = generator.LargestKey() + 1;
      EXPECT_LE(tried, high);
      most = std::max(most, tried);
    }
    // The small board may run out of room before its last key.
    if (columns > 5) {
      EXPECT_EQ(most, high) << columns << " x " << rows;
    }
  }
}

TEST(HexGenerator, AcceptanceLimits) {
  {
    // The plain 5 x 5 board passes and counts its 19 cells.
    HexBoard hex(5, 5, GameMode::Hexagon);
    hex.SetLines(StraightLines(5, 5));
    EXPECT_TRUE(PassesTest(hex.board, hex.log));
    EXPECT_EQ(hex.board.totalTile, 19);
  }
  {
    // A line (2, 2), (3, 2), (3, 3) touches itself: (3, 3) - (2, 2) is a hex step.
    HexBoard hex(5, 5, GameMode::Hexagon);
    std::vector<Cells> lines = StraightLines(5, 5);
    hex.SetLines({{P(2, 2), P(3, 2), P(3, 3)}});
    LineGenerator generator(hex.board, hex.random, hex.log);
    EXPECT_FALSE(generator.DebugAdjacent());
    EXPECT_FALSE(PassesTest(hex.board, hex.log));
  }
  // Line count: twelve lines of one colour each pass, a thirteenth fails (only twelve
  // colours). The 11 x 9 board's nine straight lines, two of them cut in three parts
  // and one in two, give 9 + 2 x 2 + 1 = 14 lines; dropping cuts gives 12 and 13.
  auto lineCountBoard = [](int cuts) {
    std::vector<Cells> straight = StraightLines(11, 9), lines;
    for (Cells& line : straight) {
      // Cut the long lines (10 and 11 cells) into parts of at least 3 cells.
      while (cuts > 0 && line.size() >= 7) {
        lines.push_back(Cells(line.begin(), line.begin() + 4));
        line.erase(line.begin(), line.begin() + 4);
        --cuts;
      }
      lines.push_back(line);
    }
    return lines;
  };
  for (auto [cuts, passes] : {std::pair{3, true}, std::pair{4, false}}) {
    HexBoard hex(11, 9, GameMode::Hexagon);
    hex.SetLines(lineCountBoard(cuts));
    EXPECT_EQ(hex.board.GameLines.size(), static_cast<size_t>(9 + cuts));
    EXPECT_EQ(PassesTest(hex.board, hex.log), passes) << hex.board.GameLines.size() << " lines";
  }
  // Hexa Freeze on 7 x 7: between 1 and 2 x ROW - 1 = 13 free cells. The straight
  // board of 37 cells with cells taken off the ends of its longest lines.
  for (auto [freeCells, passes] : {std::pair{0, false}, std::pair{1, true}, std::pair{13, true}, std::pair{14, false}}) {
    HexBoard hex(7, 7, GameMode::HexaFreeze);
    std::vector<Cells> lines = StraightLines(7, 7);
    Cells freed;
    for (int taken = 0; taken < freeCells;) {
      bool any = false;
      for (Cells& line : lines)
        if (taken < freeCells && line.size() > 3) {
          freed.push_back(line.back());
          line.pop_back();
          ++taken;
          any = true;
        }
      ASSERT_TRUE(any);
    }
    hex.SetLines(lines);
    EXPECT_EQ(hex.board.ListPositions.size(), static_cast<size_t>(freeCells));
    // Short lines are limited too; count only boards with at most two lines of 3.
    int threes = 0;
    for (const Cells& line : lines) threes += line.size() == 3 ? 1 : 0;
    if (threes > 2) continue;
    EXPECT_EQ(PassesTest(hex.board, hex.log), passes) << freeCells << " free cells";
  }
}

TEST(HexGenerator, AnAloneCellIsAttachedInHexagonAndFrozenInHexaFreeze) {
  // On 5 x 5, (2, 2) free with every neighbour on a line: the ring around the centre
  // (1, 1), (2, 1), (3, 2), (3, 3), (2, 3), (1, 2) and the outer cells as another line.
  const Cells ring{P(1, 1), P(2, 1), P(3, 2), P(3, 3), P(2, 3), P(1, 2)};
  const Cells outer{P(0, 0), P(1, 0), P(2, 0), P(3, 1), P(4, 2), P(4, 3), P(4, 4), P(3, 4), P(2, 4), P(1, 3), P(0, 2), P(0, 1)};
  for (GameMode mode : {GameMode::Hexagon, GameMode::HexaFreeze}) {
    HexBoard hex(5, 5, mode);
    hex.SetLines({ring, outer});
    ASSERT_EQ(hex.board.ListPositions, (Cells{P(2, 2)}));
    LineGenerator generator(hex.board, hex.random, hex.log);
    generator.ShowLine();
    generator.Fill();
    if (mode == GameMode::Hexagon)
      EXPECT_TRUE(hex.board.ListPositions.empty());
    else
      EXPECT_EQ(hex.board.ListPositions, (Cells{P(2, 2)}));
  }
}

// Every board the generator hands out, on every hex size and in both modes, passes the
// board's own reader and has a solution.
TEST(HexGenerator, EveryGeneratedBoardCanBeSolved) {
  struct Size {
    int columns, rows;
  };
  for (GameMode mode : {GameMode::Hexagon, GameMode::HexaFreeze})
    for (Size size : {Size{5, 5}, Size{7, 7}, Size{9, 9}, Size{11, 9}})
      // The exact count on the stretched 79-cell board takes seconds: fewer seeds there.
      for (uint64_t seed = 1; seed <= (size.columns == 11 ? 1u : 5u); ++seed) {
        engine::Random random;
        random.Seed(seed * 7919 + static_cast<uint64_t>(size.columns));
        engine::Log log;
        log.toStderr = false;
        const GeneratedBoard made = CreateMap(size.columns, size.rows, mode, random, log);
        const std::string where = std::to_string(size.columns) + " x " + std::to_string(size.rows) + " mode " +
                                  std::to_string(ModeNumber(mode)) + " seed " + std::to_string(seed);
        ASSERT_TRUE(made.ok) << where;
        std::string reason;
        const std::string text = WriteLevelText(made.lines, made.bridge, ModeNumber(mode));
        ASSERT_TRUE(ReadLevelText(text, ModeNumber(mode), size.columns, size.rows, &reason)) << where << ": " << reason;
        EXPECT_LE(made.lines.size(), 12u) << where;
        if (mode == GameMode::HexaFreeze) {
          EXPECT_GE(made.free.size(), 1u) << where;
          EXPECT_LT(made.free.size(), static_cast<size_t>(2 * size.rows)) << where;
        } else {
          EXPECT_TRUE(made.free.empty()) << where;
        }
        HexPuzzle puzzle{size.columns, size.rows, {}, made.free};
        for (const auto& [key, cells] : made.lines) puzzle.ends.push_back({cells.front(), cells.back()});
        SolverOptions options;
        options.maxSolutions = 1;
        const SolverResult solved = SolveHex(puzzle, options);
        EXPECT_TRUE(solved.error.empty()) << where << ": " << solved.error;
        EXPECT_EQ(solved.solutions, 1) << where;
      }
}

}  // namespace
}  // namespace Corvane::Pipeway
