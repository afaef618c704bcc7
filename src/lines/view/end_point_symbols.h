// The symbols that tell lines apart by shape as well as by colour: each line's two end
// points carry the symbol of its colour when the player asks for them in the settings.
// Line boards of every shape use this table, so a colour has one symbol everywhere.
#pragma once

#include <array>

#include "engine/math.h"

namespace engine {
class Context;
}

namespace Corvane::Pipeway {

// One shape name (engine/shapes.h) per line colour of ColorList, in its order.
const std::array<const char*, 12>& EndPointSymbolTable();
// The symbol of a line: entry lineIndex mod 12, like its colour; nothing for a line
// index below 0 (a cell without a line).
const char* EndPointSymbol(int lineIndex);

// The contrast ratio of two colours by their relative luminance (sRGB), 1 to 21.
float ContrastRatio(engine::Color a, engine::Color b);
// The symbol's colour on a disc of this colour: near-black or white, whichever stands
// out more. Both keep their contrast when hues are lost, as for colour-blind players.
engine::Color SymbolTintOn(engine::Color disc);

// Whether end points show their symbols now. Made on first use from the stored
// setting (off without a store); the settings switch changes both.
struct EndPointSymbolSetting {
  explicit EndPointSymbolSetting(engine::Context& ctx);
  bool on = false;
};

}  // namespace Corvane::Pipeway
