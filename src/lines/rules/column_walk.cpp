// The path assist's column-first walk (the hex board's): a greedy walk from the end of
// the line in hand towards the touched cell, two steps that move it across the columns
// (towards the target's y) and one along a column (towards its x), a repair that shifts
// walked cells sideways when the walk is blocked, and a shortening that drops cells the
// walk did not need.
#include <algorithm>
#include <cmath>

#include "lines/rules/line_board.h"
#include "engine/log.h"

namespace Corvane::Pipeway {

namespace {

int WholeNumber(float value) { return static_cast<int>(value); }

}  // namespace

bool LineBoard::ColumnFirstFindPath() {
  // A drag that reaches a partner end point with no line in hand has nowhere to walk from.
  if (!drag.lastTileClass || !drag.processTileClass || drag.currentLineIndex < 0 ||
      !model.UserLines.contains(drag.currentLineIndex))
    return false;
  const GridPos start = drag.lastTileClass->Position();
  const GridPos goal = drag.processTileClass->Position();
  const float dx = goal.x - start.x;
  const float dy = goal.y - start.y;
  const float across = std::fabs(dy);

  drag.AIPath.clear();
  GridPos current = start;
  const bool towardsLargerY = start.y <= goal.y;
  // The two steps that change y by one towards the target: one keeps x, one moves it.
  const GridPos shifted = towardsLargerY ? GridPos{1, 1} : GridPos{-1, -1};
  const GridPos kept = towardsLargerY ? GridPos{0, 1} : GridPos{0, -1};
  drag._aiAbilities = {shifted, kept};
  // Walking |dy| such steps ends between these columns; a target outside them is out of
  // reach by y-steps alone.
  const float lowest = towardsLargerY ? start.x : start.x - across;
  const float highest = towardsLargerY ? start.x + across : start.x;
  const bool outOfReach = goal.x < lowest || goal.x > highest;
  // Prefer the step whose pure use ends nearer the target's column.
  GridPos preferred;
  if (towardsLargerY)
    preferred = std::fabs(goal.x - start.x) <= std::fabs(start.x + across - goal.x) ? kept : shifted;
  else
    preferred = std::fabs(start.x - across - goal.x) <= std::fabs(goal.x - start.x) ? shifted : kept;
  const GridPos other = preferred == kept ? shifted : kept;
  drag._stepSwap = {-other.x, -other.y};
  drag.AIPath.push_back(start);

  auto stepTo = [&](GridPos next) {
    current = next;
    drag.AIPath.push_back(next);
  };
  // Along the column towards the target's x, else the repair; false when stuck.
  auto columnMove = [&]() {
    if (current.x < goal.x && PositionCanGo(current + GridPos{1, 0})) {
      stepTo(current + GridPos{1, 0});
    } else if (current.x > goal.x && PositionCanGo(current + GridPos{-1, 0})) {
      stepTo(current + GridPos{-1, 0});
    } else {
      SwapColumnFirst();
      if (!drag._completeSwap) return false;
      current = drag.AIPath.back();
    }
    return true;
  };

  const int rounds = 2 * static_cast<int>(std::fabs(dx) + std::fabs(dy));
  for (int round = 0; round < rounds; ++round) {
    bool going = true;
    if (WholeNumber(current.y) == WholeNumber(goal.y)) {
      if (log) log->Info("Same position y...");
      going = columnMove();
    } else if (PositionCanGo(current + preferred)) {
      stepTo(current + preferred);
    } else if (outOfReach || !PositionCanGo(current + other)) {
      going = columnMove();
    } else {
      stepTo(current + other);
    }
    drag._aiCurrentPosition = current;
    if (!going || current == goal) break;
    if (Tile* here = TileAt(current); here && here->IsOrigin()) break;
  }
  if (drag.AIPath.back() != goal) return false;
  CheckCanConnectToPath();
  // The repair moves cells one at a time; only an unbroken chain of distinct cells
  // that can be entered may join the line.
  return WalkStillHolds();
}

void LineBoard::SwapColumnFirst() {
  drag._completeSwap = true;
  std::vector<GridPos>& walk = drag.AIPath;
  const int n = static_cast<int>(walk.size());
  int moved = 0;
  for (int i = n - 1; i >= 1; --i) {
    const GridPos item = walk[static_cast<std::size_t>(i)];
    const bool hasNext = i + 1 < n;
    const GridPos next = hasNext ? walk[static_cast<std::size_t>(i + 1)] : model.geometry->NullPosition();
    const int reach = static_cast<int>(std::fabs(item.y - walk[0].y));
    for (int j = moved == 0 ? 1 : 0; j <= reach; ++j) {
      const GridPos candidate{item.x + static_cast<float>(j) * drag._stepSwap.x,
                              item.y + static_cast<float>(j) * drag._stepSwap.y};
      if (i < n - 2 && !model.geometry->AreNeighbours(candidate, next)) continue;
      if (!PositionCanGo(candidate)) continue;
      if (moved > 0 && hasNext && WholeNumber(candidate.x) != WholeNumber(next.x) &&
          WholeNumber(candidate.y) != WholeNumber(next.y))
        continue;
      walk[static_cast<std::size_t>(i)] = candidate;
      ++moved;
      break;
    }
    if (walk[static_cast<std::size_t>(i)] == item &&
        (i == n - 1 || !model.geometry->AreNeighbours(walk[static_cast<std::size_t>(i)], next))) {
      drag._completeSwap = false;
      return;
    }
  }
  drag._aiCurrentPosition = walk.back();
}

void LineBoard::CheckCanConnectToPath() {
  std::vector<GridPos>& walk = drag.AIPath;
  const std::vector<GridPos> copy = walk;
  for (GridPos cell : copy) {
    auto at = std::find(walk.begin(), walk.end(), cell);
    if (at == walk.end()) continue;
    const auto k = at - walk.begin();
    if (k < 1 || k > static_cast<std::ptrdiff_t>(walk.size()) - 2) continue;
    // The cells before and after are neighbours: this one is a detour.
    if (model.geometry->AreNeighbours(walk[static_cast<std::size_t>(k - 1)], walk[static_cast<std::size_t>(k + 1)]))
      walk.erase(at);
  }
}

}  // namespace Corvane::Pipeway
