// The line puzzle on an abstract board, as plain data: cells by index, a neighbour
// table by direction, which directions are opposite and which are horizontal, the
// pairs of end points, the bridge cell and the frozen cells. The solvers work on this
// alone, so a board of any shape (four neighbours on the square board, six on the
// hexagon board) needs only an adapter that fills it in.
//
// The rule a solution meets: each pair joined by one path of neighbouring cells, every
// cell that is not frozen covered, no cell used twice, no path through another pair's
// end point; the bridge is crossed straight, once along each line of opposite
// directions at most, by different pairs. A crossing along non-horizontal directions
// is required, a horizontal one optional (on the square board: vertical required,
// horizontal optional).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Corvane::Pipeway {

constexpr int kMaxLineDirections = 8;

struct SolverBoard {
  int cells = 0;
  int directions = 0;
  // neighbour[cell * directions + d]: the cell one step in direction d, or -1.
  std::vector<int> neighbour;
  std::vector<int> opposite;      // per direction: the direction straight back
  std::vector<bool> horizontal;   // per direction: a horizontal crossing of the bridge
  std::vector<std::pair<int, int>> ends;  // per pair, in line order: first and second end
  int bridge = -1;                // -1 when the board has none
  std::vector<int> frozen;        // cells no path may use and none must cover
  // Orders in which the count may decide the cells (each lists every cell once). The
  // count's work depends much on the order; with several it races them and takes the
  // first to finish. Empty: cells by index.
  std::vector<std::vector<int>> orders;

  int Next(int cell, int d) const { return neighbour[static_cast<size_t>(cell * directions + d)]; }
};

// The ways a path can cross the bridge: one per pair of opposite directions, named by
// its lower direction.
struct BridgeLayer {
  int low = -1;   // direction into one side
  int high = -1;  // its opposite
  bool required = false;
};
std::vector<BridgeLayer> BridgeLayers(const SolverBoard& board);

// Sizes, tables, end points, bridge and frozen cells consistent; empty when sound.
std::string CheckLineBoard(const SolverBoard& board);

}  // namespace Corvane::Pipeway
