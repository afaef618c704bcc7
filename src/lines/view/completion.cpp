// The level texts and counters, the result of a solved board, and the continuation to
// the next level.
#include <algorithm>
#include <string>

#include "lines/view/game_controller.h"
#include "engine/context.h"
#include "state/constant.h"

namespace Corvane::Pipeway {

namespace {

// The separator between a count and its total: a smaller, half-transparent "/".
const std::string kSeparator = std::string("<color=#ffffff86>/<size=34") + "\x03\x03" + ">";
const std::string kSeparatorEnd = "</size></color>";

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

void GameController::PlayInfo() {
  const int cells = Model().ShownCellTotal();
  pipeText = std::to_string(std::min(board_.numberTile, cells)) + kSeparator + std::to_string(cells) + kSeparatorEnd;
  lineCountText = std::to_string(board_.numberLine) + kSeparator + std::to_string(Model().totalLine) + kSeparatorEnd;
  touchText = std::to_string(board_.numberTouch);
  if (onPlayInfoChanged) onPlayInfoChanged();
}

void GameController::LevelInfo() {
  modeText = Constant::ModeName(play_.GAME_MODE);
  packText = Constant::PackName(play_.PACK);
  if (play_.IS_INFINITE) packText = packText.substr(0, packText.find(' '));
  levelText = GroupedNumber(play_.LEVEL) + kSeparator + (play_.IS_INFINITE ? "\u221E" : std::to_string(kLevelsPerPack)) +
              kSeparatorEnd;
  if (onLevelInfoChanged) onLevelInfoChanged();
  PlayInfo();
}

void GameController::CloseCompletePanel() {
  completePanelOpen = false;
  if (onCompletePanelClosed) onCompletePanelClosed();
}

void GameController::StartNextLevel() {
  // Owned by this behaviour: leaving the board during the wait drops the continuation.
  // The card's wait stands still while a popup (the rate prompt) covers the board, which
  // is while its input is blocked, so the card is seen for its full time.
  ctx.scheduler.After(
      kResultDelay,
      [this] {
        ShowResult();
        ctx.scheduler.AfterUnheld(kNextLevelDelay, [this] { return inputBlocked; }, [this] { GoToNextLevel(); }, this);
      },
      this);
}

void GameController::ShowResult() {
  const bool badge = board_.Perfect();
  completeMessageTxt = badge ? "Perfect" : "Good";
  completeBadge = badge;
  completePanelOpen = true;
  if (onSolved) onSolved(badge);
  if (onResultShown) onResultShown({badge, board_.numberTouch, board_.numberHint, play_});
}

void GameController::GoToNextLevel() {
  if (!play_.IS_INFINITE && play_.LEVEL > kLevelsPerPack) {
    // The card leaves with the board: it slides away as the pack list comes in.
    CloseCompletePanel();
    if (onPackFinished) onPackFinished(play_);
    // The pack choice took the board away: it gets its level when it is shown again.
    if (!IsActiveAndEnabled()) return;
  }
  NewMap();
}

}  // namespace Corvane::Pipeway
