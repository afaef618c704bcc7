// The board's size, camera and tile pictures: the cells are laid out row by row around
// the world's origin, and each frame the pictures of changed cells are redrawn from the
// model.
#include <algorithm>
#include <cmath>
#include <string>

#include "board_square/game_controller.h"
#include "board_square/pack_board_size.h"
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
  const BoardSize size = SquareBoardSize(play_.PACK);
  Model().COLUMN = size.columns;
  Model().ROW = size.rows;
}

void GameController::RefitIfScreenChanged() {
  if (ctx.screen.width != fittedWidth || ctx.screen.height != fittedHeight) UpdateOrthographic();
}

void GameController::UpdateOrthographic() {
  fittedWidth = ctx.screen.width;
  fittedHeight = ctx.screen.height;
  engine::Vec2 reference{engine::CanvasSpace::kReferenceWidth, engine::CanvasSpace::kReferenceHeight};
  CanvasFit fit;
  if (icanvas) {
    reference = icanvas->_referenceResolution;
    fit.Width = icanvas->Width;
    fit.Height = icanvas->Height;
  }
  if (fit.Width <= 0 || fit.Height <= 0) fit = FitCanvas(ctx.screen, reference);
  float k = (reference.x / reference.y) / (static_cast<float>(fit.Width) / static_cast<float>(fit.Height));
  ctx.camera.orthographicSize = std::max(k, 1.0f) * static_cast<float>(std::max(Model().COLUMN, 5)) * 0.975f;

  iSafeArea& safeArea = ctx.Get<iSafeArea>();
  if (safeArea.marginTop > 0 && infoRectTransform)
    infoRectTransform->position =
        infoAnchoredPosition + engine::Vec3{0, std::fabs(safeArea.marginTop - safeArea.marginBottom) * 0.5f, 0};
}

void GameController::RenderMap() {
  BoardModel& model = Model();
  model.Build(model.COLUMN, model.ROW);
  views_.clear();
  if (!MapTile) MapTile = &GetNode().AddChild("MapTile");
  // Old tiles leave at the end of the frame; hidden now so nothing touches them.
  for (const auto& child : MapTile->Children()) {
    ctx.tweens.Kill(child.get());  // a shake or swell never outlives its tile
    child->SetActive(false);
    child->Destroy();
  }
  const int columns = model.COLUMN;
  const int rows = model.ROW;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      std::unique_ptr<engine::Node> made = tileTemplate();
      made->position = {static_cast<float>(x) - columns * 0.5f + 0.5f, rows * 0.5f - 0.5f - static_cast<float>(y), 0};
      made->name = "Tile " + std::to_string(y) + "-" + std::to_string(x);
      engine::Node& node = MapTile->AddChild(std::move(made));
      TileView* view = node.GetBehaviour<TileView>();
      if (view) view->cellIndex = static_cast<int>(views_.size());
      views_.push_back(view);
    }
  }
}

TileView* GameController::ViewAt(GridPos position) const {
  const BoardModel& model = Model();
  if (!model.geometry.Inside(position)) return nullptr;
  const auto index = static_cast<std::size_t>(model.geometry.CellIndex(position));
  return index < views_.size() ? views_[index] : nullptr;
}

void GameController::SyncView() {
  std::vector<Tile>& tiles = Model().tiles;
  for (std::size_t i = 0; i < tiles.size() && i < views_.size(); ++i)
    if (tiles[i].changed && views_[i]) views_[i]->Draw(tiles[i]);
}

}  // namespace Corvane::Pipeway
