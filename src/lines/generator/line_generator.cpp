/*
 * Runs one generation attempt and judges its result. An attempt resets the board, lays a first
 * path, then repeats rounds of filling, merging and lengthening until the board passes, a line
 * touches itself or the rounds run out. The steps share three records: the lines, the free list
 * with its count per cell, and the stamps that tell which line a cell is on. ShowLine derives the
 * stamps from the other two, so it has to run after a change before a step picks neighbours by
 * stamp. The acceptance test reads the lines and the free list, not the stamps.
 */
#include "lines/generator/line_generator.h"

#include <algorithm>

#include "engine/json.h"
#include "engine/log.h"
#include "state/format.h"

namespace Corvane::Pipeway {

std::string PositionLogText(GridPos position) {
  return "(" + std::to_string(static_cast<int>(position.x)) + ", " + std::to_string(static_cast<int>(position.y)) +
         ")";
}

// The line limit is inclusive and the free cell bound exclusive: 12 lines pass, but a free count
// equal to the bound fails.
AcceptanceLimits LimitsOf(const GeneratorBoard& board) {
  // Twelve line colours: more lines would share one.
  return {12, board.shape->FrozenCellLimit(board.COLUMN, board.ROW)};
}

GeneratorBoard::GeneratorBoard(int columns, int rows, GameMode gameMode)
    : COLUMN(columns),
      ROW(rows),
      mode(gameMode),
      shape(&ShapeOf(RulesOf(gameMode))),
      geometry(shape->MakeGeometry(columns, rows)) {
  MapPositions = geometry->Cells();
  ListPositions = MapPositions;
  LTop = {0, 0};
  RTop = {static_cast<float>(COLUMN - 1), 0};
  RBottom = {static_cast<float>(COLUMN - 1), static_cast<float>(ROW - 1)};
  LBottom = {0, static_cast<float>(ROW - 1)};
  stamps.assign(static_cast<std::size_t>(COLUMN) * static_cast<std::size_t>(ROW), CellStamp{});
}

// Makes all cells free again. A free list that is already full is kept, with its order, as the new
// map; otherwise the list is restored from the map. The lines and the generator's free counts are
// not touched, so RunAttempt calls Sync right after.
void GeneratorBoard::ResetTiles() {
  if (ListPositions.size() == static_cast<std::size_t>(CellCount()))
    MapPositions = ListPositions;
  else
    ListPositions = MapPositions;
  bridgePosition = GridPos::Null();
  for (GridPos position : ListPositions)
    if (CellStamp* stamp = StampAt(position)) *stamp = CellStamp{};
}

CellStamp* GeneratorBoard::StampAt(GridPos position) {
  // The const overload does the lookup; casting its result is valid because this object is not
  // const.
  return const_cast<CellStamp*>(static_cast<const GeneratorBoard&>(*this).StampAt(position));
}

const CellStamp* GeneratorBoard::StampAt(GridPos position) const {
  if (!geometry->Inside(position)) return nullptr;
  return &stamps[static_cast<std::size_t>(geometry->RectIndex(position))];
}

LineGenerator::LineGenerator(GeneratorBoard& board, engine::Random& random, engine::Log& log)
    : board_(board), random_(random), log_(log), geometry_(*board.geometry), rules_(RulesOf(board.mode)) {
  Sync();
}

// Rebuilds the counts from the free list, which is needed whenever the list is replaced as a
// whole; TakeFree and GiveFree keep them in step for single cells. They are counts, not flags, so
// a cell listed twice stays available until both entries are gone.
void LineGenerator::Sync() {
  freeCount_.assign(static_cast<std::size_t>(geometry_.Columns() * geometry_.Rows()), 0);
  for (GridPos position : board_.ListPositions)
    if (geometry_.Inside(position)) ++freeCount_[static_cast<std::size_t>(geometry_.RectIndex(position))];
}

// Leaving the loop early does not mean success: a line that touches itself ends it too. The
// closing Test therefore decides, and it also judges the cells freed in the last round.
bool LineGenerator::RunAttempt() {
  if (board_.shape->WritesStepLog())
    Log("Map Position null....... " + std::to_string(board_.ListPositions.size()) + " " +
        std::to_string(board_.CellCount()));
  board_.ResetTiles();
  Sync();
  if (rules_.bridge)
    FindBridgePath();
  else
    FindClassicPath();
  for (int j = 0; j < board_.COLUMN; ++j) {
    if (!board_.ListPositions.empty()) {
      if (rules_.bridge)
        BridgeFill();
      else
        Fill();
      // Some shapes check for a line touching itself after the fill and the merge too.
      const bool checkEachStep = board_.shape->ChecksTouchingEachStep();
      if (checkEachStep && !DebugAdjacent()) break;
      Combine();
      if (checkEachStep && !DebugAdjacent()) break;
    }
    FFCombine4();
    if (!DebugAdjacent()) break;
    Combine();
    if (!DebugAdjacent()) break;
    if (Test()) break;
    // Reached only when the last round failed the test. Cutting cells off long lines can supply
    // the free cell that these modes require.
    if (rules_.frozenCells && j == board_.COLUMN - 1) {
      if (board_.shape->WritesStepLog()) Log("Make freeze position");
      MakeFreezePosition();
    }
  }
  if (board_.shape->WritesStepLog()) Log("Line " + std::to_string(attempt_) + " ------------------------------");
  ++attempt_;
  return Test();
}

// --- Free list ---

void LineGenerator::TakeFree(GridPos position) {
  auto& free = board_.ListPositions;
  auto it = std::find(free.begin(), free.end(), position);
  if (it == free.end()) return;
  // Erasing keeps the order of the other cells, which FreeCells passes on to the fill and repair
  // loops.
  free.erase(it);
  if (geometry_.Inside(position)) --freeCount_[static_cast<std::size_t>(geometry_.RectIndex(position))];
}

void LineGenerator::GiveFree(GridPos position) {
  board_.ListPositions.push_back(position);
  if (geometry_.Inside(position)) ++freeCount_[static_cast<std::size_t>(geometry_.RectIndex(position))];
}

int LineGenerator::FreeIndexOf(GridPos position) const {
  const auto& free = board_.ListPositions;
  auto it = std::find(free.begin(), free.end(), position);
  return it == free.end() ? -1 : static_cast<int>(it - free.begin());
}

std::vector<GridPos> LineGenerator::FreeCells(bool alone) const {
  std::vector<GridPos> cells;
  for (GridPos position : board_.ListPositions)
    if (AlonePosition(position) == alone) cells.push_back(position);
  return cells;
}

// A cell off the board counts as not available, so AlonePosition can step over the edge without a
// check of its own.
bool LineGenerator::PositionAvailable(GridPos position) const {
  return geometry_.Inside(position) && freeCount_[static_cast<std::size_t>(geometry_.RectIndex(position))] > 0;
}

bool LineGenerator::AlonePosition(GridPos position) const {
  for (GridPos step : geometry_.Directions())
    if (PositionAvailable(position + step)) return false;
  return true;
}

void LineGenerator::Mark(GridPos position, CellMark mark, int lineIndex) {
  if (CellStamp* stamp = board_.StampAt(position)) *stamp = {mark, lineIndex};
}

// Returns null for a free cell or an unknown key. The line found may be empty, since Combine
// clears a merged line but leaves its key.
LineTable::Cells* LineGenerator::StampedLine(const CellStamp& stamp) {
  if (stamp.lineIndex < 0) return nullptr;
  auto it = board_.GameLines.find(stamp.lineIndex);
  return it == board_.GameLines.end() ? nullptr : &it->second;
}

// Gives -1 for an empty table, so that LargestKey() + 1 starts at 0. Emptied lines count too, so a
// new line does not reuse their keys.
int LineGenerator::LargestKey() const {
  int largest = -1;
  bool any = false;
  for (const auto& [key, cells] : board_.GameLines) {
    if (!any || key > largest) largest = key;
    any = true;
  }
  return largest;
}

void LineGenerator::Log(const std::string& text) const { log_.Info(text); }

// --- Cell stamp ---

void LineGenerator::ShowLine() {
  // A cell on two lines, such as the bridge, keeps the stamp of the line that comes later in the
  // table. Free cells are written last and so win over any line.
  for (const auto& [key, cells] : board_.GameLines) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      bool end = i == 0 || i + 1 == cells.size();
      Mark(cells[i], end ? CellMark::End : CellMark::Blank, key);
    }
  }
  for (GridPos position : board_.ListPositions) Mark(position, CellMark::Free, -1);
}

