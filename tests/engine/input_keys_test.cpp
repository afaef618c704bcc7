/*
 * Pins how a key press enters the engine and leaves it again. A script name is read into a press,
 * and Input then sorts that press: undo and redo become flags, and other presses wait in a bounded
 * queue. Game code looks into the queue or takes presses out of it, and the start of the next
 * frame clears both flags and queue.
 */
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/key_names.h"

namespace {

TEST(KeyNames, EveryScriptNameReadsAsItsKey) {
  struct Case {
    const char* name;
    engine::Key key;
    bool shift, ctrl;
  };
  const Case cases[] = {
      {"left", engine::Key::Left, false, false},       {"right", engine::Key::Right, false, false},
      {"up", engine::Key::Up, false, false},           {"down", engine::Key::Down, false, false},
      {"enter", engine::Key::Enter, false, false},     {"space", engine::Key::Space, false, false},
      {"backspace", engine::Key::Backspace, false, false}, {"delete", engine::Key::Delete, false, false},
      {"page-up", engine::Key::PageUp, false, false}, {"page-down", engine::Key::PageDown, false, false},
      {"a", engine::Key::A, false, false},             {"z", engine::Key::Z, false, false},
      {"h", engine::Key::H, false, false},             {"0", engine::Key::Digit0, false, false},
      {"9", engine::Key::Digit9, false, false},        {"shift+4", engine::Key::Digit4, true, false},
      {"ctrl+z", engine::Key::Z, false, true},         {"ctrl+y", engine::Key::Y, false, true},
      {"ctrl+shift+z", engine::Key::Z, true, true},
  };
  for (const Case& c : cases) {
    // The name has to be read before its fields are checked, so a failed lookup ends the test
    // instead of reaching the lines below.
    auto named = engine::KeyFromName(c.name);
    ASSERT_TRUE(named) << c.name;
    EXPECT_FALSE(named->isEscape) << c.name;
    EXPECT_EQ(named->press.key, c.key) << c.name;
    EXPECT_EQ(named->press.shift, c.shift) << c.name;
    EXPECT_EQ(named->press.ctrl, c.ctrl) << c.name;
  }
  EXPECT_TRUE(engine::KeyFromName("escape")->isEscape);
  // Names match exactly: no capitals, no trailing space, and a hyphen in page-up. A modifier is
  // not accepted on just any key, so "ctrl+a" and "shift+a" fail although "a" alone is a name.
  for (const char* bad : {"", "A", "ctrl+a", "shift+a", "shift+", "pageup", "f1", "10", "enter "})
    EXPECT_FALSE(engine::KeyFromName(bad)) << "'" << bad << "'";
}

// Ctrl rules, shared by the desktop and the browser: Ctrl+Z undoes, Ctrl+Y and
// Ctrl+Shift+Z redo, any other Ctrl key stays the front end's own.
TEST(InputKeys, CtrlKeysAreUndoOrRedoOrNotTheGames) {
  struct Case {
    engine::KeyPress press;
    bool read, undo, redo;
  };
  // The two flags of a press are shift, then ctrl. Shift turns Ctrl+Z from undo into redo but
  // makes no difference to Ctrl+Y, and Y without Ctrl is an ordinary key.
  const Case cases[] = {
      {{engine::Key::Z, false, true}, true, true, false},
      {{engine::Key::Z, true, true}, true, false, true},
      {{engine::Key::Y, false, true}, true, false, true},
      {{engine::Key::Y, true, true}, true, false, true},
      {{engine::Key::C, false, true}, false, false, false},
      {{engine::Key::Y, false, false}, true, false, false},
  };
  for (const Case& c : cases) {
    // The trace packs the press into one number: dividing by 4 gives the key, and the remainder
    // gives the modifiers, 2 for shift and 1 for ctrl, so 3 means both.
    SCOPED_TRACE(static_cast<int>(c.press.key) * 4 + c.press.shift * 2 + c.press.ctrl);
    EXPECT_EQ(engine::GameReadsKeyDown(c.press, false), c.read);
    engine::Input in;
    in.PressKey(c.press);
    EXPECT_EQ(in.undoPressed, c.undo);
    EXPECT_EQ(in.redoPressed, c.redo);
    // Undo and redo take no place in the queue. Ctrl+C does, although GameReadsKeyDown says no to
    // it: PressKey does not filter, so that question has to be asked before the press is handed
    // in.
    EXPECT_EQ(in.keyCount, c.undo || c.redo ? 0 : 1);
  }
}

TEST(InputKeys, APressIsTakenOnceAndInOrder) {
  engine::Input in;
  in.PressKey({engine::Key::Left});
  in.PressKey({engine::Key::Enter});
  in.PressKey({engine::Key::Left, true});
  // Looking does not take the press, and it finds a key that is not at the front.
  EXPECT_TRUE(in.KeyWaiting(engine::Key::Enter));
  engine::KeyPress taken;
  // TakeKey removes the oldest press of the named key and leaves the others in order. With Left,
  // Enter, Shift+Left waiting, it returns the plain Left, and Enter is then at the front.
  ASSERT_TRUE(in.TakeKey(engine::Key::Left, &taken));
  EXPECT_FALSE(taken.shift) << "the first press goes first";
  EXPECT_EQ(in.TakeAnyKey().key, engine::Key::Enter);
  EXPECT_TRUE(in.TakeKey(engine::Key::Left, &taken));
  EXPECT_TRUE(taken.shift);
  EXPECT_FALSE(in.TakeKey(engine::Key::Left));
  // An empty queue gives Key::None, so the caller needs no count.
  EXPECT_EQ(in.TakeAnyKey().key, engine::Key::None);
}

TEST(InputKeys, CtrlZIsTheUndoFlagAndAFullFrameDropsTheRest) {
  engine::Input in;
  in.PressKey({engine::Key::Z, false, true});
  EXPECT_TRUE(in.undoPressed);
  EXPECT_EQ(in.keyCount, 0);
  // Five presses more than fit: the surplus is dropped without growing the queue or pushing out
  // earlier ones.
  for (int i = 0; i < engine::Input::kMaxKeys + 5; ++i) in.PressKey({engine::Key::Up});
  EXPECT_EQ(in.keyCount, engine::Input::kMaxKeys);
  in.BeginFrame();
  EXPECT_EQ(in.keyCount, 0);
  EXPECT_FALSE(in.undoPressed);
}

}  // namespace
