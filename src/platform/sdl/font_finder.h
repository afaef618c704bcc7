// Finds the game's font files through fontconfig, with Debian's usual paths as the
// fallback when fontconfig knows nothing better.
#pragma once

#include <string>

namespace platform_sdl {

struct FontFiles {
  std::string regular;  // DejaVu Sans
  std::string bold;     // DejaVu Sans Bold
  std::string icon;     // Font Awesome; empty when none was found
};

// File fontconfig matches for a pattern such as "DejaVu Sans:bold", but only when
// the matched family contains `family` (fontconfig always returns some font, and a
// stand-in family would draw the wrong glyphs). Empty when there is none.
std::string FindFontFile(const std::string& pattern, const std::string& family);

FontFiles FindGameFonts();

}  // namespace platform_sdl
