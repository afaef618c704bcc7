// The backdrop of the menu views: deep navy with soft coloured lights.
#include "app/views/view_parts.h"
#include "engine/context.h"
#include "engine/shapes.h"

namespace app::views {

namespace {

using engine::Node;

// The holder's origin is where the picture's left anchor sits: at scale 1 it lies at
// -kAnchor, and the wide-screen placement (-810 at 1.15) puts the picture's centre
// back on the screen's centre (-810 + 1.15 * kAnchor = 0).
constexpr float kAnchor = 810.0f / 1.15f;

struct Light {
  const char* name;
  unsigned colour;
  float alpha;
  engine::Vec2 centre;
  float size;
};
constexpr Light kLights[] = {
    {"LightTop", 0x2D4FD6, 0.30f, {260, 760}, 1300},
    {"LightLow", 0x6B2BC4, 0.22f, {-420, -700}, 1300},
    {"LightSide", 0x0E9DB0, 0.14f, {-520, 150}, 900},
};

// Keeps the backdrop covering the screen whatever the holder's scale.
class BackdropFit : public engine::Behaviour {
 public:
  BackdropFit(engine::Context& ctx, Node& backdrop) : ctx_(ctx), backdrop_(backdrop) {}
  void Update(float) override {
    engine::Vec2 extent = ctx_.canvas.Extent(ctx_.screen);
    float scale = GetNode().scale.x > 0 ? GetNode().scale.x : 1;
    backdrop_.sprite->size = {extent.x / scale + 8, extent.y / scale + 8};
  }

 private:
  engine::Context& ctx_;
  Node& backdrop_;
};

}  // namespace

Node& BuildMenuBackground(engine::Context& ctx, Node& parent, const Style& style) {
  Node& holder = parent.AddChild("Background");
  holder.position = {-kAnchor, 0, 0};
  Node& art = holder.AddChild("Art");
  art.position = {kAnchor, 0, 0};
  engine::Vec2 extent = ctx.canvas.Extent(ctx.screen);
  Node& backdrop = AddPanel(art, "Backdrop", engine::shapes::kSquare, {extent.x + 8, extent.y + 8}, style.background,
                            {0, 0}, Layer::Background);
  for (const Light& light : kLights)
    AddPanel(art, light.name, engine::shapes::kGlow, {light.size, light.size}, engine::Color::FromHex(light.colour, light.alpha),
             light.centre, Layer::Background + 1);
  holder.AddBehaviour<BackdropFit>(ctx, backdrop);
  return holder;
}

}  // namespace app::views
