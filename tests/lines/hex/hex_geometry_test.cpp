// The hexagon's cells, sizes per pack, neighbours and connect codes.
#include <gtest/gtest.h>

#include <set>

#include "lines/shape/hex_board_size.h"
#include "lines/shape/hex_geometry.h"
#include "lines/rules/tile.h"
#include "lines/shape/hex_connect_codes.h"

namespace Corvane::Pipeway {
namespace {

GridPos P(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

TEST(HexGeometry, CellsOfTheFiveByFiveBoard) {
  const HexGeometry geometry(5, 5);
  struct Case {
    GridPos cell;
    bool inside;
  };
  for (const Case& c : {Case{P(2, 0), true}, Case{P(3, 0), false}, Case{P(4, 4), true}, Case{P(0, 4), false},
                        Case{P(0, 0), true}, Case{P(4, 2), true}, Case{P(5, 2), false}, Case{P(-1, 1), false}})
    EXPECT_EQ(geometry.Inside(c.cell), c.inside) << c.cell;
  EXPECT_EQ(geometry.Cells().size(), 19u);
}

TEST(HexGeometry, SizesPerPackAndCellCounts) {
  struct Case {
    int pack, columns, rows, cells;
  };
  for (const Case& c : {Case{1, 5, 5, 19}, Case{2, 5, 5, 19}, Case{4, 7, 7, 37}, Case{7, 9, 9, 61}, Case{11, 11, 9, 79},
                        Case{15, 11, 9, 79}}) {
    const BoardSize size = HexBoardSize(c.pack);
    EXPECT_EQ(size, (BoardSize{c.columns, c.rows})) << "pack " << c.pack;
    const HexGeometry geometry(size.columns, size.rows);
    EXPECT_EQ(static_cast<int>(geometry.Cells().size()), c.cells) << "pack " << c.pack;
    EXPECT_EQ(geometry.NumberTileOfMap(), c.cells) << "pack " << c.pack;
  }
  // The stretched board's columns hold 7, 8, 9, 10, 11, 10, 9, 8, 7 cells.
  const HexGeometry stretched(11, 9);
  std::vector<int> perY(9, 0);
  for (GridPos cell : stretched.Cells()) ++perY[static_cast<std::size_t>(cell.y)];
  EXPECT_EQ(perY, (std::vector<int>{7, 8, 9, 10, 11, 10, 9, 8, 7}));
  // With an even ROW the formula no longer counts the cells.
  EXPECT_NE(HexGeometry(5, 4).NumberTileOfMap(), static_cast<int>(HexGeometry(5, 4).Cells().size()));
}

TEST(HexGeometry, NeighboursInScanOrderAndOpposites) {
  const HexGeometry geometry(7, 7);
  BoardGeometry::Neighbours around{};
  ASSERT_EQ(geometry.NeighboursInScanOrder(P(3, 3), around), 6u);
  EXPECT_EQ(std::vector<GridPos>(around.begin(), around.end()),
            (std::vector<GridPos>{P(2, 2), P(3, 2), P(2, 3), P(4, 3), P(3, 4), P(4, 4)}));
  // A corner cell of the hexagon has three neighbours.
  EXPECT_EQ(geometry.NeighboursInScanOrder(P(0, 0), around), 3u);
  for (int d = 0; d < 6; ++d) EXPECT_EQ(kHexDirections[geometry.Opposite(d)], GridPos{} - kHexDirections[d]);
  EXPECT_TRUE(geometry.AreNeighbours(P(2, 2), P(3, 3)));
  EXPECT_FALSE(geometry.AreNeighbours(P(2, 2), P(3, 1)));
  // The null position is no step: a line's first and last cells have no direction there.
  EXPECT_EQ(geometry.DirectionOf(geometry.NullPosition()), -1);
  EXPECT_EQ(geometry.NullPosition(), P(-5, -5));
}

TEST(HexConnectCodes, TheTableHasFortyThreeKeysAsListed) {
  const auto& codes = HexConnectCodes();
  EXPECT_EQ(codes.size(), 43u);
  struct Case {
    const char* key;
    int code;
  };
  for (const Case& c : {Case{"-1.0", 0}, Case{"3.-1", 0}, Case{"0.-1", 3}, Case{"-1.-1", 50}, Case{"0.0", 10},
                        Case{"4.4", 11}, Case{"5.5", 12}, Case{"3.1", 20}, Case{"4.0", 20}, Case{"2.0", 25},
                        Case{"3.5", 25}, Case{"0.2", 22}, Case{"3.2", 30}, Case{"5.0", 30}, Case{"2.1", 35},
                        Case{"4.5", 35}, Case{"1.0", 34}, Case{"2.3", 33}}) {
    ASSERT_TRUE(codes.contains(c.key)) << c.key;
    EXPECT_EQ(codes.at(c.key), c.code) << c.key;
  }
  // A step straight back never occurs.
  for (const char* back : {"0.3", "1.4", "2.5", "3.0", "4.1", "5.2"}) EXPECT_FALSE(codes.contains(back)) << back;
}

TEST(HexTile, CodesFiftyAndTwentyFiveAndTheColourOfLineThirteen) {
  Tile tile;
  tile.SetConnect(0, 50, true);
  EXPECT_EQ(tile.Connect(), 50);
  EXPECT_EQ(tile.PieceTurn(), 0);  // no piece, no turn
  tile.SetConnect(0, 25, true);
  EXPECT_EQ(tile.PieceTurn(), 5);  // the sharp bend turned by 5 x 60 degrees
  Tile thirteen;
  thirteen.LineIndex(13);
  EXPECT_EQ(thirteen.TileColor(), ColorList::LineColor(1));
  // An end point keeps its line and colour whatever piece it shows.
  Tile end;
  end.SetParams(TileType::Origin, 2);
  end.SetConnect(5, 3, true);
  EXPECT_EQ(end.LineIndex(), 2);
  EXPECT_EQ(end.TileColor(), ColorList::LineColor(2));
  EXPECT_EQ(end.Connect(), 3);
}

}  // namespace
}  // namespace Corvane::Pipeway
