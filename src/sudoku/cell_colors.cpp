/*
 * Looks up cell and digit colours in the theme through small key tables and keeps each answer in
 * an array slot. Both functions follow the same path: answer TRANSPARENT at once, return a slot
 * already filled, otherwise ask the theme and store the result. Because filled slots are not read
 * again, a later change of theme does not reach colours already taken.
 */
#include "sudoku/cell_colors.h"

#include "engine/context.h"
#include "shell/theme.h"

namespace Sudoku {

namespace {

using Corvane::eColor;
using Corvane::eColorType;
using Corvane::ePalette;
using Corvane::esColor;

// All four channels must be 0, so opaque black counts as taken. A theme colour that is itself
// transparent black would be looked up again on each call.
bool Untaken(engine::Color c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; }

struct ThemeKeys {
  ePalette palette;
  eColor color;
  esColor scolor;
  eColorType type;
  float alpha;  // below 0: the theme's own
};

constexpr float kThemeAlpha = -1;

}  // namespace

engine::Color SudokuColors::CellColors(CellColor which) {
  // TRANSPARENT has to leave here: its index is 9, and the key table below ends at 8.
  if (which == CellColor::TRANSPARENT) return kUntaken;
  engine::Color& kept = cell_[static_cast<int>(which)];
  if (!Untaken(kept)) return kept;
  if (which == CellColor::UNCONNECT_COLOR) return kept = {0.5f, 0.5f, 0.5f, 1};
  // The rows are indexed by the enum's value, so they must stay in the order of CellColor; the
  // empty first row keeps the others in step.
  static constexpr ThemeKeys kKeys[] = {
      {},  // UNCONNECT_COLOR: no theme keys
      {ePalette::Primary, eColor::Dark, esColor::Surface, eColorType::Background, kThemeAlpha},
      {ePalette::Surfaces, eColor::Main, esColor::Surface, eColorType::Background, kThemeAlpha},
      {ePalette::Primary, eColor::Main, esColor::Surface, eColorType::Background, 0.3f},
      {ePalette::Primary, eColor::Main, esColor::Surface, eColorType::Background, 0.12f},
      {ePalette::Primary, eColor::Main, esColor::Surface, eColorType::Background, 0.25f},
      {ePalette::Surfaces, eColor::Light, esColor::Error, eColorType::Background, 0.25f},
      {ePalette::Surfaces, eColor::Light, esColor::Background, eColorType::On, 0.25f},
      {ePalette::Primary, eColor::Light, esColor::Error, eColorType::Background, 0.55f},
  };
  const ThemeKeys& keys = kKeys[static_cast<int>(which)];
  engine::Color c = ctx_.Get<Corvane::iTheme>().getColor(keys.palette, keys.color, keys.scolor, keys.type);
  // Replaces only the alpha and keeps the theme's red, green and blue: RELATED_COLOR gets 0.12,
  // while CONNECT_COLOR, with -1, keeps the theme's alpha.
  if (keys.alpha >= 0) c.a = keys.alpha;
  return kept = c;
}

engine::Color SudokuColors::NumberColors(NumberColor which) {
  if (which == NumberColor::TRANSPARENT) return kUntaken;
  engine::Color& kept = number_[static_cast<int>(which)];
  if (!Untaken(kept)) return kept;
  // Four rows in the order of NumberColor, without TRANSPARENT. All keep the theme's alpha, so no
  // alpha step follows.
  static constexpr ThemeKeys kKeys[] = {
      {ePalette::Surfaces, eColor::Main, esColor::Surface, eColorType::On, kThemeAlpha},
      {ePalette::Primary, eColor::Main, esColor::Surface, eColorType::Background, kThemeAlpha},
      {ePalette::Surfaces, eColor::Main, esColor::Surface, eColorType::On, kThemeAlpha},
      {ePalette::Surfaces, eColor::Main, esColor::Error, eColorType::Background, kThemeAlpha},
  };
  const ThemeKeys& keys = kKeys[static_cast<int>(which)];
  return kept = ctx_.Get<Corvane::iTheme>().getColor(keys.palette, keys.color, keys.scolor, keys.type);
}

}  // namespace Sudoku