// --- Merge pass ---

std::size_t LineGenerator::NeighboursOfEnds(GridPos first, GridPos last,
                                              std::array<GridPos, 2 * BoardGeometry::kMaxDirections>& out) const {
  // Builds a sorted list without duplicates: the ends (0, 0) and (2, 0) share the neighbour (1,
  // 0), which is entered once. The order decides which partner Combine tries first.
  std::size_t count = 0;
  BoardGeometry::Neighbours around{};
  for (GridPos end : {first, last}) {
    const std::size_t found = geometry_.NeighboursInScanOrder(end, around);
    for (std::size_t i = 0; i < found; ++i) {
      const GridPos cell = around[i];
      // Insert in row-major order, once.
      std::size_t at = 0;
      while (at < count && GridPosLess{}(out[at], cell)) ++at;
      if (at < count && out[at] == cell) continue;
      for (std::size_t j = count; j > at; --j) out[j] = out[j - 1];
      out[at] = cell;
      ++count;
    }
  }
  return count;
}

// Joins each line with at most one other line per pass, end to end. The partner is emptied but not
// removed, so the index loop and the references into the table stay valid. The stamps must be
// current on entry and are refreshed after each line.
void LineGenerator::Combine() {
  auto& lines = board_.GameLines;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    auto& [lineKey, line] = *(lines.begin() + static_cast<std::ptrdiff_t>(li));
    if (!line.empty()) {
      const GridPos first = line.front();
      const GridPos last = line.back();
      // The cells next to either end, in the row-major order of a scan of the board.
      std::array<GridPos, 2 * BoardGeometry::kMaxDirections> near{};
      const std::size_t nearCount = NeighboursOfEnds(first, last, near);
      for (std::size_t c = 0; c < nearCount; ++c) {
        const GridPos k = near[c];
        const CellStamp* stamp = board_.StampAt(k);
        if (!stamp || !stamp->IsOrigin() || stamp->lineIndex == lineKey) continue;
        LineTable::Cells* partner = StampedLine(*stamp);
        if (!partner) continue;
        LineTable::Cells other = *partner;
        if (other.empty() || LinesTouch(line, other)) continue;
        // Both lines are turned so that the joined ends meet: A, B, C and K, L with K next to A
        // become C, B, A, K, L. If k is next to both ends, the first end is used.
        if (Adjacent(k, first)) {
          Log("add position 1 " + PositionLogText(k) + " " + PositionLogText(first) + " " +
              std::to_string(other.size()));
          if (other.back() == k) std::reverse(other.begin(), other.end());
          std::reverse(line.begin(), line.end());
        } else {
          Log("add position 2 " + PositionLogText(k) + " " + PositionLogText(last) + " " +
              std::to_string(other.size()));
          if (other.back() == k) std::reverse(other.begin(), other.end());
        }
        line.insert(line.end(), other.begin(), other.end());
        partner->clear();
        break;
      }
    }
    ShowLine();
  }
}

