/*
 * Gives the shared menus the rotate-to-light game through four hooks; the board hook creates the
 * controller, builds its view, wires its reports, and returns the parts.
 */
#include "app/light/light_game.h"

#include "app/views/menus.h"
#include "engine/context.h"
#include "light/game_controller.h"
#include "shell/ui_controller.h"

namespace app::light {

void UseLightGame(views::MenuWiring& wiring) {
  wiring.applyTheme = UseLightTheme;
  wiring.dressTitle = DressLightTitle;
  wiring.packNames = &Corvane::Gridlamp::pack2String;
  wiring.buildBoard = [](engine::Context& ctx, engine::Node& canvas, const views::Style& style,
                         Corvane::UIController& ui, std::function<void()> back) {
    Corvane::Gridlamp::GameController& board = Corvane::Gridlamp::CreateLightBoard(ctx);
    views::BoardParts parts;
    parts.boardNode = &board.GetNode();
    // The callback is moved into the view here, so it is spent afterwards.
    parts.view = &BuildLightBoardView(ctx, canvas, style, board, std::move(back));
    WireLightFlow(ctx, board, &ui);
    return parts;
  };
}

}  // namespace app::light
