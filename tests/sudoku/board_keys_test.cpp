// The Sudoku board by keyboard, on the first Easy board (row 0: 9 . . 8 3 . 1 5 7, so
// cell 1 may take 2, 4 or 6 and its truth is 4): arrows move the selection and stop at
// the edges, digits write, Shift+digit and N keep notes, Delete and Backspace erase, F
// flags, H hints and Ctrl+Z undoes, each only when its button is enabled, and no key
// is taken while the board may not take it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input.h"
#include "game_fixture.h"
#include "shell/popup_hub.h"
#include "sudoku/board_view.h"

namespace {

using engine::Key;
using engine::KeyPress;
using Sudoku::GameEvent;
using sudoku_test::kPuzzle;

KeyPress Plain(Key key) { return {key, false, false}; }
KeyPress Shifted(Key key) { return {key, true, false}; }

class SudokuKeysTest : public sudoku_test::GameTest {
 protected:
  void SetUp() override {
    StartOn(kPuzzle);
    AddBoard();
  }
  void AddBoard() {
    board = &ctx.scene.World().AddChild("Sudoku").AddBehaviour<Sudoku::BoardView>(ctx, *game);
    board->Layout();
    board->onControlKey = [this] { ++clicks; };
  }
  // A fresh game of the saved board (nothing selected) with a fresh board view.
  void Restart() {
    board->GetNode().Destroy();
    Frame({});  // the old view leaves at the end of this frame, before its game does
    StartGame();
    AddBoard();
  }
  // One frame with these presses; `waiting` tells which were left untaken.
  void Frame(const std::vector<KeyPress>& presses, std::vector<bool>* waiting = nullptr) {
    for (const KeyPress& press : presses) ctx.input.PressKey(press);
    ctx.Step(1.0f / 60);
    if (waiting)
      for (const KeyPress& press : presses) waiting->push_back(ctx.input.KeyWaiting(press.key));
    ctx.input.BeginFrame();
  }
  void Press(const std::vector<KeyPress>& presses) {
    for (const KeyPress& press : presses) Frame({press});
  }
  void Undo() {
    ctx.input.undoPressed = true;
    Frame({});
  }
  const Sudoku::Cell& Record(int cell) const { return game->MapDatas()[cell]; }

