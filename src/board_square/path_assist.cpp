// Path assist: a short greedy walk through free cells from the end of the line in hand
// to a tapped cell that is not its neighbour, and the extension of the line along it.
#include <algorithm>
#include <cmath>

#include "board_square/game_controller.h"
#include "engine/context.h"

namespace Corvane::Pipeway {

namespace {

bool AreNeighbours(GridPos a, GridPos b) { return SquareDirectionOf(b - a) >= 0; }

bool Contains(const std::vector<GridPos>& cells, GridPos cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// Whether the current cell has not yet reached the target along one axis, moving in
// the direction of the unit step.
bool BeforeTarget(float current, float target, float step) { return step > 0 ? current < target : current > target; }

}  // namespace

std::array<GridPos, 2> GameController::aiAbilities(GridPos distance) const {
  return {GridPos{distance.x > 0 ? 1.0f : -1.0f, 0}, GridPos{0, distance.y > 0 ? 1.0f : -1.0f}};
}

bool GameController::AIFindPath() {
  if (!IsActiveAndEnabled() || !lastTileClass || !processTileClass) return false;
  Tile* start = lastTileClass;
  Tile* target = processTileClass;
  GridPos goal = target->Position();

  // A target on another line is only reachable when it is that line's loose end.
  int targetLine = target->LineIndex();
  if (targetLine >= 0 && targetLine != start->LineIndex() && UserLines.contains(targetLine)) {
    const std::vector<GridPos>& other = UserLines.at(targetLine);
    bool onLine = Contains(other, goal);
    if (onLine && other.back() != goal) return false;
  }

  AIPath.clear();
  GridPos distance = goal - start->Position();
  _stepSwap = {distance.x > 0 ? -1.0f : 1.0f, distance.y > 0 ? 1.0f : -1.0f};
  std::array<GridPos, 2> abilities = aiAbilities(distance);
  _aiCurrentPosition = start->Position();
  AIPath.push_back(_aiCurrentPosition);

  auto stepTo = [&](GridPos next) {
    _aiLastDirection = SquareDirectionOf(next - _aiCurrentPosition);
    _aiCurrentPosition = next;
    AIPath.push_back(next);
  };

  int rounds = 2 * static_cast<int>(std::fabs(distance.x) + std::fabs(distance.y)) + 1;
  for (int round = 0; round < rounds; ++round) {
    GridPos horizontal = _aiCurrentPosition + abilities[0];
    GridPos vertical = _aiCurrentPosition + abilities[1];
    if (BeforeTarget(_aiCurrentPosition.x, goal.x, abilities[0].x) && PositionCanGo(horizontal)) {
      stepTo(horizontal);
    } else if (BeforeTarget(_aiCurrentPosition.y, goal.y, abilities[1].y) && PositionCanGo(vertical)) {
      stepTo(vertical);
    } else {
      SwapColumn(_aiCurrentPosition);
      if (!_completeSwap) break;
      _aiCurrentPosition = AIPath.back();
    }
    if (_aiCurrentPosition == bridgePosition && _aiLastDirection >= 0) {
      // Across the bridge in a straight line, then on towards the target.
      GridPos across = _aiCurrentPosition + directions[static_cast<size_t>(_aiLastDirection)];
      if (!PositionCanGo(across)) break;
      stepTo(across);
      abilities = aiAbilities(goal - _aiCurrentPosition);
    }
    if (_aiCurrentPosition == goal) break;
    if (Tile* here = TileAt(_aiCurrentPosition); here && here->IsOrigin()) break;
  }
  if (AIPath.back() != goal) return false;

  return WalkStillHolds();
}

bool GameController::WalkStillHolds() {
  // The repair step moves cells one at a time and tests each against the walk's last
  // cell, not against its real neighbours. Walk the result again step by step, so that
  // only an unbroken chain of distinct cells, each one enterable from the cell before
  // it and with an end point only at its end, can become part of a line.
  std::vector<GridPos> walk = std::move(AIPath);
  AIPath.assign(1, walk.front());
  for (size_t i = 1; i < walk.size(); ++i) {
    GridPos cell = walk[i];
    Tile* tile = TileAt(cell);
    bool endPointInside = tile && tile->IsOrigin() && i + 1 < walk.size();
    if (!AreNeighbours(AIPath.back(), cell) || Contains(AIPath, cell) || endPointInside || !PositionCanGo(cell)) {
      AIPath = std::move(walk);
      return false;
    }
    AIPath.push_back(cell);
  }
  return true;
}

bool GameController::PositionCanGo(GridPos position) {
  if (position.x < 0 || position.x >= COLUMN || position.y < 0 || position.y >= ROW) return false;
  Tile* tile = TileAt(position);
  if (!tile || tile->IsFreeze()) return false;
  const std::vector<GridPos>* inHand = UserLines.contains(currentLineIndex) ? &UserLines.at(currentLineIndex) : nullptr;
  if (inHand && Contains(*inHand, position)) return false;
  if (tile->IsOrigin() && tile->LineIndex() != currentLineIndex) return false;

  GridPos startPosition = lastTileClass ? lastTileClass->Position() : nullPosition;
  GridPos prev = AIPath.empty() ? startPosition : AIPath.back();
  if (prev == bridgePosition) {
    GridPos beforePrev = nullPosition;
    if (AIPath.empty()) {
      if (inHand && inHand->size() >= 2) beforePrev = (*inHand)[inHand->size() - 2];
    } else if (AIPath.size() == 1) {
      beforePrev = startPosition;
    } else {
      beforePrev = AIPath[AIPath.size() - 2];
    }
    int entry = SquareDirectionOf(prev - beforePrev);
    if (entry < 0 || entry != SquareDirectionOf(position - prev)) return false;
  } else if (position == bridgePosition) {
    int step = SquareDirectionOf(position - prev);
    if (step >= 0 && step % 2 == 1) return !tile->BridgeActive();
  }
  // The partner end point of the line in hand may always be entered.
  if (tile->IsOrigin()) return true;
  return !tile->Active();
}

void GameController::SwapColumn(GridPos /*currentPosition*/) {
  _completeSwap = true;
  int n = static_cast<int>(AIPath.size());
  int last = n - 1;
  int moved = 0;
  for (int i = last; i >= 1 && _completeSwap; --i) {
    GridPos item = AIPath[static_cast<size_t>(i)];
    int reach = static_cast<int>(std::fabs(item.x - AIPath[0].x));
    for (int j = moved == 0 ? 1 : 0; j <= reach; ++j) {
      GridPos candidate = item + GridPos{_stepSwap.x * static_cast<float>(j), _stepSwap.y * static_cast<float>(j)};
      bool hasNext = i + 1 < n;
      GridPos next = hasNext ? AIPath[static_cast<size_t>(i + 1)] : nullPosition;
      if (i < n - 2 && !AreNeighbours(candidate, next)) continue;
      if (!PositionCanGo(candidate)) continue;
      if (moved > 0 && hasNext && static_cast<int>(candidate.x) != static_cast<int>(next.x) &&
          static_cast<int>(candidate.y) != static_cast<int>(next.y))
        continue;
      AIPath[static_cast<size_t>(i)] = candidate;
      ++moved;
      break;
    }
    if (AIPath[static_cast<size_t>(i)] == item) {
      if (i == last || !AreNeighbours(AIPath[static_cast<size_t>(i + 1)], item)) _completeSwap = false;
    }
  }
  if (_completeSwap) _aiCurrentPosition = AIPath.back();
}

void GameController::AddAIPathToLine() {
  if (currentLineIndex < 0 || !UserLines.contains(currentLineIndex) || AIPath.empty()) return;
  std::vector<GridPos>& line = UserLines.at(currentLineIndex);
  if (line.empty() || line.back() != AIPath.front()) return;
  UnactiveLine(currentLineIndex);
  for (GridPos cell : AIPath)
    if (Tile* tile = TileAt(cell)) TemporaryReset(*tile);
  line.insert(line.end(), AIPath.begin() + 1, AIPath.end());
  lastTileClass = TileAt(AIPath.back());
  if (lastTileClass && lastTileClass->IsOrigin()) {
    PlayForward();
    EndLine();
  }
}

}  // namespace Corvane::Pipeway
