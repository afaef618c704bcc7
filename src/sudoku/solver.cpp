#include "sudoku/solver.h"

#include <bit>

namespace Sudoku {

namespace {

constexpr uint16_t kAllDigits = 0x1FF;

struct Units {
  std::array<std::array<int, kSize>, 27> cells{};  // rows, then columns, then boxes
  Units() {
    for (int u = 0; u < kSize; ++u) {
      for (int i = 0; i < kSize; ++i) {
        cells[u][i] = CellOfRow(u, i);
        cells[kSize + u][i] = CellOfColumn(u, i);
        cells[2 * kSize + u][i] = CellOfBox(u, i);
      }
    }
  }
};

const Units& AllUnits() {
  static const Units units;
  return units;
}

int DigitOf(uint16_t bit) { return std::countr_zero(bit) + 1; }

// The search state: candidates of every cell (a placed cell keeps its one bit) and the
// placed digits.
struct State {
  std::array<uint16_t, kCells> candidates;
  std::array<uint8_t, kCells> value;
  int open;
};

// Places a digit and follows every naked single it causes. False on a contradiction
// (some cell left without candidates).
bool Assign(State& s, int cell, int digit) {
  uint16_t bit = static_cast<uint16_t>(1u << (digit - 1));
  if (s.value[cell] != 0) return s.value[cell] == digit;
  if (!(s.candidates[cell] & bit)) return false;
  int stack[kCells];
  int top = 0;
  s.value[cell] = static_cast<uint8_t>(digit);
  s.candidates[cell] = bit;
  --s.open;
  stack[top++] = cell;
  while (top > 0) {
    int placed = stack[--top];
    uint16_t placedBit = s.candidates[placed];
    for (int peer : PeersOf(placed)) {
      uint16_t& mask = s.candidates[peer];
      if (!(mask & placedBit)) continue;
      if (s.value[peer] != 0) return false;
      mask = static_cast<uint16_t>(mask & ~placedBit);
      if (mask == 0) return false;
      if ((mask & (mask - 1)) == 0) {
        s.value[peer] = static_cast<uint8_t>(DigitOf(mask));
        --s.open;
        stack[top++] = peer;
      }
    }
  }
  return true;
}

// Places every hidden single (a digit with one possible cell in a row, column or
// box) until none is left. False on a contradiction (a digit with no cell).
bool Propagate(State& s) {
  const Units& units = AllUnits();
  bool changed = true;
  while (changed && s.open > 0) {
    changed = false;
    for (const auto& unit : units.cells) {
      uint16_t once = 0, twice = 0, placed = 0;
      for (int cell : unit) {
        uint16_t mask = s.candidates[cell];
        if (s.value[cell] != 0) {
          placed |= mask;
        } else {
          twice |= once & mask;
          once |= mask;
        }
      }
      if ((once | placed) != kAllDigits) return false;
      uint16_t single = static_cast<uint16_t>(once & ~twice & ~placed);
      while (single) {
        uint16_t bit = single & static_cast<uint16_t>(-single);
        single = static_cast<uint16_t>(single ^ bit);
        for (int cell : unit) {
          if (s.value[cell] == 0 && (s.candidates[cell] & bit)) {
            if (!Assign(s, cell, DigitOf(bit))) return false;
            changed = true;
            break;
          }
        }
      }
    }
  }
  return true;
}

Grid ToGrid(const State& s) {
  Grid grid{};
  for (int cell = 0; cell < kCells; ++cell) grid[RowOf(cell)][ColumnOf(cell)] = s.value[cell];
  return grid;
}

struct Search {
  int count = 0;
  Grid found{};
  int64_t guesses = 0;

  // Counts up to two solutions, branching on the open cell with fewest candidates.
  void Count(const State& s) {
    if (s.open == 0) {
      if (count++ == 0) found = ToGrid(s);
      return;
    }
    int best = -1;
    int fewest = 10;
    for (int cell = 0; cell < kCells; ++cell) {
      if (s.value[cell] != 0) continue;
      int n = std::popcount(s.candidates[cell]);
      if (n < fewest) {
        fewest = n;
        best = cell;
        if (n == 2) break;
      }
    }
    for (uint16_t mask = s.candidates[best]; mask && count < Solver::MaxSolutions; mask &= mask - 1) {
      State next = s;
      ++guesses;
      if (Assign(next, best, DigitOf(mask & -mask)) && Propagate(next)) Count(next);
    }
  }

  // The smallest solution in reading order: branch on the first open cell, digits
  // in increasing order, stop at the first complete grid.
  bool First(const State& s) {
    if (s.open == 0) {
      found = ToGrid(s);
      return true;
    }
    int cell = 0;
    while (s.value[cell] != 0) ++cell;
    for (uint16_t mask = s.candidates[cell]; mask; mask &= mask - 1) {
      State next = s;
      ++guesses;
      if (Assign(next, cell, DigitOf(mask & -mask)) && Propagate(next) && First(next)) return true;
    }
    return false;
  }
};

}  // namespace

bool Solver::IsConsistent(const Grid& boardData) {
  uint16_t rows[kSize] = {}, columns[kSize] = {}, boxes[kSize] = {};
  for (int cell = 0; cell < kCells; ++cell) {
    int value = boardData[RowOf(cell)][ColumnOf(cell)];
    if (value == 0) continue;
    if (value < 1 || value > 9) return false;
    uint16_t bit = static_cast<uint16_t>(1u << (value - 1));
    uint16_t& row = rows[RowOf(cell)];
    uint16_t& column = columns[ColumnOf(cell)];
    uint16_t& box = boxes[BoxOf(cell)];
    if ((row | column | box) & bit) return false;
    row |= bit;
    column |= bit;
    box |= bit;
  }
  return true;
}

bool Solver::Solve(const Grid& boardData) {
  solutionCount = 0;
  firstSolution = Grid{};
  guesses_ = 0;
  if (!IsConsistent(boardData)) return false;
  State start;
  start.candidates.fill(kAllDigits);
  start.value.fill(0);
  start.open = kCells;
  for (int cell = 0; cell < kCells; ++cell) {
    int value = boardData[RowOf(cell)][ColumnOf(cell)];
    if (value != 0 && !Assign(start, cell, value)) return false;
  }
  if (!Propagate(start)) return false;
  Search search;
  search.Count(start);
  solutionCount = search.count;
  if (solutionCount == 1) firstSolution = search.found;
  if (solutionCount > 1) {
    search.First(start);
    firstSolution = search.found;
  }
  guesses_ = search.guesses;
  return solutionCount > 0;
}

}  // namespace Sudoku
