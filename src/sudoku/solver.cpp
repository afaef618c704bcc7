#include "sudoku/solver.h"

#include <bit>

namespace Sudoku {

namespace {

// A set of cells as 81 bits: the top two bands (cells 0-53) in `lo`, the bottom band
// (cells 54-80) in `hi`, so that every row and every box lies in one word.
struct Cells {
  uint64_t lo = 0;
  uint64_t hi = 0;

  Cells operator&(Cells o) const { return {lo & o.lo, hi & o.hi}; }
  Cells operator|(Cells o) const { return {lo | o.lo, hi | o.hi}; }
  Cells Without(Cells o) const { return {lo & ~o.lo, hi & ~o.hi}; }
  Cells& operator&=(Cells o) { return *this = *this & o; }
  Cells& operator|=(Cells o) { return *this = *this | o; }
  bool Any() const { return (lo | hi) != 0; }
  bool HasOne() const { return lo ? (lo & (lo - 1)) == 0 && hi == 0 : hi && (hi & (hi - 1)) == 0; }
  bool Has(int cell) const { return cell < kSplit ? (lo >> cell) & 1 : (hi >> (cell - kSplit)) & 1; }
  int First() const { return lo ? std::countr_zero(lo) : kSplit + std::countr_zero(hi); }
  static Cells Of(int cell) {
    return cell < kSplit ? Cells{uint64_t{1} << cell, 0} : Cells{0, uint64_t{1} << (cell - kSplit)};
  }
  static constexpr int kSplit = 54;
};

constexpr Cells kBoard{(uint64_t{1} << Cells::kSplit) - 1, (uint64_t{1} << (kCells - Cells::kSplit)) - 1};


struct Tables {
  std::array<Cells, kCells> cell{};
  std::array<Cells, kCells> peers{};
  std::array<Cells, 27> units{};  // rows, columns, boxes
  Tables() {
    for (int c = 0; c < kCells; ++c) {
      cell[c] = Cells::Of(c);
      for (int peer : PeersOf(c)) peers[c] |= Cells::Of(peer);
    }
    for (int u = 0; u < kSize; ++u) {
      for (int i = 0; i < kSize; ++i) {
        units[u] |= Cells::Of(CellOfRow(u, i));
        units[kSize + u] |= Cells::Of(CellOfColumn(u, i));
        units[2 * kSize + u] |= Cells::Of(CellOfBox(u, i));
      }
    }
  }
};

// Built once at start-up, so the hot paths read them without a guard.
const Tables kTables;

const Tables& Table() { return kTables; }

// The search state: one board per digit with the cells where that digit may still
// go, and the placed cells with their digits. A placed cell is not taken out of the
// other digits' boards (that would cost nine writes per placement); readers mask the
// boards with the open cells instead.
struct State {
  std::array<Cells, kSize> possible;
  Cells placed;
  std::array<uint32_t, kSize> openUnits;  // per digit: units (bits 0-26) still without it
  std::array<uint32_t, kSize> dirty;      // per digit: units that lost cells since the last look
  uint32_t dirtyForAll;                   // units that lost a cell for every digit
  std::array<uint8_t, kCells> value;      // digit 1-9 of a placed cell
};

constexpr uint32_t kAllUnits = (1u << 27) - 1;

uint32_t UnitsOf(int cell) {
  return (1u << RowOf(cell)) | (1u << (kSize + ColumnOf(cell))) | (1u << (2 * kSize + BoxOf(cell)));
}

// Places digit d (0-8) in a cell: its peers leave d's board, and its units are
// marked for the next look at hidden singles.
void Place(State& s, int cell, int d) {
  const Tables& t = Table();
  s.dirtyForAll |= UnitsOf(cell);
  s.dirty[d] = kAllUnits;  // its peers left d's board: rows, columns and boxes all round
  s.possible[d] = s.possible[d].Without(t.peers[cell]);
  s.placed |= t.cell[cell];
  s.openUnits[d] &= ~UnitsOf(cell);
  s.value[cell] = static_cast<uint8_t>(d + 1);
}

// Naked singles: open cells with one digit left. False when an open cell has none.
bool NakedSingles(State& s, bool& changed) {
  Cells one, two;
  for (const Cells& board : s.possible) {
    two |= one & board;
    one |= board;
  }
  Cells open = kBoard.Without(s.placed);
  if (open.Without(one).Any()) return false;
  Cells singles = open.Without(two);
  while (singles.Any()) {
    int cell = singles.First();
    singles = singles.Without(Cells::Of(cell));
    if (s.placed.Has(cell)) continue;
    int d = 0;
    while (d < kSize && !s.possible[d].Has(cell)) ++d;
    if (d == kSize) return false;  // a single placed just before took its digit
    Place(s, cell, d);
    changed = true;
  }
  return true;
}

// Hidden singles: a digit with one possible cell in a row, column or box. False when
// a digit has no cell left in some unit.
bool HiddenSingles(State& s, bool& changed) {
  const Tables& t = Table();
  uint32_t forAll = s.dirtyForAll;
  s.dirtyForAll = 0;
  for (int d = 0; d < kSize; ++d) {
    uint32_t look = (s.dirty[d] | forAll) & s.openUnits[d];
    s.dirty[d] = 0;
    for (uint32_t units = look; units; units &= units - 1) {
      int unit = std::countr_zero(units);
      if (!(s.openUnits[d] & (1u << unit))) continue;  // d was placed there meanwhile
      const Cells& cells = t.units[unit];
      const Cells board = s.possible[d].Without(s.placed);
      int cell;
      if (unit < kSize || unit >= 2 * kSize) {
        // A row or a box: one word.
        bool low = cells.lo != 0;
        uint64_t where = low ? board.lo & cells.lo : board.hi & cells.hi;
        if (!where) return false;
        if (where & (where - 1)) continue;
        cell = std::countr_zero(where) + (low ? 0 : Cells::kSplit);
      } else {
        Cells where = board & cells;
        if (!where.Any()) return false;
        if (!where.HasOne()) continue;
        cell = where.First();
      }
      Place(s, cell, d);
      changed = true;
    }
  }
  return true;
}

// Naked singles until none is left, then hidden singles in the units that lost
// cells, and again, until nothing more follows. They only remove digits that cannot
// be in any solution, so the solutions of the state stay the same.
bool Propagate(State& s) {
  for (;;) {
    bool changed = true;
    while (changed) {
      changed = false;
      if (!NakedSingles(s, changed)) return false;
    }
    if (!HiddenSingles(s, changed)) return false;
    if (!changed) return true;
  }
}

bool Solved(const State& s) { return !kBoard.Without(s.placed).Any(); }

Grid ToGrid(const State& s) {
  Grid grid{};
  for (int cell = 0; cell < kCells; ++cell) grid[RowOf(cell)][ColumnOf(cell)] = s.value[cell];
  return grid;
}

// The open cell with fewest digits left, the first in reading order among equals.
int MostConstrainedCell(const State& s) {
  Cells one, two, three;
  for (const Cells& board : s.possible) {
    three |= two & board;
    two |= one & board;
    one |= board;
  }
  Cells open = kBoard.Without(s.placed);
  Cells pairs = (open & two).Without(three);
  if (pairs.Any()) return pairs.First();
  int best = -1, fewest = kSize + 1;
  for (Cells cells = open; cells.Any();) {
    int cell = cells.First();
    cells = cells.Without(Cells::Of(cell));
    int count = 0;
    for (const Cells& board : s.possible) count += board.Has(cell);
    if (count < fewest) {
      fewest = count;
      best = cell;
    }
  }
  return best;
}

struct Search {
  int count = 0;
  Grid found{};
  int64_t guesses = 0;

