/*
 * Builds the title screen on the canvas and keeps it moving. BuildTitleView creates the root node,
 * adds the background, emblem, texts and play button, and attaches a behaviour that runs on each
 * update. That behaviour finds the backdrop and the lights again by node name, so the names used
 * for building and updating must agree. The stars, the ripple and the button's pulse run as
 * endless tweens instead. Of the two callbacks, onPlay ends up in the button and onBack in the
 * behaviour.
 */
#include "app/title_view.h"

#include <cmath>

#include "app/title_emblem.h"
#include "engine/behaviour.h"
#include "engine/context.h"
#include "engine/shapes.h"

namespace app {

namespace {

using engine::Color;
using engine::Node;
using engine::Sprite;
using engine::Text;

constexpr unsigned kBackground = 0x090E24;
constexpr unsigned kPlayColour = 0x2FB7F2;
constexpr unsigned kPlayPressed = 0x238FC0;
constexpr char kPlayGlyph[] = "\xEF\x81\x8B";  // U+F04B in the icon font
constexpr float kPulseSeconds = 0.9f;
constexpr float kPulseScale = 1.08f;
constexpr float kTitleSize = 132;

// Sorting orders of the view's layers.
enum Order { kBackdrop = 0, kLights = 1, kStars = 2, kEmblem = 10, kTitle = 30, kButton = 40 };

// One soft light behind the view. The name is both the node's name and the key by which Update
// finds it, so it must be unique among the root's children.
struct BackgroundLight {
  const char* name;
  unsigned colour;
  float alpha;
  engine::Vec2 centre;
  float size;
  // Largest sideways shift from the centre; the vertical shift reaches 0.6 of it, and 0 keeps the
  // light still.
  float drift;  // canvas units of slow sway
};

// The last light has no drift and shares its centre with the emblem, so it stays put behind the
// board. Move the emblem and this entry has to follow.
constexpr BackgroundLight kLightsTable[] = {
    {"LightTop", 0x2D4FD6, 0.38f, {-60, 640}, 1300, 40},
    {"LightLow", 0x6B2BC4, 0.26f, {-400, -740}, 1100, 55},
    {"LightSide", 0x0E9DB0, 0.18f, {480, -80}, 850, 35},
    {"LightEmblem", 0x3A5BFF, 0.16f, {0, 40}, 800, 0},
};

// Keeps the backdrop covering the whole screen, sways the lights and answers Back.
class TitleBehaviour : public engine::Behaviour {
 public:
  // The context is held by reference and must outlive the behaviour. An empty onBack is allowed
  // and simply leaves Back without effect here.
  TitleBehaviour(engine::Context& ctx, std::function<void()> onBack) : ctx_(ctx), onBack_(std::move(onBack)) {}

  // Places the lights from the running time rather than by adding up steps, so the unused time
  // step does not matter and no error builds up.
  void Update(float) override {
    Node& root = GetNode();
    engine::Vec2 extent = ctx_.canvas.Extent(ctx_.screen);
    // Repeated on each update so that the backdrop follows a change of screen size. The 4 extra
    // units keep its edge from showing at the border.
    if (Node* backdrop = root.Find("Backdrop")) backdrop->sprite->size = {extent.x + 4, extent.y + 4};
    float t = static_cast<float>(ctx_.time);
    for (size_t i = 0; i < std::size(kLightsTable); ++i) {
      const auto& light = kLightsTable[i];
      if (Node* node = root.Find(light.name)) {
        // Each light has its own speed and starting point, so they do not sway in step: index 0
        // turns at 0.11 radians per second from 0, index 2 at 0.19 from 3.4. At time 0 LightTop
        // stands at x -60 and y 640 + 40 * 0.6 = 664.
        float phase = t * (0.11f + 0.04f * i) + i * 1.7f;
        node->position = {light.centre.x + light.drift * std::sin(phase),
                          light.centre.y + light.drift * 0.6f * std::cos(phase * 0.8f), 0};
      }
    }
    // Back counts only while the title is active, so a hidden title does not react to it. It comes
    // last because the callback may change the view, and nothing after it relies on the node.
    if (ctx_.input.backPressed && root.ActiveInHierarchy() && onBack_) onBack_();
  }

