// The line board's puzzle state, with no scene nodes: its cells, the solution, the
// end points, the player's lines, the bridge and the frozen cells, and the operations
// that lay a level onto the cells. Tools and tests use it without an engine.
#pragma once

#include <memory>
#include <vector>

#include "state/board_types.h"
#include "state/line_table.h"
#include "lines/level/level_file.h"
#include "lines/shape/board_shape.h"
#include "lines/rules/tile.h"
#include "lines/rules/tile_grid.h"
#include "state/game_mode.h"

namespace Corvane::Pipeway {

struct BoardModel {
  static constexpr GridPos nullPosition = GridPos::Null();

  int COLUMN = 4;
  int ROW = 5;
  GameRules rules = RulesOf(GameMode::Bridge);
  // The board's cells, made by its shape (square cells, or six-sided ones) in Build.
  std::shared_ptr<const BoardGeometry> geometry = SquareShape().MakeGeometry(4, 5);
  // What the mode's shape decides; it follows the rules at once, before Build.
  const LineShape& Shape() const { return ShapeOf(rules); }
  std::vector<Tile> tiles;                 // every cell, y by y
  TileGrid ListTileInMap;                  // every cell by position, row-major
  std::vector<GridPos> MapPositions;       // all cells, row-major: the template of ListPositions
  std::vector<GridPos> ListPositions;      // free cells (after a level is shown: the frozen ones)
  LineTable TrueLines;                     // the solution
  LineTable Origins;                       // each line's two end points
  LineTable UserLines;                     // the player's lines, keys 0..n-1
  GridPos bridgePosition{-1, -1};
  int totalLine = 0;
  int totalTile = 0;

  // Makes the cells of a board of the rules' shape on a columns x rows rectangle of
  // positions, all free.
  void Build(int columns, int rows);
  // Index of a cell in `tiles`, or -1 outside the board.
  int TileIndex(GridPos position) const;
  // The tile at a position, or nullptr outside the board.
  Tile* TileAt(GridPos position) const { return ListTileInMap.Find(position); }
  // Every cell blank and free again, no bridge.
  void ResetTiles();
  // Lays a level read from a file or the store onto the cells (lines, bridge, what is
  // left free) and shows its end points.
  void ShowLevel(const LevelData& level);
  // Lays generated lines (keys 0..n-1) with their free cells onto fresh cells.
  void ShowGenerated(const LineTable& lines, GridPos bridge, const std::vector<GridPos>& free, int cellTotal);
  // Marks end points, frozen cells and the bridge on the tiles; one empty player line
  // per pair.
  void ShowOrigin();
  bool PositionAvailable(GridPos position) const;
  // Cells the counter shows: on a bridge board the bridge counts once.
  int ShownCellTotal() const;
  // Every pair is joined by the player's lines and every cell that is not frozen is
  // committed to a line.
  bool CheckComplete() const;
};

}  // namespace Corvane::Pipeway
