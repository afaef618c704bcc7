// The level packs arrive when the game first needs them: when a pack's level grid or
// one of its boards is shown, that pack is asked for, and the player's input waits
// while it is on its way (the grid is up long before a level is tapped, so it seldom
// waits at all).
#pragma once

namespace engine {
class Context;
}

namespace platform_web {

class PackLoader {
 public:
  // After a frame: asks for the pack the shown view needs; true while it is on its way.
  bool Waiting(engine::Context& ctx);
};

}  // namespace platform_web
