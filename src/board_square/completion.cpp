// Committing the drawn lines after each release or hint, the counters and level texts,
// the solution test, hint and restart, and the continuation to the next level.
#include <algorithm>
#include <string>

#include "board_square/game_controller.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "shell/popup_hub.h"
#include "shell/sound_controller.h"
#include "state/constant.h"
#include "state/settings.h"

namespace Corvane::Pipeway {

namespace {

// The separator between a count and its total: a smaller, half-transparent "/".
const std::string kSeparator = std::string("<color=#ffffff86>/<size=34") + "\x03\x03" + ">";
const std::string kSeparatorEnd = "</size></color>";

constexpr int kLevelsPerPack = 160;
constexpr double kResultDelay = 0.2;
constexpr double kNextLevelDelay = 2.3;

// A whole number with group separators and no decimals ("1,234").
std::string GroupedNumber(int value) {
  std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : static_cast<long long>(value));
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

}  // namespace

int GameController::ShownCellTotal() const {
  return bridgePosition != nullPosition ? totalTile - 1 : totalTile;
}

void GameController::PlayInfo() {
  int cells = ShownCellTotal();
  pipeText = std::to_string(std::min(numberTile, cells)) + kSeparator + std::to_string(cells) + kSeparatorEnd;
  lineCountText = std::to_string(numberLine) + kSeparator + std::to_string(totalLine) + kSeparatorEnd;
  touchText = std::to_string(numberTouch);
  if (onPlayInfoChanged) onPlayInfoChanged();
}

void GameController::LevelInfo() {
  modeText = Constant::ModeName(Constant::GAME_MODE);
  packText = Constant::PackName(Constant::PACK);
  if (Constant::IS_INFINITE) packText = packText.substr(0, packText.find(' '));
  levelText = GroupedNumber(Constant::LEVEL) + kSeparator + (Constant::IS_INFINITE ? "\u221E" : "160") + kSeparatorEnd;
  if (onLevelInfoChanged) onLevelInfoChanged();
  PlayInfo();
}

void GameController::CloseCompletePanel() {
  completePanelOpen = false;
  if (onCompletePanelClosed) onCompletePanelClosed();
}

void GameController::UpdateTiles() {
  bool leak = false;
  int filled = 0;
  int completeLines = 0;
  for (const auto& [lineIndex, cells] : UserLines) {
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
  for (const auto& [cut, tail] : tempLines)
    for (GridPos cell : tail)
      if (Tile* tile = TileAt(cell)) tile->Backup();

  if (leak) ctx.Get<SoundController>().Play(leakSfx, false);
  numberLine = completeLines;
  numberTile = std::min(totalTile, filled);
  PlayInfo();

  if (!CheckComplete()) return;
  complete = true;
  Constant::LEVEL += 1;
  Settings& settings = ctx.Get<Settings>();
  if (settings.MAP_LEVEL() < Constant::LEVEL)
    settings.MAP_LEVEL(!Constant::IS_INFINITE && Constant::LEVEL > kLevelsPerPack ? kLevelsPerPack : Constant::LEVEL);
  if (Constant::IS_INFINITE) DeleteMap();
  ctx.Get<SoundController>().Play(completeSfx, false);
  ctx.Get<iPopup>().CompletePopup();
  StartNextLevel();
}

bool GameController::CheckComplete() const {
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
  for (const auto& [position, tile] : ListTileInMap) {
    if (tile->IsFreeze()) {
      ++frozen;
      continue;
    }
    if (!tile->Active()) return false;
  }
  size_t needed = static_cast<size_t>(COLUMN) * static_cast<size_t>(ROW);
  if (Constant::GAME_MODE == 2) needed -= std::min(needed, frozen);
  return cellsOnLines >= needed;
}

void GameController::Hint() {
  if (!IsActiveAndEnabled() || complete) return;
  // Every line is already shown: nothing more to give.
  if (numberHint >= static_cast<int>(TrueLines.size())) return;
  ++numberHint;
  numberTouch = std::max(numberTouch + 1, numberHint);

  // Cuts a line that lies in the hint's way back to the end point it started from.
  auto cutBack = [this](int line) {
    if (line < 0 || !UserLines.contains(line)) return;
    UnactiveLine(line);
    RemoveToIndex(line, 1, false, false);
    DisplayLine(line);
  };

  // Every earlier hint is shown again, undoing what the player changed on it.
  for (int key = 0; key < numberHint; ++key) {
    if (!TrueLines.contains(key) || !UserLines.contains(key)) continue;
    std::vector<GridPos> copy = TrueLines.at(key);
    if (!UserLines.at(key).empty()) {
      UnactiveLine(key);
      RemoveToIndex(key, 0, false, false);
    }
    for (size_t i = 0; i < copy.size(); ++i) {
      Tile* tile = TileAt(copy[i]);
      if (!tile || tile->IsOrigin()) continue;
      int step = i > 0 ? SquareDirectionOf(copy[i] - copy[i - 1]) : -1;
      bool horizontal = step >= 0 && step % 2 == 1;
      if (tile->IsBridge() && horizontal) {
        // Crossing the bridge sideways only meets the bridge layer's line.
        if (tile->BridgeActive() && tile->BridgeIndex() != key) cutBack(tile->BridgeIndex());
      } else if (tile->Active() && tile->LineIndex() != key) {
        cutBack(tile->LineIndex());
      }
    }
    UserLines.at(key) = copy;
    DisplayLine(key);
  }
  // A line in hand that the hint cut no longer ends where the hand is, and one that the
  // hint drew is finished: either way the hand is empty now.
  if (lastTileClass) {
    const std::vector<GridPos>* inHand = UserLines.contains(currentLineIndex) ? &UserLines.at(currentLineIndex) : nullptr;
    bool finished = inHand && inHand->size() >= 2 && TileAt(inHand->back()) && TileAt(inHand->back())->IsOrigin();
    if (!inHand || inHand->empty() || inHand->back() != lastTileClass->Position() || finished) lastTileClass = nullptr;
  }
  UpdateTiles();
  PlayForward();
}

void GameController::Refresh() {
  if (!IsActiveAndEnabled() || complete) return;
  for (const auto& [position, tile] : ListTileInMap) tile->Reset(false);
  if (!UserLines.empty()) {
    for (auto& [lineIndex, cells] : UserLines) cells.clear();
    ctx.Get<SoundController>().Play(leakSfx, false);
  }
  ResetPlayState();
  PlayInfo();
}

void GameController::ResetPlayState() {
  tempLines.clear();
  tempLineOwners.clear();
  numberHint = 0;
  numberTouch = 0;
  numberTile = 0;
  numberLine = 0;
  lastTileClass = nullptr;
  processTileClass = nullptr;
  currentPosition = nullPosition;
  currentLineIndex = -1;
  complete = false;
  completeLine = false;
}

void GameController::StartNextLevel() {
  // Owned by this behaviour: leaving the board during the wait drops the continuation.
  ctx.scheduler.After(
      kResultDelay,
      [this] {
        ShowResult();
        ctx.scheduler.After(kNextLevelDelay, [this] { GoToNextLevel(); }, this);
      },
      this);
}

void GameController::ShowResult() {
  bool badge = numberTouch <= totalLine + totalLine / 3 && numberHint == 0;
  completeMessageTxt = badge ? "Perfect" : "Good";
  completeBadge = badge;
  completePanelOpen = true;
  if (onSolved) onSolved(badge);
  int pack = Constant::PACK;
  int difficulty = pack >= 0 && pack < static_cast<int>(pack2Difficult.size()) ? pack2Difficult[pack] : -1;
  if (difficulty >= 0) ctx.Get<Settings>().SaveReport(difficulty, badge);
}

void GameController::GoToNextLevel() {
  if (!Constant::IS_INFINITE && Constant::LEVEL > kLevelsPerPack) {
    ctx.Get<Settings>().UnlockInfinitive();
    ctx.Get<engine::Navigator>().Send("CHOOSE_PACK");
    if (onBackToPacks) onBackToPacks();
    // The pack choice took the board away: it gets its level when it is shown again.
    if (!IsActiveAndEnabled()) return;
  }
  NewMap();
}

}  // namespace Corvane::Pipeway
