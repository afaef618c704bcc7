// The pointer on the board, frame by frame (BoardPointer): a press or drag over a cell
// goes to the rules, a release commits; the board's keys are read first in the frame
// (board_keys.cpp). Here too the board's frame and the actions its buttons and keys
// call: hint, undo and restart.
#include <algorithm>

#include "lines/view/board_input.h"
#include "lines/view/game_controller.h"
#include "engine/context.h"
#include "engine/ui.h"

namespace Corvane::Pipeway {

void GameController::Update(float /*dt*/) {
  layout_.RefitIfScreenChanged();
  pointer_.ReadPointerAndKeys();
  keys_.PlaceKeyCursor();
}

void BoardPointer::ReadPointerAndKeys() {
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
  if (input.redoPressed && !input.held && !board_.complete && !inputBlocked) Redo();
  if (board_.complete || inputBlocked) {
    // A popup that opened during a drag still lets that drag be committed.
    if (!board_.complete && released && Drag().processTileClass) {
      board_.ReleasePointer();
      board_.EndStroke();
      StrokeEnded();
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
    StrokeEnded();
  }
  SyncView();
}

void GameController::Hint() {
  if (!IsActiveAndEnabled() || board_.complete) return;
  keys_.FinishKeyStroke();  // a line in hand from the keys is committed first
  board_.Hint();
  StrokeEnded();
  layout_.SyncView();
}

void GameController::Undo() {
  if (!IsActiveAndEnabled()) return;
  keys_.FinishKeyStroke();  // a line in hand from the keys is committed, then taken back
  if (!board_.Undo()) return;
  StrokeEnded();
  layout_.SyncView();
}

void GameController::Redo() {
  if (!IsActiveAndEnabled()) return;
  keys_.FinishKeyStroke();  // a line in hand from the keys is a new stroke: nothing is left to redo
  if (!board_.Redo()) return;
  StrokeEnded();
  layout_.SyncView();
}

void GameController::Refresh() {
  if (!IsActiveAndEnabled() || board_.complete) return;
  keys_.FinishKeyStroke();  // a line in hand from the keys is committed first
  board_.Refresh();
  StrokeEnded();
  layout_.SyncView();
}

}  // namespace Corvane::Pipeway
