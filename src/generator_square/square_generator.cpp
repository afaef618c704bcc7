/*
 * Builds a board in rounds of filling free cells, merging lines end to end, repairing short lines
 * and checking the result. The lines and the free list live in the board; tiles carry the key of
 * their line, and freeCount_ mirrors the free list per cell. Merging finds partners through the
 * tile stamps, so these must be current when Combine starts. The free list has to change through
 * TakeFree and GiveFree, or be followed by Sync.
 */
#include "generator_square/square_generator.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/json.h"
#include "state/constant.h"
#include "state/format.h"

namespace Corvane::Pipeway {

std::string PositionLogText(GridPos position) {
  return "(" + std::to_string(static_cast<int>(position.x)) + ", " + std::to_string(static_cast<int>(position.y)) +
         ")";
}

SquareGenerator::SquareGenerator(GameController& board)
    : board_(board), ctx_(board.ctx), geometry_(board.COLUMN, board.ROW) {
  for (std::size_t i = 0; i < directions_.size(); ++i)
    directions_[i] = board.directions.size() == directions_.size() ? board.directions[i] : kSquareDirections[i];
  // Must be sized before Sync, which gives freeCount_ the same length.
  tiles_.assign(static_cast<std::size_t>(geometry_.CellCount()), nullptr);
  for (const auto& [position, tile] : board.ListTileInMap)
    if (geometry_.Inside(position)) tiles_[static_cast<std::size_t>(geometry_.CellIndex(position))] = tile;
  Sync();
}

void SquareGenerator::Sync() {
  mode_ = Constant::GAME_MODE;
  freeCount_.assign(tiles_.size(), 0);
  // Counts occurrences instead of setting a flag, so a cell listed twice stays available until
  // both entries are taken.
  for (GridPos position : board_.ListPositions)
    if (geometry_.Inside(position)) ++freeCount_[static_cast<std::size_t>(geometry_.CellIndex(position))];
}

// Makes up to COLUMN rounds, stopping early when Test passes or a line touches itself. The closing
// Test decides the result whichever way the loop ended.
bool SquareGenerator::RunAttempt() {
  board_.ResetTiles();
  Sync();
  if (mode_ == 1)
    FindBridgePath();
  else
    FindClassicPath();
  for (int j = 0; j < board_.COLUMN; ++j) {
    if (!board_.ListPositions.empty()) {
      if (mode_ == 1)
        BridgeFill();
      else
        Fill();
      Combine();
    }
    FFCombine4();
    if (!DebugAdjacent()) break;
    Combine();
    if (!DebugAdjacent()) break;
    if (Test()) break;
    // Cells are frozen only in the last round, after its Test has failed; with 6 columns that is j
    // = 5. The closing Test then judges the changed board.
    if (mode_ == 2 && j == board_.COLUMN - 1) MakeFreezePosition();
  }
  return Test();
}

// --- Free list ---

void SquareGenerator::TakeFree(GridPos position) {
  auto& free = board_.ListPositions;
  auto it = std::find(free.begin(), free.end(), position);
  if (it == free.end()) return;
  // Erasing moves later entries down by one, so an index from FreeIndexOf may be stale afterwards.
  // The count drops only when an entry was really removed.
  free.erase(it);
  if (geometry_.Inside(position)) --freeCount_[static_cast<std::size_t>(geometry_.CellIndex(position))];
}

void SquareGenerator::GiveFree(GridPos position) {
  board_.ListPositions.push_back(position);
  if (geometry_.Inside(position)) ++freeCount_[static_cast<std::size_t>(geometry_.CellIndex(position))];
}

int SquareGenerator::FreeIndexOf(GridPos position) const {
  const auto& free = board_.ListPositions;
  auto it = std::find(free.begin(), free.end(), position);
  return it == free.end() ? -1 : static_cast<int>(it - free.begin());
}

std::vector<GridPos> SquareGenerator::FreeCells(bool alone) const {
  std::vector<GridPos> cells;
  for (GridPos position : board_.ListPositions)
    if (AlonePosition(position) == alone) cells.push_back(position);
  return cells;
}

bool SquareGenerator::PositionAvailable(GridPos position) const {
  return geometry_.Inside(position) && freeCount_[static_cast<std::size_t>(geometry_.CellIndex(position))] > 0;
}

// Neighbours off the board count as not free, and the cell itself need not be free.
bool SquareGenerator::AlonePosition(GridPos position) const {
  for (GridPos step : directions_)
    if (PositionAvailable(position + step)) return false;
  return true;
}

Tile* SquareGenerator::TileOf(GridPos position) const {
  return geometry_.Inside(position) ? tiles_[static_cast<std::size_t>(geometry_.CellIndex(position))] : nullptr;
}

// Points into GameLines itself, so a change through it changes the board's line, as when Combine
// clears a merged partner.
LineTable::Cells* SquareGenerator::StampedLine(const Tile& tile) {
  if (tile.lineIndex < 0) return nullptr;
  auto it = board_.GameLines.find(tile.lineIndex);
  return it == board_.GameLines.end() ? nullptr : &it->second;
}

int SquareGenerator::LargestKey() const {
  int largest = -1;
  bool any = false;
  for (const auto& [key, cells] : board_.GameLines) {
    if (!any || key > largest) largest = key;
    any = true;
  }
  return largest;
}

void SquareGenerator::Log(const std::string& text) const { ctx_.log.Info(text); }

// --- Tile stamp ---

void SquareGenerator::ShowLine() {
  // Where two lines share the bridge cell, the one visited later leaves its key on the tile.
  for (const auto& [key, cells] : board_.GameLines) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      bool end = i == 0 || i + 1 == cells.size();
      if (Tile* tile = TileOf(cells[i])) tile->SetParams(end ? TileType::Origin : TileType::Blank, key, true);
    }
  }
  // Key -1 makes StampedLine return nullptr, so a free cell is not taken for a line to merge with.
  for (GridPos position : board_.ListPositions)
    if (Tile* tile = TileOf(position)) tile->SetParams(TileType::Freeze, -1, true);
}

