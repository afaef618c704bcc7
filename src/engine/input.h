// Input state of one frame: the primary pointer (mouse or first finger) and keys.
#pragma once

#include <array>
#include <cstdint>

#include "engine/math.h"

namespace engine {

// The keys the game reads. Letters and digits are contiguous so A + n and Digit0 + n work.
enum class Key : uint8_t {
  None,
  Left, Right, Up, Down,
  Enter, Space, Backspace, Delete, PageUp, PageDown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
};

inline Key LetterKey(char lower) { return static_cast<Key>(static_cast<int>(Key::A) + (lower - 'a')); }
inline Key DigitKey(int digit) { return static_cast<Key>(static_cast<int>(Key::Digit0) + digit); }
// The digit a key stands for, or -1 for any other key.
inline int DigitOf(Key key) {
  int d = static_cast<int>(key) - static_cast<int>(Key::Digit0);
  return d >= 0 && d <= 9 ? d : -1;
}

struct KeyPress {
  Key key = Key::None;
  bool shift = false;
  bool ctrl = false;
};

// Whether the game reads a key-down from a front end: a held key repeats only where
// repeating helps (arrows, Backspace, Delete, page keys), so a held Enter or letter acts
// once; Ctrl with anything but Z (undo; with Shift, redo) and Y (redo) is the desktop's
// or the browser's own shortcut.
bool GameReadsKeyDown(const KeyPress& press, bool repeat);

struct Input {
  bool held = false;      // the pointer is pressed
  bool wentDown = false;  // it was pressed during this frame
  bool wentUp = false;    // it was released during this frame
  Vec2 screenPosition{};  // window pixels, origin top-left
  bool backPressed = false;  // Escape or the system back gesture, this frame
  bool undoPressed = false;  // Ctrl+Z, this frame
  bool redoPressed = false;  // Ctrl+Y or Ctrl+Shift+Z, this frame

  // Key presses of this frame, in order. Whoever acts on one takes it, so a key is acted on
  // once: the game boards take theirs while they update, and what is left moves the menus'
  // focus after the update. Escape, Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y never land here; they
  // set the flags above.
  static constexpr int kMaxKeys = 16;
  std::array<KeyPress, kMaxKeys> keys{};
  int keyCount = 0;

  // Clears the one-frame flags; the platform calls it before pumping the next events.
  void BeginFrame() {
    wentDown = wentUp = backPressed = undoPressed = redoPressed = false;
    keyCount = 0;
  }
  void PointerDown(Vec2 p) { held = true; wentDown = true; screenPosition = p; }
  void PointerMove(Vec2 p) { screenPosition = p; }
  void PointerUp(Vec2 p) { held = false; wentUp = true; screenPosition = p; }

  // Records a key press; presses past kMaxKeys in one frame are dropped.
  void PressKey(KeyPress press);
  // True when `key` was pressed this frame and not yet taken.
  bool KeyWaiting(Key key) const;
  // Takes the first waiting press of `key`; false when there is none.
  bool TakeKey(Key key, KeyPress* taken = nullptr);
  // Takes the first waiting press of any key; Key::None when there is none.
  KeyPress TakeAnyKey();
  // Takes the press at `index` of `keys` (0 <= index < keyCount).
  KeyPress TakeKeyAt(int index);
};

}  // namespace engine
