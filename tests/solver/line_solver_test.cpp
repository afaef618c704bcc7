// The frontier count, the clause count and the path search on abstract boards: a hand-counted hexagon
// board, random hexagon boards and random square boards of every mode against a plain
// enumeration, and larger square boards against the earlier square solver.
#include <gtest/gtest.h>

#include <string>

#include "lines/shape/hex_geometry.h"
#include "solver/hex_solver.h"
#include "solver/line_boards.h"
#include "solver/clause_count.h"
#include "solver/exact_count.h"
#include "solver/line_counter.h"
#include "solver/line_search.h"
#include "solver/reference/reference_square_solver.h"

namespace Corvane::Pipeway {
namespace {

using testing::EnumerateSolutions;
using testing::HexBoard;
using testing::RandomSquarePuzzle;

// A solution as the board judges it: each pair's path joins its ends through
// neighbours, every open cell used once, the bridge crossed straight, at most once per
// crossing and once per pair, every required crossing used.
std::string SolutionFault(const SolverBoard& board, const std::vector<std::vector<int>>& paths) {
  if (paths.size() != board.ends.size()) return "wrong number of paths";
  std::vector<int> uses(static_cast<size_t>(board.cells), 0);
  std::vector<BridgeLayer> layers = BridgeLayers(board);
  std::vector<int> layerUses(layers.size(), 0);
  for (size_t k = 0; k < paths.size(); ++k) {
    const std::vector<int>& path = paths[k];
    if (path.size() < 2 || path.front() != board.ends[k].first || path.back() != board.ends[k].second)
      return "path " + std::to_string(k) + " does not join its ends";
    int crossings = 0;
    for (size_t i = 0; i < path.size(); ++i) {
      ++uses[static_cast<size_t>(path[i])];
      if (i == 0) continue;
      int step = -1;
      for (int d = 0; d < board.directions; ++d)
        if (board.Next(path[i - 1], d) == path[i]) step = d;
      if (step < 0) return "path " + std::to_string(k) + " jumps";
      if (path[i] != board.bridge) continue;
      if (i + 1 >= path.size() || board.Next(path[i], step) != path[i + 1])
        return "path " + std::to_string(k) + " turns on the bridge";
      ++crossings;
      for (size_t l = 0; l < layers.size(); ++l)
        if (layers[l].low == step || layers[l].high == step) ++layerUses[l];
    }
    if (crossings > 1) return "path " + std::to_string(k) + " crosses the bridge twice";
  }
  std::vector<char> frozen(static_cast<size_t>(board.cells), 0);
  for (int f : board.frozen) frozen[static_cast<size_t>(f)] = 1;
  for (int c = 0; c < board.cells; ++c) {
    int n = uses[static_cast<size_t>(c)];
    if (c == board.bridge) continue;
    if (frozen[static_cast<size_t>(c)] ? n != 0 : n != 1) return "cell " + std::to_string(c);
  }
  for (size_t l = 0; l < layers.size(); ++l)
    if (layerUses[l] > 1 || (layers[l].required && layerUses[l] == 0)) return "crossing " + std::to_string(l);
  return "";
}

// Both solvers against the enumeration, and their first solutions against the rule.
void ExpectCounts(const SolverBoard& board, int expected, const std::string& where) {
  ASSERT_EQ(CheckLineBoard(board), "") << where;
  LineCount count = CountLineSolutions(board, 1000000);
  ASSERT_TRUE(count.complete) << where;
  ASSERT_EQ(count.solutions, expected) << where;
  if (expected > 0) {
    ASSERT_EQ(SolutionFault(board, count.firstSolution), "") << where;
  }
  ASSERT_EQ(CountLineSolutions(board, 2).solutions, std::min(expected, 2)) << where;
  // Without the forced edges, with tables of one state (every step splits its states,
  // so each is counted on its own), and with no room for the way back (the first
  // solution is then found by a second count): the same count and a sound solution.
  struct Variant {
    const char* name;
    size_t tableBytes;
    bool settleForced;
    size_t traceBytes;
  };
  for (const Variant& v :
       {Variant{"no forced edges", kCountTableBytes, false, kTraceBytes}, Variant{"split", 1, true, kTraceBytes},
        Variant{"split, no forced edges", 1, false, kTraceBytes}, Variant{"no way back", kCountTableBytes, true, 0},
        Variant{"split, no way back", 1, true, 0}}) {
    for (int cap : {1000000, 2, 1}) {
      LineCount other = CountLineSolutions(board, {cap, 0, v.tableBytes, v.settleForced, v.traceBytes});
      ASSERT_EQ(other.solutions, std::min(expected, cap)) << where << ", " << v.name << ", cap " << cap;
      if (expected > 0) {
        ASSERT_EQ(SolutionFault(board, other.firstSolution), "") << where << ", " << v.name;
      }
    }
  }
  // The clause count, and the two counts together, at every cap.
  for (int cap : {1000000, 2, 1}) {
    for (const auto& [name, each] :
         {std::pair{"clauses", CountByClauses(board, cap)}, std::pair{"exactly", CountExactly(board, cap)}}) {
      ASSERT_EQ(each.solutions, std::min(expected, cap)) << where << ", " << name << ", cap " << cap;
      if (expected > 0) {
        ASSERT_EQ(SolutionFault(board, each.firstSolution), "") << where << ", " << name;
      }
    }
  }
  for (bool regions : {false, true}) {
    LineSearchResult search = SearchLineSolutions(board, {1000000, 0, regions});
    ASSERT_EQ(search.solutions, expected) << where << (regions ? " with regions" : "");
    if (expected > 0) {
      ASSERT_EQ(SolutionFault(board, search.firstSolution), "") << where;
    }
  }
}

// The centre of a 3 x 3 hexagon board and its six neighbours (the two cells outside
// that ring frozen): the ends on opposite sides of the ring are joined by exactly two
// covering paths, one each way round with a turn through the centre.
TEST(LineSolverHexagon, HandCountedRing) {
  SolverBoard ring = HexBoard(3, 3);
  ring.frozen = {0, 6};
  ring.ends = {{3, 5}};
  ExpectCounts(ring, 2, "ring");
  // The ends side by side on the ring: the long way round, with the centre taken
  // between any two of its six cells: five.
  ring.ends = {{5, 8}};
  ExpectCounts(ring, 5, "neighbours");
  // A bridge in the centre: three crossings, two of them required, none of them usable
  // by the one pair twice, so no solution.
  ring.bridge = 4;
  ring.ends = {{3, 5}};
  ExpectCounts(ring, 0, "bridge with one pair");
}

TEST(LineSolverHexagon, RandomBoardsMatchTheEnumeration) {
  engine::Random random(912);
  int solvable = 0, several = 0;
  for (int round = 0; round < 1500; ++round) {
    SolverBoard board = HexBoard(random.Range(2, 5), random.Range(2, 5));
    std::vector<int> cells(static_cast<size_t>(board.cells));
    for (int c = 0; c < board.cells; ++c) cells[static_cast<size_t>(c)] = c;
    engine::ShuffleByValue(cells, random);
    size_t next = 0;
    if (random.Range(0, 2) == 0) board.bridge = cells[next++];
    if (random.Range(0, 3) == 0) board.frozen.push_back(cells[next++]);
    int pairs = random.Range(1, std::min(5, static_cast<int>(cells.size() - next) / 2 + 1));
    for (int k = 0; k < pairs; ++k, next += 2) board.ends.push_back({cells[next], cells[next + 1]});
    // Every other board is counted in reverse cell order (its solution mapped back).
    if (round % 2 == 1) {
      board.orders.emplace_back();
      for (int c = board.cells - 1; c >= 0; --c) board.orders.back().push_back(c);
    }
    int expected = EnumerateSolutions(board);
    solvable += expected > 0;
    several += expected > 1;
    ExpectCounts(board, expected, "hexagon round " + std::to_string(round));
  }
  EXPECT_GT(solvable, 100);
  EXPECT_GT(several, 30);
}

// The hexagon adapter as the game uses it (its cells, its three sweeps raced): random
// covers of the two smallest hexagons by random walks, each walk's ends a pair and a
// cell left alone frozen, counted against the enumeration.
TEST(LineSolverHexagon, AdapterCountsMatchTheEnumeration) {
  engine::Random random(4242);
  int several = 0;
  for (int round = 0; round < 600; ++round) {
    const int side = round % 4 == 3 ? 7 : 5;
    const std::vector<GridPos> cells = HexGeometry(side, side).Cells();
    const SolverBoard shape = LineBoardOfHex({side, side, {}, {}});
    HexPuzzle puzzle{side, side, {}, {}};
    const testing::Cover cover = testing::RandomWalkCover(random, shape, side == 5 ? 5 : 3);
    for (const auto& [first, second] : cover.ends)
      puzzle.ends.push_back({cells[static_cast<size_t>(first)], cells[static_cast<size_t>(second)]});
    for (int f : cover.frozen) puzzle.frozen.push_back(cells[static_cast<size_t>(f)]);
    if (puzzle.ends.empty()) continue;
    const std::string where = "hexagon round " + std::to_string(round);
    const int expected = testing::EnumerateSolutions(LineBoardOfHex(puzzle));
    ASSERT_GT(expected, 0) << where;  // laid from a cover
    several += expected > 1;
    SolverResult count = SolveHex(puzzle, {1000000, 0, SolverRules::Full});
    ASSERT_EQ(count.solutions, expected) << where;
    ASSERT_EQ(SolveHex(puzzle, {2, 0, SolverRules::Full}).solutions, std::min(expected, 2)) << where;
    ASSERT_EQ(SolveHex(puzzle, {2, 0, SolverRules::Local}).solutions, std::min(expected, 2)) << where;
  }
  EXPECT_GT(several, 50);
}

// Every square mode: random covers of small boards, counted three ways.
TEST(LineSolverSquare, RandomBoardsOfEveryModeMatchTheEnumeration) {
  engine::Random random(20261223);
  for (int mode : {0, 1, 2}) {
    int boards = 0, several = 0;
    for (int round = 0; boards < 1200 && round < 5000; ++round) {
      SquarePuzzle puzzle;
      if (!RandomSquarePuzzle(random, random.Range(2, 6), random.Range(3, 6), mode, puzzle, 12)) continue;
      ++boards;
      const SolverBoard board = LineBoardOfSquare(puzzle);
      int expected = EnumerateSolutions(board);
      ASSERT_GT(expected, 0);  // laid from a cover
      several += expected > 1;
      std::string where = "mode " + std::to_string(mode) + " round " + std::to_string(round);
      ExpectCounts(board, expected, where);
      ASSERT_EQ(ReferenceSolveSquare(puzzle, {1000000, 0, SolverRules::Full}).solutions, expected) << where;
    }
    EXPECT_EQ(boards, 1200) << "mode " << mode;
    EXPECT_GT(several, 100) << "mode " << mode;
  }
}

// Boards too large to enumerate: the count up to 2 equals the earlier solver's, and
// the local-rules search repeats its guesses, nodes and first solution exactly (so the
// difficulty values and their order stay).
TEST(LineSolverSquare, LargerBoardsMatchTheEarlierSolver) {
  engine::Random random(77);
  for (int mode : {0, 1, 2}) {
    int boards = 0, unique = 0;
    for (int round = 0; boards < 1000 && round < 5000; ++round) {
      SquarePuzzle puzzle;
      if (!RandomSquarePuzzle(random, random.Range(5, 9), random.Range(6, 10), mode, puzzle, 3)) continue;
      SolverResult before = ReferenceSolveSquare(puzzle, {2, 2'000'000, SolverRules::Full});
      if (!before.complete && before.solutions < 2) continue;
      ++boards;
      std::string where = "mode " + std::to_string(mode) + " round " + std::to_string(round);
      SolverResult now = SolveSquare(puzzle, {2, 0, SolverRules::Full});
      ASSERT_EQ(now.solutions, before.solutions) << where;
      if (before.solutions == 1) {
        ++unique;
        EXPECT_EQ(now.firstSolution, before.firstSolution) << where;
      }
      SolverResult localBefore = ReferenceSolveSquare(puzzle, {2, 200'000, SolverRules::Local});
      SolverResult localNow = SolveSquare(puzzle, {2, 200'000, SolverRules::Local});
      ASSERT_EQ(localNow.solutions, localBefore.solutions) << where;
      ASSERT_EQ(localNow.guesses, localBefore.guesses) << where;
      ASSERT_EQ(localNow.nodes, localBefore.nodes) << where;
      ASSERT_EQ(localNow.firstSolution, localBefore.firstSolution) << where;
    }
    EXPECT_EQ(boards, 1000) << "mode " << mode;
    EXPECT_GT(unique, 20) << "mode " << mode;
  }
}

TEST(LineBoardCheck, InconsistentBoardsAreRefused) {
  auto base = [] {
    SolverBoard b = HexBoard(3, 2);
    b.ends = {{0, 5}};
    return b;
  };
  struct Case {
    const char* words;
    void (*spoil)(SolverBoard&);
  } cases[] = {
      {"tables", [](SolverBoard& b) { b.neighbour.pop_back(); }},
      {"opposite", [](SolverBoard& b) { b.opposite[0] = 0; }},
      {"each other's", [](SolverBoard& b) { b.neighbour[0] = 4; }},
      {"no pair", [](SolverBoard& b) { b.ends.clear(); }},
      {"is the bridge", [](SolverBoard& b) { b.bridge = 5; }},
      {"used twice", [](SolverBoard& b) { b.ends.push_back({5, 2}); }},
      {"frozen", [](SolverBoard& b) { b.frozen = {0}; }},
      {"outside", [](SolverBoard& b) { b.ends[0].second = 6; }},
  };
  EXPECT_EQ(CheckLineBoard(base()), "");
  for (const Case& c : cases) {
    SolverBoard board = base();
    c.spoil(board);
    EXPECT_NE(CheckLineBoard(board).find(c.words), std::string::npos) << c.words << ": " << CheckLineBoard(board);
  }
}

TEST(LineCounterLimits, StateLimitMarksTheCountIncomplete) {
  SolverBoard open = HexBoard(4, 4);
  open.ends = {{0, 15}};
  EXPECT_FALSE(CountLineSolutions(open, 2, 10).complete);
  LineCount whole = CountLineSolutions(open, 2, 0);
  EXPECT_TRUE(whole.complete);
  EXPECT_EQ(whole.solutions, 2);
}

}  // namespace
}  // namespace Corvane::Pipeway
