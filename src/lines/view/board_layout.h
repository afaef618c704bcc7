// The board's size, camera and tile pictures: the cells are laid out row by row around
// the world's origin, the camera fits the board to the screen, and the pictures of
// changed cells are redrawn from the model. The short animations of the path assist
// (board_effects.cpp) move these pictures too.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"
#include "lines/rules/line_board.h"
#include "lines/view/tile_view.h"
#include "state/play_state.h"

namespace engine {
class Behaviour;
class Context;
}  // namespace engine

namespace Corvane {
class iCanvas;
}

namespace Corvane::Pipeway {

class BoardLayout {
 public:
  // owner: the board's behaviour, whose node holds the tiles; board and play are the
  // board's own, read as they change.
  BoardLayout(engine::Context& context, const engine::Behaviour& owner, LineBoard& board, const PlayState& play)
      : ctx(context), owner_(owner), board_(board), play_(play) {}

  iCanvas* icanvas = nullptr;                  // screen fitting; ctx.screen is used when unset
  engine::Node* MapTile = nullptr;             // holder of the tiles (a child of the board node)
  std::function<std::unique_ptr<engine::Node>()> tileTemplate = MakeTileNode;
  engine::Node* infoRectTransform = nullptr;   // level information panel above the board
  // Where the information panel rests, for the shape of the mode being played.
  engine::Vec3 PanelRestingPosition() const;
  // A new window shape refits the camera.
  void RefitIfScreenChanged();
  // Sizes the board for the pack in play, fits the camera and makes the tiles anew.
  void UpdateMap();
  void CheckMapSize();
  void UpdateOrthographic();
  // On a screen wider than tall: the board fills the screen's left boardPixels, and the
  // information panel rests in its place in the column beside it.
  void FitLandscape(float boardPixels);
  void RenderMap();
  // The picture of the cell at a position, or nullptr outside the board.
  TileView* ViewAt(GridPos position) const;
  // The picture of the touchable cell under a world point, or nullptr: found by the
  // layout's arithmetic, not by walking the scene.
  TileView* TileViewAt(engine::Vec2 world) const;
  // Draws every cell whose model changed since it was last drawn.
  void SyncView();
  // A short shake of a cell: the path assist could not reach it (board_effects.cpp).
  void ShakeCell(GridPos position);
  // The cells of a route the path assist drew swell one after another.
  void ShowRoute(const std::vector<GridPos>& route);

 private:
  BoardModel& Model() const { return board_.model; }
  engine::Node& GetNode() const;

  engine::Context& ctx;
  const engine::Behaviour& owner_;
  LineBoard& board_;
  const PlayState& play_;
  // The screen the camera was last fitted to.
  int fittedWidth = 0;
  int fittedHeight = 0;
  // The board size the tiles were last built for.
  int builtColumns_ = 0;
  int builtRows_ = 0;
  std::vector<TileView*> views_;  // by row-major cell index
  // Whether views_' end point symbols show; none after the tiles are made anew.
  std::optional<bool> symbolsShown_;
};

}  // namespace Corvane::Pipeway
