// Interface colours: two palettes (primary, secondary) and a surface palette, each
// entry a background colour and the colour drawn on it. iTheme looks a colour up by
// enumerated keys; iColor applies a colour to one visual element with an emphasis.
#pragma once

#include <array>
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class Context;
}

namespace Corvane {

enum class ePalette { Primary = 0, Secondary = 1, Surfaces = 5 };
enum class eColor { Main = 0, Dark = 1, Light = 2 };
enum class esColor { Background = 0, Surface = 1, Error = 2 };
enum class eColorType { Background = 0, On = 1 };
enum class eEmphasis { High = 0, Medium = 1, Disabled = 2 };
enum class eElement { Unknow = 0, Image = 1, RawImage = 2, Sprite = 3, Text = 4, TextMesh = 5, Camera = 55 };

const char* NameOf(ePalette value);
const char* NameOf(eColor value);
const char* NameOf(eColorType value);

// A background colour and the colour drawn on it.
struct pColor {
  engine::Color background{0.1f, 0.1f, 0.1f, 1};
  engine::Color on{1, 1, 1, 1};
  engine::Color withType(eColorType type) const { return type == eColorType::On ? on : background; }
};

struct Palette {
  pColor main;
  pColor dark;
  pColor light;
  const pColor& getColor(eColor color) const;
};

struct sPalette {
  pColor background;
  pColor surface;
  pColor error;
  const pColor& getColor(esColor color) const;
};

// Single instance per context: ctx.Get<iTheme>(). Entries start at the pColor
// defaults; UseTangleTheme puts in the game's own colours.
class iTheme {
 public:
  explicit iTheme(engine::Context& ctx) : ctx_(ctx) {}

  sPalette surface;
  Palette primary;
  Palette secondary;
  // One accent per pack (pack n at element n - 1), for the pack list and its badges.
  std::array<engine::Color, 15> packColors{};

  engine::Color getColor(ePalette palette, eColor color, esColor scolor, eColorType colorType) const;
  // The blend is accepted for callers that pass one but is not applied.
  engine::Color getColor(ePalette palette, eColor color, esColor scolor, eColorType colorType,
                         engine::Color blend) const;
  // Accent of a pack number; the first pack's for a number outside 1 to 15.
  engine::Color PackColor(int pack) const;

 private:
  engine::Context& ctx_;
};

// The game's design: deep navy surfaces, a cyan primary, a warm amber secondary, and
// fifteen pack accents that walk the colour wheel from green (easy) to magenta (expert).
void UseTangleTheme(iTheme& theme);

// Colours one visual element of its node.
class iColor : public engine::Behaviour {
 public:
  eElement element = eElement::Unknow;
  ePalette palette = ePalette::Surfaces;
  eColor color = eColor::Main;
  esColor scolor = esColor::Background;
  eColorType type = eColorType::Background;
  eEmphasis emphasis = eEmphasis::High;
  engine::Color _color{0, 0, 0, 1};
  std::array<float, 3> EmphasisValues{1.0f, 0.69f, 0.44f};

  // The base colour from the theme by this element's keys.
  void TakeThemeColor(const iTheme& theme);
  // The base colour with the emphasis as alpha.
  void UpdateColor(eEmphasis level);
  // The base colour mixed with the blend by the emphasis, opaque.
  void UpdateColor(eEmphasis level, engine::Color blend);

 private:
  float Emphasis(eEmphasis level) const;
  void Apply(engine::Color value);
};

}  // namespace Corvane
