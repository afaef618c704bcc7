// Drawing the player's lines by touch: the per-frame pointer handling, growing,
// shortening and cutting lines, giving cut tails back, and crossing the bridge.
#include <algorithm>

#include "lines/rules/bridge_rule.h"
#include "lines/rules/line_board.h"
#include "engine/log.h"

namespace Corvane::Pipeway {

namespace {

// Index of a cell in a line, or -1.
int IndexIn(const std::vector<GridPos>& line, GridPos cell) {
  auto it = std::find(line.begin(), line.end(), cell);
  return it == line.end() ? -1 : static_cast<int>(it - line.begin());
}


}  // namespace

std::string LineBoard::LogText(GridPos position) {
  return "(" + std::to_string(static_cast<int>(position.x)) + ", " + std::to_string(static_cast<int>(position.y)) + ")";
}

// UpdateTiles runs first, while the drag state it may need is still there. The line in hand and
// its last cell are kept, so a later press can carry on from them. Clearing processTileClass marks
// the next touch as a new press, and dropping the cut tails makes the cuts of this drag final.
void LineBoard::ReleasePointer() {
  UpdateTiles();
  drag.completeLine = false;
  drag.processTileClass = nullptr;
  drag.currentPosition = model.geometry->NullPosition();
  drag.tempLines.clear();
  drag.tempLineOwners.clear();
}

void LineBoard::InteractTile(GridPos position) {
  Tile* t = TileAt(position);
  if (!t) return;
  // Both tests are needed. After a refused step processTileClass goes back to the line's end while
  // currentPosition stays on the refused cell, so a finger resting on either one does nothing
  // more.
  if (t == drag.processTileClass || t->Position() == drag.currentPosition) return;
  RecordTouch(t->Position());  // undo plays this touch again

  // Must be read before processTileClass is overwritten below; it is null only until a press has
  // reached its first cell.
  bool newInteract = drag.processTileClass == nullptr;
  if (DrawingLog())
    log->Info("INteract tile " + LogText(t->Position()) + " " + std::to_string(t->LineIndex()) + " " +
              std::to_string(drag.currentLineIndex) + " " + (newInteract ? "True" : "False"));
  drag.currentPosition = t->Position();
  if (newInteract && t->LineIndex() >= 0 && t->LineIndex() != drag.currentLineIndex) ++numberTouch;

  // Kept so that AddPositionToLine can put the old direction back when it refuses the step.
  drag.lastDirection = drag.processDirection;
  drag.processTileClass = t;
  drag.processDirection = drag.lastTileClass ? model.geometry->DirectionOf(t->Position() - drag.lastTileClass->Position()) : -1;

  const std::vector<GridPos>* current = model.UserLines.contains(drag.currentLineIndex) ? &model.UserLines.at(drag.currentLineIndex) : nullptr;
  bool besideEnd = drag.lastTileClass && model.geometry->AreNeighbours(drag.lastTileClass->Position(), t->Position());

  if (t->IsOrigin()) {
    if (newInteract && !drag.lastTileClass) {
      ResetCurrentLine(true, -1);
    } else if (t->LineIndex() != drag.currentLineIndex) {
      // A line never enters another line's end point; a new drag takes that line up.
      if (newInteract) ResetCurrentLine(true, -1);
    } else if (current && !current->empty() && current->front() == t->Position()) {
      // Back on the cell the line started from: the line is cut to that single cell and begins
      // again.
      ResetCurrentLine(newInteract, -1);
    } else if (besideEnd) {
      AddPositionToLine(t->Position());
    } else if (AIFindPath()) {
      AddAIPathToLine();
    } else if (model.Shape().KeepsLineWhenUnreached()) {
      // The line stays in hand when no walk reaches the partner.
      if (log) log->Info("Not found AI path");
    } else if (newInteract) {
      // With no walk to the partner, a fresh press on it restarts the line from that end instead.
      ResetCurrentLine(true, -1);
    }
  } else if (drag.lastTileClass) {
    int other = t->LineIndex();
    if (current && IndexIn(*current, t->Position()) >= 0) {
      ResetCurrentLine(newInteract, -1);
    } else if (newInteract && other >= 0 && other != drag.currentLineIndex && model.UserLines.contains(other) &&
               IndexIn(model.UserLines.at(other), t->Position()) >= 0) {
      // Only a fresh press takes up another line here. A finger already dragging falls through to
      // the next branch and cuts through that line.
      ResetCurrentLine(true, -1);
    } else if (besideEnd) {
      AddPositionToLine(t->Position());
    } else if (AIFindPath()) {
      AddAIPathToLine();
    } else if (newInteract && events.assistFailed) {
      // A tap the path assist cannot reach: say so, where it was tapped.
      events.assistFailed(t->Position());
    }
  } else if (t->Active()) {
    // Nothing is being grown, for instance because the line was just finished. A press takes up
    // whichever line lies here, while a continuing drag may only shorten the line it was already
    // drawing.
    if (newInteract)
      ResetCurrentLine(true, -1);
    else if (t->LineIndex() == drag.currentLineIndex)
      ResetCurrentLine(false, -1);
  }
  DisplayLine(drag.currentLineIndex);
}

// Takes up a line at the cell under the finger and drops what lies beyond it. A lineIndex of -1
// means the line is worked out from the cell. Pressing B on a line A B C D finds index 1, removes
// from index 2 and leaves A B, with B as the end to grow from.
void LineBoard::ResetCurrentLine(bool newInteract, int lineIndex) {
  Tile* t = drag.processTileClass;
  if (!t) return;
  if (lineIndex == -1) {
    if (t->IsBridge()) {
      // Two lines may pass the bridge: the line in hand when it is one of them, else
      // the vertical one, else the horizontal one.
      auto holds = [&](int line) {
        return line >= 0 && model.UserLines.contains(line) && IndexIn(model.UserLines.at(line), t->Position()) >= 0;
      };
      if (holds(drag.currentLineIndex))
        lineIndex = drag.currentLineIndex;
      else if (holds(t->LineIndex()))
        lineIndex = t->LineIndex();
      else
        lineIndex = t->BridgeIndex();
    } else {
      lineIndex = t->LineIndex();
    }
  }
  if (lineIndex < 0 || !model.UserLines.contains(lineIndex)) return;
  if (DrawingLog())
    log->Info("Reset current line " + std::to_string(lineIndex) + " " + LogText(t->Position()) + " " +
              (newInteract ? "True" : "False"));

  if (t->IsOrigin()) {
    // Done before the cut, while the cells about to be dropped are still listed in the line.
    if (newInteract) UnactiveLine(lineIndex);
    if (!model.UserLines.at(lineIndex).empty()) RemoveToIndex(lineIndex, 0, false, false);
    // The line is empty by now, so the touched end point becomes its front, whichever of the pair
    // it is.
    model.UserLines.at(lineIndex).push_back(t->Position());
  } else {
    int index = IndexIn(model.UserLines.at(lineIndex), t->Position());
    // A cell that no longer lies on the line (its tail was cut) cannot be taken up.
    if (index < 0) return;
    if (newInteract) UnactiveLine(lineIndex);
    if (index != static_cast<int>(model.UserLines.at(lineIndex).size()) - 1)
      RemoveToIndex(lineIndex, index + 1, false, false);
  }
  drag.currentLineIndex = lineIndex;
  drag.lastTileClass = t;
}

// Appends one cell without checking that it is next to the line's end, which is up to the caller.
// processDirection must already hold the direction of this step, because TemporaryReset picks the
// bridge layer by it.
void LineBoard::AddPositionToLine(GridPos position) {
  Tile* tile = TileAt(position);
  bool refused = drag.currentLineIndex < 0 || !model.UserLines.contains(drag.currentLineIndex) || !tile || !drag.lastTileClass;
  if (!refused && drag.lastTileClass->IsBridge()) {
    // The bridge is crossed straight: the step out must keep the direction of the step in.
    const std::vector<GridPos>& line = model.UserLines.at(drag.currentLineIndex);
    // A line with a single cell has no step in, so the entry is -1 and CrossesStraight refuses
    // every way out.
    int entry = line.size() >= 2 ? model.geometry->DirectionOf(line[line.size() - 1] - line[line.size() - 2]) : -1;
    refused = !CrossesStraight(entry, model.geometry->DirectionOf(position - drag.lastTileClass->Position()));
  }
  if (refused) {
    // Rewinds to the line's end, so the next cell is judged as a step from there.
    drag.processDirection = drag.lastDirection;
    drag.processTileClass = drag.lastTileClass;
    return;
  }
  if (DrawingLog()) log->Info("Add position to Line " + std::to_string(drag.currentLineIndex) + " " + LogText(position));
  TemporaryReset(*tile);
  model.UserLines.at(drag.currentLineIndex).push_back(position);
  drag.lastTileClass = tile;
  if (tile->IsOrigin()) {
    PlayForward();
    EndLine();
  }
}

void LineBoard::TemporaryReset(Tile& tile) {
  GridPos cell = tile.Position();
  auto cutAt = [&](int line) {
    if (line < 0 || line == drag.currentLineIndex || !model.UserLines.contains(line)) return;
    if (DrawingLog()) log->Info("Temporary remove " + std::to_string(line) + " " + LogText(cell));
    RemoveToIndex(line, IndexIn(model.UserLines.at(line), cell), false, true);
  };
  if (tile.IsBridge()) {
    // A sideways step can cut only the line on the second layer and an up or down step only the
    // one on the main layer. With no known direction nothing is cut.
    bool horizontal = OnSecondLayer(*model.geometry, drag.processDirection);
    if (horizontal && tile.BridgeIndex() >= 0 && tile.BridgeIndex() != drag.currentLineIndex) {
      cutAt(tile.BridgeIndex());
      return;
    }
    // A horizontal line passes over the vertical one.
    if (horizontal || drag.processDirection == -1) return;
  }
  cutAt(tile.LineIndex());
}

// Drops the cells from positionIndex to the end, last one first: index 3 on five cells leaves
// three, index 0 empties the line, and a negative index changes nothing. With temporaryReset the
// dropped tail is remembered for this drag; without it, each vacated cell may hand a remembered
// tail back to the line that lost it.
void LineBoard::RemoveToIndex(int lineIndex, int positionIndex, bool /*origin*/, bool temporaryReset) {
  if (log) log->Info("Remove to index " + std::to_string(lineIndex) + " " + std::to_string(positionIndex));
  if (positionIndex < 0 || !model.UserLines.contains(lineIndex)) return;
  std::vector<GridPos>& line = model.UserLines.at(lineIndex);

  if (temporaryReset && positionIndex < static_cast<int>(line.size())) {
    GridPos cutCell = line[static_cast<size_t>(positionIndex)];
    // Copied before the loop below pops these cells. The key is the cut cell, which is also the
    // tail's first cell, so vacating that cell finds the tail again.
    drag.tempLines[cutCell] = std::vector<GridPos>(line.begin() + positionIndex, line.end());
    drag.tempLineOwners[cutCell] = lineIndex;
  }

  while (static_cast<int>(line.size()) > positionIndex) {
    GridPos c = line.back();
    Tile* tile = TileAt(c);
    if (!temporaryReset && tile) {
      auto tail = drag.tempLines.find(c);
      if (tail != drag.tempLines.end()) {
        auto owner = drag.tempLineOwners.find(c);
        int cutFrom = owner == drag.tempLineOwners.end() ? -1 : owner->second;
        for (int candidate : {tile->StableBIndex(), tile->StableIndex()}) {
          // Only the line the tail was cut from may take it back (a bridge cell also
          // records the crossing line, whose end may lie next to it).
          if (candidate < 0 || candidate != cutFrom || candidate == lineIndex || !model.UserLines.contains(candidate))
            continue;
          std::vector<GridPos>& restored = model.UserLines.at(candidate);
          // The tail must join on without a gap. If A B C D was cut at C and then at B, backing
          // off frees B first, giving A B, and then C, giving A B C D.
          if (restored.empty() || !model.geometry->AreNeighbours(restored.back(), tail->second.front())) continue;
          if (DrawingLog())
            log->Info("Add position back variable " + std::to_string(candidate) + " " + LogText(c) + " " +
                      std::to_string(tail->second.size()));
          // The tail is copied before its entry is erased, and the search stops right after, since
          // the iterator is no longer valid.
          restored.insert(restored.end(), tail->second.begin(), tail->second.end());
          drag.tempLines.erase(tail);
          drag.tempLineOwners.erase(c);
          DisplayLine(candidate);
          break;
        }
      }
    }
    if (DrawingLog()) log->Info("remove position " + std::to_string(lineIndex) + " " + LogText(c));
    if (tile) tile->Blank(lineIndex);
    line.pop_back();
  }
  // The shortened line has a new last cell, whose connection has to be worked out again.
  if (temporaryReset) DisplayLine(lineIndex);
}

void LineBoard::UnactiveLine(int lineIndex) {
  if (lineIndex < 0 || !model.UserLines.contains(lineIndex)) return;
  for (GridPos cell : model.UserLines.at(lineIndex))
    if (Tile* tile = TileAt(cell)) tile->ActiveTile(lineIndex, false);
}

// currentLineIndex is left alone, so a finger moving back over the finished line in the same drag
// can still shorten it. With no lastTileClass the line cannot grow.
void LineBoard::EndLine() {
  if (DrawingLog()) log->Info("End line... " + std::to_string(drag.currentLineIndex));
  drag.lastTileClass = nullptr;
  drag.completeLine = true;
  drag.currentPosition = model.geometry->NullPosition();
}

std::string LineBoard::DirectionKey(GridPos distance1, GridPos distance2) const {
  return std::to_string(model.geometry->DirectionOf(distance1)) + "." + std::to_string(model.geometry->DirectionOf(distance2));
}

// Works out every cell's connection from the step into it and the step out of it. The null
// position stands in for the step missing at either end. The whole line is redone because adding
// or dropping a cell also changes its neighbour's connection.
void LineBoard::DisplayLine(int lineIndex) {
  if (!model.UserLines.contains(lineIndex)) return;
  const std::vector<GridPos>& line = model.UserLines.at(lineIndex);
  if (DrawingLog()) log->Info("Show posit 1.... " + std::to_string(lineIndex) + " " + std::to_string(line.size()));
  for (size_t i = 0; i < line.size(); ++i) {
    GridPos distance1 = i == 0 ? model.geometry->NullPosition() : line[i] - line[i - 1];
    GridPos distance2 = i + 1 == line.size() ? model.geometry->NullPosition() : line[i + 1] - line[i];
    int code = model.geometry->ConnectCode(model.geometry->DirectionOf(distance1), model.geometry->DirectionOf(distance2));
    if (DrawingLog())
      log->Info("DSFA " + LogText(line[i]) + " " + DirectionKey(distance1, distance2) + " " + std::to_string(code));
    if (Tile* tile = TileAt(line[i])) tile->SetConnect(lineIndex, code, true);
  }
}

float LineBoard::ForwardPitch() const {
  // Runs from 1.0 with no line done to 1.8 with all done; 2 of 5 lines give 1 + 0.8 * 0.4 = 1.32.
  // A board without lines stays at 1.0 instead of dividing by zero.
  return 1.0f + 0.8f * (model.totalLine > 0 ? static_cast<float>(numberLine) / static_cast<float>(model.totalLine) : 0.0f);
}

void LineBoard::PlayForward() {
  if (events.lineFinished) events.lineFinished(ForwardPitch());
}

}  // namespace Corvane::Pipeway
