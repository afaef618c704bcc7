// The canvas around a square board in play: level information, counters, the back,
// restart and hint buttons, and the completion drawer. The board itself is drawn in
// the world under the camera; this view only frames it.
#pragma once

#include <functional>

namespace engine {
class Context;
class Node;
}  // namespace engine

namespace Corvane::Pipeway {
class GameController;
}

namespace app {

inline constexpr const char* kBoardViewName = "BoardView";

struct BoardViewCallbacks {
  std::function<void()> onBack;  // the back button, Escape or the system back gesture
};

// Builds the view under ctx.scene.Canvas() (inactive) and wires the board's hooks to it.
engine::Node& BuildBoardView(engine::Context& ctx, Corvane::Pipeway::GameController& board,
                             BoardViewCallbacks callbacks);

}  // namespace app
