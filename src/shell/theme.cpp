/*
 * Looks up theme colours by palette, shade and type, and paints them onto scene elements.
 * UseTangleTheme fills an iTheme with its colours; iTheme::getColor then picks an entry and lets
 * withType choose between its colours. An iColor caches one such result in _color through
 * TakeThemeColor, and UpdateColor combines it with an emphasis before Apply writes it to the node.
 * TakeThemeColor must therefore run before UpdateColor, and again whenever the theme changes.
 */
#include "shell/theme.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/node.h"

namespace Corvane {

const char* NameOf(ePalette value) {
  switch (value) {
    case ePalette::Primary: return "Primary";
    case ePalette::Secondary: return "Secondary";
    case ePalette::Surfaces: return "Surfaces";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "Unknown";
}

const char* NameOf(eColor value) {
  switch (value) {
    case eColor::Main: return "Main";
    case eColor::Dark: return "Dark";
    case eColor::Light: return "Light";
  }
  return "Unknown";
}

const char* NameOf(eColorType value) { return value == eColorType::On ? "On" : "Background"; }

const pColor& Palette::getColor(eColor color) const {
  switch (color) {
    case eColor::Dark: return dark;
    case eColor::Light: return light;
    // Main also serves any value outside the enumerators, so the returned reference is always
    // valid.
    default: return main;
  }
}

const pColor& sPalette::getColor(esColor color) const {
  switch (color) {
    case esColor::Surface: return surface;
    case esColor::Error: return error;
    default: return background;
  }
}

engine::Color iTheme::getColor(ePalette palette, eColor color, esColor scolor, eColorType colorType) const {
  ctx_.log.Info(std::string("Get color ") + NameOf(palette) + " " + NameOf(color) + " " + NameOf(colorType) + " ");
  const pColor* entry = nullptr;
  // Only Surfaces reads scolor, and it ignores color; the other palettes do the reverse. Primary
  // is the final fallback, so entry is never null when it is dereferenced.
  if (palette == ePalette::Surfaces)
    entry = &surface.getColor(scolor);
  else if (palette == ePalette::Secondary)
    entry = &secondary.getColor(color);
  else
    entry = &primary.getColor(color);
  return entry->withType(colorType);
}

engine::Color iTheme::getColor(ePalette palette, eColor color, esColor scolor, eColorType colorType,
                               engine::Color /*blend*/) const {
  return getColor(palette, color, scolor, colorType);
}

engine::Color iTheme::PackColor(int pack) const {
  // Packs count from 1: pack 3 reads index 2, while 0, negative numbers and anything past the last
  // pack fall back to pack 1.
  if (pack < 1 || pack > static_cast<int>(packColors.size())) pack = 1;
  return packColors[static_cast<size_t>(pack - 1)];
}

void UseTangleTheme(iTheme& theme) {
  using engine::Color;
  theme.surface.background = {Color::FromHex(0x0A1030), Color::FromHex(0xEEF2FF)};
  theme.surface.surface = {Color::FromHex(0x18224D), Color::FromHex(0xDCE4FF)};
  theme.surface.error = {Color::FromHex(0xFF5470), Color::FromHex(0xFFFFFF)};
  theme.primary.main = {Color::FromHex(0x2FB7F2), Color::FromHex(0xFFFFFF)};
  theme.primary.dark = {Color::FromHex(0x2563E0), Color::FromHex(0xFFFFFF)};
  theme.primary.light = {Color::FromHex(0x8FE3FF), Color::FromHex(0x0A1030)};
  theme.secondary.main = {Color::FromHex(0xFFB547), Color::FromHex(0x2A1600)};
  theme.secondary.dark = {Color::FromHex(0xE07B1F), Color::FromHex(0xFFFFFF)};
  theme.secondary.light = {Color::FromHex(0xFFDD94), Color::FromHex(0x2A1600)};
  // The loop below runs over packColors, not over this table, so the table needs at least as many
  // hues as packColors has entries.
  constexpr unsigned kPackHues[15] = {0x3DDC84, 0x2ED3B7, 0x22C3E6, 0x3AA0FF, 0x4F7BFF, 0x6E63FF, 0x8F5BFF, 0xB15CFF,
                                      0xD45CF0, 0xF25CC8, 0xFF5C9A, 0xFF5E6C, 0xFF7A45, 0xFFA53B, 0xFFD23F};
  for (size_t i = 0; i < theme.packColors.size(); ++i) theme.packColors[i] = Color::FromHex(kPackHues[i]);
}

// ---- iColor ----

void iColor::TakeThemeColor(const iTheme& theme) { _color = theme.getColor(palette, color, scolor, type); }

float iColor::Emphasis(eEmphasis level) const {
  size_t index = static_cast<size_t>(level);
  // A level beyond the table takes the first value, so the table must not be empty.
  return index < EmphasisValues.size() ? EmphasisValues[index] : EmphasisValues[0];
}

// Passes the emphasis on as alpha, so what lies behind the element shows through; the overload
// below mixes with a given colour instead.
void iColor::UpdateColor(eEmphasis level) { Apply(_color.WithAlpha(Emphasis(level))); }

void iColor::UpdateColor(eEmphasis level, engine::Color blend) {
  float e = Emphasis(level);
  // A weighted mean per channel with alpha fixed at 1: with e = 0.6, a red of 1.0 over a blend red
  // of 0.5 gives 0.6 + 0.2 = 0.8.
  Apply({e * _color.r + (1 - e) * blend.r, e * _color.g + (1 - e) * blend.g, e * _color.b + (1 - e) * blend.b, 1});
}

void iColor::Apply(engine::Color value) {
  engine::Node& node = GetNode();
  switch (element) {
    case eElement::Image:
    case eElement::RawImage:
    case eElement::Sprite:
      if (node.sprite) node.sprite->tint = value;
      break;
    case eElement::Text:
    case eElement::TextMesh:
      if (node.text) node.text->color = value;
      break;
    case eElement::Camera:
      // The camera belongs to the context, not to this node, so the change shows behind everything
      // that camera draws; a node outside a scene changes nothing.
      if (engine::Scene* scene = node.GetScene(); scene && scene->GetContext()) scene->GetContext()->camera.background = value;
      break;
    case eElement::Unknow: break;
  }
}

}  // namespace Corvane