// --- Merge pass ---

std::size_t SquareGenerator::NeighboursOfEnds(GridPos first, GridPos last, std::array<GridPos, 8>& out) const {
  // Combine takes the first cell that fits, so this order decides which lines merge.
  std::size_t count = 0;
  BoardGeometry::Neighbours around{};
  for (GridPos end : {first, last}) {
    const std::size_t found = geometry_.NeighboursInScanOrder(end, around);
    for (std::size_t i = 0; i < found; ++i) {
      const GridPos cell = around[i];
      // Insert in row-major order, once.
      std::size_t at = 0;
      while (at < count && GridPosLess{}(out[at], cell)) ++at;
      if (at < count && out[at] == cell) continue;
      for (std::size_t j = count; j > at; --j) out[j] = out[j - 1];
      out[at] = cell;
      ++count;
    }
  }
  return count;
}

// Joins each line to at most one partner per pass. The partner is emptied but its key stays, so
// the table keeps its size and the index loop its place.
void SquareGenerator::Combine() {
  auto& lines = board_.GameLines;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    auto& [lineKey, line] = *(lines.begin() + static_cast<std::ptrdiff_t>(li));
    if (!line.empty()) {
      const GridPos first = line.front();
      const GridPos last = line.back();
      // The tiles next to either end, in the row-major order of a scan of the board.
      std::array<GridPos, 8> near{};
      const std::size_t nearCount = NeighboursOfEnds(first, last, near);
      for (std::size_t c = 0; c < nearCount; ++c) {
        const GridPos k = near[c];
        Tile* tile = TileOf(k);
        // An Origin stamp means k was an end of its line at the last ShowLine, so the partner can
        // be attached there.
        if (!tile || !tile->IsOrigin() || tile->lineIndex == lineKey) continue;
        LineTable::Cells* partner = StampedLine(*tile);
        if (!partner) continue;
        LineTable::Cells other = *partner;
        // The joint is one touching pair; a second would make the merged line lie against itself,
        // which Test rejects.
        if (other.empty() || LinesAdjacent(line, other)) continue;
        // Both lines are turned so that the touching ends meet: line A B C with k beside A and
        // partner X Y k becomes C B A k Y X. With k beside C, the line keeps its direction.
        if (IsAdjacent(k, first)) {
          Log("add position 1 " + PositionLogText(k) + " " + PositionLogText(first) + " " +
              std::to_string(other.size()));
          if (other.back() == k) std::reverse(other.begin(), other.end());
          std::reverse(line.begin(), line.end());
        } else {
          Log("add position 2 " + PositionLogText(k) + " " + PositionLogText(last) + " " +
              std::to_string(other.size()));
          if (other.back() == k) std::reverse(other.begin(), other.end());
        }
        line.insert(line.end(), other.begin(), other.end());
        partner->clear();
        break;
      }
    }
    // Restamping here lets the next line see the merged line's new ends.
    ShowLine();
  }
}

