// Taking back strokes: the board is kept as it was before each drag, tap or hint, and
// put back on request.
#include <algorithm>
#include <utility>

#include "lines/rules/line_board.h"

namespace Corvane::Pipeway {

void LineBoard::BeginStroke() {
  if (complete) return;
  if (undo_.size() == kUndoDepth) undo_.erase(undo_.begin());
  undo_.push_back({model.tiles, model.UserLines, numberTile, numberLine, numberTouch});
}

void LineBoard::EndStroke() {
  if (!undo_.empty() && undo_.back().userLines == model.UserLines) undo_.pop_back();
}

bool LineBoard::Undo() {
  if (!CanUndo()) return false;
  Snapshot before = std::move(undo_.back());
  undo_.pop_back();
  // Same cells in the same order: copied in place, so the grid's pointers stay valid.
  std::copy(before.tiles.begin(), before.tiles.end(), model.tiles.begin());
  for (Tile& tile : model.tiles) tile.changed = true;
  model.UserLines = std::move(before.userLines);
  numberTile = before.numberTile;
  numberLine = before.numberLine;
  numberTouch = std::max(before.numberTouch, numberHint);
  const int lastAssistDirection = drag._aiLastDirection;
  drag = DragState{};
  drag._aiLastDirection = lastAssistDirection;
  Raise(events.countsChanged);
  return true;
}

bool LineBoard::Replay(const LineTable& lines) {
  for (const auto& [key, cells] : lines) {
    if (cells.empty()) continue;
    const Tile* start = TileAt(cells.front());
    if (!start || !start->IsOrigin() || start->StableIndex() != key) return false;
  }
  const Events quiet = std::exchange(events, Events{});
  for (const auto& [key, cells] : lines) {
    if (cells.empty()) continue;
    drag.processTileClass = nullptr;
    drag.lastTileClass = nullptr;
    drag.currentPosition = nullPosition;
    for (GridPos cell : cells) InteractTile(cell);
    ReleasePointer();
  }
  const bool solved = complete;
  if (solved) {
    complete = false;
    Refresh();
  }
  events = quiet;
  drag = DragState{};
  ClearUndo();
  return !solved;
}

}  // namespace Corvane::Pipeway
