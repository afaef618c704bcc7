/*
 * Checks a shape-free board for consistency and lists the ways its bridge can be crossed. The
 * tests in CheckLineBoard build on each other: the table sizes are settled before the opposites
 * are read, and both before the neighbour links are followed. The first fault found is returned as
 * text. BridgeLayers does no checks of its own, so a board with a bridge needs sound tables before
 * it is called.
 */
#include "solver/line_board.h"

namespace Corvane::Pipeway {

namespace {
constexpr int kMaxCells = 64 * 64;
constexpr int kMaxPairs = 1000;
}  // namespace

std::vector<BridgeLayer> BridgeLayers(const SolverBoard& board) {
  std::vector<BridgeLayer> layers;
  if (board.bridge < 0) return layers;
  for (int d = 0; d < board.directions; ++d) {
    int back = board.opposite[static_cast<size_t>(d)];
    // Taking a pair only from its lower direction lists it once: opposites {2, 3, 0, 1} give the
    // layers (0, 2) and (1, 3).
    if (back > d) layers.push_back({d, back, !board.horizontal[static_cast<size_t>(d)]});
  }
  return layers;
}

std::string CheckLineBoard(const SolverBoard& board) {
  if (board.cells < 1 || board.cells > kMaxCells) return "board of " + std::to_string(board.cells) + " cells";
  if (board.directions < 1 || board.directions > kMaxLineDirections)
    return "board with " + std::to_string(board.directions) + " directions";
  const auto dirs = static_cast<size_t>(board.directions);
  if (board.neighbour.size() != static_cast<size_t>(board.cells) * dirs || board.opposite.size() != dirs ||
      board.horizontal.size() != dirs)
    return "the neighbour tables do not fit the board";
  for (int d = 0; d < board.directions; ++d) {
    int back = board.opposite[static_cast<size_t>(d)];
    if (back < 0 || back >= board.directions || back == d || board.opposite[static_cast<size_t>(back)] != d)
      return "direction " + std::to_string(d) + " has no sound opposite";
  }
  for (int c = 0; c < board.cells; ++c)
    for (int d = 0; d < board.directions; ++d) {
      int n = board.Next(c, d);
      if (n < -1 || n >= board.cells || n == c) return "cell " + std::to_string(c) + " has a bad neighbour";
      // Each link must lead back by the opposite direction; a -1 has no cell to return from and
      // passes.
      if (n >= 0 && board.Next(n, board.opposite[static_cast<size_t>(d)]) != c)
        return "cells " + std::to_string(c) + " and " + std::to_string(n) + " are not each other's neighbours";
    }
  if (board.ends.empty()) return "the board has no pair of end points";
  if (board.ends.size() > static_cast<size_t>(kMaxPairs)) return "the board has too many pairs";
  std::vector<char> use(static_cast<size_t>(board.cells), 0);  // 1 frozen, 2 bridge, 3 end point
  for (int f : board.frozen) {
    if (f < 0 || f >= board.cells) return "a frozen cell lies outside the board";
    // Marking a cell frozen twice does no harm, so repeats are accepted here.
    use[static_cast<size_t>(f)] = 1;
  }
  if (board.bridge >= board.cells || board.bridge < -1) return "the bridge lies outside the board";
  if (board.bridge >= 0) {
    if (use[static_cast<size_t>(board.bridge)] == 1) return "the bridge is frozen";
    use[static_cast<size_t>(board.bridge)] = 2;
  }
  for (const auto& [a, b] : board.ends)
    for (int end : {a, b}) {
      if (end < 0 || end >= board.cells) return "an end point lies outside the board";
      // A reference, so the mark set below also catches a pair whose two ends are the same cell.
      char& u = use[static_cast<size_t>(end)];
      if (u == 1) return "an end point is frozen";
      if (u == 2) return "an end point is the bridge";
      if (u == 3) return "an end point is used twice";
      u = 3;
    }
  return "";
}

}  // namespace Corvane::Pipeway