  Sudoku::BoardView* board = nullptr;
  int clicks = 0;
};

TEST_F(SudokuKeysTest, ArrowsMoveTheSelectionAndStopAtTheEdges) {
  struct Case {
    const char* what;
    int from;  // -1: nothing selected
    std::vector<Key> keys;
    int selected;
  } cases[] = {
      {"nothing selected: the first arrow selects the top-left cell", -1, {Key::Down}, 0},
      {"then arrows move it", -1, {Key::Down, Key::Right, Key::Down}, 10},
      {"from a cell the pointer chose", 40, {Key::Up, Key::Left}, 30},
      {"stops at the top and left edges", 1, {Key::Up, Key::Left, Key::Left}, 0},
      {"stops at the right edge", 79, {Key::Right, Key::Right, Key::Right}, 80},
      {"stops at the bottom edge", 71, {Key::Down, Key::Down}, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    if (c.from >= 0) game->SelectCell(c.from);
    for (Key key : c.keys) Press({Plain(key)});
    EXPECT_EQ(game->CurrentCell(), c.selected);
  }
}

TEST_F(SudokuKeysTest, DigitsWriteAndShiftDigitsAndNKeepNotes) {
  Press({Plain(Key::Right), Plain(Key::Right), Plain(engine::DigitKey(4))});
  EXPECT_EQ(Shown(1), 4);
  EXPECT_EQ(game->UserActions().size(), 1u);
  Press({Plain(Key::Right), Shifted(engine::DigitKey(6)), Shifted(engine::DigitKey(2))});
  EXPECT_EQ(Record(2).c, (std::vector<int>{6, 2}));
  EXPECT_FALSE(game->IsNoting());  // Shift notes without switching notes mode on
  EXPECT_EQ(Shown(2), 0);
  Press({Plain(engine::LetterKey('n')), Plain(engine::DigitKey(6))});
  EXPECT_TRUE(game->IsNoting());
  EXPECT_EQ(Record(2).c, (std::vector<int>{2}));  // in notes mode a digit toggles its note
  Press({Plain(engine::LetterKey('n'))});
  EXPECT_FALSE(game->IsNoting());
  EXPECT_EQ(clicks, 6);  // every control key, no arrow
}

TEST_F(SudokuKeysTest, EraseFlagUndoAndHintKeys) {
  for (Key erase : {Key::Delete, Key::Backspace}) {
    SCOPED_TRACE(static_cast<int>(erase));
    game->SelectCell(1);
    Press({Plain(engine::DigitKey(4))});
    ASSERT_EQ(Shown(1), 4);
    Press({Plain(erase)});
    EXPECT_EQ(Shown(1), 0);
  }
  Press({Plain(engine::DigitKey(6))});
  Undo();
  EXPECT_EQ(Shown(1), 0);  // the erase before it left the cell empty
  Press({Plain(engine::LetterKey('f'))});
  EXPECT_EQ(Record(1).f, 1);
  Press({Plain(engine::LetterKey('f'))});
  EXPECT_EQ(Record(1).f, 0);
  Press({Plain(engine::LetterKey('h'))});
  EXPECT_EQ(Count(GameEvent::HintGiven), 1);
  EXPECT_EQ(Shown(1), 4);  // the selected cell was wrong, so the hint went there
}

TEST_F(SudokuKeysTest, AKeyDoesNothingWhereItsButtonIsDisabled) {
  game->SelectCell(0);  // a given
  Press({Plain(engine::LetterKey('f')), Plain(Key::Delete), Plain(engine::DigitKey(4))});
  EXPECT_EQ(Record(0).f, 0);
  EXPECT_EQ(Shown(0), 9);
  Undo();  // no move to undo
  EXPECT_EQ(clicks, 1);  // only the digit: its button is enabled (the game keeps the given)

  // With automatic candidates on, only the possible digits' buttons are enabled and the
  // notes are the game's.
  game->Magic();
  game->SelectCell(1);
  Press({Plain(engine::DigitKey(9)), Shifted(engine::DigitKey(6)), Plain(engine::LetterKey('n'))});
  EXPECT_EQ(Count(GameEvent::ConflictFound), 0);
  EXPECT_EQ(Shown(1), 0);
  EXPECT_TRUE(Record(1).c.empty());
  EXPECT_FALSE(game->IsNoting());
  Press({Plain(engine::DigitKey(4))});
  EXPECT_EQ(Shown(1), 4);
}

TEST_F(SudokuKeysTest, KeysAreLeftAloneWhileTheBoardMayNotTakeThem) {
  const std::vector<KeyPress> presses{Plain(Key::Right), Plain(engine::DigitKey(4)), Plain(engine::LetterKey('h'))};
  struct Case {
    const char* what;
    std::function<void(bool)> set;
  } cases[] = {
      {"the coordinator blocks input", [this](bool on) { board->inputBlocked = on; }},
      {"a popup has just opened", [this](bool on) { ctx.Get<Corvane::iPopup>().popupShowed = on; }},
      {"the game is paused", [this](bool on) { game->Pause(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(true);
    std::vector<bool> waiting;
    Frame(presses, &waiting);
    EXPECT_EQ(waiting, std::vector<bool>(presses.size(), true));
    EXPECT_EQ(game->CurrentCell(), -1);
    EXPECT_EQ(Count(GameEvent::HintGiven), 0);
    c.set(false);
  }
  std::vector<bool> waiting;
  Frame({Plain(Key::Right), Plain(Key::PageDown)}, &waiting);
  EXPECT_EQ(waiting, (std::vector<bool>{false, true}));  // a key the board has no use for stays
}

}  // namespace
