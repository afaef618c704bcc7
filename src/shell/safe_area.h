// The two bars that colour the screen areas above and below the safe area, and the
// margins the boards read to keep their information panel clear of a notch.
#pragma once

#include "engine/math.h"

namespace engine {
class Context;
class Node;
}  // namespace engine

namespace Corvane {

// One per game context: ctx.Get<iSafeArea>().
class iSafeArea {
 public:
  explicit iSafeArea(engine::Context& context) : ctx(context) {}

  engine::Context& ctx;
  engine::Node* top = nullptr;
  engine::Node* bottom = nullptr;
  engine::Color safeOnTop{0, 0, 0, 1};
  engine::Color safeOnBottom{0, 0, 0, 1};
  engine::Color safeOffTop{0, 0, 0, 1};
  engine::Color safeOffBottom{0, 0, 0, 1};
  // Heights of the areas above and below the safe area, in canvas units.
  float marginTop = 0;
  float marginBottom = 0;

  // Gives the bars; they start hidden until the scene shows them.
  void SetBars(engine::Node* topBar, engine::Node* bottomBar);
  // Colours the bars with the "on" or "off" colours after the safe-background setting.
  void ChangeColor();
};

}  // namespace Corvane
