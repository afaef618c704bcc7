// The coordinator of a line board in the running game: what the board reports becomes
// its stored values, progress, play reports, sounds, the rate prompt and navigation, and
// the board's input is blocked while a popup is open.
#pragma once

namespace engine {
class Context;
}

namespace Corvane {
class UIController;
namespace Pipeway {
class GameController;
}
}  // namespace Corvane

namespace app::views {

// Wires the board's hooks and gives it its store. With menus, a level chosen there starts
// the board and the end of a pack leaves it; without (ui null) the board is started by
// hand and stays.
void WireBoardFlow(engine::Context& ctx, Corvane::Pipeway::GameController& board, Corvane::UIController* ui);

}  // namespace app::views
