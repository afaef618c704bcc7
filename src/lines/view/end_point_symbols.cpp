#include "lines/view/end_point_symbols.h"

#include <cmath>
#include <cstddef>
#include <tuple>
#include <utility>

#include "lines/rules/tile.h"
#include "engine/context.h"
#include "engine/shapes.h"
#include "state/settings.h"

namespace Corvane::Pipeway {

namespace {

namespace shapes = engine::shapes;

// Colours a colour-blind player mixes up get shapes that differ most: green, orange
// and yellow (triangle, diamond, cross), blue and purple (ring, plus), red and brown
// (circle, crescent).
const std::array<const char*, 12> kTable = {
    shapes::kSymbolCircle,    // red
    shapes::kSymbolSquare,    // light blue
    shapes::kSymbolTriangle,  // light green
    shapes::kSymbolDiamond,   // orange
    shapes::kSymbolStar,      // teal
    shapes::kSymbolPlus,      // purple
    shapes::kSymbolCross,     // yellow
    shapes::kSymbolRing,      // blue
    shapes::kSymbolCrescent,  // brown
    shapes::kSymbolBars,      // green
    shapes::kSymbolChevron,   // grey
    shapes::kSymbolHourglass, // magenta
};
static_assert(std::tuple_size_v<decltype(kTable)> == std::tuple_size_v<decltype(ColorList::TileDarkColors)>,
              "one symbol per line colour");

const engine::Color kDarkSymbol = engine::Color::FromHex(0x0E141B);
const engine::Color kLightSymbol = engine::Color::FromHex(0xFFFFFF);

float Channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float Luminance(engine::Color c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }

}  // namespace

const std::array<const char*, 12>& EndPointSymbolTable() { return kTable; }

const char* EndPointSymbol(int lineIndex) {
  if (lineIndex < 0) return nullptr;
  return kTable[static_cast<std::size_t>(lineIndex) % kTable.size()];
}

float ContrastRatio(engine::Color a, engine::Color b) {
  float la = Luminance(a), lb = Luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05f) / (lb + 0.05f);
}

engine::Color SymbolTintOn(engine::Color disc) {
  return ContrastRatio(kDarkSymbol, disc) >= ContrastRatio(kLightSymbol, disc) ? kDarkSymbol : kLightSymbol;
}

EndPointSymbolSetting::EndPointSymbolSetting(engine::Context& ctx)
    : on(ctx.prefs && ctx.Get<Settings>().END_POINT_SYMBOLS()) {}

}  // namespace Corvane::Pipeway