  // Counts up to two solutions, branching on the most constrained cell.
  void Count(const State& s) {
    if (Solved(s)) {
      if (count++ == 0) found = ToGrid(s);
      return;
    }
    int cell = MostConstrainedCell(s);
    for (int d = 0; d < kSize && count < Solver::MaxSolutions; ++d) {
      if (!s.possible[d].Has(cell)) continue;
      State next = s;
      ++guesses;
      Place(next, cell, d);
      if (Propagate(next)) Count(next);
    }
  }

  // The smallest solution in reading order: branch on the first open cell, digits
  // in increasing order, stop at the first complete grid.
  bool First(const State& s) {
    if (Solved(s)) {
      found = ToGrid(s);
      return true;
    }
    int cell = kBoard.Without(s.placed).First();
    for (int d = 0; d < kSize; ++d) {
      if (!s.possible[d].Has(cell)) continue;
      State next = s;
      ++guesses;
      Place(next, cell, d);
      if (Propagate(next) && First(next)) return true;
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
  start.possible.fill(kBoard);
  start.openUnits.fill(kAllUnits);
  start.dirty.fill(kAllUnits);
  start.dirtyForAll = 0;
  start.value.fill(0);
  for (int cell = 0; cell < kCells; ++cell) {
    int value = boardData[RowOf(cell)][ColumnOf(cell)];
    if (value == 0) continue;
    if (!start.possible[value - 1].Has(cell) || start.placed.Has(cell)) return false;
    Place(start, cell, value - 1);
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
