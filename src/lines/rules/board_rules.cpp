// Committing the drawn lines after each release or hint, the solution test, hint and
// restart.
#include <algorithm>

#include "lines/rules/bridge_rule.h"
#include "lines/rules/line_board.h"
#include "engine/log.h"

namespace Corvane::Pipeway {

void LineBoard::UpdateTiles() {
  bool leak = false;
  int filled = 0;
  int completeLines = 0;
  for (const auto& [lineIndex, cells] : model.UserLines) {
    int ends = 0;
    for (GridPos cell : cells) {
      Tile* tile = TileAt(cell);
      if (!tile) continue;
      // A cell of a committed line that another line took in this drag.
      if (!leak)
        leak = (tile->Active() && tile->StableIndex() != -1 && tile->StableIndex() != tile->LineIndex()) ||
               (tile->BridgeActive() && tile->StableBIndex() != -1 && tile->StableBIndex() != tile->BridgeIndex());
      tile->Backup();
      if (tile->Active() || tile->BridgeActive()) {
        ++filled;
        if (tile->IsOrigin()) ++ends;
      }
    }
    if (ends == 2) ++completeLines;
  }
  // Tails cut off and not given back become empty.
  for (const auto& [cut, tail] : drag.tempLines)
    for (GridPos cell : tail)
      if (Tile* tile = TileAt(cell)) tile->Backup();

  if (leak) Raise(events.leaked);
  if (DrawingLog()) log->Info("number tile " + std::to_string(filled) + " " + std::to_string(completeLines));
  numberLine = completeLines;
  numberTile = std::min(model.totalTile, filled);
  Raise(events.countsChanged);

  if (!CheckComplete()) return;
  complete = true;
  Raise(events.solved);
}

bool LineBoard::CheckComplete() const {
  if (DrawingLog() && model.UserLines.size() == model.Origins.size()) {
    bool joined = true;
    size_t cells = 0;
    for (const auto& [lineIndex, line] : model.UserLines) {
      const Tile* first = line.empty() ? nullptr : TileAt(line.front());
      const Tile* last = line.empty() ? nullptr : TileAt(line.back());
      joined = joined && line.size() >= 2 && first && last && first->IsOrigin() && last->IsOrigin();
      cells += line.size();
    }
    log->Info(std::string("Check complete ") + (joined ? "True" : "False") + " " + std::to_string(cells) + " " +
              std::to_string(model.tiles.size()));
  }
  return model.CheckComplete();
}

bool LineBoard::Perfect() const {
  const int allowance = model.Shape().PerfectAllowance(model.totalLine);
  return numberTouch <= model.totalLine + allowance && numberHint == 0;
}

void LineBoard::Hint() {
  if (complete) return;
  // Every line is already shown: nothing more to give.
  if (numberHint >= static_cast<int>(model.TrueLines.size())) return;
  OpenStroke(Stroke::Kind::Hint);
  ++numberHint;
  numberTouch = std::max(numberTouch + 1, numberHint);

  // Cuts a line that lies in the hint's way back to the end point it started from.
  auto cutBack = [this](int line) {
    if (line < 0 || !model.UserLines.contains(line)) return;
    UnactiveLine(line);
    RemoveToIndex(line, 1, false, false);
    DisplayLine(line);
  };

  // Every earlier hint is shown again, undoing what the player changed on it.
  for (int key = 0; key < numberHint; ++key) {
    if (!model.TrueLines.contains(key) || !model.UserLines.contains(key)) continue;
    std::vector<GridPos> copy = model.TrueLines.at(key);
    if (!model.UserLines.at(key).empty()) {
      UnactiveLine(key);
      RemoveToIndex(key, 0, false, false);
    }
    for (size_t i = 0; i < copy.size(); ++i) {
      Tile* tile = TileAt(copy[i]);
      if (!tile || tile->IsOrigin()) continue;
      int step = i > 0 ? model.geometry->DirectionOf(copy[i] - copy[i - 1]) : -1;
      if (tile->IsBridge() && OnSecondLayer(*model.geometry, step)) {
        // Crossing the bridge sideways only meets the bridge layer's line.
        if (tile->BridgeActive() && tile->BridgeIndex() != key) cutBack(tile->BridgeIndex());
      } else if (tile->Active() && tile->LineIndex() != key) {
        cutBack(tile->LineIndex());
      }
    }
    model.UserLines.at(key) = copy;
    DisplayLine(key);
  }
  // A line in hand that the hint cut no longer ends where the hand is, and one that the
  // hint drew is finished: either way the hand is empty now.
  if (drag.lastTileClass) {
    const std::vector<GridPos>* inHand =
        model.UserLines.contains(drag.currentLineIndex) ? &model.UserLines.at(drag.currentLineIndex) : nullptr;
    bool finished = inHand && inHand->size() >= 2 && TileAt(inHand->back()) && TileAt(inHand->back())->IsOrigin();
    if (!inHand || inHand->empty() || inHand->back() != drag.lastTileClass->Position() || finished)
      drag.lastTileClass = nullptr;
  }
  UpdateTiles();
  PlayForward();
  EndStroke();
}

void LineBoard::Refresh() {
  if (complete) return;
  OpenStroke(Stroke::Kind::Restart);
  for (Tile& tile : model.tiles) tile.Reset(false);
  if (!model.UserLines.empty()) {
    for (auto& [lineIndex, cells] : model.UserLines) cells.clear();
    Raise(events.leaked);
  }
  ForgetHandAndCounters();
  Raise(events.countsChanged);
  EndStroke();
}

void LineBoard::ResetPlayState() {
  ForgetHandAndCounters();
  ClearUndo();
}

void LineBoard::ForgetHandAndCounters() {
  drag.tempLines.clear();
  drag.tempLineOwners.clear();
  numberHint = 0;
  numberTouch = 0;
  numberTile = 0;
  numberLine = 0;
  drag.lastTileClass = nullptr;
  drag.processTileClass = nullptr;
  drag.currentPosition = model.geometry->NullPosition();
  drag.currentLineIndex = -1;
  complete = false;
  drag.completeLine = false;
}

}  // namespace Corvane::Pipeway
