/*
 * Filters key-downs and holds one frame's presses as a small queue at the front of a fixed array.
 * PressKey appends, the Take methods remove one press and close the gap, and the rest keep their
 * order.
 */
#include "engine/input.h"

#include <cstddef>

namespace engine {

bool GameReadsKeyDown(const KeyPress& press, bool repeat) {
  // Tested before the repeat rule, so Ctrl+Left is refused even on its first press.
  if (press.key == Key::None || (press.ctrl && press.key != Key::Z && press.key != Key::Y)) return false;
  const bool repeats = press.key == Key::Left || press.key == Key::Right || press.key == Key::Up ||
                       press.key == Key::Down || press.key == Key::Backspace || press.key == Key::Delete ||
                       press.key == Key::PageUp || press.key == Key::PageDown;
  return !repeat || repeats;
}

void Input::PressKey(KeyPress press) {
  if (press.key == Key::None) return;
  // Shift matters only with Z: Ctrl+Shift+Z sets redo, and Ctrl+Y does so with or without it.
  if (press.ctrl && (press.key == Key::Z || press.key == Key::Y)) {
    (press.key == Key::Y || press.shift ? redoPressed : undoPressed) = true;
    return;
  }
  if (keyCount < kMaxKeys) keys[keyCount++] = press;
}

bool Input::KeyWaiting(Key key) const {
  for (int i = 0; i < keyCount; ++i)
    if (keys[i].key == key) return true;
  return false;
}

// The index is not checked. Later presses slide down one place, so a loop that takes at i must
// look at i again before moving on.
KeyPress Input::TakeKeyAt(int index) {
  const KeyPress press = keys[static_cast<std::size_t>(index)];
  for (int j = index + 1; j < keyCount; ++j) keys[static_cast<std::size_t>(j - 1)] = keys[static_cast<std::size_t>(j)];
  --keyCount;
  return press;
}

bool Input::TakeKey(Key key, KeyPress* taken) {
  for (int i = 0; i < keyCount; ++i) {
    if (keys[static_cast<std::size_t>(i)].key != key) continue;
    const KeyPress press = TakeKeyAt(i);
    if (taken) *taken = press;
    return true;
  }
  return false;
}

KeyPress Input::TakeAnyKey() { return keyCount == 0 ? KeyPress{} : TakeKeyAt(0); }

}  // namespace engine
