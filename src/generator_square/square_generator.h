// The square board's level generator. It works on the board's own generator fields
// (GameLines, ListPositions, bridgePosition, the tiles as a stamp of line membership)
// and implements the generation steps by their names. Every random draw comes from the
// board's ctx.random, in a fixed order, so a seed reproduces a board exactly.
//
// The Bridge road and the Classic/Freeze road share one implementation of the fill and
// repair steps; FillRules is the visible difference between them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "board_square/game_controller.h"
#include "generator_square/generation_driver.h"
#include "generator_square/line_predicates.h"
#include "generator_square/square_geometry.h"

namespace Corvane::Pipeway {

class SquareGenerator {
 public:
  // Reads the board's size, tiles, free list and mode. Tests that edit the board's
  // generator fields afterwards call Sync().
  explicit SquareGenerator(GameController& board);

  // Generates, shows and stores a board (see create_map.cpp).
  void CreateMap();
  // How many attempts, and how long, before a fallback board is shown.
  GenerationPolicy policy;

  // One attempt from a freshly reset board; true when the result passed Test.
  bool RunAttempt();
  // Re-reads the free list and the board's mode after the fields were edited directly.
  void Sync();

  // --- Shared steps ---
  void ShowLine();
  void Combine();
  void FFCombine4();
  bool DebugAdjacent() const;
  bool Test();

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

  // --- Fallbacks when no attempt passes (fallback_board.cpp) ---
  // Shows a shipped level of the board's mode and size, chosen at random; false when
  // none can be read.
  bool ShowShippedLevel();
  // Lays a plain board that passes Test into GameLines (straight lines, in Bridge mode
  // one crossing); false when the board is too small for it.
  bool BuildPlainBoard();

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
  std::size_t NeighboursOfEnds(GridPos first, GridPos last, std::array<GridPos, 8>& out) const;
  Tile* TileOf(GridPos position) const;
  // The line a tile is stamped with, or nullptr when it has none.
  LineTable::Cells* StampedLine(const Tile& tile);
  void Log(const std::string& text) const;

  GameController& board_;
  engine::Context& ctx_;
  SquareGeometry geometry_;
  std::array<GridPos, 4> directions_;
  int mode_ = 1;
  std::vector<Tile*> tiles_;       // by row-major cell index
  std::vector<int> freeCount_;     // by row-major cell index: occurrences in ListPositions
};

// "(x, y)": the text of a position in log lines.
std::string PositionLogText(GridPos position);

}  // namespace Corvane::Pipeway
