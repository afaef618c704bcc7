// The pointer on the board, frame by frame: a press or drag over a cell goes to the
// rules, a release commits. The board's keys are read first in the frame.
#pragma once

#include <functional>

#include "lines/rules/line_board.h"
#include "lines/view/board_keys.h"
#include "lines/view/board_layout.h"

namespace engine {
class Context;
}

namespace Corvane::Pipeway {

// What the pointer asks of the board beyond drawing: the undo press (Ctrl+Z), the redo
// press (Ctrl+Y, Ctrl+Shift+Z), and the end of a stroke.
struct BoardPointerActions {
  std::function<void()> undo;
  std::function<void()> redo;
  std::function<void()> strokeEnded;
};

class BoardPointer {
 public:
  // inputBlocked is the board's own flag, read as it changes.
  BoardPointer(engine::Context& context, LineBoard& board, BoardLayout& layout, BoardKeys& keys,
               const bool& blocked, BoardPointerActions actions)
      : ctx(context), board_(board), layout_(layout), keys_(keys), inputBlocked(blocked),
        actions_(std::move(actions)) {}

  // Reads the primary pointer (and before it the board's keys) once per frame, so a drag
  // is drawn in the frame it moves.
  void ReadPointerAndKeys();

 private:
  BoardModel& Model() const { return board_.model; }
  DragState& Drag() const { return board_.drag; }
  TileView* TileViewAt(engine::Vec2 world) const { return layout_.TileViewAt(world); }
  void SyncView() { layout_.SyncView(); }
  void Undo() { actions_.undo(); }
  void Redo() { actions_.redo(); }
  void StrokeEnded() { actions_.strokeEnded(); }
  void LeaveKeyboardMode() { keys_.LeaveKeyboardMode(); }
  void FinishKeyStroke() { keys_.FinishKeyStroke(); }
  void TakeBoardKeys() { keys_.TakeBoardKeys(); }

  engine::Context& ctx;
  LineBoard& board_;
  BoardLayout& layout_;
  BoardKeys& keys_;
  const bool& inputBlocked;
  BoardPointerActions actions_;
};

}  // namespace Corvane::Pipeway
