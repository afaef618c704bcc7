/*
 * Holds the board's cells, lays a level onto them and tests whether the player has solved it.
 * Build makes the tiles and the list of free cells, and ResetTiles restores that list before
 * ShowLevel takes the level's cells out of it. ShowLevel and ShowGenerated both fill TrueLines and
 * Origins and end in ShowOrigin, which marks the tiles and opens the player's lines that
 * CheckComplete later measures.
 */
#include "lines/rules/board_model.h"

#include <algorithm>

namespace Corvane::Pipeway {

void BoardModel::Build(int columns, int rows) {
  COLUMN = columns;
  ROW = rows;
  geometry = Shape().MakeGeometry(columns, rows);
  ListPositions.clear();
  ListTileInMap.clear();
  const std::vector<GridPos> cells = geometry->Cells();
  // The vector gets its full size before the loop because the map holds the address of each tile;
  // growing it later would leave those pointers dangling.
  tiles.assign(cells.size(), Tile{});
  for (std::size_t i = 0; i < cells.size(); ++i) {
    Tile& tile = tiles[i];
    tile.Position(cells[i]);
    tile.cellRules = Shape().Cells();
    ListPositions.push_back(cells[i]);
    ListTileInMap.Add(cells[i], &tile);
  }
}

int BoardModel::TileIndex(GridPos position) const {
  const Tile* tile = TileAt(position);
  return tile ? static_cast<int>(tile - tiles.data()) : -1;
}

void BoardModel::ResetTiles() {
  // A full list means no level has taken cells yet, so it becomes the template; a shorter one is
  // refilled from it. The first reset therefore has to come between Build and the first level.
  if (ListPositions.size() == tiles.size())
    MapPositions = ListPositions;
  else
    ListPositions = MapPositions;
  bridgePosition = nullPosition;
  for (GridPos position : ListPositions)
    if (Tile* tile = TileAt(position)) tile->Reset(true);
}

void BoardModel::ShowLevel(const LevelData& level) {
  bridgePosition = level.bridge;
  for (const auto& [key, cells] : level.lines) {
    TrueLines[key] = cells;
    Origins[key] = {cells.front(), cells.back()};
    for (GridPos cell : cells) {
      // The bridge is listed by two lines, so the second search for it finds nothing.
      auto free = std::find(ListPositions.begin(), ListPositions.end(), cell);
      if (free != ListPositions.end()) ListPositions.erase(free);
    }
  }
  totalTile = level.cellEntries;
  ShowOrigin();
}

void BoardModel::ShowGenerated(const LineTable& lines, GridPos bridge, const std::vector<GridPos>& free,
                               int cellTotal) {
  Origins.clear();
  TrueLines.clear();
  for (const auto& [key, cells] : lines) {
    if (cells.empty()) continue;
    // Skipped empty lines leave no gap: keys 0 and 2 around an empty 1 become 0 and 1.
    int k = static_cast<int>(Origins.size());
    Origins[k] = {cells.front(), cells.back()};
    TrueLines[k] = cells;
  }
  bridgePosition = bridge;
  ListPositions = free;
  totalTile = cellTotal;
  for (Tile& tile : tiles) tile.Reset(true);
  ShowOrigin();
}

void BoardModel::ShowOrigin() {
  UserLines.clear();
  int i = 0;
  for (const auto& [key, ends] : Origins) {
    for (GridPos end : ends)
      if (Tile* tile = TileAt(end)) tile->SetParams(TileType::Origin, i);
    // The lookup alone creates the empty line; without it CheckComplete's size comparison would
    // fail.
    UserLines[i];
    ++i;
  }
  totalLine = i;
  for (GridPos position : ListPositions)
    if (Tile* tile = TileAt(position)) tile->SetParams(TileType::Freeze, -1);
  if (bridgePosition != nullPosition)
    if (Tile* tile = TileAt(bridgePosition)) tile->SetParams(TileType::Bridge, -1);
}

bool BoardModel::PositionAvailable(GridPos position) const {
  if (!geometry->Inside(position)) return false;
  return std::find(ListPositions.begin(), ListPositions.end(), position) != ListPositions.end();
}

int BoardModel::ShownCellTotal() const { return bridgePosition != nullPosition ? totalTile - 1 : totalTile; }

bool BoardModel::CheckComplete() const {
  if (UserLines.size() != Origins.size()) return false;
  size_t cellsOnLines = 0;
  for (const auto& [lineIndex, cells] : UserLines) {
    if (cells.size() < 2) return false;
    Tile* first = TileAt(cells.front());
    Tile* last = TileAt(cells.back());
    if (!first || !last || !first->IsOrigin() || !last->IsOrigin()) return false;
    cellsOnLines += cells.size();
  }
  size_t frozen = 0;
  for (const Tile& tile : tiles) {
    if (tile.IsFreeze()) {
      ++frozen;
      continue;
    }
    if (!tile.Active()) return false;
  }
  // With 20 tiles of which 3 are frozen, 17 cells must be on lines. A bridge crossed by two lines
  // counts twice, giving 21 against 20, hence the test for at least.
  size_t needed = tiles.size();
  if (rules.frozenCells) needed -= std::min(needed, frozen);
  return cellsOnLines >= needed;
}

}  // namespace Corvane::Pipeway
