// The pointer on the board, frame by frame: a press or drag over a cell goes to the
// rules, a release commits; the hint and restart buttons call in here too. The board's
// keys are read first in the frame (board_keys.cpp).
#include <algorithm>

#include "lines/view/game_controller.h"
#include "engine/context.h"
#include "engine/ui.h"

namespace Corvane::Pipeway {

void GameController::Update(float /*dt*/) {
  RefitIfScreenChanged();
  ReadPointerAndKeys();
  PlaceKeyCursor();
}

void GameController::ReadPointerAndKeys() {
  const engine::Input& input = ctx.input;
  // Any press of the pointer, on the board or on a button, ends play by keys.
  if (input.wentDown) LeaveKeyboardMode();
  // A popup over the board (or the board's end) commits a line in hand from the keys;
  // otherwise the board's keys are its own, and the rest stay for the menus.
  if (board_.complete || inputBlocked)
    FinishKeyStroke();
  else
    TakeBoardKeys();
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
    if (TileView* view = TileViewAt(world);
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

TileView* GameController::TileViewAt(engine::Vec2 world) const {
  if (!MapTile || !MapTile->ActiveInHierarchy()) return nullptr;
  // The shape's placement, inverted through the holder's matrix, gives the cell.
  engine::Mat4 toLocal;
  if (!MapTile->WorldMatrix().InverseAffine(toLocal)) return nullptr;
  const engine::Vec3 local = toLocal.TransformPoint({world.x, world.y, 0});
  const GridPos cell = Model().shape->CellAt({local.x, local.y}, Model().COLUMN, Model().ROW);
  TileView* view = ViewAt(cell);
  if (!view) return nullptr;
  // A hidden or frozen (scaled to nothing) cell cannot be touched.
  const engine::Node& node = view->GetNode();
  if (!node.ActiveSelf() || node.IsDestroyed() || node.scale.x == 0 || node.scale.y == 0) return nullptr;
  return view;
}

void GameController::Hint() {
  if (!IsActiveAndEnabled() || board_.complete) return;
  FinishKeyStroke();  // a line in hand from the keys is committed first
  board_.BeginStroke();
  board_.Hint();
  board_.EndStroke();
  SaveBoardInProgress();
  SyncView();
}

void GameController::Undo() {
  if (!IsActiveAndEnabled()) return;
  FinishKeyStroke();  // a line in hand from the keys is committed, then taken back
  if (!board_.Undo()) return;
  SaveBoardInProgress();
  SyncView();
}

void GameController::Refresh() {
  if (!IsActiveAndEnabled() || board_.complete) return;
  FinishKeyStroke();  // a line in hand from the keys is committed first
  board_.Refresh();
  SaveBoardInProgress();
  SyncView();
}

}  // namespace Corvane::Pipeway
