// The board by keys: a cursor ring over one cell, moved by the arrows (and by the
// shape's other keys: Q W E A S D on the hex board). Enter or Space there does what a tap
// does, and a line picked up that way is drawn by the arrows through the same rules as a
// drag (board_keys.cpp says how).
#pragma once

#include <functional>

#include "engine/input.h"
#include "engine/node.h"
#include "lines/rules/line_board.h"
#include "lines/view/board_layout.h"

namespace engine {
class Behaviour;
class Context;
}  // namespace engine

namespace Corvane::Pipeway {

// What the keys ask of the board beyond drawing: the hint and restart keys, and the
// end of a stroke drawn by keys.
struct BoardKeyActions {
  std::function<void()> hint;
  std::function<void()> refresh;
  std::function<void()> strokeEnded;
};

class BoardKeys {
 public:
  // owner: the board's behaviour (its node holds the cursor ring); inputBlocked is the
  // board's own flag, read as it changes.
  BoardKeys(engine::Context& context, const engine::Behaviour& owner, LineBoard& board, BoardLayout& layout,
            const bool& blocked, BoardKeyActions actions)
      : ctx(context), owner_(owner), board_(board), layout_(layout), inputBlocked(blocked),
        actions_(std::move(actions)) {}

  GridPos KeyCursorCell() const { return keyCell_; }
  // A line is in hand from a key press (Enter, Space or an arrow drops it).
  bool KeyLineInHand() const { return keyStroke_; }
  // The cursor ring shows: a key was used on the board since the pointer was last pressed.
  bool KeyCursorShown() const { return keyMode_; }
  // The ring's node, made the first time a key is used (nullptr before).
  engine::Node* KeyCursorNode() const { return keyCursorNode_; }

  // Takes the board's keys of this frame from the input and acts on them.
  void TakeBoardKeys();
  // Commits the line in hand from the keys, as lifting the finger commits a drag.
  void FinishKeyStroke();
  // The pointer was pressed: the keys' line is committed and the ring hides.
  void LeaveKeyboardMode();
  // A new board: the cursor goes back to the top-left cell with nothing in hand.
  void ResetKeyCursor();
  void PlaceKeyCursor();

 private:
  void ActOnKey(const engine::KeyPress& press);
  void MoveKeyCursor(engine::Key key);
  void PressAtKeyCursor();
  void StepBackKeyLine();
  bool KeyTouchable(GridPos cell) const;
  GridPos KeyStartCell() const;

  BoardModel& Model() const { return board_.model; }
  DragState& Drag() const { return board_.drag; }
  TileView* ViewAt(GridPos cell) const { return layout_.ViewAt(cell); }
  void SyncView() { layout_.SyncView(); }
  void Hint() { actions_.hint(); }
  void Refresh() { actions_.refresh(); }
  void StrokeEnded() { actions_.strokeEnded(); }
  engine::Node& GetNode() const;

  engine::Context& ctx;
  const engine::Behaviour& owner_;
  LineBoard& board_;
  BoardLayout& layout_;
  const bool& inputBlocked;
  BoardKeyActions actions_;

  GridPos keyCell_{0, 0};
  bool keyStroke_ = false;
  bool keyMode_ = false;
  engine::Node* keyCursorNode_ = nullptr;
};

}  // namespace Corvane::Pipeway
