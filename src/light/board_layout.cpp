// The light board's size, camera and pictures: the tiles are laid out row by row around
// the world's origin, glows come from a pool under the board, and each frame the
// pictures of changed tiles are redrawn from the model.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/context.h"
#include "engine/shapes.h"
#include "light/game_controller.h"
#include "shell/canvas_fit.h"
#include "shell/safe_area.h"
#include "state/format.h"

namespace Corvane::Gridlamp {

// The size passed in starts as the current one, so COLUMN and ROW stay as they are when
// LightBoardSize returns false for the pack. Start calls this first because the camera fit and
// RenderMap both read them.
void GameController::CheckMapSize() {
  BoardSize size{board_.COLUMN, board_.ROW};
  if (LightBoardSize(play_.PACK, size)) {
    board_.COLUMN = size.columns;
    board_.ROW = size.rows;
  }
}

void GameController::RefitIfScreenChanged() {
  // Runs each frame from Update; UpdateOrthographic stores the size it fitted, so one change of
  // the screen brings one refit.
  if (ctx.screen.width != fittedWidth || ctx.screen.height != fittedHeight) UpdateOrthographic();
}

void GameController::UpdateOrthographic() {
  fittedWidth = ctx.screen.width;
  fittedHeight = ctx.screen.height;
  const BoardCanvas canvas = FitBoardCanvas(icanvas, ctx.screen);
  const CanvasFit& fit = canvas.fit;
  // The height follows the column count, not the rows: 8 columns with a widening of 1 give 7.8.
  const float halfHeight = canvas.Widening() * static_cast<float>(board_.COLUMN) * 0.975f;
  ctx.camera.orthographicSize = halfHeight;

  if (canvas.Shape() < canvas.ReferenceShape()) {
    const iSafeArea& safeArea = ctx.Get<iSafeArea>();
    // The shift starts from the stored anchor, not the present position, so repeated refits do not
    // add up. Margins of 100 and 40 add 30 to y.
    if (safeArea.marginTop > 0 && infoRectTransform)
      infoRectTransform->position =
          infoAnchoredPosition + engine::Vec3{0, std::fabs(safeArea.marginTop - safeArea.marginBottom) * 0.5f, 0};
    ctx.log.Info(Format("update orthographic : {0} {1}x{2}", halfHeight, fit.Width, fit.Height));
  }
  if (background) {
    // At a half height of 8 the backdrop has its stored scale and place; at 4 the scale of 2.3
    // becomes 1.15.
    const float k = halfHeight / 8.0f;
    background->scale = {backgroundScale.x * k, backgroundScale.y * k, backgroundScale.z};
    background->position = {backgroundPosition.x * k, backgroundPosition.y * k, backgroundPosition.z * k};
  }
}

engine::Vec3 GameController::Position2Vec3(GridPos position) const {
  // Rows count downwards while world y grows upwards, so y is subtracted. On a 5 by 5 board cell
  // 0,0 lands at -2,2 and cell 4,4 at 2,-2, before cellMargin is added.
  return engine::Vec3{position.x - static_cast<float>(board_.COLUMN) * 0.5f + 0.5f,
                      static_cast<float>(board_.ROW) * 0.5f - 0.5f - position.y, 0} +
         cellMargin;
}

void GameController::RenderMap() {
  board_.Build(board_.COLUMN, board_.ROW);
  // These pointers lead into the tile nodes destroyed below, so they must go before the new tiles
  // are registered.
  views_.clear();
  if (!MapTile) MapTile = &GetNode().AddChild("MapTile");
  if (!poolRoot_) {
    poolRoot_ = &GetNode().AddChild("PoolFx");
    engine::Context* context = &ctx;
    const engine::Color light = colors.connected;
    poolFx_ = std::make_unique<engine::Pool<engine::Node>>(
        engine::MakeNodePool(*poolRoot_, [context, light] { return MakeConnectFxNode(*context, light); }));
  }
  // Build empties the list of glows without despawning them, so the pool takes them all back here.
  poolFx_->ReleaseAll();
  // Old tiles leave at the end of the frame; hidden now so nothing touches them.
  for (const auto& child : MapTile->Children()) {
    child->SetActive(false);
    child->Destroy();
  }
  for (const GridPos& position : board_.ListPosition) {
    std::unique_ptr<engine::Node> made = MakeTileNode(ctx);
    made->position = Position2Vec3(position);
    made->name = "Tile " + std::to_string(static_cast<int>(position.x)) + "-" + std::to_string(static_cast<int>(position.y));
    engine::Node& node = MapTile->AddChild(std::move(made));
    TileView* view = node.GetBehaviour<TileView>();
    view->position = position;
    view->colors = &colors;
    views_[position] = view;
  }
}

TileView* GameController::ViewAt(GridPos position) const {
  auto it = views_.find(position);
  return it == views_.end() ? nullptr : it->second;
}

void GameController::SyncView() {
  for (auto& [position, tile] : board_.ListTileInMap)
    if (tile.changed)
      if (TileView* view = ViewAt(position)) view->Draw(tile);
}

}  // namespace Corvane::Gridlamp
