/*
 * Chooses between two ways of counting by how wide the board's narrowest sweep is, which it
 * measures from the edges alone. A frontier count that runs out of its head start is dropped
 * whole, and the clause count starts afresh; only the states spent are carried over into the
 * result.
 */
#include "solver/exact_count.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "solver/clause_count.h"

namespace Corvane::Pipeway {

int CutWidth(const SolverBoard& board, const std::vector<int>& order) {
  const auto cells = static_cast<size_t>(board.cells);
  std::vector<int> place(cells);
  // Inverts the order: place[cell] is the step at which the cell is decided.
  for (size_t k = 0; k < cells; ++k) place[order.empty() ? k : static_cast<size_t>(order[k])] = static_cast<int>(k);
  // Each edge is in the cut from its first cell's place to its second's.
  std::vector<int> change(cells + 1, 0);
  for (int c = 0; c < board.cells; ++c)
    for (int d = 0; d < board.directions; ++d) {
      const int n = board.Next(c, d);
      // Takes each edge once, from its lower-numbered cell; a negative neighbour is skipped too.
      if (n <= c) continue;
      const int a = place[static_cast<size_t>(c)], b = place[static_cast<size_t>(n)];
      ++change[static_cast<size_t>(std::min(a, b))];
      --change[static_cast<size_t>(std::max(a, b))];
    }
  int width = 0, now = 0;
  // The running sum is the cut after step k: an edge between places 1 and 4 counts after steps 1,
  // 2 and 3.
  for (size_t k = 0; k < cells; ++k) width = std::max(width, now += change[k]);
  return width;
}

LineCount CountExactly(const SolverBoard& board, int maxSolutions) {
  const int cap = std::max(1, maxSolutions);
  // The frontier count runs its first order alone at first: the narrowest goes first.
  std::vector<std::pair<int, size_t>> widths;
  for (size_t k = 0; k < board.orders.size(); ++k) widths.push_back({CutWidth(board, board.orders[k]), k});
  // Equal widths stay in board order, so the copy below is made only when a later order is
  // strictly narrower.
  std::stable_sort(widths.begin(), widths.end());
  const int narrowest = widths.empty() ? CutWidth(board, {}) : widths.front().first;
  uint64_t frontierStates = 0;
  if (narrowest <= kWidestFrontierCut) {
    LineCount frontier;
    if (widths.empty() || widths.front().second == 0) {
      frontier = CountLineSolutions(board, cap, kFrontierHeadStart);
    } else {
      SolverBoard narrowFirst = board;
      for (size_t k = 0; k < widths.size(); ++k) narrowFirst.orders[k] = board.orders[widths[k].second];
      frontier = CountLineSolutions(narrowFirst, cap, kFrontierHeadStart);
    }
    if (frontier.complete) return frontier;
    frontierStates = frontier.states;
  }
  LineCount clauses = CountByClauses(board, cap);
  clauses.states += frontierStates;
  return clauses;
}

}  // namespace Corvane::Pipeway
