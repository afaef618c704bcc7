// Growing working lines through free cells by random steps, the corner rule and the
// bridge maker.
#include <algorithm>

#include "engine/log.h"
#include "engine/random.h"
#include "lines/generator/line_generator.h"

namespace Corvane::Pipeway {

// Range leaves out its upper bound, as GrowLine's index picks show, so 5 columns and 6 rows give 4
// to 7 calls. Only the table is emptied here; the free list must already be full again.
void LineGenerator::FindBridgePath() {
  board_.GameLines = LineTable{};
  const int n = random_.Range(board_.COLUMN - 1, board_.ROW + 2);
  for (int i = 0; i < n; ++i) FindBridgeLine(i, -1);
}

void LineGenerator::FindClassicPath() {
  board_.GameLines = LineTable{};
  const int n = random_.Range(board_.COLUMN - 1, board_.COLUMN + 2);
  for (int i = 0; i < n; ++i) FindFFLine(i, -1);
}

void LineGenerator::FindBridgeLine(int lineIndex, int positionIndex) { GrowLine(lineIndex, positionIndex, true); }

void LineGenerator::FindFFLine(int lineIndex, int positionIndex) { GrowLine(lineIndex, positionIndex, false); }

// A new key starts a line; a known key goes on from that line's last cell. Growth is at the back
// until that end is stuck, then the cells are reversed once and growth goes on from the former
// start.
void LineGenerator::GrowLine(int lineIndex, int positionIndex, bool makeBridge) {
  auto& free = board_.ListPositions;
  auto& lines = board_.GameLines;
  if (free.empty()) return;

  if (!lines.contains(lineIndex)) {
    GridPos start;
    if (positionIndex >= 0) {
      if (static_cast<std::size_t>(positionIndex) >= free.size()) return;
      start = free[static_cast<std::size_t>(positionIndex)];
    } else {
      std::vector<GridPos> candidates = FreeCells(false);
      if (board_.shape->LogsStartCandidates()) Log("Find ... " + std::to_string(candidates.size()) + " ");
      if (candidates.empty()) return;
      start = candidates[static_cast<std::size_t>(random_.Range(0, static_cast<int>(candidates.size())))];
    }
    lines[lineIndex] = {start};
    TakeFree(start);
  }
  if (lines.at(lineIndex).empty()) return;

  const int m = static_cast<int>(free.size());
  bool reversed = false;
  for (int k = 0; k < m;) {
    std::vector<GridPos> choices(geometry_.Directions().begin(), geometry_.Directions().end());
    bool cornerTaken = false;
    bool stepped = false;
    for (;;) {
      // Re-read each time: making the bridge adds a line to the table.
      auto& line = lines.at(lineIndex);
      // Every direction failed. A corner taken earlier in this round still counts as progress, so
      // the single reversal is not spent on it.
      if (choices.empty()) {
        stepped = cornerTaken;
        break;
      }
      const GridPos end = line.back();
      // A square board's corner has only two neighbours, so a line passing by could cut it off. It
      // is taken without a random draw, and the search goes on from there.
      const GridPos corner = board_.shape->TakesCorners() ? CornerPositon(end) : geometry_.NullPosition();
      if (corner != geometry_.NullPosition()) {
        TakeFree(corner);
        line.push_back(corner);
        cornerTaken = true;
        continue;
      }
      const auto pick = static_cast<std::size_t>(random_.Range(0, static_cast<int>(choices.size())));
      const GridPos next = end + choices[pick];
      if (!PositionAvailable(next) || TouchesLine(line, end, next)) {
        choices.erase(choices.begin() + static_cast<std::ptrdiff_t>(pick));
        continue;
      }
      // The pick only proves that this end can move. CreateBridge tries its own directions, and if
      // it fails the line turns to its other end.
      if (makeBridge && board_.bridgePosition == geometry_.NullPosition()) {
        stepped = CreateBridge(lineIndex, end);
        break;
      }
      TakeFree(next);
      line.push_back(next);
      stepped = true;
      break;
    }
    if (!stepped) {
      // Stuck at this end: go on from the other end once.
      if (reversed) break;
      auto& line = lines.at(lineIndex);
      std::reverse(line.begin(), line.end());
      reversed = true;
    }
    ++k;
  }

  // A single cell is no line: it becomes free again, but its key stays with an empty list, which
  // makes later calls for that key return early.
  auto& line = lines.at(lineIndex);
  if (line.size() >= 2) {
    ShowLine();
  } else if (line.size() == 1) {
    const GridPos only = line.front();
    GiveFree(only);
    Mark(only, CellMark::Blank, -1);
    line.clear();
  }
}

GridPos LineGenerator::CornerPositon(GridPos position) const {
  // Each corner with the two steps that lead into it from a board cell.
  const std::array<std::pair<GridPos, std::array<GridPos, 2>>, 4> corners{{
      {board_.LTop, {{{-1, 0}, {0, -1}}}},
      {board_.RTop, {{{1, 0}, {0, -1}}}},
      {board_.RBottom, {{{1, 0}, {0, 1}}}},
      {board_.LBottom, {{{-1, 0}, {0, 1}}}},
  }};
  for (const auto& [corner, steps] : corners) {
    if (!PositionAvailable(corner)) continue;
    const GridPos step = corner - position;
    if (step == steps[0] || step == steps[1]) return corner;
  }
  return geometry_.NullPosition();
}

bool LineGenerator::CreateBridge(int lineIndex, GridPos position) {
  std::vector<GridPos> order(kSquareDirections.begin(), kSquareDirections.end());
  engine::ShuffleByValue(order, random_);

  GridPos bridge, beyond, side1, side2;
  bool found = false;
  for (GridPos step : order) {
    // The sides lie across the step, which needs kSquareDirections to be in turning order. From
    // (1, 2) with step (1, 0), the bridge is (2, 2), beyond is (3, 2) and the sides are (2, 1) and
    // (2, 3).
    const auto c = static_cast<std::size_t>(SquareDirectionOf(step));
    bridge = position + step;
    beyond = bridge + step;
    side1 = bridge + kSquareDirections[(c + 1) % 4];
    side2 = bridge + kSquareDirections[(c + 3) % 4];
    if (PositionAvailable(side2) && PositionAvailable(beyond) && PositionAvailable(side1)) {
      found = true;
      break;
    }
  }
  if (!found) return false;

  board_.GameLines[LargestKey() + 2] = {side2, bridge, side1};
  auto& line = board_.GameLines.at(lineIndex);
  line.push_back(bridge);
  line.push_back(beyond);

  // Head trim: cells of the line next to `beyond` (other than the bridge) would make the
  // line touch itself; the line gives up everything up to the last of them.
  std::vector<GridPos> touching;
  for (GridPos cell : line)
    if (Adjacent(cell, beyond)) touching.push_back(cell);
  if (touching.size() > 1) {
    // With beyond at (3, 2), a line running (3, 1), (3, 0), (2, 0), (1, 0), (1, 1), (1, 2) gives
    // back (3, 1) and now starts at (3, 0).
    for (GridPos cut : touching) {
      if (cut == bridge) continue;
      auto at = std::find(line.begin(), line.end(), cut);
      if (at == line.end()) continue;
      for (auto it = line.begin(); it != at + 1; ++it) GiveFree(*it);
      line.erase(line.begin(), at + 1);
    }
  }

  // The bridge cell leaves the free list once, although two lines now hold it.
  if (PositionAvailable(bridge)) TakeFree(bridge);
  TakeFree(beyond);
  TakeFree(side1);
  TakeFree(side2);
  Log("5 position " + PositionLogText(bridge) + " " + PositionLogText(beyond) + " " + PositionLogText(side1) + " " +
      PositionLogText(side2));
  board_.bridgePosition = bridge;
  ShowLine();
  return true;
}

}  // namespace Corvane::Pipeway
