// What differs between the line puzzle's two shapes, square cells and six-sided ones:
// one table per shape. The rules, the level reader, the generator and the views ask the
// shape and never which shape it is; ShapeOf is the one place that looks at the mode.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/input.h"
#include "engine/math.h"
#include "lines/shape/pack_board_size.h"
#include "state/board_geometry.h"
#include "state/game_mode.h"

namespace Corvane::Pipeway {

// The walk the path assist takes from the line's end towards a tapped cell.
enum class AssistWalk {
  AlongBothAxes,  // steps along x and y towards the target, swapping at a blocked cell
  ColumnFirst,    // steps across the columns towards the target, then along its column
};

// The plain board laid when the generator gives nothing and no shipped level is left.
enum class PlainLayout {
  ColumnsAndHook,  // one line down each column (with a hook across a bridge)
  LinePerColumn,   // one straight line along each column of six-sided cells
};

// Where the level information panel goes (nothing: it stays where it is) and whether
// the fit is worth a log line.
struct PanelFit {
  std::optional<engine::Vec3> position;
  bool logged = false;
};

// A cell's commit rules, as its board's shape sets them.
struct CellRules {
  // On commit a cell left with no line goes back to its committed line (else only an
  // end point does), and its Active follows that line.
  bool blanksReturnToCommittedLine = false;
};

class LineShape {
 public:
  virtual ~LineShape() = default;

  // --- Geometry and sizes ---
  virtual std::shared_ptr<const BoardGeometry> MakeGeometry(int columns, int rows) const = 0;
  virtual BoardSize PackBoardSize(int pack) const = 0;

  // --- On screen (board units; cells are placed in the tile holder's space) ---
  // The camera's orthographic half-height; widening is how much narrower the screen is
  // than the reference shape, at least 1.
  virtual float CameraSize(int columns, int rows, float widening) const = 0;
  // Where the information panel rests with no safe-area margin.
  virtual engine::Vec3 PanelResting() const = 0;
  // The information panel's place: wideScreen when the screen is at least as wide as
  // the reference shape; the safe area's margins in canvas units.
  virtual PanelFit PanelPosition(bool wideScreen, float marginTop, float marginBottom) const = 0;
  virtual engine::Vec3 HolderPosition(int columns, int rows) const = 0;
  virtual engine::Vec3 CellPosition(GridPos cell, int columns, int rows) const = 0;
  // The name of a cell's node ("Tile " with its numbers, in the order the shape names them).
  virtual std::string CellName(GridPos cell) const = 0;
  // The inverse of CellPosition: the cell whose touch area holds a point of the holder's
  // space, or the null position (the caller checks that the cell exists).
  virtual GridPos CellAt(engine::Vec2 local, int columns, int rows) const = 0;

  // --- Keys and the cursor ---
  // The direction a key steps the cursor from a cell, or -1 for a key the shape does
  // not move by.
  virtual int KeyDirection(engine::Key key, GridPos from, const BoardGeometry& geometry) const = 0;
  // The cursor's outline: its number of sides and the angle the first side faces.
  virtual int CursorSides() const = 0;
  virtual float CursorFirstAngle() const = 0;

  // --- Rules ---
  virtual AssistWalk Walk() const = 0;
  // When the assist cannot reach a tapped end point, the line stays in hand (true) or a
  // new touch lets it go (false).
  virtual bool KeepsLineWhenUnreached() const = 0;
  // Moves allowed above the line count for a Perfect solve.
  virtual int PerfectAllowance(int totalLines) const = 0;
  // A board made in place of a level is stored: always, or only as the endless board.
  virtual bool StoresGeneratedLevel(bool endless) const = 0;

  // The shape's own step-by-step diagnostic lines (cell counts, level texts, each
  // drawing step, why a working line fails) are written.
  virtual bool WritesStepLog() const = 0;
  // Cells have a second layer, so a bridge can exist (its position is logged).
  virtual bool HasBridgeLayer() const = 0;
  // How a cell's commit rules run.
  virtual CellRules Cells() const = 0;

  // --- The generator's policies ---
  // At most this many frozen cells are accepted.
  virtual int FrozenCellLimit(int columns, int rows) const = 0;
  // A line reaching a corner's neighbour takes the corner at once.
  virtual bool TakesCorners() const = 0;
  // The check for a line touching itself runs after the fill and after the merge too.
  virtual bool ChecksTouchingEachStep() const = 0;
  // The line growth logs how many start cells it could pick from.
  virtual bool LogsStartCandidates() const = 0;
  virtual PlainLayout Plain() const = 0;
};

const LineShape& SquareShape();
const LineShape& HexShape();
// The shape a mode's board plays on.
const LineShape& ShapeOf(const GameRules& rules);

}  // namespace Corvane::Pipeway
