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
  if (input.redoPressed && !input.held && !board_.complete && !inputBlocked) Redo();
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
  // Six-sided cells are not laid out in rows of whole units: the scene's hit test finds
  // them (a hex board has at most 79 cells).
  if (Model().rules.hexBoard) {
    engine::Node* hit = ctx.scene.HitTest(world, engine::Layer::World);
    return hit && hit->tag == "Tile" ? hit->GetBehaviour<TileView>() : nullptr;
  }
  // The cells sit one unit apart around the holder's origin (see RenderMap), each
  // answering the whole unit around it: the holder's inverse matrix gives the cell.
  engine::Mat4 toLocal;
  if (!MapTile->WorldMatrix().InverseAffine(toLocal)) return nullptr;
  const engine::Vec3 local = toLocal.TransformPoint({world.x, world.y, 0});
  const int columns = Model().COLUMN, rows = Model().ROW;
  const float u = local.x + static_cast<float>(columns) * 0.5f;
  const float v = static_cast<float>(rows) * 0.5f - local.y;
  if (!(u >= 0 && u <= static_cast<float>(columns) && v >= 0 && v <= static_cast<float>(rows))) return nullptr;
  // On a line between two cells the later one answers, as the scene's hit test ranks
  // them; the far edges belong to the last column and row.
  const int x = std::min(static_cast<int>(u), columns - 1);
  const int y = std::min(static_cast<int>(v), rows - 1);
  const auto index = static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x);
  TileView* view = index < views_.size() ? views_[index] : nullptr;
  if (!view) return nullptr;
  // A hidden or frozen (scaled to nothing) cell cannot be touched.
  const engine::Node& node = view->GetNode();
  if (!node.ActiveSelf() || node.IsDestroyed() || node.scale.x == 0 || node.scale.y == 0) return nullptr;
  return view;
}

void GameController::Hint() {
  if (!IsActiveAndEnabled() || board_.complete) return;
  FinishKeyStroke();  // a line in hand from the keys is committed first
  board_.Hint();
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

void GameController::Redo() {
  if (!IsActiveAndEnabled()) return;
  FinishKeyStroke();  // a line in hand from the keys is a new stroke: nothing is left to redo
  if (!board_.Redo()) return;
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
