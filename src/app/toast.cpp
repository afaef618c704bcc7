/*
 * Each call builds a new toast node on the canvas and hands its whole life to one tween sequence,
 * which fades it in, holds it, fades it out and destroys it. The node is the sequence's target, so
 * a later call can kill the animation before it destroys the toast.
 */
#include "app/toast.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/shapes.h"

namespace app {

namespace {
constexpr float kFadeIn = 0.2f;
constexpr float kHold = 2.2f;
constexpr float kFadeOut = 0.35f;
constexpr int kToastSortingOrder = 1000;  // above every view
}  // namespace

void ShowToast(engine::Context& ctx, const std::string& message) {
  engine::Node& canvas = ctx.scene.Canvas();
  if (engine::Node* old = canvas.Find(kToastNodeName); old && !old->IsDestroyed()) {
    // The tweens go first, because their callbacks hold a raw pointer to this node.
    ctx.tweens.Kill(old);
    old->Destroy();
    old->name = "ToastLeaving";  // so the lookup above finds only the live one
  }

  engine::Node& toast = canvas.AddChild(kToastNodeName);
  toast.canvasGroup = engine::CanvasGroup{0.0f, false, false};
  float bottom = -ctx.canvas.Extent(ctx.screen).y / 2;
  toast.position = {0, std::max(bottom + 220.0f, -760.0f), 0};

  // The size counts bytes: 10 give 380, raised to 420; 20 give 640; 34 give 1004, cut to 980.
  float width = std::clamp(120.0f + 26.0f * static_cast<float>(message.size()), 420.0f, 980.0f);
  engine::Node& panel = toast.AddChild("Panel");
  panel.sprite = engine::Sprite{engine::shapes::kRounded, engine::Color::FromHex(0x1B2547, 0.96f), {width, 120}, kToastSortingOrder};
  engine::Node& label = toast.AddChild("Label");
  label.text = engine::Text{message, 40, engine::Color::FromHex(0xE8EEFF), engine::TextAlign::Center, false, false,
                            kToastSortingOrder + 1};

  engine::Node* node = &toast;
  auto getAlpha = [node] { return node->canvasGroup->alpha; };
  auto setAlpha = [node](float a) { node->canvasGroup->alpha = a; };
  auto& sequence = ctx.tweens.NewSequence();
  sequence.Append(engine::TweenManager::Make<float>(getAlpha, setAlpha, 1.0f, kFadeIn))
      .AppendInterval(kHold)
      .Append(engine::TweenManager::Make<float>(getAlpha, setAlpha, 0.0f, kFadeOut))
      .AppendCallback([node] { node->Destroy(); });
  sequence.SetTarget(node);
}

}  // namespace app
