#include "engine/input.h"

namespace engine {

void Input::PressKey(KeyPress press) {
  if (press.key == Key::None) return;
  if (press.ctrl && press.key == Key::Z) {
    undoPressed = true;
    return;
  }
  if (keyCount < kMaxKeys) keys[keyCount++] = press;
}

bool Input::KeyWaiting(Key key) const {
  for (int i = 0; i < keyCount; ++i)
    if (keys[i].key == key) return true;
  return false;
}

bool Input::TakeKey(Key key, KeyPress* taken) {
  for (int i = 0; i < keyCount; ++i) {
    if (keys[i].key != key) continue;
    if (taken) *taken = keys[i];
    for (int j = i + 1; j < keyCount; ++j) keys[j - 1] = keys[j];
    --keyCount;
    return true;
  }
  return false;
}

KeyPress Input::TakeAnyKey() {
  if (keyCount == 0) return {};
  KeyPress first = keys[0];
  TakeKey(first.key);
  return first;
}

}  // namespace engine
