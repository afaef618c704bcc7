// The level generator and its working state, for the square board and (through the
// board geometry, with the hex road's differences as visible branches) the hex board.
// The generator works on a GeneratorBoard of its own (GameLines, ListPositions, bridgePosition and a stamp per
// cell saying which line holds it) and implements the generation steps by their names.
// Every random draw comes from the given random source, in a fixed order, so a seed
// reproduces a board exactly. create_map.h is the entry point for callers.
//
// The Bridge road and the Classic/Freeze road share one implementation of the fill and
// repair steps; FillRules is the visible difference between them.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "state/board_types.h"
#include "state/line_table.h"
#include "lines/generator/create_map.h"
#include "lines/generator/generation_driver.h"
#include "lines/generator/line_predicates.h"
#include "lines/shape/board_shape.h"
#include "lines/shape/square_geometry.h"
#include "state/game_mode.h"

namespace engine {
class Log;
class Random;
}  // namespace engine

namespace Corvane::Pipeway {

// How a step last marked a cell: an end point of a line, a cell inside one, or free.
enum class CellMark { Blank, End, Free };

// A cell's mark and the line it was marked with (-1: none). Steps read the mark as it
// was last written, which may lag behind the line table until the next ShowLine.
struct CellStamp {
  CellMark mark = CellMark::Blank;
  int lineIndex = -1;
  bool IsOrigin() const { return mark == CellMark::End; }
};

// The generator's working state for one board size and mode.
struct GeneratorBoard {
  GeneratorBoard(int columns, int rows, GameMode gameMode);

  int COLUMN;
  int ROW;
  GameMode mode;
  // The board's shape (square cells, or the hexagon of six-sided cells) and its cells.
  const LineShape* shape;
  std::shared_ptr<const BoardGeometry> geometry;
  LineTable GameLines;                // the working lines
  std::vector<GridPos> MapPositions;  // all cells, y by y: the template of ListPositions
  std::vector<GridPos> ListPositions; // free cells
  GridPos bridgePosition = GridPos::Null();
  GridPos LTop{0, 0};
  GridPos RTop{0, 0};
  GridPos RBottom{0, 0};
  GridPos LBottom{0, 0};
  int totalTile = 0;                  // set by a passing Test
  std::vector<CellStamp> stamps;      // by index in the COLUMN x ROW rectangle

  int CellCount() const { return static_cast<int>(MapPositions.size()); }

  // Back to a board with every cell free: when the free list holds as many entries as
  // the board has cells it becomes the template, else the template is copied back. The
  // free cells' stamps are cleared and the bridge forgotten.
  void ResetTiles();
  // The stamp of a cell, or nullptr outside the board.
  CellStamp* StampAt(GridPos position);
  const CellStamp* StampAt(GridPos position) const;
};

// What the acceptance test allows: lines (one colour each) and, with frozen cells, the
// bound the number of free cells must stay below.
struct AcceptanceLimits {
  int maxLines = 12;
  int freeCellBound = 0;
};
AcceptanceLimits LimitsOf(const GeneratorBoard& board);

// The acceptance test (Test) on a working board: sets totalTile and logs
// "Check complete! ..." when it passes, logs "Check failed! ..." when it fails late.
bool PassesTest(GeneratorBoard& board, engine::Log& log);

class LineGenerator {
 public:
  // Reads the board's free list. Tests that edit the board's fields afterwards call Sync().
  LineGenerator(GeneratorBoard& board, engine::Random& random, engine::Log& log);

  // One attempt from a freshly reset board; true when the result passed Test.
  bool RunAttempt();
  // Re-reads the free list after the fields were edited directly.
  void Sync();

  // --- Shared steps ---
  void ShowLine();
  void Combine();
  void FFCombine4();
  bool DebugAdjacent() const;
  bool Test() { return PassesTest(board_, log_); }

