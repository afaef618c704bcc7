// The rotate-to-light game in the running executable (--game light): its theme, title,
// board view and coordinator, laid into the shared menus (pack list, level grid,
// settings, popups) through the menu wiring.
#pragma once

#include "app/views/menus.h"

namespace Corvane {
class iTheme;
class UIController;
namespace Gridlamp {
class GameController;
}
}  // namespace Corvane

namespace app::light {

// Fills the wiring's hooks so BuildMenus builds this game instead of the line puzzle.
void UseLightGame(views::MenuWiring& wiring);

// Night blue surfaces with a warm lamp-gold primary: lit cables glow gold.
void UseLightTheme(Corvane::iTheme& theme);

// The title of this game: its name, tagline and a small lit board as the emblem.
void DressLightTitle(engine::Context& ctx, engine::Node& title, const views::Style& style);

// The board's chrome on the canvas: texts, counters, buttons and the completion card.
engine::Node& BuildLightBoardView(engine::Context& ctx, engine::Node& canvas, const views::Style& style,
                                  Corvane::Gridlamp::GameController& board, std::function<void()> back);

// The coordinator: what the board reports becomes progress, play reports, sounds, the
// completion popup and navigation; input is blocked while a popup is open. With menus
// (ui not null), a level chosen there starts the board.
void WireLightFlow(engine::Context& ctx, Corvane::Gridlamp::GameController& board, Corvane::UIController* ui);

}  // namespace app::light
