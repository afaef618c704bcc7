// The board's size, camera and tile pictures: the cells are laid out row by row around
// the world's origin, and each frame the pictures of changed cells are redrawn from the
// model.
#include <algorithm>
#include <cmath>
#include <string>

#include "lines/view/board_layout.h"
#include "lines/view/end_point_symbols.h"
#include "lines/shape/board_shape.h"
#include "lines/shape/pack_board_size.h"
#include "engine/behaviour.h"
#include "engine/context.h"
#include "shell/canvas_fit.h"
#include "shell/safe_area.h"

namespace Corvane::Pipeway {

engine::Node& BoardLayout::GetNode() const { return owner_.GetNode(); }

void BoardLayout::UpdateMap() {
  CheckMapSize();
  UpdateOrthographic();
  RenderMap();
  // The landscape fit measures the cells themselves, which exist only now.
  const LandscapeSplit split = SplitLandscape(ctx.screen);
  if (split.on) FitLandscape(split.BoardPixels(ctx.screen));
}

void BoardLayout::CheckMapSize() {
  // A number that is no pack, or a daily or custom board, keeps the size the board has.
  if (play_.IsPuzzle()) return;
  if (play_.PACK < 0 || play_.PACK >= static_cast<int>(pack2Difficult.size())) return;
  const BoardSize size = BoardSizeOf(Model().rules, play_.PACK);
  Model().COLUMN = size.columns;
  Model().ROW = size.rows;
}

void BoardLayout::RefitIfScreenChanged() {
  if (ctx.screen.width != fittedWidth || ctx.screen.height != fittedHeight) UpdateOrthographic();
}

void BoardLayout::UpdateOrthographic() {
  fittedWidth = ctx.screen.width;
  fittedHeight = ctx.screen.height;
  const LandscapeSplit split = SplitLandscape(ctx.screen);
  if (split.on) {
    FitLandscape(split.BoardPixels(ctx.screen));
    return;
  }
  GetNode().position = {0, 0, 0};
  const BoardCanvas canvas = FitBoardCanvas(icanvas, ctx.screen);
  const LineShape& shape = Model().Shape();
  ctx.camera.orthographicSize = shape.CameraSize(Model().COLUMN, Model().ROW, canvas.Widening());

  const iSafeArea& safeArea = ctx.Get<iSafeArea>();
  const bool wideScreen = canvas.Shape() >= canvas.ReferenceShape();
  const PanelFit panel = shape.PanelPosition(wideScreen, safeArea.marginTop, safeArea.marginBottom);
  if (infoRectTransform && panel.position) infoRectTransform->position = *panel.position;
  if (panel.logged)
    ctx.log.Info("update orthographic : " + std::to_string(canvas.Shape()) + " " +
                 std::to_string(ctx.camera.orthographicSize) + " " + std::to_string(safeArea.marginTop));
}

void BoardLayout::FitLandscape(float boardPixels) {
  const int columns = Model().COLUMN;
  const int rows = Model().ROW;
  const LineShape& shape = Model().Shape();
  // The board's extent in world units: its cells' centres and half a cell beyond.
  engine::Vec2 low{0, 0};
  engine::Vec2 high{0, 0};
  const engine::Vec3 holder = shape.HolderPosition(columns, rows);
  // The built cells when they are of this size (a hexagon board has fewer cells than
  // its grid), else every place of the grid.
  std::vector<GridPos> cells;
  for (const Tile& tile : Model().tiles) cells.push_back(tile.Position());
  if (Model().tiles.empty() || builtColumns_ != columns || builtRows_ != rows) {
    cells.clear();
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < columns; ++x) cells.push_back({static_cast<float>(x), static_cast<float>(y)});
  }
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const engine::Vec3 at = holder + shape.CellPosition(cells[i], columns, rows);
    const bool first = i == 0;
    low = {first ? at.x : std::min(low.x, at.x), first ? at.y : std::min(low.y, at.y)};
    high = {first ? at.x : std::max(high.x, at.x), first ? at.y : std::max(high.y, at.y)};
  }
  const float width = high.x - low.x + 1;
  const float height = high.y - low.y + 1;
  // The border a five-cell board has across a portrait screen, kept on both axes.
  constexpr float kBorder = 2.0f * 0.975f * 0.5625f;
  const float screenHeight = static_cast<float>(ctx.screen.height);
  const float fitted = std::max(height, width * screenHeight / std::max(boardPixels, 1.0f));
  ctx.camera.orthographicSize = fitted * kBorder * 0.5f;
  // The board's middle goes to the middle of the screen's left part.
  const float pixelsPerUnit = ctx.camera.PixelsPerUnit(ctx.screen);
  const float left = (boardPixels - static_cast<float>(ctx.screen.width)) * 0.5f / pixelsPerUnit;
  GetNode().position = {left - (low.x + high.x) * 0.5f, -(low.y + high.y) * 0.5f, 0};
  if (infoRectTransform) infoRectTransform->position = PanelRestingPosition();
}

engine::Vec3 BoardLayout::PanelRestingPosition() const { return ShapeOf(ctx.Get<PlayState>().Rules()).PanelResting(); }

void BoardLayout::RenderMap() {
  BoardModel& model = Model();
  model.Build(model.COLUMN, model.ROW);
  builtColumns_ = model.COLUMN;
  builtRows_ = model.ROW;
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
  const LineShape& shape = model.Shape();
  MapTile->position = {0, 0, 0};
  for (const Tile& tile : model.tiles) {
    const GridPos cell = tile.Position();
    std::unique_ptr<engine::Node> made = tileTemplate();
    made->position = shape.CellPosition(cell, columns, rows);
    made->name = shape.CellName(cell);
    engine::Node& node = MapTile->AddChild(std::move(made));
    TileView* view = node.GetBehaviour<TileView>();
    if (view) view->cellIndex = static_cast<int>(views_.size());
    views_.push_back(view);
  }
  MapTile->position = shape.HolderPosition(columns, rows);
  if (shape.WritesStepLog()) ctx.log.Info("Number " + std::to_string(model.tiles.size()));
}

TileView* BoardLayout::ViewAt(GridPos position) const {
  const int index = Model().TileIndex(position);
  return index >= 0 && static_cast<std::size_t>(index) < views_.size() ? views_[static_cast<std::size_t>(index)] : nullptr;
}

TileView* BoardLayout::TileViewAt(engine::Vec2 world) const {
  if (!MapTile || !MapTile->ActiveInHierarchy()) return nullptr;
  // The shape's placement, inverted through the holder's matrix, gives the cell.
  engine::Mat4 toLocal;
  if (!MapTile->WorldMatrix().InverseAffine(toLocal)) return nullptr;
  const engine::Vec3 local = toLocal.TransformPoint({world.x, world.y, 0});
  const GridPos cell = Model().Shape().CellAt({local.x, local.y}, Model().COLUMN, Model().ROW);
  TileView* view = ViewAt(cell);
  if (!view) return nullptr;
  // A hidden or frozen (scaled to nothing) cell cannot be touched.
  const engine::Node& node = view->GetNode();
  if (!node.ActiveSelf() || node.IsDestroyed() || node.scale.x == 0 || node.scale.y == 0) return nullptr;
  return view;
}

void BoardLayout::SyncView() {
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
