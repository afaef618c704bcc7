// The menus of the running game: title, pack list, endless pack list, level grid, the
// board's chrome and the settings view, all on the canvas and moved between by the
// navigator. BuildMenus is the one entry the scene builder calls.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/views/style.h"
#include "daily/calendar_date.h"
#include "daily/puzzle_code.h"

namespace engine {
class Context;
class Node;
}  // namespace engine

namespace Corvane {
class iTheme;
class UIController;
namespace Pipeway {
class GameController;
}
}  // namespace Corvane

namespace app::views {

// Names of the views and the events beyond the menu's four that show them.
inline constexpr const char* kTitleEvent = "TITLE";
inline constexpr const char* kSettingsEvent = "SETTINGS";
inline constexpr const char* kPackViewName = "PackView";
inline constexpr const char* kEndlessViewName = "EndlessView";
inline constexpr const char* kLevelViewName = "LevelView";
inline constexpr const char* kBoardViewName = "BoardView";
inline constexpr const char* kSettingsViewName = "SettingsView";

// What another game's board gives the menus in place of the square board.
struct BoardParts {
  engine::Node* boardNode = nullptr;  // shown while a level plays
  engine::Node* view = nullptr;       // its chrome on the canvas, the "board" view
};
using BuildBoardFn = std::function<BoardParts(engine::Context& ctx, engine::Node& canvas, const Style& style,
                                              Corvane::UIController& ui, std::function<void()> back)>;

struct MenuWiring {
  // --- given by the caller ---
  // The square board; made with CreateSquareBoard when left null (and then filled in).
  Corvane::Pipeway::GameController* board = nullptr;
  // The hex board (modes 10 and 11); made with CreateHexBoard when left null.
  Corvane::Pipeway::GameController* hexBoard = nullptr;
  // Escape (or the back gesture) on the title: the game should end.
  std::function<void()> onQuit;
  // Start the background music on the first frame (unless switched off).
  bool startMusic = true;
  // Open this pack and level at once instead of the title (pack 1..15, level >= 1).
  std::optional<int> startPack;
  std::optional<int> startLevel;
  // Open this day's board (of the play state's mode), or the board of this code, over
  // the title.
  std::optional<Corvane::Daily::Date> startDaily;
  std::optional<Corvane::Daily::PuzzleCode> startPuzzle;

  // Another game in place of the line puzzle (each may be left empty): its theme,
  // laid on before any view is built; its board, view and coordinator; what its title
  // shows; the names of its packs.
  std::function<void(Corvane::iTheme&)> applyTheme;
  BuildBoardFn buildBoard;
  std::function<void(engine::Context&, engine::Node& title, const Style&)> dressTitle;
  const std::array<std::string, 15>* packNames = nullptr;

  // --- filled in by BuildMenus ---
  Corvane::UIController* controller = nullptr;
  engine::Node* menuRoot = nullptr;
};

// What the menus tell the frame loop; one per context: ctx.Get<MenuExit>().
struct MenuExit {
  explicit MenuExit(engine::Context&) {}
  // Set when Escape was pressed on the title (also when no onQuit was given).
  bool quitRequested = false;
};

// Builds every menu view under ctx.scene.Canvas(), the menu controller, and the board's
// chrome; shows the title (or the start level). Call once, after the canvas is fitted.
// The wiring is read during the call only (the menus keep copies of what they need).
void BuildMenus(engine::Context& ctx, MenuWiring& wiring);

}  // namespace app::views
