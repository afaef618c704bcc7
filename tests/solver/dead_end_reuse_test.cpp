// The path search counts a dead position met again from its first search. That must
// leave every result as it was: solutions, first solution, nodes, guesses, and where a
// node limit cuts the search short. Random hexagon boards (whose cells meet in threes,
// so positions recur most) and random square boards of every mode, searched with and
// without the reuse, with and without the region check and under node limits that cut
// many searches in the middle.
#include <gtest/gtest.h>

#include <string>

#include "solver/hex_solver.h"
#include "solver/line_boards.h"
#include "solver/line_search.h"

namespace Corvane::Pipeway {
namespace {

struct Work {
  int boards = 0;
  uint64_t nodes = 0;     // nodes counted by the exhaustive searches
  uint64_t searched = 0;  // of those, the nodes the reusing search searched
};

// Compares the two searches, adding the first ones' work to `work`. Even the first
// has a node limit, far above most boards' need, so that no search runs for seconds.
void ExpectSameSearch(const SolverBoard& board, const std::string& where, Work& work) {
  const uint64_t first = 10000;
  struct Limits {
    int maxSolutions;
    uint64_t nodeLimit;
  } const limits[] = {{2, first}, {2, 1500}, {1000, first}, {1000, 4000}};
  for (bool regions : {false, true})
    for (const Limits& limit : limits) {
      const LineSearchOptions plain{limit.maxSolutions, limit.nodeLimit, regions, false};
      const LineSearchOptions reusing{limit.maxSolutions, limit.nodeLimit, regions, true};
      const LineSearchResult before = SearchLineSolutions(board, plain);
      const LineSearchResult now = SearchLineSolutions(board, reusing);
      const std::string at = where + " limit " + std::to_string(limit.nodeLimit) + (regions ? " regions" : "");
      ASSERT_EQ(now.solutions, before.solutions) << at;
      ASSERT_EQ(now.complete, before.complete) << at;
      ASSERT_EQ(now.nodes, before.nodes) << at;
      ASSERT_EQ(now.guesses, before.guesses) << at;
      ASSERT_EQ(now.firstSolution, before.firstSolution) << at;
      ASSERT_EQ(before.searched, before.nodes) << at;
      if (&limit == &limits[0] && !regions) {
        work.nodes += now.nodes;
        work.searched += now.searched;
      }
    }
  ++work.boards;
}

TEST(DeadEndReuse, HexagonSearchesCountAsBefore) {
  engine::Random random(5150);
  Work work;
  for (int round = 0; round < 150; ++round) {
    const int side = round % 3 == 2 ? 9 : 7;
    SolverBoard board = LineBoardOfHex({side, side, {}, {}});
    const testing::Cover cover = testing::RandomWalkCover(random, board, 8);
    if (cover.ends.empty()) continue;
    board.ends = cover.ends;
    board.frozen = cover.frozen;
    ExpectSameSearch(board, "hexagon round " + std::to_string(round), work);
  }
  EXPECT_GT(work.boards, 120);
  EXPECT_LT(work.searched * 2, work.nodes) << "the reuse should save at least half the work here";
}

TEST(DeadEndReuse, SquareSearchesOfEveryModeCountAsBefore) {
  engine::Random random(1224);
  for (int mode : {0, 1, 2}) {
    Work work;
    for (int round = 0; work.boards < 100 && round < 2000; ++round) {
      SquarePuzzle puzzle;
      if (!testing::RandomSquarePuzzle(random, random.Range(5, 9), random.Range(6, 11), mode, puzzle, 4)) continue;
      ExpectSameSearch(LineBoardOfSquare(puzzle), "mode " + std::to_string(mode) + " round " + std::to_string(round),
                       work);
    }
    EXPECT_EQ(work.boards, 100) << "mode " << mode;
    EXPECT_LT(work.searched, work.nodes) << "mode " << mode;
  }
}

}  // namespace
}  // namespace Corvane::Pipeway
