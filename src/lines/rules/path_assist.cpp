// Path assist: a short greedy walk through free cells from the end of the line in hand
// to a tapped cell that is not its neighbour, and the extension of the line along it.
#include <algorithm>
#include <cmath>

#include "lines/rules/bridge_rule.h"
#include "lines/rules/line_board.h"
#include "engine/log.h"

namespace Corvane::Pipeway {

namespace {


bool Contains(const std::vector<GridPos>& cells, GridPos cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// Whether the current cell has not yet reached the target along one axis, moving in
// the direction of the unit step.
bool BeforeTarget(float current, float target, float step) { return step > 0 ? current < target : current > target; }

}  // namespace

std::array<GridPos, 2> LineBoard::aiAbilities(GridPos distance) const {
  return {GridPos{distance.x > 0 ? 1.0f : -1.0f, 0}, GridPos{0, distance.y > 0 ? 1.0f : -1.0f}};
}

bool LineBoard::AIFindPath() {
  if (model.Shape().Walk() == AssistWalk::ColumnFirst) return ColumnFirstFindPath();
  if (!drag.lastTileClass || !drag.processTileClass) return false;
  Tile* start = drag.lastTileClass;
  Tile* target = drag.processTileClass;
  GridPos goal = target->Position();

  // A target that names another line is only reachable when it is that line's loose
  // end: a cell the line once held and gave up still names it, and is refused too.
  int targetLine = target->LineIndex();
  if (targetLine >= 0 && targetLine != start->LineIndex()) {
    const bool looseEnd = model.UserLines.contains(targetLine) && !model.UserLines.at(targetLine).empty() &&
                          model.UserLines.at(targetLine).back() == goal;
    if (!looseEnd) return false;
  }

  drag.AIPath.clear();
  GridPos distance = goal - start->Position();
  drag._stepSwap = {distance.x > 0 ? -1.0f : 1.0f, distance.y > 0 ? 1.0f : -1.0f};
  std::array<GridPos, 2> abilities = aiAbilities(distance);
  drag._aiCurrentPosition = start->Position();
  drag.AIPath.push_back(drag._aiCurrentPosition);

  auto stepTo = [&](GridPos next) {
    drag._aiLastDirection = model.geometry->DirectionOf(next - drag._aiCurrentPosition);
    drag._aiCurrentPosition = next;
    drag.AIPath.push_back(next);
  };

  int rounds = 2 * static_cast<int>(std::fabs(distance.x) + std::fabs(distance.y)) + 1;
  for (int round = 0; round < rounds; ++round) {
    GridPos horizontal = drag._aiCurrentPosition + abilities[0];
    GridPos vertical = drag._aiCurrentPosition + abilities[1];
    if (BeforeTarget(drag._aiCurrentPosition.x, goal.x, abilities[0].x) && PositionCanGo(horizontal)) {
      stepTo(horizontal);
    } else if (BeforeTarget(drag._aiCurrentPosition.y, goal.y, abilities[1].y) && PositionCanGo(vertical)) {
      stepTo(vertical);
    } else {
      SwapColumn(drag._aiCurrentPosition);
      if (!drag._completeSwap) break;
      drag._aiCurrentPosition = drag.AIPath.back();
    }
    if (drag._aiCurrentPosition == model.bridgePosition && drag._aiLastDirection >= 0) {
      // Across the bridge in a straight line, then on towards the target.
      GridPos across = drag._aiCurrentPosition + kSquareDirections[static_cast<size_t>(drag._aiLastDirection)];
      if (!PositionCanGo(across)) break;
      stepTo(across);
      abilities = aiAbilities(goal - drag._aiCurrentPosition);
    }
    if (drag._aiCurrentPosition == goal) break;
    if (Tile* here = TileAt(drag._aiCurrentPosition); here && here->IsOrigin()) break;
  }
  if (drag.AIPath.back() != goal) return false;

  return WalkStillHolds();
}

bool LineBoard::WalkStillHolds() {
  // The repair step moves cells one at a time and tests each against the walk's last
  // cell, not against its real neighbours. Walk the result again step by step, so that
  // only an unbroken chain of distinct cells, each one enterable from the cell before
  // it and with an end point only at its end, can become part of a line.
  std::vector<GridPos> walk = std::move(drag.AIPath);
  drag.AIPath.assign(1, walk.front());
  for (size_t i = 1; i < walk.size(); ++i) {
    GridPos cell = walk[i];
    Tile* tile = TileAt(cell);
    bool endPointInside = tile && tile->IsOrigin() && i + 1 < walk.size();
    if (!model.geometry->AreNeighbours(drag.AIPath.back(), cell) || Contains(drag.AIPath, cell) || endPointInside || !PositionCanGo(cell)) {
      drag.AIPath = std::move(walk);
      return false;
    }
    drag.AIPath.push_back(cell);
  }
  return true;
}

bool LineBoard::PositionCanGo(GridPos position) {
  if (!model.geometry->Inside(position)) return false;
  Tile* tile = TileAt(position);
  if (!tile || tile->IsFreeze()) return false;
  const std::vector<GridPos>* inHand = model.UserLines.contains(drag.currentLineIndex) ? &model.UserLines.at(drag.currentLineIndex) : nullptr;
  if (inHand && Contains(*inHand, position)) return false;
  if (tile->IsOrigin() && tile->LineIndex() != drag.currentLineIndex) return false;

  GridPos startPosition = drag.lastTileClass ? drag.lastTileClass->Position() : model.geometry->NullPosition();
  GridPos prev = drag.AIPath.empty() ? startPosition : drag.AIPath.back();
  if (prev == model.bridgePosition) {
    GridPos beforePrev = model.geometry->NullPosition();
    if (drag.AIPath.empty()) {
      if (inHand && inHand->size() >= 2) beforePrev = (*inHand)[inHand->size() - 2];
    } else if (drag.AIPath.size() == 1) {
      beforePrev = startPosition;
    } else {
      beforePrev = drag.AIPath[drag.AIPath.size() - 2];
    }
    int entry = model.geometry->DirectionOf(prev - beforePrev);
    if (!CrossesStraight(entry, model.geometry->DirectionOf(position - prev))) return false;
  } else if (position == model.bridgePosition) {
    int step = model.geometry->DirectionOf(position - prev);
    if (OnSecondLayer(*model.geometry, step)) return !tile->BridgeActive();
  }
  // The partner end point of the line in hand may always be entered.
  if (tile->IsOrigin()) return true;
  return !tile->Active();
}

void LineBoard::SwapColumn(GridPos /*currentPosition*/) {
  drag._completeSwap = true;
  int n = static_cast<int>(drag.AIPath.size());
  int last = n - 1;
  int moved = 0;
  for (int i = last; i >= 1 && drag._completeSwap; --i) {
    GridPos item = drag.AIPath[static_cast<size_t>(i)];
    int reach = static_cast<int>(std::fabs(item.x - drag.AIPath[0].x));
    for (int j = moved == 0 ? 1 : 0; j <= reach; ++j) {
      GridPos candidate = item + GridPos{drag._stepSwap.x * static_cast<float>(j), drag._stepSwap.y * static_cast<float>(j)};
      bool hasNext = i + 1 < n;
      GridPos next = hasNext ? drag.AIPath[static_cast<size_t>(i + 1)] : model.geometry->NullPosition();
      if (i < n - 2 && !model.geometry->AreNeighbours(candidate, next)) continue;
      if (!PositionCanGo(candidate)) continue;
      if (moved > 0 && hasNext && static_cast<int>(candidate.x) != static_cast<int>(next.x) &&
          static_cast<int>(candidate.y) != static_cast<int>(next.y))
        continue;
      drag.AIPath[static_cast<size_t>(i)] = candidate;
      ++moved;
      break;
    }
    if (drag.AIPath[static_cast<size_t>(i)] == item) {
      if (i == last || !model.geometry->AreNeighbours(drag.AIPath[static_cast<size_t>(i + 1)], item)) drag._completeSwap = false;
    }
  }
  if (drag._completeSwap) drag._aiCurrentPosition = drag.AIPath.back();
}

void LineBoard::AddAIPathToLine() {
  if (drag.currentLineIndex < 0 || !model.UserLines.contains(drag.currentLineIndex) || drag.AIPath.empty()) return;
  std::vector<GridPos>& line = model.UserLines.at(drag.currentLineIndex);
  if (line.empty() || line.back() != drag.AIPath.front()) return;
  UnactiveLine(drag.currentLineIndex);
  for (GridPos cell : drag.AIPath)
    if (Tile* tile = TileAt(cell)) TemporaryReset(*tile);
  if (DrawingLog()) {
    std::string walk;
    for (GridPos cell : drag.AIPath) walk += " " + LogText(cell);
    log->Info("AI path posiiton" + walk);
  }
  line.insert(line.end(), drag.AIPath.begin() + 1, drag.AIPath.end());
  // A route of more than one cell was drawn for the player: show it.
  if (drag.AIPath.size() > 2 && events.assisted)
    events.assisted(std::vector<GridPos>(drag.AIPath.begin() + 1, drag.AIPath.end()));
  drag.lastTileClass = TileAt(drag.AIPath.back());
  if (drag.lastTileClass && drag.lastTileClass->IsOrigin()) {
    PlayForward();
    EndLine();
  }
}

}  // namespace Corvane::Pipeway
