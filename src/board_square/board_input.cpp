// The pointer on the board, frame by frame: a press or drag over a cell goes to the
// rules, a release commits; the hint and restart buttons call in here too.
#include "board_square/game_controller.h"
#include "engine/context.h"
#include "engine/ui.h"

namespace Corvane::Pipeway {

void GameController::Update(float /*dt*/) {
  RefitIfScreenChanged();
  const engine::Input& input = ctx.input;
  // A press that went down on a button or another canvas element is not the board's.
  if (ctx.Get<engine::UiState>().UiCapturedPointer()) return;
  bool released = input.wentUp && !input.held;
  if (input.undoPressed && !input.held && !board_.complete && !inputBlocked) Undo();
  if (board_.complete || inputBlocked) {
    // A popup that opened during a drag still lets that drag be committed.
    if (!board_.complete && released && Drag().processTileClass) {
      board_.ReleasePointer();
      board_.EndStroke();
      SaveBoardInProgress();
    }
    SyncView();
    return;
  }
  if (input.wentDown) board_.BeginStroke();
  // A tap shorter than a frame went down and up in the same frame: handle it as a touch.
  if ((input.held || input.wentDown) && !Drag().completeLine) {
    engine::Vec2 world = ctx.camera.ScreenToWorld(input.screenPosition, ctx.screen);
    engine::Node* hit = ctx.scene.HitTest(world, engine::Layer::World);
    if (hit && hit->tag == "Tile")
      if (TileView* view = hit->GetBehaviour<TileView>();
          view && view->cellIndex >= 0 && static_cast<std::size_t>(view->cellIndex) < Model().tiles.size())
        board_.InteractTile(Model().tiles[static_cast<std::size_t>(view->cellIndex)].Position());
  }
  if (released) {
    board_.ReleasePointer();
    board_.EndStroke();
    SaveBoardInProgress();
  }
  SyncView();
}

void GameController::Hint() {
  if (!IsActiveAndEnabled() || board_.complete) return;
  board_.BeginStroke();
  board_.Hint();
  board_.EndStroke();
  SaveBoardInProgress();
  SyncView();
}

void GameController::Undo() {
  if (!IsActiveAndEnabled() || !board_.Undo()) return;
  SaveBoardInProgress();
  SyncView();
}

void GameController::Refresh() {
  if (!IsActiveAndEnabled() || board_.complete) return;
  board_.Refresh();
  SaveBoardInProgress();
  SyncView();
}

}  // namespace Corvane::Pipeway
