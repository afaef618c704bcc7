/*
 * Switches between full views by event name and animates popups and drawers over them. Navigator
 * keeps one current view and a history of earlier ones; Send and Back both hide the old view and
 * then show the new. Popup is a state machine around one progress value from 0 to 1: Open and
 * Close choose the target, PlayTo moves the value, and ApplyProgress turns it into looks, which
 * Drawer replaces with a slide. Tweens are tagged with the view's root or the popup, so a new
 * animation can first kill the one it replaces.
 */
#include "engine/navigator.h"

#include <algorithm>
#include <cmath>

#include "engine/context.h"

namespace engine {

namespace {
// Creates the group on first use, so a node set up without one can still be faded.
CanvasGroup& GroupOf(Node& node) {
  if (!node.canvasGroup) node.canvasGroup.emplace();
  return *node.canvasGroup;
}

void SetGroupAlpha(Node* node, float alpha) { GroupOf(*node).alpha = std::clamp(alpha, 0.0f, 1.0f); }
}  // namespace

// ---- Navigator ----

void Navigator::AddView(const std::string& name, Node& root, ViewTransition transition) {
  // The root's position at this moment becomes its home, to which later transitions return it, so
  // place the root before adding it.
  views_[name] = View{&root, transition, root.position};
  if (name != current_) root.SetActive(false);
}

void Navigator::Bind(const std::string& eventName, const std::string& viewName) { bindings_[eventName] = viewName; }

bool Navigator::Send(const std::string& eventName) {
  auto bound = bindings_.find(eventName);
  if (bound == bindings_.end() || !views_.count(bound->second)) {
    ctx_.log.Warning("Navigation event " + eventName + " shows no view");
    return false;
  }
  const std::string& target = bound->second;
  ctx_.log.Info("Navigation event " + eventName + " shows " + target);
  // An event for the view already shown adds no history and replays no entrance, but the listeners
  // still hear it and the result is true.
  if (target != current_) {
    if (!current_.empty()) {
      history_.push_back(current_);
      Hide(views_.at(current_));
    }
    current_ = target;
    Show(views_.at(current_));
  }
  auto copy = listeners;  // a listener may send the next event
  for (auto& fn : copy) fn(eventName);
  return true;
}

bool Navigator::Back() {
  if (history_.empty()) return false;
  // Copied because pop_back destroys the stored name. The view being left is not pushed, so there
  // is no way forward again.
  std::string previous = history_.back();
  history_.pop_back();
  if (!current_.empty()) Hide(views_.at(current_));
  current_ = previous;
  Show(views_.at(current_));
  return true;
}

Vec3 Navigator::SlideOffset(const View& view) const {
  Vec2 extent = ctx_.canvas.Extent(ctx_.screen);
  switch (view.transition) {
    case ViewTransition::SlideFromRight: return {extent.x, 0, 0};
    // Canvas y grows upward, so the view starts one canvas height below its home.
    case ViewTransition::SlideFromBottom: return {0, -extent.y, 0};
    case ViewTransition::Fade:
    case ViewTransition::Own: break;
  }
  return {};
}

void Navigator::Show(View& view) {
  Node* root = view.root;
  // A Hide still running would otherwise switch the root off when its fade ends, after the view
  // was shown again.
  ctx_.tweens.Kill(root);
  if (view.transition == ViewTransition::Own) {
    // A view still leaving is switched off first, so its entrance starts over.
    if (root->ActiveSelf()) root->SetActive(false);
    // Hide fades views of this kind too, so alpha must be restored here.
    SetGroupAlpha(root, 1);
    root->position = view.home;
    root->SetActive(true);
    GroupOf(*root).blocksRaycasts = true;
    return;
  }
  // A root that is still active was caught while leaving: it keeps its alpha and position, and
  // fades back from there, say from 0.4 to 1.
  if (!root->ActiveSelf()) {
    SetGroupAlpha(root, 0);
    root->position = view.home + SlideOffset(view);
  }
  root->SetActive(true);
  GroupOf(*root).blocksRaycasts = true;
  ctx_.tweens.FromTo<float>(GroupOf(*root).alpha, 1.0f, transitionTime, [root](float a) { SetGroupAlpha(root, a); })
      .SetTarget(root);
  Vec3 home = view.home;
  ctx_.tweens.FromTo<Vec3>(root->position, home, transitionTime, [root](Vec3 p) { root->position = p; })
      .SetEase(Ease::OutCubic)
      .SetTarget(root);
}

// Leaving is a fade for every transition; no slide is played backwards. The root stays active
// until the fade ends, then goes home unseen.
void Navigator::Hide(View& view) {
  Node* root = view.root;
  ctx_.tweens.Kill(root);
  if (!root->ActiveSelf()) return;
  GroupOf(*root).blocksRaycasts = false;  // a leaving view takes no presses
  Vec3 home = view.home;
  ctx_.tweens.FromTo<float>(GroupOf(*root).alpha, 0.0f, transitionTime, [root](float a) { SetGroupAlpha(root, a); })
      .SetTarget(root)
      .OnComplete([root, home] {
        root->SetActive(false);
        root->position = home;
      });
}

// ---- Popup ----

Context* Popup::GetContext() const {
  Scene* scene = GetNode().GetScene();
  return scene ? scene->GetContext() : nullptr;
}

// Parts already set are kept. Without a Content node the popup's own node serves, and
// ApplyProgress then scales it but does not fade it.
void Popup::FindParts() {
  if (!backdrop) backdrop = GetNode().Find("Backdrop");
  if (!content) content = GetNode().Find("Content");
  if (!content) content = &GetNode();
}

void Popup::Prepare() { restScale_ = content->scale; }

void Popup::Open() {
  if (IsOpen()) return;
  FindParts();
  // Must come before the first ApplyProgress, which changes the content: measured later, the
  // resting scale or place would be wrong. Later openings reuse the first measurement.
  if (!prepared_) {
    Prepare();
    prepared_ = true;
  }
  state_ = State::Opening;
  ApplyProgress(progress_);  // the first frame already shows the start of the animation
  GetNode().SetActive(true);
  Run(onOpening);
  if (state_ == State::Opening) PlayTo(1);  // unless a callback closed it again
}

void Popup::Close() {
  if (!IsOpen()) return;
  state_ = State::Closing;
  Run(onClosing);
  if (state_ == State::Closing) PlayTo(0);
}

void Popup::PlayTo(float target) {
  Context* ctx = GetContext();
  if (ctx) ctx->tweens.Kill(this);
  // With a duration of 0.3, closing at progress 0.4 takes 0.12 seconds.
  float seconds = duration * std::fabs(target - progress_);  // a reversal takes only the way back
  auto done = [this, target] { target >= 1 ? Opened() : Closed(); };
  // With no context to run tweens, or no way left to go, the end state and its callbacks come at
  // once, inside this call.
  if (!ctx || seconds <= 0) {
    progress_ = target;
    ApplyProgress(target);
    done();
    return;
  }
  // Progress has to run linearly, because the time for a reversal is worked out from it; the
  // easing is applied in ApplyProgress.
  ctx->tweens
      .FromTo<float>(progress_, target, seconds,
                     [this](float p) {
                       progress_ = p;
                       ApplyProgress(p);
                     })
      .SetEase(Ease::Linear)
      .SetTarget(this)
      .OnComplete(done);
}

void Popup::Run(const std::vector<Callback>& callbacks) {
  auto copy = callbacks;  // a callback may add callbacks
  for (auto& fn : copy) fn();
}

void Popup::Opened() {
  state_ = State::Open;
  Run(onOpened);
}

void Popup::Closed() {
  // Set before the node is switched off, so that an OnDisable arising from it finds Closed and
  // does not finish the closing twice.
  state_ = State::Closed;
  if (GetNode().ActiveSelf()) GetNode().SetActive(false);
  Run(onClosed);
}

void Popup::ApplyProgress(float p) {
  if (backdrop) SetGroupAlpha(backdrop, p);
  if (content != &GetNode()) SetGroupAlpha(content, p);
  // OutBack runs past 1 before it settles, so the content briefly exceeds its resting size. A
  // resting scale of 2 starts at 1.6 and ends at 2.
  float grow = Lerp(0.8f, 1.0f, Evaluate(Ease::OutBack, p));
  content->scale = restScale_ * grow;
}

void Popup::OnDisable() {
  if (Context* ctx = GetContext()) ctx->tweens.Kill(this);
  // The animation cannot run on while the popup is hidden: settle where it was going.
  switch (state_) {
    case State::Opening:
    case State::Open:
      if (GetNode().ActiveSelf()) {  // hidden with a parent: it stays open
        progress_ = 1;
        ApplyProgress(1);
        if (state_ == State::Opening) Opened();
      } else {  // switched off directly: that closes it
        progress_ = 0;
        ApplyProgress(0);
        Closed();
      }
      break;
    case State::Closing:
      progress_ = 0;
      ApplyProgress(0);
      // If only a parent was hidden, this also switches off the popup's own node, so it does not
      // come back with the parent.
      Closed();
      break;
    case State::Closed: break;
  }
}

void Popup::OnDestroy() {
  // The tween's callbacks hold this pointer and must not outlive the popup.
  if (Context* ctx = GetContext()) ctx->tweens.Kill(this);
}

// ---- Drawer ----

void Drawer::Prepare() {
  Popup::Prepare();
  home_ = Content().position;
  Vec2 extent{CanvasSpace::kReferenceWidth, CanvasSpace::kReferenceHeight};
  // The canvas is measured once, at the first opening; the reference size stands in when there is
  // no context.
  if (Context* ctx = GetContext()) extent = ctx->canvas.Extent(ctx->screen);
  Vec3 shift{};
  switch (edge) {
    case Edge::Bottom: shift = {0, -extent.y, 0}; break;
    case Edge::Top: shift = {0, extent.y, 0}; break;
    case Edge::Left: shift = {-extent.x, 0, 0}; break;
    case Edge::Right: shift = {extent.x, 0, 0}; break;
  }
  // One full canvas extent off: on the left edge of a canvas 1000 wide, a home x of 100 gives
  // -900.
  away_ = home_ + shift;
}

void Drawer::ApplyProgress(float p) {
  if (backdrop) SetGroupAlpha(backdrop, p);
  // Unlike OutBack, OutCubic does not overshoot, so the panel stops at home; at progress 0.5 it
  // has covered 0.875 of the way.
  Content().position = Lerp(away_, home_, Evaluate(Ease::OutCubic, p));
}

}  // namespace engine
