// The exact solver against hand-counted boards and against a plain enumeration of
// every path on small random boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/random.h"
#include "solver/square_solver.h"

namespace Corvane::Pipeway {
namespace {

GridPos P(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// --- A plain enumeration: every simple path of every pair, then the cover check. ---
class Enumeration {
 public:
  explicit Enumeration(const SquarePuzzle& puzzle) : p_(puzzle), used_(Cells(), 0), frozen_(Cells(), false) {
    for (GridPos f : p_.frozen) frozen_[Index(f)] = true;
    for (const auto& [a, b] : p_.ends) used_[Index(a)] = used_[Index(b)] = 1;
  }
  int Count() {
    Pair(0);
    return count_;
  }

 private:
  int Cells() const { return p_.columns * p_.rows; }
  int Index(GridPos g) const { return static_cast<int>(g.y) * p_.columns + static_cast<int>(g.x); }
  bool IsBridge(int x, int y) const { return p_.bridge == P(x, y); }

  void Pair(size_t k) {
    if (k == p_.ends.size()) {
      for (int i = 0; i < Cells(); ++i)
        if (!used_[i] && !frozen_[i] && !(p_.bridge != GridPos::Null() && i == Index(p_.bridge))) return;
      if (p_.bridge != GridPos::Null() && !verticalUsed_) return;
      ++count_;
      return;
    }
    GridPos s = p_.ends[k].first;
    Walk(k, static_cast<int>(s.x), static_cast<int>(s.y), false);
  }

  // Extends pair k's path from (x, y); `crossed` when it already went over the bridge.
  void Walk(size_t k, int x, int y, bool crossed) {
    static const int dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
    GridPos target = p_.ends[k].second;
    for (int d = 0; d < 4; ++d) {
      int nx = x + dx[d], ny = y + dy[d];
      if (nx < 0 || ny < 0 || nx >= p_.columns || ny >= p_.rows) continue;
      if (P(nx, ny) == target) {
        Pair(k + 1);
        continue;
      }
      if (IsBridge(nx, ny)) {
        bool& layer = d % 2 == 0 ? verticalUsed_ : horizontalUsed_;
        int bx = nx + dx[d], by = ny + dy[d];
        if (layer || crossed || bx < 0 || by < 0 || bx >= p_.columns || by >= p_.rows) continue;
        layer = true;
        if (P(bx, by) == target) {
          Pair(k + 1);
        } else if (!used_[Index(P(bx, by))] && !frozen_[Index(P(bx, by))]) {
          used_[Index(P(bx, by))] = 1;
          Walk(k, bx, by, true);
          used_[Index(P(bx, by))] = 0;
        }
        layer = false;
        continue;
      }
      int n = Index(P(nx, ny));
      if (used_[n] || frozen_[n]) continue;
      used_[n] = 1;
      Walk(k, nx, ny, crossed);
      used_[n] = 0;
    }
  }

  const SquarePuzzle& p_;
  std::vector<char> used_;
  std::vector<bool> frozen_;
  bool verticalUsed_ = false, horizontalUsed_ = false;
  int count_ = 0;
};

// Checks a solution the way the board does: paths of neighbours between the pair's
// ends, every open cell covered once, the bridge crossed straight and vertically.
std::string SolutionFault(const SquarePuzzle& puzzle, const std::vector<std::vector<GridPos>>& lines) {
  if (lines.size() != puzzle.ends.size()) return "wrong number of lines";
  std::vector<int> uses(static_cast<size_t>(puzzle.columns * puzzle.rows), 0);
  bool vertical = false;
  for (size_t k = 0; k < lines.size(); ++k) {
    const auto& line = lines[k];
    if (line.size() < 2 || line.front() != puzzle.ends[k].first || line.back() != puzzle.ends[k].second)
      return "line " + std::to_string(k) + " does not join its ends";
    for (size_t i = 0; i < line.size(); ++i) {
      uses[static_cast<size_t>(line[i].y * static_cast<float>(puzzle.columns) + line[i].x)]++;
      if (i > 0 && std::abs(line[i].x - line[i - 1].x) + std::abs(line[i].y - line[i - 1].y) != 1)
        return "line " + std::to_string(k) + " jumps";
      if (line[i] == puzzle.bridge) {
        GridPos in = line[i] - line[i - 1], out = line[i + 1] - line[i];
        if (in != out) return "line " + std::to_string(k) + " turns on the bridge";
        vertical = vertical || in.x == 0;
      }
    }
  }
  for (int y = 0; y < puzzle.rows; ++y)
    for (int x = 0; x < puzzle.columns; ++x) {
      int n = uses[static_cast<size_t>(y * puzzle.columns + x)];
      bool frozen = std::find(puzzle.frozen.begin(), puzzle.frozen.end(), P(x, y)) != puzzle.frozen.end();
      int most = P(x, y) == puzzle.bridge ? 2 : 1;
      if (frozen ? n != 0 : (n < 1 || n > most)) return "cell " + std::to_string(x) + "-" + std::to_string(y);
    }
  if (puzzle.bridge != GridPos::Null() && !vertical) return "the bridge is not crossed vertically";
  return "";
}

struct HandCase {
  const char* name;
  SquarePuzzle puzzle;
  int solutions;  // exact count
};

class HandCounted : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandCounted, CountsAndFirstSolution) {
  const HandCase& c = GetParam();
  for (SolverRules rules : {SolverRules::Full, SolverRules::Local}) {
    SolverResult result = SolveSquare(c.puzzle, {10, 0, rules});
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.solutions, c.solutions);
    if (c.solutions > 0) {
      EXPECT_EQ(SolutionFault(c.puzzle, result.firstSolution), "");
    }
    // Counting stops at the limit.
    EXPECT_EQ(SolveSquare(c.puzzle, {2, 0, rules}).solutions, std::min(c.solutions, 2));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, HandCounted,
    ::testing::Values(
        HandCase{"column", {1, 3, {{P(0, 0), P(0, 2)}}, GridPos::Null(), {}}, 1},
        HandCase{"adjacent_ends", {2, 1, {{P(0, 0), P(1, 0)}}, GridPos::Null(), {}}, 1},
        HandCase{"square_loop", {2, 2, {{P(0, 0), P(1, 0)}}, GridPos::Null(), {}}, 1},
        // Both ends on the same colour of a 2 x 2 checkerboard: no path covers 4 cells.
        HandCase{"parity", {2, 2, {{P(0, 0), P(1, 1)}}, GridPos::Null(), {}}, 0},
        // Corner to corner over a 3 x 3 board: the two snakes.
        HandCase{"two_snakes", {3, 3, {{P(0, 0), P(2, 2)}}, GridPos::Null(), {}}, 2},
        HandCase{"ring_around_frozen", {3, 3, {{P(0, 0), P(1, 0)}}, GridPos::Null(), {P(1, 1)}}, 1},
        HandCase{"no_ring_without_frozen", {3, 3, {{P(0, 0), P(1, 0)}}, GridPos::Null(), {}}, 0},
        // A line may not run through another pair's end point.
        HandCase{"foreign_end", {4, 1, {{P(0, 0), P(2, 0)}, {P(1, 0), P(3, 0)}}, GridPos::Null(), {}}, 0},
        HandCase{"vertical_bridge", {1, 3, {{P(0, 0), P(0, 2)}}, P(0, 1), {}}, 1},
        // Only a horizontal crossing fits: the vertical layer stays empty.
        HandCase{"horizontal_only", {3, 1, {{P(0, 0), P(2, 0)}}, P(1, 0), {}}, 0},
        // Two lines cross on the bridge.
        HandCase{"crossed_twice", {3, 3, {{P(0, 0), P(2, 2)}, {P(0, 2), P(2, 0)}}, P(1, 1), {}}, 2},
        // Left column and right column: the right line runs down over the bridge.
        HandCase{"crossed_once", {2, 3, {{P(0, 0), P(0, 2)}, {P(1, 0), P(1, 2)}}, P(1, 1), {}}, 1},
        // The only cover turns on the bridge cell.
        HandCase{"no_turn_on_bridge", {2, 2, {{P(0, 0), P(0, 1)}}, P(1, 0), {}}, 0}),
    [](const ::testing::TestParamInfo<HandCase>& param) { return std::string(param.param.name); });

TEST(SolverInput, MalformedPuzzlesAreRefused) {
  struct Bad {
    SquarePuzzle puzzle;
    const char* words;
  } cases[] = {
      {{0, 3, {{P(0, 0), P(0, 1)}}, GridPos::Null(), {}}, "size"},
      {{3, 3, {}, GridPos::Null(), {}}, "no pair"},
      {{3, 3, {{P(0, 0), P(3, 0)}}, GridPos::Null(), {}}, "outside"},
      {{3, 3, {{P(0, 0), GridPos{0.5f, 1}}}, GridPos::Null(), {}}, "outside"},
      {{3, 3, {{P(0, 0), P(1, 1)}}, P(1, 1), {}}, "is the bridge"},
      {{3, 3, {{P(0, 0), P(1, 1)}, {P(1, 1), P(2, 2)}}, GridPos::Null(), {}}, "used twice"},
      {{3, 3, {{P(0, 0), P(1, 1)}}, GridPos::Null(), {P(1, 1)}}, "frozen"},
      {{3, 3, {{P(0, 0), P(1, 1)}}, P(2, 2), {P(2, 2)}}, "frozen"},
  };
  for (const Bad& bad : cases) {
    SolverResult result = SolveSquare(bad.puzzle);
    EXPECT_NE(result.error.find(bad.words), std::string::npos) << result.error;
    EXPECT_EQ(result.solutions, 0);
  }
}

TEST(SolverLimits, NodeLimitMarksTheSearchIncomplete) {
  // A 5 x 5 board with one pair has many covers; a tiny budget cannot finish.
  SquarePuzzle open{5, 5, {{P(0, 0), P(4, 4)}}, GridPos::Null(), {}};
  SolverResult cut = SolveSquare(open, {1000, 5, SolverRules::Full});
  EXPECT_FALSE(cut.complete);
  SolverResult whole = SolveSquare(open, {1000000, 0, SolverRules::Full});
  EXPECT_TRUE(whole.complete);
  EXPECT_EQ(whole.solutions, 104);  // corner-to-corner Hamiltonian paths of a 5 x 5 grid
}

// Random small boards: the solver's exact count equals the plain enumeration's.
TEST(SolverAgainstEnumeration, RandomSmallBoards) {
  engine::Random random(20240611);
  int withSolutions = 0, withSeveral = 0;
  for (int round = 0; round < 600; ++round) {
    SquarePuzzle puzzle;
    puzzle.columns = random.Range(2, 5);
    puzzle.rows = random.Range(2, 5);
    std::vector<GridPos> cells;
    for (int y = 0; y < puzzle.rows; ++y)
      for (int x = 0; x < puzzle.columns; ++x) cells.push_back(P(x, y));
    engine::ShuffleByValue(cells, random);
    size_t next = 0;
    if (random.Range(0, 3) > 0) puzzle.bridge = cells[next++];
    if (random.Range(0, 4) == 0) puzzle.frozen.push_back(cells[next++]);
    int pairs = random.Range(1, std::min(4, static_cast<int>(cells.size() - next) / 2 + 1));
    for (int k = 0; k < pairs; ++k, next += 2) puzzle.ends.push_back({cells[next], cells[next + 1]});

    int expected = Enumeration(puzzle).Count();
    withSolutions += expected > 0;
    withSeveral += expected > 1;
    for (SolverRules rules : {SolverRules::Full, SolverRules::Local}) {
      SolverResult result = SolveSquare(puzzle, {1000000, 0, rules});
      ASSERT_TRUE(result.error.empty()) << result.error;
      ASSERT_EQ(result.solutions, expected) << "round " << round;
      if (expected > 0) {
        ASSERT_EQ(SolutionFault(puzzle, result.firstSolution), "") << "round " << round;
      }
    }
  }
  // The sample really exercises both answers.
  EXPECT_GT(withSolutions, 40);
  EXPECT_GT(withSeveral, 10);
}

}  // namespace
}  // namespace Corvane::Pipeway
