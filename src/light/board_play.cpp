// Play on the light board in the running game: the pointer, the hint and restart
// buttons, the texts of the information panel, and the sequence from a solved level to
// the next one.
#include <string>

#include "engine/context.h"
#include "engine/ui.h"
#include "light/game_controller.h"
#include "state/constant.h"
#include "state/format.h"

namespace Corvane::Gridlamp {

namespace {

const std::string kSeparator = std::string("<color=#ffffff86>/<size=34") + "\x03\x03" + ">";
const std::string kSeparatorEnd = "</size></color>";


}  // namespace

void GameController::Update(float /*dt*/) {
  RefitIfScreenChanged();
  const engine::Input& input = ctx.input;
  // The pointer hides the keyboard cursor.
  if (input.wentDown) cursorShown = false;
  // A press that went down on a button or another canvas element is not the board's.
  if (input.wentDown && !inputBlocked && !board_.complete && !board_._stopped &&
      !ctx.Get<engine::UiState>().UiCapturedPointer()) {
    const engine::Vec2 world = ctx.camera.ScreenToWorld(input.screenPosition, ctx.screen);
    engine::Node* hit = ctx.scene.HitTest(world, engine::Layer::World);
    if (hit && hit->tag == "Tile")
      if (TileView* view = hit->GetBehaviour<TileView>()) {
        cursor = view->position;  // keys go on from the tile last tapped
        TapAt(view->position);
      }
  }
  ReadKeys();
  DrawCursor();
  SyncView();
}

void GameController::TapAt(GridPos position) {
  if (inputBlocked || board_.complete || board_._stopped) return;
  board_.Tap(position);
  SyncView();
}

void GameController::Hint() {
  ctx.log.Info(Format("Used hint {0} {1}", board_.usedHint, board_.complete));
  board_.Hint();
}

void GameController::Refresh() {
  if (board_.complete) return;
  board_.Refresh();
  SyncView();
}

void GameController::OnDisable() {
  // Leaving the board drops the pending next-level steps (the scheduler's owner rule)
  // and any wait for a hinted tile.
  board_.chooseTile2Hint = false;
}

void GameController::UpdateInfo() {
  ctx.log.Info(Format("Infinite {0}", play_.IS_INFINITE));
  packText = PackName(play_.PACK);
  if (play_.IS_INFINITE) packText = packText.substr(0, packText.find(' '));
  levelText = GroupedNumber(play_.LEVEL) + kSeparator + (play_.IS_INFINITE ? "\u221E" : std::to_string(kLevelsPerPack)) +
              kSeparatorEnd;
  if (onLevelInfoChanged) onLevelInfoChanged();
  PlayInfo();
}

void GameController::PlayInfo() {
  // The turns made against the allowance for "Perfect", so the player sees the limit.
  rotationText = std::to_string(board_.rotateNumber) + kSeparator + std::to_string(board_.rotateAccept) + kSeparatorEnd;
  fillText = std::to_string(board_.lightTile) + kSeparator + std::to_string(board_.totalTile) + kSeparatorEnd;
  dotText = std::to_string(board_.lightDot) + kSeparator + std::to_string(board_.totalDot) + kSeparatorEnd;
  if (onPlayInfoChanged) onPlayInfoChanged();
}

void GameController::Solved() {
  play_.LEVEL += 1;
  if (play_.IS_INFINITE) DeleteMap();
  const LightSolved solved{board_.Badge(), board_.rotateNumber, board_.usedHint, play_};
  if (onBoardSolved) onBoardSolved(solved);
  ctx.scheduler.After(kResultDelay, [this, solved] { ShowResult(solved); }, this);
}

void GameController::ShowResult(const LightSolved& solved) {
  SyncView();
  completeBadge = solved.badge;
  completeMessageTxt = solved.badge ? "Perfect" : "Good";
  completePanelOpen = true;
  if (onSolved) onSolved(solved.badge);
  ctx.log.Info(Format("Count {0} {1}", play_.PACK, PackDifficulty(play_.PACK)));
  if (onResultShown) onResultShown(solved);
  // The card's wait stands still while a popup covers the board (its input blocked), so
  // the card is seen for its full time once the popup closes.
  ctx.scheduler.AfterUnheld(kNextLevelDelay, [this] { return inputBlocked; }, [this] { GoToNextLevel(); }, this);
}

void GameController::GoToNextLevel() {
  if (!play_.IS_INFINITE && play_.LEVEL > kLevelsPerPack) {
    // The card leaves with the board: it slides away as the pack list comes in.
    completePanelOpen = false;
    if (onCompletePanelClosed) onCompletePanelClosed();
    if (onPackFinished) onPackFinished(play_);
    if (!IsActiveAndEnabled()) return;
  }
  NewMap(true);
}

}  // namespace Corvane::Gridlamp
