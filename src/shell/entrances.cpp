#include "shell/entrances.h"

#include "engine/context.h"
#include "engine/node.h"
#include "shell/simple_animator.h"

namespace Corvane {

namespace {

// Put on a view's root before its animator: each showing starts the slide one screen
// away as measured now, since the window (and so the canvas) may have changed shape.
class SlideStartFollowsScreen : public engine::Behaviour {
 public:
  SlideStartFollowsScreen(engine::Context& ctx, ViewEntrance entrance, engine::Vec3 home)
      : ctx_(ctx), entrance_(entrance), home_(home) {}
  SimpleAnimator* animator = nullptr;

  void OnEnable() override {
    if (!animator) return;
    engine::Vec2 extent = ctx_.canvas.Extent(ctx_.screen);
    engine::Vec3 away = entrance_ == ViewEntrance::SlideFromRight ? engine::Vec3{extent.x, 0, 0}
                                                                  : engine::Vec3{0, -extent.y, 0};
    for (Animator& entry : animator->animators)
      if (entry.action == SAction::Move) entry.position = home_ + away;
  }

 private:
  engine::Context& ctx_;
  ViewEntrance entrance_;
  engine::Vec3 home_;
};

}  // namespace

SimpleAnimator& AddAnimatedView(engine::Context& ctx, const std::string& name, engine::Node& root,
                                ViewEntrance entrance) {
  engine::Navigator& navigator = ctx.Get<engine::Navigator>();
  float seconds = navigator.transitionTime;
  SlideStartFollowsScreen* slide = nullptr;
  if (entrance != ViewEntrance::Fade) slide = &root.AddBehaviour<SlideStartFollowsScreen>(ctx, entrance, root.position);
  SimpleAnimator& animator = root.AddBehaviour<SimpleAnimator>(ctx);
  // The ease of the fade is the one the navigator's own fades use.
  animator.animators.push_back({.action = SAction::Fade, .alpha = 0, .duration = seconds, .ease = engine::Ease::OutQuad});
  if (slide) {
    animator.animators.push_back({.action = SAction::Move, .duration = seconds, .ease = engine::Ease::OutCubic});
    slide->animator = &animator;
  }
  navigator.AddView(name, root, engine::ViewTransition::Own);
  return animator;
}

void AnimatedPopup::ApplyProgress(float p) {
  // The animators draw the opening; its end (and any settling) is still the popup's.
  if (GetState() == State::Opening && p < 1) return;
  Popup::ApplyProgress(p);
}

AnimatedPopup& AddAnimatedPopup(engine::Context& ctx, engine::Node& root, float duration) {
  AnimatedPopup& popup = root.AddBehaviour<AnimatedPopup>();
  popup.duration = duration;
  if (engine::Node* backdrop = root.Find("Backdrop")) {
    popup.backdropEntrance = &backdrop->AddBehaviour<SimpleAnimator>(ctx);
    popup.backdropEntrance->animators = {{.action = SAction::Fade, .alpha = 0, .duration = duration}};
  }
  engine::Node* content = root.Find("Content");
  if (!content) content = &root;
  popup.contentEntrance = &content->AddBehaviour<SimpleAnimator>(ctx);
  popup.contentEntrance->animators = {
      {.action = SAction::Scale, .scale = content->scale * 0.8f, .duration = duration, .ease = engine::Ease::OutBack}};
  if (content != &root)
    popup.contentEntrance->animators.push_back({.action = SAction::Fade, .alpha = 0, .duration = duration});

  AnimatedPopup* self = &popup;
  // Opening again while closing finds the root still on: the entrance starts over.
  popup.onOpening.push_back([self] {
    for (SimpleAnimator* a : {self->backdropEntrance, self->contentEntrance})
      if (a) a->RunAction();
  });
  // The popup animates its closing itself, from wherever the entrance had got to.
  popup.onClosing.push_back([self] {
    for (SimpleAnimator* a : {self->backdropEntrance, self->contentEntrance})
      if (a) a->Stop();
  });
  return popup;
}

}  // namespace Corvane
