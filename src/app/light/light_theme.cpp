/*
 * Overwrites colours in a theme the caller owns: surfaces, primary and secondary shades, then the
 * pack accents. Whatever it does not assign keeps its earlier value.
 */
#include "app/light/light_game.h"
#include "shell/theme.h"

namespace app::light {

void UseLightTheme(Corvane::iTheme& theme) {
  using engine::Color;
  theme.surface.background = {Color::FromHex(0x070B1E), Color::FromHex(0xF4F1E8)};
  // Each role takes two colours that contrast, here a dark navy with an off-white.
  theme.surface.surface = {Color::FromHex(0x151B38), Color::FromHex(0xE8E4D8)};
  theme.surface.error = {Color::FromHex(0xFF5470), Color::FromHex(0xFFFFFF)};
  theme.primary.main = {Color::FromHex(0xFFC447), Color::FromHex(0x1A1200)};
  theme.primary.dark = {Color::FromHex(0xFFB02E), Color::FromHex(0x1A1200)};  // the light in the cables
  theme.primary.light = {Color::FromHex(0xFFE3A1), Color::FromHex(0x1A1200)};
  theme.secondary.main = {Color::FromHex(0x4FC3F7), Color::FromHex(0x04121C)};
  theme.secondary.dark = {Color::FromHex(0x2A8FD0), Color::FromHex(0xFFFFFF)};
  theme.secondary.light = {Color::FromHex(0xB3E5FC), Color::FromHex(0x04121C)};
  // Pack accents from dusk blue (easy) to lamp gold and ember (expert).
  constexpr unsigned kPackHues[15] = {0x5B8CFF, 0x5E9EFF, 0x62B0F5, 0x66C2E6, 0x6FD1C8, 0x86D9A4, 0xA6DD83, 0xC7DE6A,
                                      0xE3D65A, 0xF7C84E, 0xFFB547, 0xFFA043, 0xFF8A40, 0xFF7143, 0xFF5A4A};
  // The bound is the theme's array and not this table, so packColors may hold at most 15 entries;
  // a larger one needs more hues here first.
  for (std::size_t i = 0; i < theme.packColors.size(); ++i) theme.packColors[i] = Color::FromHex(kPackHues[i]);
}

}  // namespace app::light
