/*
 * Turns a square puzzle into a board of numbered cells, has a line solver count its solutions, and
 * turns the cells of the first one back into positions. SolveSquare passes hex boards to the hex
 * adapter; other puzzles go through CheckPuzzle before LineBoardOfSquare, whose index arithmetic
 * tests no ranges itself. SolveLineBoard knows no board shape, so its caller supplies the function
 * that names a cell.
 */
#include "solver/square_solver.h"

#include <cmath>
#include <set>

#include "solver/exact_count.h"
#include "solver/line_counter.h"
#include "solver/hex_solver.h"
#include "solver/line_search.h"

namespace Corvane::Pipeway {

namespace {

// The index is the direction number, shared with opposite and horizontal in LineBoardOfSquare; all
// of them must keep the same order.
constexpr int kDx[4] = {0, 1, 0, -1};
constexpr int kDy[4] = {-1, 0, 1, 0};
constexpr int kMaxSide = 64;
constexpr int kMaxPairs = 1000;

// Comparing with the floor rejects fractions, and NaN too, since it equals nothing. Whole
// coordinates are what make the later casts to int exact.
bool WholeInside(GridPos p, int columns, int rows) {
  return p.x == std::floor(p.x) && p.y == std::floor(p.y) && p.x >= 0 && p.y >= 0 && p.x < columns && p.y < rows;
}

std::string Text(GridPos p) {
  return std::to_string(static_cast<long long>(p.x)) + "-" + std::to_string(static_cast<long long>(p.y));
}

}  // namespace

std::string CheckPuzzle(const SquarePuzzle& puzzle) {
  // The size test comes first: it limits the board to 64 x 64 = 4096 cells, so cell indexes stay
  // far inside int.
  if (puzzle.columns < 1 || puzzle.rows < 1 || puzzle.columns > kMaxSide || puzzle.rows > kMaxSide)
    return "board size " + std::to_string(puzzle.columns) + " x " + std::to_string(puzzle.rows) + " is not supported";
  if (puzzle.ends.empty()) return "the board has no pair of end points";
  if (puzzle.ends.size() > static_cast<size_t>(kMaxPairs)) return "the board has too many pairs";
  // The frozen set is filled completely before the bridge and the end points are looked up in it.
  // A frozen cell listed twice is accepted.
  std::set<std::pair<float, float>> frozen, ends;
  for (GridPos f : puzzle.frozen) {
    if (!WholeInside(f, puzzle.columns, puzzle.rows)) return "frozen cell " + Text(f) + " lies outside the board";
    frozen.insert({f.x, f.y});
  }
  // Only the exact null position means "no bridge"; any other position off the board is reported
  // as an error.
  bool hasBridge = puzzle.bridge != GridPos::Null();
  if (hasBridge) {
    if (!WholeInside(puzzle.bridge, puzzle.columns, puzzle.rows))
      return "the bridge " + Text(puzzle.bridge) + " lies outside the board";
    if (frozen.count({puzzle.bridge.x, puzzle.bridge.y})) return "the bridge " + Text(puzzle.bridge) + " is frozen";
  }
  for (size_t k = 0; k < puzzle.ends.size(); ++k) {
    for (GridPos end : {puzzle.ends[k].first, puzzle.ends[k].second}) {
      std::string where = "end point " + Text(end) + " of line " + std::to_string(k);
      if (!WholeInside(end, puzzle.columns, puzzle.rows)) return where + " lies outside the board";
      if (frozen.count({end.x, end.y})) return where + " is frozen";
      if (hasBridge && end == puzzle.bridge) return where + " is the bridge";
      // One set serves all pairs, so this catches a cell shared by two pairs as well as a pair
      // whose two ends coincide.
      if (!ends.insert({end.x, end.y}).second) return where + " is used twice";
    }
  }
  return "";
}

SolverBoard LineBoardOfSquare(const SquarePuzzle& puzzle) {
  SolverBoard board;
  board.cells = puzzle.columns * puzzle.rows;
  board.directions = 4;
  board.opposite = {2, 3, 0, 1};
  board.horizontal = {false, true, false, true};
  auto index = [&](GridPos p) { return static_cast<int>(p.y) * puzzle.columns + static_cast<int>(p.x); };
  // Four slots per cell, at cell * 4 + direction, with -1 past the edge. With 5 columns, cell 7 is
  // x 2, y 1: slot 28 (up) holds 2 and slot 29 (right) holds 8.
  board.neighbour.resize(static_cast<size_t>(board.cells) * 4);
  for (int i = 0; i < board.cells; ++i)
    for (int d = 0; d < 4; ++d) {
      int x = i % puzzle.columns + kDx[d], y = i / puzzle.columns + kDy[d];
      board.neighbour[static_cast<size_t>(i * 4 + d)] =
          x >= 0 && y >= 0 && x < puzzle.columns && y < puzzle.rows ? y * puzzle.columns + x : -1;
    }
  for (const auto& [a, b] : puzzle.ends) board.ends.push_back({index(a), index(b)});
  if (puzzle.bridge != GridPos::Null()) board.bridge = index(puzzle.bridge);
  for (GridPos f : puzzle.frozen) board.frozen.push_back(index(f));
  // Row by row, and column by column.
  board.orders.resize(2);
  for (int c = 0; c < board.cells; ++c) board.orders[0].push_back(c);
  // On a board of 3 columns and 2 rows this order is 0, 3, 1, 4, 2, 5.
  for (int x = 0; x < puzzle.columns; ++x)
    for (int y = 0; y < puzzle.rows; ++y) board.orders[1].push_back(y * puzzle.columns + x);
  return board;
}

SolverResult SolveSquare(const SquarePuzzle& puzzle, const SolverOptions& options) {
  if (puzzle.hexBoard) {
    // The values handed to SolveHex carry no bridge, so without this refusal it would be dropped
    // unnoticed.
    if (puzzle.bridge != GridPos::Null()) return {0, true, "the hex board has no bridge", {}, 0, 0};
    return SolveHex({puzzle.columns, puzzle.rows, puzzle.ends, puzzle.frozen}, options);
  }
  SolverResult result;
  // A malformed puzzle returns with no solutions but complete still true, so callers must look at
  // error before reading the count as "unsolvable".
  result.error = CheckPuzzle(puzzle);
  if (!result.error.empty()) return result;
  const int columns = puzzle.columns;
  // The function reverses the index made in LineBoardOfSquare: with 5 columns, cell 7 becomes x 2,
  // y 1.
  return SolveLineBoard(LineBoardOfSquare(puzzle), options, [columns](int c) {
    return GridPos{static_cast<float>(c % columns), static_cast<float>(c / columns)};
  });
}

SolverResult SolveLineBoard(const SolverBoard& board, const SolverOptions& options,
                            const std::function<GridPos(int)>& positionOfCell) {
  SolverResult result;
  std::vector<std::vector<int>> lines;
  // Only the local rules fill in guesses; under the full rules it stays 0.
  if (options.rules == SolverRules::Full) {
    // A node limit asks for the frontier count alone, cut short past that many states.
    LineCount count = options.nodeLimit != 0 ? CountLineSolutions(board, options.maxSolutions, options.nodeLimit)
                                             : CountExactly(board, options.maxSolutions);
    result.solutions = count.solutions;
    result.complete = count.complete;
    result.nodes = count.states;
    lines = std::move(count.firstSolution);
  } else {
    LineSearchResult search = SearchLineSolutions(board, {options.maxSolutions, options.nodeLimit, false});
    result.solutions = search.solutions;
    result.complete = search.complete;
    result.nodes = search.nodes;
    result.guesses = search.guesses;
    lines = std::move(search.firstSolution);
  }
  // Line order is kept, and no lines leave firstSolution empty.
  for (const std::vector<int>& line : lines) {
    std::vector<GridPos> cells;
    for (int c : line) cells.push_back(positionOfCell(c));
    result.firstSolution.push_back(std::move(cells));
  }
  return result;
}

}  // namespace Corvane::Pipeway
