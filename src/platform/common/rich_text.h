// Parser for the rich-text tags the game's texts use: <color=#RRGGBB>,
// <color=#RRGGBBAA>, <size=N> and their closing tags. Free of SDL so it can be tested
// on its own; the text renderer turns the runs into pictures.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace platform_common {

// A stretch of text drawn in one style. Unset fields take the text's own colour and
// size. Text may hold '\n'; SplitLines breaks runs there.
struct RichRun {
  std::string text;
  std::optional<engine::Color> color;
  std::optional<float> size;  // in the same units as the text's font size
  friend bool operator==(const RichRun&, const RichRun&) = default;
};

// Tags nest as two stacks (colour and size). Unknown or malformed tags stay as
// literal text; a closing tag with nothing open is dropped. Control characters below
// U+0020 other than '\n' are dropped everywhere, also inside tags. Adjacent text of the
// same style is merged into one run; runs are never empty.
std::vector<RichRun> ParseRichText(std::string_view source);

// Breaks runs at '\n': one vector of runs per line (an empty line has no runs).
std::vector<std::vector<RichRun>> SplitLines(const std::vector<RichRun>& runs);

}  // namespace platform_common
