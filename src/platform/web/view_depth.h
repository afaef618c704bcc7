// How many steps the game is away from its title (views and popups), for the browser's
// history: each step deeper is one history entry, so the browser's Back walks the game
// back one step at a time before it leaves the page.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Context;
}

namespace platform_web {

class ViewDepth {
 public:
  // The depth after this frame: 0 on a title with no popup open, one more for each
  // view stepped into and each popup open. The view steps are learnt from what was
  // shown before: a view seen again is a step back to it, a new one a step deeper. A
  // run that starts away from the title counts one step below what it shows, so Back
  // there stays in the game.
  int Measure(engine::Context& ctx);

 private:
  std::vector<std::string> views_;  // the views stepped through, from the outermost on
  bool startedAtTitle_ = true;
};

}  // namespace platform_web
