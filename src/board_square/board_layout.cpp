#include <algorithm>
#include <cmath>
#include <string>

#include "board_square/game_controller.h"
#include "engine/context.h"
#include "shell/canvas_fit.h"
#include "shell/safe_area.h"
#include "state/constant.h"

namespace Corvane::Pipeway {

namespace {
// Board rows per difficulty -1..3; the columns are difficulty + 5.
constexpr std::array<int, 5> kRowsByDifficulty{5, 6, 7, 8, 10};
}  // namespace

void GameController::UpdateMap() {
  CheckMapSize();
  UpdateOrthographic();
  RenderMap();
}

void GameController::CheckMapSize() {
  if (Constant::PACK < 0 || Constant::PACK >= static_cast<int>(pack2Difficult.size())) return;
  int d = pack2Difficult[Constant::PACK];
  if (d < -1 || d > 3) return;
  COLUMN = d + 5;
  ROW = kRowsByDifficulty[d + 1];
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
  ctx.camera.orthographicSize = std::max(k, 1.0f) * static_cast<float>(std::max(COLUMN, 5)) * 0.975f;

  iSafeArea& safeArea = ctx.Get<iSafeArea>();
  if (safeArea.marginTop > 0 && infoRectTransform)
    infoRectTransform->position =
        infoAnchoredPosition + engine::Vec3{0, std::fabs(safeArea.marginTop - safeArea.marginBottom) * 0.5f, 0};
}

void GameController::RenderMap() {
  ListPositions.clear();
  ListTileInMap.clear();
  if (!MapTile) MapTile = &GetNode().AddChild("MapTile");
  // Old tiles leave at the end of the frame; hidden now so nothing touches them.
  for (const auto& child : MapTile->Children()) {
    child->SetActive(false);
    child->Destroy();
  }
  LTop = {0, 0};
  RTop = {static_cast<float>(COLUMN - 1), 0};
  RBottom = {static_cast<float>(COLUMN - 1), static_cast<float>(ROW - 1)};
  LBottom = {0, static_cast<float>(ROW - 1)};
  for (int y = 0; y < ROW; ++y) {
    for (int x = 0; x < COLUMN; ++x) {
      std::unique_ptr<engine::Node> made = tileTemplate();
      made->position = {static_cast<float>(x) - COLUMN * 0.5f + 0.5f, ROW * 0.5f - 0.5f - static_cast<float>(y), 0};
      made->name = "Tile " + std::to_string(y) + "-" + std::to_string(x);
      engine::Node& node = MapTile->AddChild(std::move(made));
      Tile* tile = node.GetBehaviour<Tile>();
      GridPos position{static_cast<float>(x), static_cast<float>(y)};
      tile->Position(position);
      ListPositions.push_back(position);
      ListTileInMap.Add(position, tile);
    }
  }
}

}  // namespace Corvane::Pipeway
