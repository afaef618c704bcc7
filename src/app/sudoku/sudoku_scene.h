// The Sudoku game's scene: its title with the difficulty choice, the board with its
// controls, the report screen and the tutorial, all on the canvas, with the board in
// the world below them. BuildSudokuScene is the one entry the scene builder calls.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "app/views/style.h"

namespace engine {
class Context;
class Node;
}  // namespace engine

namespace Sudoku {
class Game;
class BoardView;
}  // namespace Sudoku

namespace app::sudoku {

inline constexpr const char* kTitleView = "SudokuTitle";
inline constexpr const char* kBoardView = "SudokuBoard";
inline constexpr const char* kReportView = "SudokuReport";
inline constexpr const char* kTutorialView = "SudokuTutorial";

// What the navigation of the views asks for; given to every view builder.
struct Navigation {
  std::function<void(const std::string& view)> show;
  std::function<void()> back;  // to the title
  std::function<void(int difficult)> play;  // a new game at that difficulty, or the game under way (-1)
};

// The board's controls the coordinator redraws after each of the game's events.
struct BoardControls {
  engine::Node* difficulty = nullptr;
  engine::Node* time = nullptr;
  engine::Node* pauseIcon = nullptr;
  engine::Node* magicIcon = nullptr;
  engine::Node* noteBox = nullptr;   // notes indicator
  engine::Node* noteText = nullptr;  // "ON" / "OFF"
  engine::Node* pauseOverlay = nullptr;       // over the board on the canvas
  engine::Node* pauseBoardOverlay = nullptr;  // hides the digits in the world
  engine::Node* solvedBanner = nullptr;
  engine::Node* solvedDetail = nullptr;
  engine::Node* version = nullptr;
  std::array<engine::Node*, 9> numbers{};
  engine::Node* undo = nullptr;
  engine::Node* erase = nullptr;
  engine::Node* flag = nullptr;
  engine::Node* notes = nullptr;
};

engine::Node& BuildTitle(engine::Context& ctx, engine::Node& parent, const views::Style& style, Navigation nav);
engine::Node& BuildBoardChrome(engine::Context& ctx, engine::Node& parent, const views::Style& style,
                               Sudoku::Game& game, Sudoku::BoardView& board, Navigation nav, BoardControls& controls);
// The report screen refreshes its texts each time it is shown.
engine::Node& BuildReportView(engine::Context& ctx, engine::Node& parent, const views::Style& style, Navigation nav);
void FillReportView(engine::Context& ctx, engine::Node& view);
engine::Node& BuildTutorialView(engine::Context& ctx, engine::Node& parent, const views::Style& style, Navigation nav);

// Builds the whole game under ctx.scene: theme, popups, views, board and coordinator.
void BuildSudokuScene(engine::Context& ctx);

}  // namespace app::sudoku
