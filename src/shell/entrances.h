// Entrances of whole views and popups, played by entrance animators (SimpleAnimator):
// the one place that says how a menu view or a popup of any of the games comes in.
#pragma once

#include <string>

#include "engine/navigator.h"
#include "shell/simple_animator.h"

namespace engine {
class Context;
class Node;
}  // namespace engine

namespace Corvane {

enum class ViewEntrance { Fade, SlideFromRight, SlideFromBottom };

// Registers a view with the navigator and gives its root an entrance animator: a fade
// in (and a slide from one screen away) over the navigator's transition time. Call it
// while the root is in the scene and at its resting position.
SimpleAnimator& AddAnimatedView(engine::Context& ctx, const std::string& name, engine::Node& root,
                                ViewEntrance entrance = ViewEntrance::Fade);

// A popup (or drawer) whose opening is played by entrance animators on its parts; the
// popup itself still times the opening and animates the closing, from wherever the
// entrance had got to.
template <class Base>
class Entering : public Base {
 public:
  SimpleAnimator* backdropEntrance = nullptr;
  SimpleAnimator* contentEntrance = nullptr;

 protected:
  void ApplyProgress(float p) override {
    // The animators draw the opening; its end is the popup's only once they are done
    // (an opening that began midway through a closing ends sooner than they do).
    if (this->GetState() == engine::Popup::State::Opening && (p < 1 || EntrancePlaying())) return;
    Base::ApplyProgress(p);
  }

 private:
  bool EntrancePlaying() const;
};
template <class Base>
bool Entering<Base>::EntrancePlaying() const {
  for (const SimpleAnimator* a : {backdropEntrance, contentEntrance})
    if (a && a->Playing()) return true;
  return false;
}
using AnimatedPopup = Entering<engine::Popup>;
using AnimatedDrawer = Entering<engine::Drawer>;

// Adds an AnimatedPopup to `root`: its child "Backdrop" fades in, its child "Content"
// (the root itself when there is none) grows from 0.8 of its size with a slight
// overshoot while it fades in. Call it while the root is in the scene and at rest,
// before hiding it.
AnimatedPopup& AddAnimatedPopup(engine::Context& ctx, engine::Node& root, float duration);

// Adds an AnimatedDrawer to `root`: the backdrop (if any) fades in and the content
// slides in from one screen beyond `edge`, measured at each opening.
AnimatedDrawer& AddAnimatedDrawer(engine::Context& ctx, engine::Node& root, float duration, engine::Edge edge);

}  // namespace Corvane
