/*
 * Checks how key names in scripts become key presses, and how the input keeps presses within a
 * frame. Presses wait in a bounded queue and leave it when taken, by key or oldest first; Ctrl+Z
 * sets a flag instead, and BeginFrame clears both.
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
      {"ctrl+z", engine::Key::Z, false, true},
  };
  for (const Case& c : cases) {
    auto named = engine::KeyFromName(c.name);
    // An assertion, since the lines below dereference the result.
    ASSERT_TRUE(named) << c.name;
    EXPECT_FALSE(named->isEscape) << c.name;
    EXPECT_EQ(named->press.key, c.key) << c.name;
    EXPECT_EQ(named->press.shift, c.shift) << c.name;
    EXPECT_EQ(named->press.ctrl, c.ctrl) << c.name;
  }
  EXPECT_TRUE(engine::KeyFromName("escape")->isEscape);
  // Names must match exactly, in lower case and without spaces, and a modifier is accepted only
  // with certain keys: "ctrl+z" reads, "ctrl+a" does not.
  for (const char* bad : {"", "A", "ctrl+a", "shift+a", "shift+", "pageup", "f1", "10", "enter "})
    EXPECT_FALSE(engine::KeyFromName(bad)) << "'" << bad << "'";
}

TEST(InputKeys, APressIsTakenOnceAndInOrder) {
  engine::Input in;
  in.PressKey({engine::Key::Left});
  in.PressKey({engine::Key::Enter});
  in.PressKey({engine::Key::Left, true});
  // Looking does not take: Enter is still there for TakeAnyKey below.
  EXPECT_TRUE(in.KeyWaiting(engine::Key::Enter));
  engine::KeyPress taken;
  ASSERT_TRUE(in.TakeKey(engine::Key::Left, &taken));
  EXPECT_FALSE(taken.shift) << "the first press goes first";
  EXPECT_EQ(in.TakeAnyKey().key, engine::Key::Enter);
  EXPECT_TRUE(in.TakeKey(engine::Key::Left, &taken));
  EXPECT_TRUE(taken.shift);
  EXPECT_FALSE(in.TakeKey(engine::Key::Left));
  // An empty queue gives Key::None, not an error.
  EXPECT_EQ(in.TakeAnyKey().key, engine::Key::None);
}

TEST(InputKeys, CtrlZIsTheUndoFlagAndAFullFrameDropsTheRest) {
  engine::Input in;
  // The fields are key, shift and ctrl, in that order.
  in.PressKey({engine::Key::Z, false, true});
  EXPECT_TRUE(in.undoPressed);
  EXPECT_EQ(in.keyCount, 0);
  // Five presses more than fit; the surplus is dropped and the count stays at kMaxKeys.
  for (int i = 0; i < engine::Input::kMaxKeys + 5; ++i) in.PressKey({engine::Key::Up});
  EXPECT_EQ(in.keyCount, engine::Input::kMaxKeys);
  in.BeginFrame();
  EXPECT_EQ(in.keyCount, 0);
  EXPECT_FALSE(in.undoPressed);
}

}  // namespace