  // --- Predicates ---
  static bool IsAdjacent(GridPos position1, GridPos position2) { return SquareGeometry::IsAdjacent(position1, position2); }
  bool AlonePosition(GridPos position) const;
  bool PositionAvailable(GridPos position) const;
  static bool AdjacentLinePosition(CellSpan linePositions, GridPos uncheckPosition, GridPos position) {
    return Pipeway::AdjacentLinePosition(linePositions, uncheckPosition, position);
  }
  static bool AdjacentLinePosition(CellSpan linePositions, GridPos uncheckPosition, GridPos position,
                                   GridPos uncheckPosition2) {
    return Pipeway::AdjacentLinePosition(linePositions, uncheckPosition, position, uncheckPosition2);
  }
  static bool LinesAdjacent(CellSpan line1, CellSpan line2) { return Pipeway::LinesAdjacent(line1, line2); }

  // --- Line growth and the bridge (line_growth.cpp) ---
  void FindBridgePath();
  void FindBridgeLine(int lineIndex, int positionIndex);
  void FindFFLine(int lineIndex, int positionIndex);
  GridPos CornerPositon(GridPos position) const;
  bool CreateBridge(int lineIndex, GridPos position);
  void FindClassicPath();
  // The hex board's names for the Classic road's first lines and line growth.
  void FindBasicPath() { FindClassicPath(); }
  void FindBasicLine(int lineIndex, int positionIndex) { FindFFLine(lineIndex, positionIndex); }

  // --- Fill and repairs (fill_repair.cpp) ---
  void BridgeFill();
  void BridgeAlonePosition(GridPos position);
  void BridgeLineLength3();
  void BridgeLineMoreLength(int lineIndex);
  bool BridgeCheckOrigin(int lineIndex, GridPos position);
  void Fill();
  void AddAlonePosition(GridPos position);
  void LineLength3();
  void AddPositionToLine(int lineIndex);
  bool CheckOrigin(int lineIndex, GridPos position);

  // --- Frozen cells (frozen_cells.cpp) ---
  void MakeFreezePosition();

  // The largest key in GameLines, -1 for an empty table.
  int LargestKey() const;

 private:
  // Bridge rules keep the bridge cell inside its lines and log the bridge road's texts;
  // classic rules are the same steps without those conditions.
  enum class FillRules { Bridge, Classic };

  void GrowLine(int lineIndex, int positionIndex, bool makeBridge);
  void FillSweeps(FillRules rules, bool repairAloneCells);
  void AttachAlonePosition(GridPos position, FillRules rules);
  void LengthenShortLines(FillRules rules);
  void LengthenLine(int lineIndex, FillRules rules);
  bool TakeFromNeighbour(int lineIndex, GridPos position, FillRules rules);

  // Free list kept together with a per-cell count, so membership is one look-up.
  void TakeFree(GridPos position);
  void GiveFree(GridPos position);
  int FreeIndexOf(GridPos position) const;
  std::vector<GridPos> FreeCells(bool alone) const;

  // The distinct cells next to either end of a line, in row-major order.
  std::size_t NeighboursOfEnds(GridPos first, GridPos last, std::array<GridPos, 2 * BoardGeometry::kMaxDirections>& out) const;
  // Contact tests on this board's grid.
  bool Adjacent(GridPos a, GridPos b) const { return geometry_.AreNeighbours(a, b); }
  bool TouchesLine(CellSpan line, GridPos uncheck, GridPos position) const {
    return Pipeway::AdjacentLinePosition(geometry_, line, uncheck, position);
  }
  bool TouchesLine(CellSpan line, GridPos uncheck, GridPos position, GridPos uncheck2) const {
    return Pipeway::AdjacentLinePosition(geometry_, line, uncheck, position, uncheck2);
  }
  bool LinesTouch(CellSpan line1, CellSpan line2) const { return Pipeway::LinesAdjacent(geometry_, line1, line2); }
  // Marks a cell (nothing outside the board).
  void Mark(GridPos position, CellMark mark, int lineIndex);
  // The line a cell is stamped with, or nullptr when it has none.
  LineTable::Cells* StampedLine(const CellStamp& stamp);
  void Log(const std::string& text) const;

  GeneratorBoard& board_;
  engine::Random& random_;
  engine::Log& log_;
  const BoardGeometry& geometry_;
  GameRules rules_;
  std::vector<int> freeCount_;  // by row-major cell index: occurrences in ListPositions
  int attempt_ = 0;             // attempts run, for the hex road's log line after each
};

// "(x, y)": the text of a position in log lines.
std::string PositionLogText(GridPos position);

}  // namespace Corvane::Pipeway
