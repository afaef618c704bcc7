#include "engine/ui.h"

#include "engine/context.h"

namespace engine {

bool IsInteractable(const Node& node) {
  if (!node.button || !node.button->interactable) return false;
  for (const Node* n = &node; n; n = n->Parent())
    if (n->canvasGroup && !n->canvasGroup->interactable) return false;
  return true;
}

namespace {
// The button that takes a press on `hit`: the press goes up from the hit child (a label
// or icon) to the nearest node that has a Button part.
Node* ButtonAt(Node* hit) {
  for (Node* n = hit; n; n = n->Parent())
    if (n->button) return IsInteractable(*n) ? n : nullptr;
  return nullptr;
}

bool InSubtree(Node& root, const Node* wanted) {
  bool found = false;
  ForEachNode(root, [&](Node& n) { found = found || &n == wanted; });
  return found;
}

void TintButtons(Node& root) {
  ForEachNode(root, [](Node& n) {
    if (!n.button || !n.sprite || !n.button->tintSprite) return;
    const Button& b = *n.button;
    n.sprite->tint = !IsInteractable(n) ? b.disabled : b.held ? b.pressed : b.normal;
  });
}
}  // namespace

void Click(Node& node) {
  if (auto* toggle = node.GetBehaviour<Toggle>(); toggle && toggle->IsActiveAndEnabled())
    toggle->SetIsOn(!toggle->IsOn());
  if (!node.button) return;
  // A copy: a listener may add listeners, or hide and destroy nodes.
  auto listeners = node.button->onClick;
  for (auto& fn : listeners) fn(node);
}

void DispatchUi(Context& ctx) {
  UiState& ui = ctx.Get<UiState>();
  Input& in = ctx.input;
  Node& canvas = ctx.scene.Canvas();
  if (!in.held && !in.wentDown && !in.wentUp) ui.captured = false;

  auto hitAtPointer = [&]() {
    Vec2 p = ctx.canvas.ScreenToCanvas(in.screenPosition, ctx.screen);
    return ctx.scene.HitTest(p, Layer::Canvas);
  };

  if (in.wentDown) {
    Node* hit = hitAtPointer();
    ui.captured = hit != nullptr;
    ui.pressed = ButtonAt(hit);
    if (ui.pressed) ui.pressed->button->held = true;
  }
  if (in.wentUp && ui.pressed) {
    Node* over = ButtonAt(hitAtPointer());
    Node* pressed = ui.pressed;
    ui.pressed = nullptr;
    if (over == pressed) {
      pressed->button->held = false;
      Click(*pressed);
    } else if (InSubtree(canvas, pressed) && pressed->button) {
      pressed->button->held = false;  // released elsewhere: no click
    }
  }
  TintButtons(canvas);
}

// ---- Toggle ----

void Toggle::SetIsOn(bool on, bool notify) {
  if (isOn_ == on) return;
  isOn_ = on;
  ShowGraphic();
  if (!notify) return;
  auto listeners = onValueChanged;
  for (auto& fn : listeners) fn(on);
}

void Toggle::OnEnable() {
  if (!GetNode().button) GetNode().button.emplace();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetActive(isOn_);
}

}  // namespace engine
