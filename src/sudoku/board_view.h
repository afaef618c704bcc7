// The board on the world layer: lays out the 81 cells and 20 grid lines, fits the
// camera, draws every cell from the game's state, plays the cells' animations for the
// game's events, and turns a press on a cell into a selection.
#pragma once

#include <array>
#include <functional>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "sudoku/game.h"

namespace engine {
class Context;
class Node;
}  // namespace engine

namespace Sudoku {

class SudokuCell;

class BoardView : public engine::Behaviour {
 public:
  BoardView(engine::Context& ctx, Game& game) : ctx_(ctx), game_(game) {}

  // Where the board stands on a screen as wide as the reference, in world units.
  engine::Vec3 cellMargin{0, 1.05f, 0};
  // Pushed by the coordinator while a popup or another view is over the board.
  bool inputBlocked = false;
  // Called when a key pressed one of the board's controls (the view plays its click).
  std::function<void()> onControlKey;

  // Clears the board node and makes the cells and lines; fits the camera.
  void Layout();
  // Fits the camera and the board offset to the screen (again when it changed).
  void UpdateOrthographic();
  // Every cell from the game: digit, type, flag, notes and state.
  void DrawAll();
  // The pictures that follow one of the game's events.
  void Show(const Event& event);

  SudokuCell& CellView(int cell) { return *cells_[cell]; }
  engine::Vec3 BoardOffset() const { return offset_; }

  void Update(float dt) override;

  // Keys are the board's only while a game is under way (not paused, not solved) and
  // nothing is over it; otherwise they are left for the menus.
  bool TakesKeys() const;
  // Acts on this frame's keys (board_keys.cpp): arrows move the selection (the first
  // one, with nothing selected, selects the top-left cell); 1-9 write; Shift+digit
  // toggles that note; N toggles notes mode; Delete or Backspace erases; F flags;
  // H hints; Ctrl+Z undoes. Each control key does what its button does, and only when
  // the button is enabled.
  void ReadKeys();

 private:
  void DrawCell(int cell);
  void DrawStates();
  void DrawNotes(int cell);
  void PlaceBoard();

  engine::Context& ctx_;
  Game& game_;
  std::array<SudokuCell*, kCells> cells_{};
  engine::Vec3 offset_{};
  int fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace Sudoku
