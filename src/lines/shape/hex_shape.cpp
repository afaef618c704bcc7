// The hex board: flat-topped six-sided cells standing in columns. Each y is a column on
// screen, x growing upward; neighbouring columns are 0.846 apart and offset by half a
// cell, so each cell's touch area (0.846 x 1) tiles the board.
#include <algorithm>
#include <cmath>

#include "lines/shape/hex_board_size.h"
#include "lines/shape/hex_geometry.h"
#include "lines/shape/hex_key_steps.h"
#include "lines/shape/line_shape.h"

namespace Corvane::Pipeway {

namespace {

constexpr float kColumnStep = 0.846f;

// The column centred on the holder: the middle y.
int OriginCenter(int rows) { return (rows - 1) / 2; }

// The height of cell x = 0 of column y, from the holder's origin.
float ColumnBase(float y, int rows) {
  const int originCenter = OriginCenter(rows);
  return -0.5f * y + static_cast<float>(1 - originCenter) + static_cast<float>(rows - 5) * 0.25f;
}

class Hex final : public LineShape {
 public:
  std::shared_ptr<const BoardGeometry> MakeGeometry(int columns, int rows) const override {
    return std::make_shared<HexGeometry>(columns, rows);
  }
  BoardSize PackBoardSize(int pack) const override { return HexBoardSize(pack); }

  float CameraSize(int /*columns*/, int rows, float widening) const override {
    return widening * static_cast<float>(std::max(rows, 7)) * 0.81f;
  }
  // On a screen at least as wide as the reference the panel rests in its place; on a
  // narrower one a top margin moves it down by half the margins' difference.
  // The square board's resting place: the panel both boards share is laid out for it,
  // and 50 units higher its top line would touch the screen's top edge at 9:16.
  engine::Vec3 PanelResting() const override { return {0, 660, 0}; }
  PanelFit PanelPosition(bool wideScreen, float marginTop, float marginBottom) const override {
    if (wideScreen) return {PanelResting()};
    if (marginTop <= 0) return {std::nullopt, true};
    return {PanelResting() + engine::Vec3{0, std::abs(marginTop - marginBottom) * 0.5f, 0}, true};
  }
  // The stretched board sits lower so its wider middle stays clear of the panel.
  engine::Vec3 HolderPosition(int columns, int rows) const override {
    return {0, 2.0f * static_cast<float>(rows - columns) / 3.0f, 0};
  }
  engine::Vec3 CellPosition(GridPos cell, int /*columns*/, int rows) const override {
    return {(static_cast<float>(OriginCenter(rows)) - cell.y) * kColumnStep, cell.x + ColumnBase(cell.y, rows), 0};
  }
  std::string CellName(GridPos cell) const override {
    return "Tile " + std::to_string(static_cast<int>(cell.x)) + "-" + std::to_string(static_cast<int>(cell.y));
  }
  GridPos CellAt(engine::Vec2 local, int /*columns*/, int rows) const override {
    const float y = std::floor(static_cast<float>(OriginCenter(rows)) - local.x / kColumnStep + 0.5f);
    const float x = std::floor(local.y - ColumnBase(y, rows) + 0.5f);
    if (!std::isfinite(x) || !std::isfinite(y)) return HexGeometry::kNullPosition;
    return {x, y};
  }

  int KeyDirection(engine::Key key, GridPos from, const BoardGeometry& geometry) const override {
    return HexKeyDirection(key, from, geometry);
  }
  // The cells' flat sides face up and down.
  int CursorSides() const override { return 6; }
  float CursorFirstAngle() const override { return 30.0f; }

  AssistWalk Walk() const override { return AssistWalk::ColumnFirst; }
  bool KeepsLineWhenUnreached() const override { return true; }
  int PerfectAllowance(int /*totalLines*/) const override { return 0; }
  // A normal level made up for a missing file must not overwrite the endless board.
  bool StoresGeneratedLevel(bool endless) const override { return endless; }
  bool WritesStepLog() const override { return true; }
  bool HasBridgeLayer() const override { return false; }
  CellRules Cells() const override { return {true}; }

  int FrozenCellLimit(int /*columns*/, int rows) const override { return 2 * rows; }
  bool TakesCorners() const override { return false; }
  bool ChecksTouchingEachStep() const override { return true; }
  bool LogsStartCandidates() const override { return true; }
  PlainLayout Plain() const override { return PlainLayout::LinePerColumn; }
};

}  // namespace

const LineShape& HexShape() {
  static const Hex shape;
  return shape;
}

}  // namespace Corvane::Pipeway
