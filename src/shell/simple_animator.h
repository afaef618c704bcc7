// Entrance animations set per element instead of written per view.
//
// How to give an element an entrance: attach the behaviour while the element is in the
// scene and at rest (its designed position, scale, size, alpha), with one entry per
// animated property and the value it starts from:
//
//   auto& anim = node.AddBehaviour<Corvane::SimpleAnimator>(ctx);
//   anim.animators = {{.action = Corvane::SAction::Fade, .alpha = 0, .duration = 0.25f},
//                     {.action = Corvane::SAction::Move, .position = {1080, 0, 0}, .duration = 0.25f,
//                      .ease = engine::Ease::OutCubic}};
//
// The element's own values are recorded the first time it is active in the scene (that
// showing does not animate); every later showing plays all entries together, each from
// its start value back to the recorded value. Hiding the element stops the animation.
// Whole menu views, popups and drawers get theirs through src/shell/entrances.h:
// register a view with Corvane::AddAnimatedView(ctx, name, root, ViewEntrance::...)
// instead of Navigator::AddView, and make a popup with Corvane::AddAnimatedPopup (or a
// drawer with AddAnimatedDrawer) instead of adding an engine::Popup yourself.
#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/tween.h"

namespace engine {
class Context;
struct CanvasGroup;
}  // namespace engine

namespace Corvane {

enum class SAction { Move = 0, Fade = 1, Rotate = 2, Scale = 3, Fill = 4, Resize = 5 };

// One animated property and where it starts.
struct Animator {
  SAction action = SAction::Move;
  engine::Vec3 position{};  // Move: local start position
  engine::Vec3 scale{};     // Scale: local start scale
  engine::Vec3 angle{};     // Rotate: start angles in degrees
  float alpha = 0;          // Fade: start alpha of the element's canvas group
  float fill = 0;           // Fill: start fill amount of the element's sprite
  engine::Vec2 size{};      // Resize: start size of the element's sprite
  float delay = 0;          // read from the first entry only: the delay of the whole animation
  float duration = 0.5f;
  engine::Ease ease = engine::Ease::Linear;
};

class SimpleAnimator : public engine::Behaviour {
 public:
  explicit SimpleAnimator(engine::Context& ctx) : ctx_(ctx) {}

  std::vector<Animator> animators;

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

  // Plays the animation now, from the start values.
  void RunAction();
  // Ends a running animation where it is (for an owner that takes the element over,
  // such as a popup animating its own closing).
  void Stop();

  bool Prepared() const { return _prepared; }
  bool Playing() const { return _sequence && _sequence->IsActive(); }
  engine::Vec3 EntryPosition() const { return _entryPosition; }

 private:
  void Prepare();
  engine::TweenPtr MakeTween(const Animator& entry);

  engine::Context& ctx_;
  bool _prepared = false;
  engine::TweenPtr _sequence;
  engine::CanvasGroup* _canvasGroup = nullptr;
  engine::Vec3 _entryScale{1, 1, 1};
  engine::Vec3 _entryRotation{};
  engine::Vec2 _entrySize{};
  float _entryAlpha = -1;
  float _entryFill = -1;
  engine::Vec3 _entryPosition{};  // local, like the Move entries' start values
};

}  // namespace Corvane
