// The square board: cells one unit apart in rows and columns, centred on the holder.
#include <algorithm>

#include "lines/shape/line_shape.h"
#include "lines/shape/square_geometry.h"
#include "lines/shape/square_key_steps.h"

namespace Corvane::Pipeway {

namespace {

class Square final : public LineShape {
 public:
  std::shared_ptr<const BoardGeometry> MakeGeometry(int columns, int rows) const override {
    return std::make_shared<SquareGeometry>(columns, rows);
  }
  BoardSize PackBoardSize(int pack) const override { return SquareBoardSize(pack); }

  // Every board at least five cells wide with a small border, wider ones at full width.
  // Fitted to the width; a board taller than 5:4 (no pack's, but a daily or custom
  // board's) is fitted to its height instead, so it stays clear of the panel above.
  float CameraSize(int columns, int rows, float widening) const override {
    const float tall = static_cast<float>(rows * 4) / 5.0f;
    return widening * std::max(static_cast<float>(std::max(columns, 5)), tall) * 0.975f;
  }
  engine::Vec3 PanelResting() const override { return {0, 660, 0}; }
  // A top margin moves the panel down by half the margins' difference; with none it
  // stays where it is.
  PanelFit PanelPosition(bool /*wideScreen*/, float marginTop, float marginBottom) const override {
    if (marginTop <= 0) return {};
    return {PanelResting() + engine::Vec3{0, std::abs(marginTop - marginBottom) * 0.5f, 0}};
  }
  engine::Vec3 HolderPosition(int /*columns*/, int /*rows*/) const override { return {0, 0, 0}; }
  // Column 0 on the left, row 0 at the top, the board centred on the holder.
  engine::Vec3 CellPosition(GridPos cell, int columns, int rows) const override {
    return {cell.x - static_cast<float>(columns) * 0.5f + 0.5f, static_cast<float>(rows) * 0.5f - 0.5f - cell.y, 0};
  }
  std::string CellName(GridPos cell) const override {
    return "Tile " + std::to_string(static_cast<int>(cell.y)) + "-" + std::to_string(static_cast<int>(cell.x));
  }
  // Each cell answers the whole unit around it. On a line between two cells the later
  // one answers, as a hit test over the cells in drawing order would; the far edges
  // belong to the last column and row.
  GridPos CellAt(engine::Vec2 local, int columns, int rows) const override {
    const float u = local.x + static_cast<float>(columns) * 0.5f;
    const float v = static_cast<float>(rows) * 0.5f - local.y;
    if (!(u >= 0 && u <= static_cast<float>(columns) && v >= 0 && v <= static_cast<float>(rows)))
      return GridPos::Null();
    return {static_cast<float>(std::min(static_cast<int>(u), columns - 1)),
            static_cast<float>(std::min(static_cast<int>(v), rows - 1))};
  }

  int KeyDirection(engine::Key key, GridPos /*from*/, const BoardGeometry& /*geometry*/) const override {
    return SquareKeyDirection(key);
  }
  int CursorSides() const override { return 4; }
  float CursorFirstAngle() const override { return 0.0f; }

  AssistWalk Walk() const override { return AssistWalk::AlongBothAxes; }
  bool KeepsLineWhenUnreached() const override { return false; }
  // A third more moves than lines.
  int PerfectAllowance(int totalLines) const override { return totalLines / 3; }
  bool StoresGeneratedLevel(bool /*endless*/) const override { return true; }
  bool WritesStepLog() const override { return false; }
  bool HasBridgeLayer() const override { return true; }
  CellRules Cells() const override { return {}; }

  int FrozenCellLimit(int columns, int /*rows*/) const override { return 2 * columns; }
  bool TakesCorners() const override { return true; }
  bool ChecksTouchingEachStep() const override { return false; }
  bool LogsStartCandidates() const override { return false; }
  PlainLayout Plain() const override { return PlainLayout::ColumnsAndHook; }
};

}  // namespace

const LineShape& SquareShape() {
  static const Square shape;
  return shape;
}

const LineShape& ShapeOf(const GameRules& rules) { return rules.hexBoard ? HexShape() : SquareShape(); }

}  // namespace Corvane::Pipeway