// Merges nothing itself: it lengthens the lines of one to three cells.
void LineGenerator::FFCombine4() {
  if (rules_.bridge)
    BridgeLineLength3();
  else
    LineLength3();
}

// --- Checks ---

bool LineGenerator::DebugAdjacent() const {
  // The last cell needs no check of its own: if it touched an earlier cell, the check of that cell
  // would find it.
  for (const auto& [key, line] : board_.GameLines) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      GridPos before = i > 0 ? line[i - 1] : geometry_.NullPosition();
      if (TouchesLine(line, line[i + 1], line[i], before)) {
        if (board_.shape->WritesStepLog())
          Log("Line " + std::to_string(key) + " " + PositionLogText(line[i]) + " " + PositionLogText(line[i + 1]) +
              " adjacent other point!");
        return false;
      }
    }
  }
  return true;
}

// Needs no generator, so BuildPlainBoard uses it as well. It sets totalTile only when the board
// passes.
bool PassesTest(GeneratorBoard& board, engine::Log& log) {
  const BoardGeometry& geometry = *board.geometry;
  bool ok = true;
  int bridgeHits = 0;
  int shortLines = 0;
  int lineCount = 0;
  int cellSum = 0;
  const GridPos bridge = board.bridgePosition;
  const bool hasBridge = bridge != GridPos::Null();
  // Some shapes say why a line fails; a shape with no bridge layer names no bridge.
  const bool stepLog = board.shape->WritesStepLog();
  auto pairLog = [&](int key, GridPos a, GridPos b, const char* what) {
    if (stepLog) log.Info("Line " + std::to_string(key) + " " + PositionLogText(a) + " " + PositionLogText(b) + what);
  };
  for (const auto& [key, line] : board.GameLines) {
    const int n = static_cast<int>(line.size());
    cellSum += n;
    if (n == 0) continue;
    ++lineCount;
    for (int i = 0; i + 1 < n; ++i) {
      GridPos before = i > 0 ? line[i - 1] : geometry.NullPosition();
      if (!geometry.AreNeighbours(line[i], line[i + 1])) {
        ok = false;
        pairLog(key, line[i], line[i + 1], " not adjacent!");
      } else if (AdjacentLinePosition(geometry, line, line[i + 1], line[i], before)) {
        ok = false;
        pairLog(key, line[i], line[i + 1], " adjacent other point!");
      }
      // The loop stops before the last cell, so a line that ends on the bridge adds no hit there.
      if (hasBridge && line[i] == bridge) ++bridgeHits;
    }
    if (n <= 3) {
      ++shortLines;
      // Up to two lines of 3 cells are accepted; a third one, or a line of 1 or 2 cells, fails the
      // board.
      if (shortLines > 2 || n <= 2) ok = false;
      if (stepLog)
        log.Info("Line " + std::to_string(key) + " length less than 3 is " + std::to_string(n) + " " +
                 PositionLogText(line[0]) + ".");
    }
    // The first bad line ends the test, without the closing failure log.
    if (!ok) return false;
  }
  const int freeCells = static_cast<int>(board.ListPositions.size());
  const GameRules rules = RulesOf(board.mode);
  const AcceptanceLimits limits = LimitsOf(board);
  if (lineCount > limits.maxLines) {
    if (stepLog) log.Info("Game lines > 12 ");
    ok = false;
  }
  if (rules.bridge && !(bridgeHits == 2 && hasBridge)) ok = false;
  if (rules.frozenCells && !(freeCells >= 1 && freeCells < limits.freeCellBound)) {
    if (stepLog) log.Info("So many position freeze " + std::to_string(freeCells));
    ok = false;
  }
  const std::string bridgeText = board.shape->HasBridgeLayer() ? PositionLogText(bridge) : "";

  const int area = board.CellCount();
  // For an area of 25, a board with 2 frozen cells needs 23 line cells, a bridge board 26 because
  // two lines share the bridge, and any other 25.
  const int expected = rules.frozenCells ? area - freeCells : rules.bridge ? area + 1 : area;
  if (ok && cellSum == expected) {
    board.totalTile = cellSum;
    log.Info("Check complete! It's ok " + bridgeText + " " + std::to_string(cellSum) + " " +
        std::to_string(freeCells));
    return true;
  }
  engine::Json freeList = engine::Json::array();
  for (GridPos position : board.ListPositions) freeList.push_back({{"x", position.x}, {"y", position.y}});
  log.Info("Check failed!" + bridgeText + " " + FormatArgText(ok) + " " + std::to_string(cellSum) + " " +
      std::to_string(freeCells) + " " + freeList.dump());
  return false;
}

}  // namespace Corvane::Pipeway
