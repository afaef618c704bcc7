// The result of a solved board, and the continuation to the next level.
#include <string>

#include "lines/view/completion.h"
#include "engine/behaviour.h"
#include "engine/context.h"
#include "lines/shape/pack_board_size.h"
#include "state/constant.h"

namespace Corvane::Pipeway {


bool BoardCompletion::IsActiveAndEnabled() const { return owner_.IsActiveAndEnabled(); }

void BoardCompletion::CloseCompletePanel() {
  completePanelOpen = false;
  if (onCompletePanelClosed) onCompletePanelClosed();
}

void BoardCompletion::StartNextLevel() {
  // Owned by the board's behaviour: leaving the board during the wait drops the continuation.
  // The card's wait stands still while a popup (the rate prompt) covers the board, which
  // is while its input is blocked, so the card is seen for its full time.
  ctx.scheduler.After(
      kResultDelay,
      [this] {
        ShowResult();
        ctx.scheduler.AfterUnheld(kNextLevelDelay, [this] { return covered_; }, [this] { GoToNextLevel(); }, &owner_);
      },
      &owner_);
}

void BoardCompletion::ShowResult() {
  const bool badge = board_.Perfect();
  completeMessageTxt = badge ? "Perfect" : "Good";
  completeBadge = badge;
  completePanelOpen = true;
  if (!play_.IsPuzzle())
    ctx.log.Info("Count " + std::to_string(play_.PACK) + " " + std::to_string(PackDifficulty(play_.PACK)));
  if (onSolved) onSolved(badge);
  if (events_.onResultShown) events_.onResultShown({badge, board_.numberTouch, board_.numberHint, play_});
}

void BoardCompletion::GoToNextLevel() {
  if (play_.IsPuzzle() && events_.onPuzzleFinished) {
    CloseCompletePanel();
    events_.onPuzzleFinished(play_);
    if (!IsActiveAndEnabled()) return;
  }
  if (!play_.IS_INFINITE && play_.LEVEL > kLevelsPerPack) {
    // The card leaves with the board: it slides away as the pack list comes in.
    CloseCompletePanel();
    if (events_.onPackFinished) events_.onPackFinished(play_);
    // The pack choice took the board away: it gets its level when it is shown again.
    if (!IsActiveAndEnabled()) return;
  }
  NewMap();
}

}  // namespace Corvane::Pipeway
