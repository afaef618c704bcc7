/*
 * Turns theme colours into a flat palette and builds the canvas nodes that wear it. The builders
 * stack: an icon button is a button with a glyph child, a button is a panel with a collider and
 * click handling, and a panel is a child node with a sprite. Each adds its node to the given
 * parent and returns a reference, so callers can hang more children on it. The header is put
 * together from the same pieces under one root, whose height is recomputed on each update to
 * follow the screen's extent.
 */
#include "app/views/style.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/shapes.h"
#include "shell/sound_controller.h"
#include "shell/theme.h"

namespace app::views {

using engine::Color;
using engine::Node;
using engine::Vec2;

Style StyleFrom(const Corvane::iTheme& theme) {
  Style s;
  s.background = theme.surface.background.background;
  s.onBackground = theme.surface.background.on;
  s.surface = theme.surface.surface.background;
  s.onSurface = theme.surface.surface.on;
  // Lies 45 % of the way from the card's text colour to the card itself, so secondary text fades
  // towards its card whether the theme is light or dark.
  s.muted = Lerp(theme.surface.surface.on, theme.surface.surface.background, 0.45f);
  s.accent = theme.primary.main.background;
  s.accentDark = theme.primary.dark.background;
  s.accentLight = theme.primary.light.background;
  s.warm = theme.secondary.main.background;
  s.warmDark = theme.secondary.dark.background;
  s.error = theme.surface.error.background;
  return s;
}

Color Shade(Color c, float factor) {
  auto channel = [factor](float v) {
    // Up to 1 the factor scales the channel towards black; above 1 its excess, capped at 1, is the
    // share of the remaining way to white. For v = 0.5, factor 0.78 gives 0.39, 1.2 gives 0.6, and
    // 2 or more gives 1.
    return factor <= 1 ? v * factor : v + (1 - v) * std::min(1.0f, factor - 1);
  };
  return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

Node& AddLabel(Node& parent, const std::string& name, const std::string& text, float size, Color color, Vec2 at,
               int order, bool bold, engine::TextAlign align) {
  Node& node = parent.AddChild(name);
  node.position = {at.x, at.y, 0};
  node.text = engine::Text{text, size, color, align, bold, false, order};
  return node;
}

Node& AddIcon(Node& parent, const std::string& name, const char* glyph, float size, Color color, Vec2 at, int order) {
  Node& node = parent.AddChild(name);
  node.position = {at.x, at.y, 0};
  // The infinity sign is not in the icon font; it comes from the text font.
  bool iconFont = static_cast<unsigned char>(glyph[0]) == 0xEF;
  // Bold goes with the text font only. The private-use icons start with byte 0xEF in UTF-8 and the
  // infinity sign with 0xE2, so the first byte is enough to choose.
  node.text = engine::Text{glyph, size, color, engine::TextAlign::Center, !iconFont, iconFont, order};
  return node;
}

Node& AddPanel(Node& parent, const std::string& name, const char* shape, Vec2 size, Color color, Vec2 at, int order) {
  Node& node = parent.AddChild(name);
  node.position = {at.x, at.y, 0};
  node.sprite = engine::Sprite{shape, color, size, order};
  return node;
}

Node& AddButton(Node& parent, const std::string& name, const char* shape, Vec2 size, Color color, Vec2 at, int order,
                engine::ClickListener onClick) {
  Node& node = AddPanel(parent, name, shape, size, color, at, order);
  node.collider = engine::Collider{size, {}};
  engine::Button button;
  button.normal = color;
  button.pressed = Shade(color, 0.78f);
  // Scales the alpha the colour already has, so a translucent button turns fainter still when
  // disabled.
  button.disabled = color.WithAlpha(color.a * 0.45f);
  if (onClick) button.AddListener(std::move(onClick));
  node.button = std::move(button);
  return node;
}

Node& AddIconButton(Node& parent, const std::string& name, const char* glyph, float diameter, Color color,
                    Color glyphColor, Vec2 at, int order, engine::ClickListener onClick) {
  Node& button = AddButton(parent, name, engine::shapes::kDisc, {diameter, diameter}, color, at, order, std::move(onClick));
  // The glyph sits two orders above the disc, which leaves order + 1 free for a ring between them.
  AddIcon(button, "Glyph", glyph, diameter * 0.42f, glyphColor, {0, 0}, order + 2);
  return button;
}

void EdgeAnchor::Place() {
  Vec2 extent = ctx_.canvas.Extent(ctx_.screen);
  // Half the height gained over the reference screen, as y runs from the centre. At 2340 units the
  // shift is 210: a top offset of 845 becomes 1055, still 115 below the edge. On a shorter screen
  // the shift is negative and pulls the node inwards.
  float shift = (extent.y - engine::CanvasSpace::kReferenceHeight) / 2;
  Node& node = GetNode();
  // Starts from the stored offset, not from the current y, so repeated calls do not drift; x stays
  // as the builder set it.
  node.position.y = edge_ == Edge::Top ? offset_ + shift : offset_ - shift;
}

Header AddHeader(engine::Context& ctx, Node& view, const Style& style, const std::string& title,
                 const std::string& subtitle, engine::ClickListener onBack) {
  Header header;
  const float top = engine::CanvasSpace::kReferenceHeight / 2;
  Node& root = view.AddChild("Header");
  root.AddBehaviour<EdgeAnchor>(ctx, EdgeAnchor::Edge::Top, top - kHeaderHeight / 2);
  header.root = &root;
  // The band reaches far above the screen's top so a tall screen shows no gap.
  constexpr float kBandAbove = 600;
  // The band is 830 high and centred 300 above the root, so its lower edge is at 300 - 415 = -115,
  // exactly the header's bottom, and all the extra height goes upwards.
  Node& band = AddPanel(root, "Band", engine::shapes::kSquare, {4000, kHeaderHeight + kBandAbove},
                        style.background, {0, kBandAbove / 2}, Layer::ViewFront);  // opaque: rows scroll under it unseen
  band.collider = engine::Collider{band.sprite->size, {}};
  AddPanel(root, "Edge", engine::shapes::kGlow, {1500, 60}, style.accent.WithAlpha(0.18f), {0, -kHeaderHeight / 2},
           Layer::ViewFront + 1);
  AddPanel(root, "Line", engine::shapes::kSquare, {4000, 3}, style.accent.WithAlpha(0.25f), {0, -kHeaderHeight / 2},
           Layer::ViewFront + 2);
  header.back = &AddIconButton(root, "Back", Glyph::Back, 118, style.surface, style.onSurface, {-430, 0},
                               Layer::ViewFront + 3, std::move(onBack));
  // A lone title sits near the middle; with a subtitle it moves up to make room for the second
  // line.
  float titleY = subtitle.empty() ? -2 : 18;
  header.title = &AddLabel(root, "Title", title, 66, style.onBackground, {0, titleY}, Layer::ViewFront + 4);
  if (!subtitle.empty()) AddLabel(root, "Subtitle", subtitle, 32, style.accent, {0, -52}, Layer::ViewFront + 4);
  return header;
}

void PlayClick(engine::Context& ctx) { ctx.Get<Corvane::SoundController>().Play(Corvane::Cue::Click, false); }

}  // namespace app::views
