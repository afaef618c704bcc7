// Drawing the player's lines by touch: the per-frame pointer handling, growing,
// shortening and cutting lines, giving cut tails back, and crossing the bridge.
#include <algorithm>

#include "board_square/game_controller.h"
#include "engine/context.h"
#include "engine/ui.h"
#include "shell/popup_hub.h"
#include "shell/sound_controller.h"

namespace Corvane::Pipeway {

namespace {

// Index of a cell in a line, or -1.
int IndexIn(const std::vector<GridPos>& line, GridPos cell) {
  // A cell that occurs twice gives its first index.
  auto it = std::find(line.begin(), line.end(), cell);
  return it == line.end() ? -1 : static_cast<int>(it - line.begin());
}

bool AreNeighbours(GridPos a, GridPos b) { return SquareDirectionOf(b - a) >= 0; }

}  // namespace

void GameController::Update(float /*dt*/) {
  RefitIfScreenChanged();
  const engine::Input& input = ctx.input;
  // A press that went down on a button or another canvas element is not the board's.
  if (ctx.Get<engine::UiState>().UiCapturedPointer()) return;
  bool released = input.wentUp && !input.held;
  if (complete || ctx.Get<iPopup>().popupShowed) {
    // A popup that opened during a drag still lets that drag be committed.
    if (!complete && released && processTileClass) ReleasePointer();
    return;
  }
  // A tap shorter than a frame went down and up in the same frame: handle it as a touch.
  if ((input.held || input.wentDown) && !completeLine) {
    engine::Vec2 world = ctx.camera.ScreenToWorld(input.screenPosition, ctx.screen);
    engine::Node* hit = ctx.scene.HitTest(world, engine::Layer::World);
    if (hit && hit->tag == "Tile") InteractTile(*hit);
  }
  if (released) ReleasePointer();
}

void GameController::ReleasePointer() {
  UpdateTiles();
  completeLine = false;
  processTileClass = nullptr;
  currentPosition = nullPosition;
  tempLines.clear();
  tempLineOwners.clear();
}

void GameController::InteractTile(engine::Node& tileObject) {
  Tile* t = tileObject.GetBehaviour<Tile>();
  if (!t) return;
  if (t == processTileClass || t->Position() == currentPosition) return;

  bool newInteract = processTileClass == nullptr;
  currentPosition = t->Position();
  if (newInteract && t->LineIndex() >= 0 && t->LineIndex() != currentLineIndex) ++numberTouch;

  lastDirection = processDirection;
  processTileClass = t;
  processDirection = lastTileClass ? SquareDirectionOf(t->Position() - lastTileClass->Position()) : -1;

  const std::vector<GridPos>* current = UserLines.contains(currentLineIndex) ? &UserLines.at(currentLineIndex) : nullptr;
  bool besideEnd = lastTileClass && AreNeighbours(lastTileClass->Position(), t->Position());

  if (t->IsOrigin()) {
    if (newInteract && !lastTileClass) {
      ResetCurrentLine(true, -1);
    } else if (t->LineIndex() != currentLineIndex) {
      // A line never enters another line's end point; a new drag takes that line up.
      if (newInteract) ResetCurrentLine(true, -1);
    } else if (current && !current->empty() && current->front() == t->Position()) {
      ResetCurrentLine(newInteract, -1);
    } else if (besideEnd) {
      AddPositionToLine(t->Position());
    } else if (AIFindPath()) {
      AddAIPathToLine();
    } else if (newInteract) {
      ResetCurrentLine(true, -1);
    }
  } else if (lastTileClass) {
    int other = t->LineIndex();
    if (current && IndexIn(*current, t->Position()) >= 0) {
      ResetCurrentLine(newInteract, -1);
    } else if (newInteract && other >= 0 && other != currentLineIndex && UserLines.contains(other) &&
               IndexIn(UserLines.at(other), t->Position()) >= 0) {
      ResetCurrentLine(true, -1);
    } else if (besideEnd) {
      AddPositionToLine(t->Position());
    } else if (AIFindPath()) {
      AddAIPathToLine();
    }
  } else if (t->Active()) {
    if (newInteract)
      ResetCurrentLine(true, -1);
    else if (t->LineIndex() == currentLineIndex)
      ResetCurrentLine(false, -1);
  }
  DisplayLine(currentLineIndex);
}

void GameController::ResetCurrentLine(bool newInteract, int lineIndex) {
  Tile* t = processTileClass;
  if (!t) return;
  if (lineIndex == -1) {
    if (t->IsBridge()) {
      // Two lines may pass the bridge: the line in hand when it is one of them, else
      // the vertical one, else the horizontal one.
      auto holds = [&](int line) {
        return line >= 0 && UserLines.contains(line) && IndexIn(UserLines.at(line), t->Position()) >= 0;
      };
      if (holds(currentLineIndex))
        lineIndex = currentLineIndex;
      else if (holds(t->LineIndex()))
        lineIndex = t->LineIndex();
      else
        lineIndex = t->BridgeIndex();
    } else {
      lineIndex = t->LineIndex();
    }
  }
  if (lineIndex < 0 || !UserLines.contains(lineIndex)) return;

  if (t->IsOrigin()) {
    if (newInteract) UnactiveLine(lineIndex);
    if (!UserLines.at(lineIndex).empty()) RemoveToIndex(lineIndex, 0, false, false);
    UserLines.at(lineIndex).push_back(t->Position());
  } else {
    int index = IndexIn(UserLines.at(lineIndex), t->Position());
    // A cell that no longer lies on the line (its tail was cut) cannot be taken up.
    if (index < 0) return;
    if (newInteract) UnactiveLine(lineIndex);
    if (index != static_cast<int>(UserLines.at(lineIndex).size()) - 1)
      RemoveToIndex(lineIndex, index + 1, false, false);
  }
  currentLineIndex = lineIndex;
  lastTileClass = t;
}

void GameController::AddPositionToLine(GridPos position) {
  Tile* tile = TileAt(position);
  bool refused = currentLineIndex < 0 || !UserLines.contains(currentLineIndex) || !tile || !lastTileClass;
  if (!refused && lastTileClass->IsBridge()) {
    // The bridge is crossed straight: the step out must keep the direction of the step in.
    const std::vector<GridPos>& line = UserLines.at(currentLineIndex);
    int entry = line.size() >= 2 ? SquareDirectionOf(line[line.size() - 1] - line[line.size() - 2]) : -1;
    refused = entry < 0 || SquareDirectionOf(position - lastTileClass->Position()) != entry;
  }
  if (refused) {
    processDirection = lastDirection;
    processTileClass = lastTileClass;
    return;
  }
  TemporaryReset(*tile);
  UserLines.at(currentLineIndex).push_back(position);
  lastTileClass = tile;
  if (tile->IsOrigin()) {
    PlayForward();
    EndLine();
  }
}

void GameController::TemporaryReset(Tile& tile) {
  GridPos cell = tile.Position();
  auto cutAt = [&](int line) {
    if (line < 0 || line == currentLineIndex || !UserLines.contains(line)) return;
    RemoveToIndex(line, IndexIn(UserLines.at(line), cell), false, true);
  };
  if (tile.IsBridge()) {
    bool horizontal = processDirection >= 0 && processDirection % 2 == 1;
    if (horizontal && tile.BridgeIndex() >= 0 && tile.BridgeIndex() != currentLineIndex) {
      cutAt(tile.BridgeIndex());
      return;
    }
    // A horizontal line passes over the vertical one.
    if (horizontal || processDirection == -1) return;
  }
  cutAt(tile.LineIndex());
}

void GameController::RemoveToIndex(int lineIndex, int positionIndex, bool /*origin*/, bool temporaryReset) {
  ctx.log.Info("Remove to index " + std::to_string(lineIndex) + " " + std::to_string(positionIndex));
  if (positionIndex < 0 || !UserLines.contains(lineIndex)) return;
  std::vector<GridPos>& line = UserLines.at(lineIndex);

  if (temporaryReset && positionIndex < static_cast<int>(line.size())) {
    GridPos cutCell = line[static_cast<size_t>(positionIndex)];
    tempLines[cutCell] = std::vector<GridPos>(line.begin() + positionIndex, line.end());
    tempLineOwners[cutCell] = lineIndex;
  }

  while (static_cast<int>(line.size()) > positionIndex) {
    GridPos c = line.back();
    Tile* tile = TileAt(c);
    if (!temporaryReset && tile) {
      auto tail = tempLines.find(c);
      if (tail != tempLines.end()) {
        auto owner = tempLineOwners.find(c);
        int cutFrom = owner == tempLineOwners.end() ? -1 : owner->second;
        for (int candidate : {tile->StableBIndex(), tile->StableIndex()}) {
          // Only the line the tail was cut from may take it back (a bridge cell also
          // records the crossing line, whose end may lie next to it).
          if (candidate < 0 || candidate != cutFrom || candidate == lineIndex || !UserLines.contains(candidate))
            continue;
          std::vector<GridPos>& restored = UserLines.at(candidate);
          if (restored.empty() || !AreNeighbours(restored.back(), tail->second.front())) continue;
          restored.insert(restored.end(), tail->second.begin(), tail->second.end());
          tempLines.erase(tail);
          tempLineOwners.erase(c);
          DisplayLine(candidate);
          break;
        }
      }
    }
    if (tile) tile->Blank(lineIndex);
    line.pop_back();
  }
  if (temporaryReset) DisplayLine(lineIndex);
}

void GameController::UnactiveLine(int lineIndex) {
  if (lineIndex < 0 || !UserLines.contains(lineIndex)) return;
  for (GridPos cell : UserLines.at(lineIndex))
    if (Tile* tile = TileAt(cell)) tile->ActiveTile(lineIndex, false);
}

void GameController::EndLine() {
  lastTileClass = nullptr;
  completeLine = true;
  currentPosition = nullPosition;
}

std::string GameController::DirectionKey(GridPos distance1, GridPos distance2) const {
  return std::to_string(SquareDirectionOf(distance1)) + "." + std::to_string(SquareDirectionOf(distance2));
}

void GameController::DisplayLine(int lineIndex) {
  if (!UserLines.contains(lineIndex)) return;
  // The connect-code table by the two direction numbers (-1..3), built once per board:
  // the same lookup as by DirectionKey, without making a text per cell and frame.
  if (connectCodeGrid_.empty()) {
    connectCodeGrid_.assign(25, -1);
    for (int in = -1; in < 4; ++in)
      for (int out = -1; out < 4; ++out) {
        auto found = distance2Connect.find(std::to_string(in) + "." + std::to_string(out));
        if (found != distance2Connect.end()) connectCodeGrid_[static_cast<size_t>((in + 1) * 5 + out + 1)] = found->second;
      }
  }
  const std::vector<GridPos>& line = UserLines.at(lineIndex);
  for (size_t i = 0; i < line.size(); ++i) {
    GridPos distance1 = i == 0 ? nullPosition : line[i] - line[i - 1];
    GridPos distance2 = i + 1 == line.size() ? nullPosition : line[i + 1] - line[i];
    int code = connectCodeGrid_[static_cast<size_t>((SquareDirectionOf(distance1) + 1) * 5 +
                                                    SquareDirectionOf(distance2) + 1)];
    if (Tile* tile = TileAt(line[i])) tile->SetConnect(lineIndex, code, true);
  }
}

float GameController::ForwardPitch() const {
  return 1.0f + 0.8f * (totalLine > 0 ? static_cast<float>(numberLine) / static_cast<float>(totalLine) : 0.0f);
}

void GameController::PlayForward() { ctx.Get<SoundController>().Play(forwardSfx, false, ForwardPitch()); }

}  // namespace Corvane::Pipeway
