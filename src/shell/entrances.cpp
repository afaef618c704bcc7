#include "shell/entrances.h"

#include <vector>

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

namespace {

engine::Node& ContentOf(engine::Node& root) {
  engine::Node* content = root.Find("Content");
  return content ? *content : root;
}

// Gives the backdrop its fade and the content the given entries; the entrance starts
// over at each opening (opening again while closing finds the root still on) and
// stops where it is when the closing begins.
template <class Popup>
void WireEntrances(engine::Context& ctx, Popup& popup, std::vector<Animator> contentEntries) {
  engine::Node& root = popup.GetNode();
  if (engine::Node* backdrop = root.Find("Backdrop")) {
    popup.backdropEntrance = &backdrop->AddBehaviour<SimpleAnimator>(ctx);
    popup.backdropEntrance->animators = {{.action = SAction::Fade, .alpha = 0, .duration = popup.duration}};
  }
  popup.contentEntrance = &ContentOf(root).AddBehaviour<SimpleAnimator>(ctx);
  popup.contentEntrance->animators = std::move(contentEntries);
  Popup* self = &popup;
  popup.onOpening.push_back([self] {
    for (SimpleAnimator* a : {self->backdropEntrance, self->contentEntrance})
      if (a) a->RunAction();
  });
  popup.onClosing.push_back([self] {
    for (SimpleAnimator* a : {self->backdropEntrance, self->contentEntrance})
      if (a) a->Stop();
  });
}

}  // namespace

AnimatedPopup& AddAnimatedPopup(engine::Context& ctx, engine::Node& root, float duration) {
  AnimatedPopup& popup = root.AddBehaviour<AnimatedPopup>();
  popup.duration = duration;
  engine::Node& content = ContentOf(root);
  std::vector<Animator> entries = {
      {.action = SAction::Scale, .scale = content.scale * 0.8f, .duration = duration, .ease = engine::Ease::OutBack}};
  // The panel grows in opaque: fading it too would blend its overlapping parts (edge,
  // face, glow, texts) one by one, so for a few frames they showed as see-through bands.
  // It is made opaque at once (a closing may have left it faded); the backdrop fades.
  if (&content != &root) entries.push_back({.action = SAction::Fade, .alpha = 1, .duration = 0});
  WireEntrances(ctx, popup, std::move(entries));
  return popup;
}

AnimatedDrawer& AddAnimatedDrawer(engine::Context& ctx, engine::Node& root, float duration, engine::Edge edge) {
  AnimatedDrawer& drawer = root.AddBehaviour<AnimatedDrawer>();
  drawer.duration = duration;
  drawer.edge = edge;
  engine::Node& content = ContentOf(root);
  engine::Vec3 home = content.position;
  WireEntrances(ctx, drawer, {{.action = SAction::Move, .duration = duration, .ease = engine::Ease::OutCubic}});
  // Before the wired replay: the start lies one screen beyond the edge, measured now.
  engine::Context* context = &ctx;
  SimpleAnimator* entrance = drawer.contentEntrance;
  drawer.onOpening.insert(drawer.onOpening.begin(), [context, entrance, home, edge] {
    engine::Vec2 extent = context->canvas.Extent(context->screen);
    engine::Vec3 shift{};
    switch (edge) {
      case engine::Edge::Bottom: shift = {0, -extent.y, 0}; break;
      case engine::Edge::Top: shift = {0, extent.y, 0}; break;
      case engine::Edge::Left: shift = {-extent.x, 0, 0}; break;
      case engine::Edge::Right: shift = {extent.x, 0, 0}; break;
    }
    entrance->animators.front().position = home + shift;
  });
  return drawer;
}

}  // namespace Corvane