 private:
  engine::Context& ctx_;
  std::function<void()> onBack_;
};

// Gives the backdrop and lights their first size and position, so the view is already filled
// before the first update.
void AddBackground(engine::Context& ctx, Node& root) {
  Node& backdrop = root.AddChild("Backdrop");
  engine::Vec2 extent = ctx.canvas.Extent(ctx.screen);
  backdrop.sprite = Sprite{engine::shapes::kSquare, Color::FromHex(kBackground), {extent.x + 4, extent.y + 4}, kBackdrop};

  for (const auto& light : kLightsTable) {
    Node& node = root.AddChild(light.name);
    node.position = {light.centre.x, light.centre.y, 0};
    node.sprite = Sprite{engine::shapes::kGlow, Color::FromHex(light.colour, light.alpha), {light.size, light.size}, kLights};
  }

  // Faint dots that twinkle slowly: cosmetic only, from the cosmetic random source.
  Node& stars = root.AddChild("Stars");
  for (int i = 0; i < 44; ++i) {
    Node& star = stars.AddChild("Star");
    star.position = {ctx.cosmetic.Range(-900.0f, 900.0f), ctx.cosmetic.Range(-1080.0f, 1080.0f), 0};
    float size = ctx.cosmetic.Range(4.0f, 10.0f);
    float alpha = ctx.cosmetic.Range(0.10f, 0.38f);
    star.sprite = Sprite{engine::shapes::kDisc, Color::FromHex(0xBFD0FF, alpha), {size, size}, kStars};
    Node* node = &star;
    // Fades each star between its own alpha and a quarter of it, for example 0.20 and 0.05. Random
    // durations and delays keep the stars from blinking together. The setter holds a bare pointer,
    // so this endless tween must not outlive its star; the target ties it to that node.
    ctx.tweens
        .FromTo<float>(alpha, alpha * 0.25f, ctx.cosmetic.Range(1.6f, 3.8f),
                       [node](float a) { node->sprite->tint.a = a; })
        .SetEase(engine::Ease::InOutSine)
        .SetDelay(ctx.cosmetic.Range(0.0f, 2.0f))
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(node);
  }
}

void AddTitle(Node& root) {
  Node& title = root.AddChild("Title");
  title.position = {0, 610, 0};
  Node& shadow = title.AddChild("Shadow");
  shadow.position = {0, -8, 0};
  // The same words as the name below, but without the colour tag, which would tint part of the
  // shadow. Text, size and alignment must match the name, or the shadow no longer fits the
  // letters.
  shadow.text = Text{"Tangle Span", kTitleSize, Color::FromHex(0x02040F, 0.55f), engine::TextAlign::Center, true, false, kTitle};
  Node& name = title.AddChild("Name");
  name.text = Text{"Tangle <color=#47C8FF>Span</color>", kTitleSize, Color::FromHex(0xF5F7FF), engine::TextAlign::Center, true, false, kTitle + 1};

  Node& tagline = root.AddChild("Tagline");
  tagline.position = {0, 468, 0};
  tagline.text = Text{"CONNECT  \xC2\xB7  CROSS  \xC2\xB7  SOLVE", 40, Color::FromHex(0x8FA4EA), engine::TextAlign::Center,
                      false, false, kTitle};
}

// Puts the halo, ripple and button under one node, so the pulse on that node scales them all
// together.
void AddPlayButton(engine::Context& ctx, Node& root, std::function<void()> onPlay) {
  Node& play = root.AddChild("Play");
  play.position = {0, -560, 0};

  Node& halo = play.AddChild("Halo");
  halo.sprite = Sprite{engine::shapes::kGlow, Color::FromHex(kPlayColour, 0.42f), {580, 580}, kButton};

  // A ring that widens and fades, over and over, like a ripple from the button.
  Node& ripple = play.AddChild("Ripple");
  ripple.sprite = Sprite{engine::shapes::kRing, Color::FromHex(kPlayColour, 0.3f), {300, 300}, kButton + 1};
  Node* rippleNode = &ripple;
  ctx.tweens
      .FromTo<float>(0.0f, 1.0f, 2.2f,
                     [rippleNode](float p) {
                       // Over one run the ring grows from 300 to 450 units while its alpha falls
                       // from 0.3 to 0; at p = 0.5 the scale is 1.25 and the alpha 0.15. Being
                       // fully transparent at the end, it can jump back to the start without a
                       // visible snap.
                       float s = 1.0f + 0.5f * p;
                       rippleNode->scale = {s, s, 1};
                       rippleNode->sprite->tint.a = 0.3f * (1.0f - p);
                     })
      .SetEase(engine::Ease::OutSine)
      .SetLoops(-1, engine::LoopType::Restart)
      .SetTarget(rippleNode);

  Node& button = play.AddChild("Button");
  button.sprite = Sprite{engine::shapes::kDisc, Color::FromHex(kPlayColour), {300, 300}, kButton + 2};
  // As large as the disc. The halo and the ripple have no collider, so the glow around the button
  // does not take taps.
  button.collider = engine::Collider{{300, 300}, {}};
  engine::Button part;
  part.normal = Color::FromHex(kPlayColour);
  part.pressed = Color::FromHex(kPlayPressed);
  part.AddListener([onPlay = std::move(onPlay)](Node&) {
    if (onPlay) onPlay();
  });
  part.primary = true;  // Enter on the title plays
  // The part is moved into the node, so its colours, listener and primary flag must all be set
  // before this line.
  button.button = std::move(part);

  Node& shine = button.AddChild("Shine");
  shine.position = {-46, 58, 0};
  shine.sprite = Sprite{engine::shapes::kGlow, Color::FromHex(0xFFFFFF, 0.22f), {190, 150}, kButton + 3};

  Node& glyph = button.AddChild("Glyph");
  glyph.position = {12, 0, 0};  // the triangle's weight sits left of its box centre
  glyph.text = Text{kPlayGlyph, 120, Color::FromHex(0xFFFFFF), engine::TextAlign::Center, false, true, kButton + 4};

  Node* pulsing = &play;
  // The start value is read from the node's current scale, and the swing goes from there to 1.08
  // and back.
  ctx.tweens
      .To<engine::Vec3>([pulsing] { return pulsing->scale; }, [pulsing](engine::Vec3 s) { pulsing->scale = s; },
                        {kPulseScale, kPulseScale, 1}, kPulseSeconds)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetTarget(pulsing);

  Node& hint = root.AddChild("PlayHint");
  hint.position = {0, -790, 0};
  hint.text = Text{"TAP TO PLAY", 36, Color::FromHex(0x6F80BE), engine::TextAlign::Center, true, false, kTitle};
}

}  // namespace

Node& BuildTitleView(engine::Context& ctx, TitleCallbacks callbacks) {
  Node& root = ctx.scene.Canvas().AddChild(kTitleViewName);
  AddBackground(ctx, root);

  Node& emblem = root.AddChild("Emblem");
  emblem.position = {0, 40, 0};
  emblem.rotation = {0, 0, 0};
  // The emblem uses the orders from 10 up to 17, which leaves it in front of the stars at 2 and
  // behind the title texts at 30.
  BuildTitleEmblem(emblem, kEmblem);

  AddTitle(root);
  AddPlayButton(ctx, root, std::move(callbacks.onPlay));
  // The callbacks are moved out one member at a time, so taking onPlay above leaves onBack intact
  // for this line.
  root.AddBehaviour<TitleBehaviour>(ctx, std::move(callbacks.onBack));
  return root;
}

}  // namespace app
