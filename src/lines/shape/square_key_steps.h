// Which way a key moves the cursor on the square board: the arrows, one step each in
// the board's directions (0 up, 1 right, 2 down, 3 left).
#pragma once

#include "engine/input.h"

namespace Corvane::Pipeway {

// The direction an arrow key steps, or -1 for any other key.
constexpr int SquareKeyDirection(engine::Key key) {
  switch (key) {
    case engine::Key::Up: return 0;
    case engine::Key::Right: return 1;
    case engine::Key::Down: return 2;
    case engine::Key::Left: return 3;
    default: return -1;
  }
}

}  // namespace Corvane::Pipeway
