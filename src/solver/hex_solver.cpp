/*
 * Turns a hexagon puzzle into the shape-free line board and has it solved there. SolveHex runs
 * CheckHexPuzzle first and, when that finds a fault, returns its message as the result's error
 * without building a board. A cell's number is its place in HexGeometry's Cells() list;
 * LineBoardOfHex and SolveHex each build that list from the same columns and rows, which is why
 * the callback can turn numbers back into positions.
 */
#include "solver/hex_solver.h"

#include <algorithm>
#include <array>
#include <functional>
#include <set>

#include "lines/shape/hex_geometry.h"
#include "lines/level/level_file.h"

namespace Corvane::Pipeway {

namespace {
constexpr int kMaxSide = 64;
constexpr int kMaxPairs = 1000;
}  // namespace

std::string CheckHexPuzzle(const HexPuzzle& puzzle) {
  if (puzzle.columns < 1 || puzzle.rows < 1 || puzzle.columns > kMaxSide || puzzle.rows > kMaxSide)
    return "board size " + std::to_string(puzzle.columns) + " x " + std::to_string(puzzle.rows) + " is not supported";
  if (puzzle.ends.empty()) return "the board has no pair of end points";
  if (puzzle.ends.size() > static_cast<size_t>(kMaxPairs)) return "the board has too many pairs";
  const HexGeometry geometry(puzzle.columns, puzzle.rows);
  std::set<std::pair<float, float>> frozen, ends;
  for (GridPos f : puzzle.frozen) {
    if (!geometry.Inside(f)) return "frozen cell " + PositionText(f) + " is not a cell of the hexagon";
    // The insert's result is ignored, so a frozen cell listed twice passes, while a repeated end
    // point is refused below.
    frozen.insert({f.x, f.y});
  }
  for (size_t k = 0; k < puzzle.ends.size(); ++k)
    for (GridPos end : {puzzle.ends[k].first, puzzle.ends[k].second}) {
      const std::string where = "end point " + PositionText(end) + " of line " + std::to_string(k);
      if (!geometry.Inside(end)) return where + " is not a cell of the hexagon";
      if (frozen.count({end.x, end.y})) return where + " is frozen";
      if (!ends.insert({end.x, end.y}).second) return where + " is used twice";
    }
  return "";
}

SolverBoard LineBoardOfHex(const HexPuzzle& puzzle) {
  const HexGeometry geometry(puzzle.columns, puzzle.rows);
  const std::vector<GridPos> cells = geometry.Cells();
  // Cell numbers by place in the columns x rows rectangle (-1 outside the hexagon).
  std::vector<int> number(static_cast<size_t>(puzzle.columns * puzzle.rows), -1);
  auto place = [&](GridPos p) { return static_cast<size_t>(static_cast<int>(p.y) * puzzle.columns + static_cast<int>(p.x)); };
  for (size_t i = 0; i < cells.size(); ++i) number[place(cells[i])] = static_cast<int>(i);
  // Inside has to be asked before place: with 5 columns, the position (-1, 1) would give 1 * 5 - 1
  // = 4, which is the place of (4, 0) in another row.
  auto numberOf = [&](GridPos p) { return geometry.Inside(p) ? number[place(p)] : -1; };
  SolverBoard board;
  board.cells = static_cast<int>(cells.size());
  board.directions = 6;
  board.opposite = {3, 4, 5, 0, 1, 2};
  // The flag matters for a bridge alone, and bridge stays -1 here, but CheckLineBoard still wants
  // one entry per direction.
  board.horizontal.assign(6, false);
  board.neighbour.resize(cells.size() * 6);
  for (size_t i = 0; i < cells.size(); ++i)
    for (int d = 0; d < 6; ++d) {
      board.neighbour[i * 6 + static_cast<size_t>(d)] = numberOf(cells[i] + kHexDirections[static_cast<size_t>(d)]);
    }
  for (const auto& [a, b] : puzzle.ends) board.ends.push_back({numberOf(a), numberOf(b)});
  for (GridPos f : puzzle.frozen) board.frozen.push_back(numberOf(f));
  // Line by line along each of the hexagon's three axes (rows, columns and the slant
  // of the (1, 1) step): the count's cut then runs across the board along one line.
  const std::array<std::function<std::pair<float, float>(GridPos)>, 3> sweeps{
      [](GridPos p) { return std::pair{p.y, p.x}; }, [](GridPos p) { return std::pair{p.x, p.y}; },
      [](GridPos p) { return std::pair{p.x - p.y, p.x}; }};
  for (const auto& key : sweeps) {
    std::vector<int> order(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) order[i] = static_cast<int>(i);
    // On the slant sweep (2, 0) has the key (2, 2) and (3, 1) has the key (2, 3), so both lie on
    // slant 2, in order of x.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return key(cells[static_cast<size_t>(a)]) < key(cells[static_cast<size_t>(b)]); });
    board.orders.push_back(std::move(order));
  }
  return board;
}

SolverResult SolveHex(const HexPuzzle& puzzle, const SolverOptions& options) {
  SolverResult result;
  result.error = CheckHexPuzzle(puzzle);
  if (!result.error.empty()) return result;
  const std::vector<GridPos> cells = HexGeometry(puzzle.columns, puzzle.rows).Cells();
  // The callback holds cells by reference, so it is valid only until this function returns.
  return SolveLineBoard(LineBoardOfHex(puzzle), options, [&cells](int c) { return cells[static_cast<size_t>(c)]; });
}

}  // namespace Corvane::Pipeway
