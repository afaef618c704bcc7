// Entrances of whole views and popups, played by entrance animators (SimpleAnimator):
// the one place that says how a menu view or a popup of any of the games comes in.
#pragma once

#include <string>

#include "engine/navigator.h"

namespace engine {
class Context;
class Node;
}  // namespace engine

namespace Corvane {

class SimpleAnimator;

enum class ViewEntrance { Fade, SlideFromRight, SlideFromBottom };

// Registers a view with the navigator and gives its root an entrance animator: a fade
// in (and a slide from one screen away) over the navigator's transition time. Call it
// while the root is in the scene and at its resting position.
SimpleAnimator& AddAnimatedView(engine::Context& ctx, const std::string& name, engine::Node& root,
                                ViewEntrance entrance = ViewEntrance::Fade);

// A popup whose opening is played by entrance animators: the backdrop fades in and the
// content grows from 0.8 of its size with a slight overshoot while it fades in. The
// popup itself still times the opening and animates the closing.
class AnimatedPopup : public engine::Popup {
 public:
  SimpleAnimator* backdropEntrance = nullptr;
  SimpleAnimator* contentEntrance = nullptr;

 protected:
  void ApplyProgress(float p) override;
};

// Adds an AnimatedPopup to `root`, whose children "Backdrop" and "Content" (either may
// be missing) get the animators. Call it while the root is in the scene and at rest,
// before hiding it.
AnimatedPopup& AddAnimatedPopup(engine::Context& ctx, engine::Node& root, float duration);

}  // namespace Corvane
