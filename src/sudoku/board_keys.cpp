// The Sudoku board by keyboard. The selection the pointer makes is the keyboard's
// cursor too; every other key goes through the same Game action as its button, and
// only while that button is enabled.
#include <algorithm>

#include "engine/context.h"
#include "shell/popup_hub.h"
#include "sudoku/board_view.h"

namespace Sudoku {

bool BoardView::TakesKeys() const {
  return IsActiveAndEnabled() && !inputBlocked && !ctx_.Get<Corvane::iPopup>().popupShowed && !game_.IsPaused() &&
         !game_.IsSolved();
}

void BoardView::ReadKeys() {
  if (!TakesKeys()) return;
  engine::Input& input = ctx_.input;
  auto pressed = [this] {
    if (onControlKey) onControlKey();
  };

  struct Step {
    engine::Key key;
    int rows, columns;
  } steps[] = {{engine::Key::Left, 0, -1}, {engine::Key::Right, 0, 1}, {engine::Key::Up, -1, 0}, {engine::Key::Down, 1, 0}};
  for (const Step& step : steps)
    while (input.TakeKey(step.key)) {
      const int cell = game_.CurrentCell();
      if (cell < 0) {
        game_.SelectCell(0);
        continue;
      }
      const int row = std::clamp(RowOf(cell) + step.rows, 0, kSize - 1);
      const int column = std::clamp(ColumnOf(cell) + step.columns, 0, kSize - 1);
      game_.SelectCell(row * kSize + column);
    }

  // Digits: plain ones write (or note, in notes mode), with Shift they note. Several
  // in one frame are taken lowest first.
  for (int digit = 1; digit <= 9; ++digit) {
    engine::KeyPress press;
    while (input.TakeKey(engine::DigitKey(digit), &press)) {
      if (press.shift) {
        if (!game_.TaskButtonStates().notes) continue;
        pressed();
        game_.ChooseNote(digit);
      } else if (game_.NumberButtons()[digit - 1]) {
        pressed();
        game_.ChooseNumber(digit);
      }
    }
  }

  if (input.TakeKey(engine::LetterKey('n')) && game_.TaskButtonStates().notes) {
    pressed();
    game_.Note();
  }
  bool erase = false;
  for (engine::Key key : {engine::Key::Delete, engine::Key::Backspace}) erase = input.TakeKey(key) || erase;
  if (erase && game_.TaskButtonStates().erase) {
    pressed();
    game_.Remove();
  }
  if (input.TakeKey(engine::LetterKey('f')) && game_.TaskButtonStates().flag) {
    pressed();
    game_.Flag();
  }
  if (input.TakeKey(engine::LetterKey('h'))) {
    pressed();
    game_.Hint();
  }
  if (input.undoPressed) {
    input.undoPressed = false;
    if (game_.TaskButtonStates().undo) {
      pressed();
      game_.Undo();
    }
  }
}

}  // namespace Sudoku
