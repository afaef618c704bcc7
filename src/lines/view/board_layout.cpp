// The board's size, camera and tile pictures: the cells are laid out row by row around
// the world's origin, and each frame the pictures of changed cells are redrawn from the
// model.
#include <algorithm>
#include <cmath>
#include <string>

#include "lines/view/game_controller.h"
#include "lines/view/end_point_symbols.h"
#include "lines/shape/hex_board_size.h"
#include "lines/shape/hex_geometry.h"
#include "lines/shape/pack_board_size.h"
#include "engine/context.h"
#include "shell/canvas_fit.h"
#include "shell/safe_area.h"

namespace Corvane::Pipeway {

void GameController::UpdateMap() {
  CheckMapSize();
  UpdateOrthographic();
  RenderMap();
}

void GameController::CheckMapSize() {
  // A number that is no pack keeps the size the board has.
  if (play_.PACK < 0 || play_.PACK >= static_cast<int>(pack2Difficult.size())) return;
  const BoardSize size = BoardSizeOf(Model().rules, play_.PACK);
  Model().COLUMN = size.columns;
  Model().ROW = size.rows;
}

void GameController::RefitIfScreenChanged() {
  if (ctx.screen.width != fittedWidth || ctx.screen.height != fittedHeight) UpdateOrthographic();
}

void GameController::UpdateOrthographic() {
  fittedWidth = ctx.screen.width;
  fittedHeight = ctx.screen.height;
  const BoardCanvas canvas = FitBoardCanvas(icanvas, ctx.screen);
  const float widening = canvas.Widening();
  // The square board fits its columns, the hex board its columns of cells (ROW).
  if (Model().rules.hexBoard) {
    // Also wide enough for the board's ROW columns of cells (0.846 apart, a cell 1.155
    // across) to keep a margin on a portrait screen.
    const float boardWidth = static_cast<float>(Model().ROW - 1) * 0.846f + 1.155f;
    const float widthFit = boardWidth / (2.0f * canvas.Shape() * 0.94f);
    ctx.camera.orthographicSize = std::max(widening * static_cast<float>(std::max(Model().ROW, 7)) * 0.81f, widthFit);
  }
  else
    ctx.camera.orthographicSize = widening * static_cast<float>(std::max(Model().COLUMN, 5)) * 0.975f;

  iSafeArea& safeArea = ctx.Get<iSafeArea>();
  if (safeArea.marginTop > 0 && infoRectTransform)
    infoRectTransform->position =
        infoAnchoredPosition + engine::Vec3{0, std::fabs(safeArea.marginTop - safeArea.marginBottom) * 0.5f, 0};
}

void GameController::RenderMap() {
  BoardModel& model = Model();
  model.Build(model.COLUMN, model.ROW);
  views_.clear();
  symbolsShown_.reset();
  if (!MapTile) MapTile = &GetNode().AddChild("MapTile");
  // Old tiles leave at the end of the frame; hidden now so nothing touches them.
  for (const auto& child : MapTile->Children()) {
    ctx.tweens.Kill(child.get());  // a shake or swell never outlives its tile
    child->SetActive(false);
    child->Destroy();
  }
  const int columns = model.COLUMN;
  const int rows = model.ROW;
  const bool hex = model.rules.hexBoard;
  MapTile->position = {0, 0, 0};
  for (const Tile& tile : model.tiles) {
    const GridPos cell = tile.Position();
    const float x = cell.x, y = cell.y;
    std::unique_ptr<engine::Node> made = tileTemplate();
    if (hex) {
      // Each y is a column of cells on screen, x growing upward; neighbouring columns
      // are 0.846 apart and offset by half a cell.
      const int originCenter = (rows - 1) / 2;
      made->position = {(static_cast<float>(originCenter) - y) * 0.846f,
                        x - 0.5f * y + static_cast<float>(1 - originCenter) + static_cast<float>(rows - 5) * 0.25f, 0};
      made->name = "Tile " + std::to_string(static_cast<int>(x)) + "-" + std::to_string(static_cast<int>(y));
    } else {
      made->position = {x - columns * 0.5f + 0.5f, rows * 0.5f - 0.5f - y, 0};
      made->name = "Tile " + std::to_string(static_cast<int>(y)) + "-" + std::to_string(static_cast<int>(x));
    }
    engine::Node& node = MapTile->AddChild(std::move(made));
    TileView* view = node.GetBehaviour<TileView>();
    if (view) view->cellIndex = static_cast<int>(views_.size());
    views_.push_back(view);
  }
  // The stretched hex board sits lower so its wider middle stays clear of the panel.
  if (hex) MapTile->position = {0, 2.0f * static_cast<float>(rows - columns) / 3.0f, 0};
}

TileView* GameController::ViewAt(GridPos position) const {
  const int index = Model().TileIndex(position);
  return index >= 0 && static_cast<std::size_t>(index) < views_.size() ? views_[static_cast<std::size_t>(index)] : nullptr;
}

void GameController::SyncView() {
  std::vector<Tile>& tiles = Model().tiles;
  for (std::size_t i = 0; i < tiles.size() && i < views_.size(); ++i)
    if (views_[i]) views_[i]->Sync(tiles[i]);
  // The settings switch may have changed since the last frame: the symbols follow it.
  const bool symbols = ctx.Get<EndPointSymbolSetting>().on;
  if (symbolsShown_ == symbols) return;
  for (TileView* view : views_)
    if (view) view->ShowSymbol(symbols);
  symbolsShown_ = symbols;
}

}  // namespace Corvane::Pipeway
