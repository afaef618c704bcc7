// Merges, attaching lone free cells, and lengthening short lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "generator_fixture.h"

namespace Corvane::Pipeway::testing {
namespace {

TEST(CombineTest, JoinsLinesThatTouchOnlyAtTheJoint) {
  const Cells joined = C({{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}});
  struct Case {
    const char* name;
    Cells first, second;
    const char* log;  // nullptr: no merge
  };
  // In the last case (2, 2) touches (3, 2) at the joint and also (2, 1). The merged line would
  // touch itself, so both lines must stay as they are.
  const std::vector<Case> cases{
      {"last cell to partner's first", C({{0, 2}, {1, 2}, {2, 2}}), C({{3, 2}, {4, 2}, {5, 2}}), "add position 2 "},
      {"last cell to partner's last", C({{0, 2}, {1, 2}, {2, 2}}), C({{5, 2}, {4, 2}, {3, 2}}), "add position 2 "},
      {"first cell to partner's first", C({{2, 2}, {1, 2}, {0, 2}}), C({{3, 2}, {4, 2}, {5, 2}}), "add position 1 "},
      {"a second contact", C({{0, 2}, {1, 2}, {2, 2}}), C({{3, 2}, {3, 1}, {2, 1}}), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Board b(6, 7, 0);
    b.SetLines({{0, c.first}, {1, c.second}});
    b.Generator().Combine();
    if (c.log) {
      // The absorbed entry stays in the table, empty.
      EXPECT_EQ(b.board.GameLines.at(0), joined);
      EXPECT_TRUE(b.board.GameLines.at(1).empty());
      EXPECT_EQ(b.board.GameLines.size(), 2u);
      EXPECT_TRUE(b.Logged(c.log));
    } else {
      EXPECT_EQ(b.board.GameLines.at(0), c.first);
      EXPECT_EQ(b.board.GameLines.at(1), c.second);
    }
  }
}

struct AttachCase {
  const char* name;
  // Picks the method under test together with the board mode: BridgeAlonePosition in Bridge mode,
  // AddAlonePosition in Classic.
  bool bridgeRules;
  std::vector<std::pair<int, Cells>> lines;
  GridPos bridge;
  GridPos alone;
  std::vector<std::pair<int, Cells>> expected;  // lines after, in table order
  bool attached;
};

TEST(AttachAloneTest, Table) {
  // M: a 9-cell line whose fifth cell (1, 0) is next to the lone cell (0, 0).
  const Cells m = C({{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}});
  // (0, 1) stands third of four, so the lone cell (0, 0) finds no end of this line to join.
  const Cells inner = C({{0, 3}, {0, 2}, {0, 1}, {0, 4}});  // (0, 1) is no end
  // Too short behind (1, 0) to keep a tail, so only a cut before it could serve.
  const Cells m6 = C({{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {1, 1}});
  // In the splitting case the contact (1, 0) has index 4. The 4 cells before it stay under key 0,
  // and the lone cell followed by the other 5 becomes a new line under key 2. With the bridge at
  // (2, 0) the same cut would leave a line ending on the bridge cell, which the acceptance test
  // rejects. A bridge at (5, 5) is out of reach of all the lines used here.
  const std::vector<AttachCase> cases{
      {"joins beside the last cell", true,
       {{0, C({{2, 2}, {1, 2}, {1, 1}, {1, 0}})}, {1, C({{0, 1}, {0, 2}, {0, 3}})}}, P(5, 5), P(0, 0),
       {{0, C({{2, 2}, {1, 2}, {1, 1}, {1, 0}, {0, 0}})}, {1, C({{0, 1}, {0, 2}, {0, 3}})}}, true},
      {"joins in front of the first cell", true,
       {{0, C({{1, 0}, {1, 1}, {1, 2}, {2, 2}})}, {1, C({{0, 1}, {0, 2}, {0, 3}})}}, P(5, 5), P(0, 0),
       {{0, C({{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}})}, {1, C({{0, 1}, {0, 2}, {0, 3}})}}, true},
      {"splits an inner contact keeping the head", true, {{0, m}, {1, inner}}, P(5, 5), P(0, 0),
       {{0, C({{5, 0}, {4, 0}, {3, 0}, {2, 0}})},
        {1, inner},
        {2, C({{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}})}},
       true},
      {"the same cut is refused right after the bridge cell", true, {{0, m6}, {1, inner}}, P(2, 0), P(0, 0),
       {{0, m6}, {1, inner}}, false},
      {"so far from the bridge it is made", true, {{0, m6}, {1, inner}}, P(5, 5), P(0, 0),
       {{0, C({{5, 0}, {4, 0}, {3, 0}, {2, 0}})}, {1, inner}, {2, C({{0, 0}, {1, 0}, {1, 1}})}}, true},
      // (1, 0) is an end of a line that also touches (0, 0) at (0, 1): it is detached
      // and paired with (0, 0), unless it lies next to the bridge cell.
      {"detaches an end cell", true, {{0, C({{1, 0}, {1, 1}, {0, 1}, {0, 2}})}}, P(5, 5), P(0, 0),
       {{0, C({{1, 1}, {0, 1}, {0, 2}})}, {1, C({{0, 0}, {1, 0}})}}, true},
      {"never detaches an end next to the bridge", true, {{0, C({{1, 0}, {1, 1}, {0, 1}, {0, 2}})}}, P(2, 0),
       P(0, 0), {{0, C({{1, 0}, {1, 1}, {0, 1}, {0, 2}})}}, false},
      {"classic rules detach it anyway", false, {{0, C({{1, 0}, {1, 1}, {0, 1}, {0, 2}})}}, P(2, 0), P(0, 0),
       {{0, C({{1, 1}, {0, 1}, {0, 2}})}, {1, C({{0, 0}, {1, 0}})}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Board b(6, 7, c.bridgeRules ? 1 : 0);
    // SetLines frees all uncovered cells, so much of the board is open. (0, 0) is still alone,
    // because (1, 0) and (0, 1) lie on lines in all the cases.
    b.SetLines(c.lines);
    // Set before Generator(), which stamps the cells from the fields as they are at that moment.
    b.board.bridgePosition = c.bridge;
    LineGenerator generator = b.Generator();
    if (c.bridgeRules)
      generator.BridgeAlonePosition(c.alone);
    else
      generator.AddAlonePosition(c.alone);
    LineTable expected;
    for (const auto& [key, cells] : c.expected) expected[key] = cells;
    EXPECT_EQ(b.board.GameLines, expected);
    bool stillFree = std::find(b.board.ListPositions.begin(), b.board.ListPositions.end(), c.alone) !=
                     b.board.ListPositions.end();
    // The lone cell must leave the free list exactly when it was attached. If it stayed, it would
    // be on a line and free at once.
    EXPECT_EQ(stillFree, !c.attached);
    EXPECT_TRUE(b.Logged("AlonePosition "));
  }
}

TEST(TakeFromNeighbourTest, ShortLineTakesTheEndOfALongNeighbour) {
  // The 3-cell line ends at (2, 0), next to the end (3, 0) of a 6-cell line.
  Board b(6, 7, 1);
  b.SetLines({{0, C({{0, 0}, {1, 0}, {2, 0}})},
              {1, C({{3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2}, {5, 3}})}});
  // Far from (3, 0), so the rule about ends beside the bridge does not apply here.
  b.board.bridgePosition = P(3, 5);
  LineGenerator generator = b.Generator();
  // Takes the key of the short line and the end to extend. One cell changes hands: 3 and 6 cells
  // become 4 and 5.
  EXPECT_TRUE(generator.BridgeCheckOrigin(0, P(2, 0)));
  EXPECT_EQ(b.board.GameLines.at(0), C({{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
  EXPECT_EQ(b.board.GameLines.at(1).size(), 5u);
  EXPECT_TRUE(b.Logged("Origin 2 "));
}

TEST(TakeFromNeighbourTest, EndNextToTheBridgeIsNeverTaken) {
  Board b(6, 7, 1);
  b.SetLines({{0, C({{0, 0}, {1, 0}, {2, 0}})},
              {1, C({{3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2}, {5, 3}})}});
  // (3, 1) lies directly below (3, 0), the end that would be taken.
  b.board.bridgePosition = P(3, 1);
  LineGenerator generator = b.Generator();
  EXPECT_FALSE(generator.BridgeCheckOrigin(0, P(2, 0)));
  EXPECT_EQ(b.board.GameLines.at(0).size(), 3u);
  // The refused call changed neither line, so the same generator can go on to try the classic
  // method on the same position.
  b.board.bridgePosition = GridPos::Null();
  EXPECT_TRUE(generator.CheckOrigin(0, P(2, 0)));  // the classic twin has no such rule
}

TEST(TakeFromNeighbourTest, ShortLineTakesTheTailOfALineItCrosses) {
  // (2, 0) ends the short line; (2, 1) is the fourth cell of a vertical line, whose tail
  // from there joins the short line.
  Board b(6, 7, 0);
  b.SetLines({{0, C({{0, 0}, {1, 0}, {2, 0}})},
              {1, C({{2, 5}, {2, 4}, {2, 3}, {2, 2}, {2, 1}, {3, 1}, {4, 1}, {4, 2}})}});
  LineGenerator generator = b.Generator();
  EXPECT_TRUE(generator.CheckOrigin(0, P(2, 0)));
  EXPECT_EQ(b.board.GameLines.at(0), C({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {4, 1}, {4, 2}}));
  EXPECT_EQ(b.board.GameLines.at(1), C({{2, 5}, {2, 4}, {2, 3}, {2, 2}}));
}

TEST(ShortLinePassTest, LengthensEveryShortLineAndRestamps) {
  Board b(6, 7, 1);
  // The lines start with 2 and 7 cells. Two moves make them 4 and 5, so the giving line stays long
  // enough itself.
  b.SetLines({{0, C({{0, 0}, {1, 0}})},
              {1, C({{2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2}, {5, 3}})}});
  b.board.bridgePosition = P(3, 5);
  b.Generator().BridgeLineLength3();
  // Two cells taken, one per step, until the line has 4 cells.
  EXPECT_EQ(b.board.GameLines.at(0), C({{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
  EXPECT_EQ(b.board.GameLines.at(1), C({{4, 0}, {5, 0}, {5, 1}, {5, 2}, {5, 3}}));
  EXPECT_TRUE(b.board.StampAt(P(4, 0))->IsOrigin());
}

TEST(FillTest, BoardWithoutFreeCellsIsLeftAlone) {
  Board b(4, 5, 1);
  b.SetLines({{0, C({{0, 0}, {1, 0}, {2, 0}, {3, 0}})}});
  // SetLines listed the 16 uncovered cells as free. Emptying the list shows that filling goes by
  // the list, not by gaps between the lines.
  b.SetFree({});
  LineGenerator generator = b.Generator();
  LineTable before = b.board.GameLines;
  generator.BridgeFill();
  EXPECT_EQ(b.board.GameLines, before);
}

TEST(FillTest, FreezeLeavesEnclosedCellsFreeClassicAttachesThem) {
  for (int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    Board b(4, 5, mode);
    // The lines cover everything but (0, 0), whose two neighbours (1, 0) and (0, 1) are both first
    // cells of lines. Classic can therefore attach it, while Freeze must leave it free.
    b.SetLines({{0, C({{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}})}, {1, C({{0, 1}, {0, 2}, {0, 3}, {0, 4}})},
                {2, C({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}})}, {3, C({{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}})}});
    ASSERT_EQ(b.board.ListPositions, C({{0, 0}}));
    b.Generator().Fill();
    EXPECT_EQ(b.board.ListPositions.empty(), mode == 0);
  }
}

}  // namespace
}  // namespace Corvane::Pipeway::testing