void SquareGenerator::FFCombine4() {
  if (mode_ == 1)
    BridgeLineLength3();
  else
    LineLength3();
}

// --- Checks ---

bool SquareGenerator::DebugAdjacent() const {
  // A cell may touch its predecessor and successor but no other cell of its line. The last cell
  // needs no turn of its own, since the earlier cells are compared with it.
  for (const auto& [key, line] : board_.GameLines) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      GridPos before = i > 0 ? line[i - 1] : GameController::nullPosition;
      if (AdjacentLinePosition(line, line[i + 1], line[i], before)) return false;
    }
  }
  return true;
}

bool SquareGenerator::Test() {
  bool ok = true;
  int bridgeHits = 0;
  int shortLines = 0;
  int lineCount = 0;
  int cellSum = 0;
  const GridPos bridge = board_.bridgePosition;
  const bool hasBridge = bridge != GameController::nullPosition;
  for (const auto& [key, line] : board_.GameLines) {
    const int n = static_cast<int>(line.size());
    cellSum += n;
    if (n == 0) continue;
    ++lineCount;
    for (int i = 0; i + 1 < n; ++i) {
      GridPos before = i > 0 ? line[i - 1] : GameController::nullPosition;
      if (!IsAdjacent(line[i], line[i + 1]))
        ok = false;
      else if (AdjacentLinePosition(line, line[i + 1], line[i], before))
        ok = false;
      // The loop stops before the last cell, so a line ending on the bridge adds no hit there.
      if (hasBridge && line[i] == bridge) ++bridgeHits;
    }
    if (n <= 3) {
      ++shortLines;
      // Two lines of 3 cells are accepted; a third, or a single line of 1 or 2 cells, fails the
      // board.
      if (shortLines > 2 || n <= 2) ok = false;
    }
    if (!ok) return false;
  }
  const int freeCells = static_cast<int>(board_.ListPositions.size());
  if (lineCount >= 13) ok = false;
  if (mode_ == 1 && !(bridgeHits == 2 && hasBridge)) ok = false;
  // With 6 columns, 1 to 11 free cells are accepted.
  if (mode_ == 2 && !(freeCells >= 1 && freeCells < 2 * board_.COLUMN)) ok = false;

  const int area = board_.COLUMN * board_.ROW;
  // The bridge cell lies in two lines and counts twice. A 5 x 5 board needs 26 cells in mode 1, 22
  // in mode 2 with 3 free cells, and 25 otherwise.
  const int expected = mode_ == 2 ? area - freeCells : mode_ == 1 ? area + 1 : area;
  if (ok && cellSum == expected) {
    board_.totalTile = cellSum;
    Log("Check complete! It's ok " + PositionLogText(bridge) + " " + std::to_string(cellSum) + " " +
        std::to_string(freeCells));
    return true;
  }
  engine::Json freeList = engine::Json::array();
  for (GridPos position : board_.ListPositions) freeList.push_back({{"x", position.x}, {"y", position.y}});
  Log("Check failed!" + PositionLogText(bridge) + " " + FormatArgText(ok) + " " + std::to_string(cellSum) + " " +
      std::to_string(freeCells) + " " + freeList.dump());
  return false;
}

}  // namespace Corvane::Pipeway
