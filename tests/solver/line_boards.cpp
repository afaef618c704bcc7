/*
 * Counts a board's solutions by plain exhaustive search and makes random boards to search. The
 * count joins the pairs one after another and accepts a state only when the whole board is
 * covered, so its cost climbs steeply with board size. The random makers work the other way round:
 * they lay paths over the cells first, then keep only the end points and the frozen or bridge
 * cells. Their results depend on the order of the random draws, so moving a draw changes the
 * boards a seed gives.
 */
#include "solver/line_boards.h"

#include <algorithm>
#include <deque>

namespace Corvane::Pipeway::testing {

namespace {

// Backtracking over shared marks: Walk extends one pair's path, and on reaching the target calls
// Pair for the next pair while the finished path is still marked. Every mark is undone after the
// call it was set for. The board is held by reference and must outlive the object.
class Enumeration {
 public:
  explicit Enumeration(const SolverBoard& board)
      : b_(board), used_(static_cast<size_t>(board.cells), 0), layers_(BridgeLayers(board)),
        layerUsed_(layers_.size(), false) {
    // End points are marked from the start so that no path runs through another pair's ends. Walk
    // therefore has to test for its own target before it looks at used_.
    for (int f : b_.frozen) used_[static_cast<size_t>(f)] = 1;
    for (const auto& [a, c] : b_.ends) used_[static_cast<size_t>(a)] = used_[static_cast<size_t>(c)] = 1;
  }
  int Count() {
    Pair(0);
    return count_;
  }

 private:
  int LayerOf(int d) const {
    for (size_t l = 0; l < layers_.size(); ++l)
      if (layers_[l].low == d || layers_[l].high == d) return static_cast<int>(l);
    // Walk uses the result as an index, so every direction that has a cell beyond the bridge must
    // belong to a layer.
    return -1;
  }

  void Pair(size_t k) {
    if (k == b_.ends.size()) {
      // The bridge is exempt because crossings are recorded in layerUsed_, not in used_.
      for (int c = 0; c < b_.cells; ++c)
        if (!used_[static_cast<size_t>(c)] && c != b_.bridge) return;
      for (size_t l = 0; l < layers_.size(); ++l)
        if (layers_[l].required && !layerUsed_[l]) return;
      ++count_;
      return;
    }
    Walk(k, b_.ends[k].first, false);
  }

  void Walk(size_t k, int at, bool crossed) {
    const int target = b_.ends[k].second;
    for (int d = 0; d < b_.directions; ++d) {
      int n = b_.Next(at, d);
      if (n < 0) continue;
      if (n == target) {
        Pair(k + 1);
        // The other directions are still tried, since a longer way round to the same target is a
        // different solution.
        continue;
      }
      if (n == b_.bridge) {
        // A crossing goes straight on to the cell beyond, once per path and once per layer. The
        // layer stays marked while the rest is searched, even if the crossing ends on the target.
        int beyond = b_.Next(n, d), layer = LayerOf(d);
        if (crossed || beyond < 0 || layerUsed_[static_cast<size_t>(layer)]) continue;
        layerUsed_[static_cast<size_t>(layer)] = true;
        if (beyond == target) {
          Pair(k + 1);
        } else if (!used_[static_cast<size_t>(beyond)]) {
          used_[static_cast<size_t>(beyond)] = 1;
          Walk(k, beyond, true);
          used_[static_cast<size_t>(beyond)] = 0;
        }
        layerUsed_[static_cast<size_t>(layer)] = false;
        continue;
      }
      if (used_[static_cast<size_t>(n)]) continue;
      used_[static_cast<size_t>(n)] = 1;
      Walk(k, n, crossed);
      used_[static_cast<size_t>(n)] = 0;
    }
  }

  const SolverBoard& b_;
  std::vector<char> used_;
  std::vector<BridgeLayer> layers_;
  std::vector<bool> layerUsed_;
  int count_ = 0;
};

constexpr int kDx[4] = {0, 1, 0, -1};
constexpr int kDy[4] = {-1, 0, 1, 0};

}  // namespace

int EnumerateSolutions(const SolverBoard& board) { return Enumeration(board).Count(); }

SolverBoard HexBoard(int columns, int rows) {
  SolverBoard board;
  board.cells = columns * rows;
  board.directions = 6;
  board.opposite = {3, 4, 5, 0, 1, 2};
  board.horizontal = {true, false, false, true, false, false};
  board.neighbour.assign(static_cast<size_t>(board.cells) * 6, -1);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      const int shift = y % 2;  // odd rows sit half a cell to the right
      // With 3 columns, cell (1, 1) is index 4 and has shift 1; direction 1 leads to (2, 2), index
      // 8. From there, in an even row, the opposite direction 4 steps by (-1, -1) and comes back.
      const int steps[6][2] = {{1, 0}, {shift, 1}, {shift - 1, 1}, {-1, 0}, {shift - 1, -1}, {shift, -1}};
      for (int d = 0; d < 6; ++d) {
        int nx = x + steps[d][0], ny = y + steps[d][1];
        if (nx >= 0 && ny >= 0 && nx < columns && ny < rows)
          board.neighbour[static_cast<size_t>((y * columns + x) * 6 + d)] = ny * columns + nx;
      }
    }
  return board;
}

Cover RandomWalkCover(engine::Random& random, const SolverBoard& shape, int stop) {
  Cover cover;
  std::vector<char> used(static_cast<size_t>(shape.cells), 0);
  for (int start = 0; start < shape.cells; ++start) {
    if (used[static_cast<size_t>(start)]) continue;
    int at = start;
    used[static_cast<size_t>(start)] = 1;
    while (random.Range(0, stop) != 0) {
      std::vector<int> free;
      for (int d = 0; d < shape.directions; ++d) {
        const int n = shape.Next(at, d);
        if (n >= 0 && !used[static_cast<size_t>(n)]) free.push_back(n);
      }
      if (free.empty()) break;
      at = free[static_cast<size_t>(random.Range(0, static_cast<int>(free.size())))];
      used[static_cast<size_t>(at)] = 1;
    }
    // A walk never returns to its used start, so equality means it took no step; one cell cannot
    // hold two ends and becomes frozen.
    if (at == start)
      cover.frozen.push_back(start);
    else
      cover.ends.push_back({start, at});
  }
  return cover;
}

// Returns false when the paths laid cannot cover the board; `out` may then be partly filled, and
// the caller should draw again.
bool RandomSquarePuzzle(engine::Random& random, int columns, int rows, int mode, SquarePuzzle& out, int stop) {
  const int cells = columns * rows;
  auto pos = [&](int c) { return GridPos{static_cast<float>(c % columns), static_cast<float>(c / columns)}; };
  auto next = [&](int c, int d) {
    int x = c % columns + kDx[d], y = c / columns + kDy[d];
    return x >= 0 && y >= 0 && x < columns && y < rows ? y * columns + x : -1;
  };
  std::vector<int> owner(static_cast<size_t>(cells), -1);  // path index, -2 frozen or bridge
  std::vector<std::deque<int>> paths;
  out = {columns, rows, {}, GridPos::Null(), {}};
  if (mode == 2)
    for (int f = random.Range(1, 3); f > 0; --f) {
      int c = random.Range(0, cells);
      if (owner[static_cast<size_t>(c)] == -1) {
        owner[static_cast<size_t>(c)] = -2;
        out.frozen.push_back(pos(c));
      }
    }
  if (mode == 1) {
    // A bridge away from the top and bottom rows, crossed vertically, and sometimes
    // horizontally, by the first paths.
    if (rows < 3) return false;
    // On 5 x 6 this picks a cell from 5 to 24, rows 1 to 4, so the cells above and below exist and
    // only the horizontal crossing needs checks.
    int b = random.Range(columns, cells - columns);
    owner[static_cast<size_t>(b)] = -2;
    out.bridge = pos(b);
    for (int first : {0, 1}) {
      int a = next(b, first), c = next(b, first + 2);
      if (first == 1 && (a < 0 || c < 0 || owner[static_cast<size_t>(a)] != -1 ||
                         owner[static_cast<size_t>(c)] != -1 || random.Range(0, 2) == 0))
        continue;
      owner[static_cast<size_t>(a)] = owner[static_cast<size_t>(c)] = static_cast<int>(paths.size());
      paths.push_back({a, b, c});
    }
  }
  // Grow each path at both ends by random steps, each end stopping at random, then
  // start new ones in free cells.
  auto grow = [&](size_t k) {
    bool stopped[2] = {false, false};
    for (bool moved = true; moved;) {
      moved = false;
      for (bool front : {true, false}) {
        // An end may stop by chance only once the path has three cells, which keeps short paths to
        // places without room.
        if (stopped[front] || (paths[k].size() > 2 && random.Range(0, stop) == 0)) {
          stopped[front] = true;
          continue;
        }
        int end = front ? paths[k].front() : paths[k].back();
        int d = random.Range(0, 4);
        for (int t = 0; t < 4; ++t, d = (d + 1) % 4) {
          int n = next(end, d);
          if (n < 0 || owner[static_cast<size_t>(n)] != -1) continue;
          owner[static_cast<size_t>(n)] = static_cast<int>(k);
          front ? paths[k].push_front(n) : paths[k].push_back(n);
          moved = true;
          break;
        }
      }
    }
  };
  // Both crossings are laid before either grows, so neither can take the cells beside the bridge
  // that the other needs.
  for (size_t k = 0; k < paths.size(); ++k) grow(k);
  std::vector<int> order(static_cast<size_t>(cells));
  for (int c = 0; c < cells; ++c) order[static_cast<size_t>(c)] = c;
  engine::ShuffleByValue(order, random);
  for (int c : order) {
    if (owner[static_cast<size_t>(c)] != -1) continue;
    owner[static_cast<size_t>(c)] = static_cast<int>(paths.size());
    paths.push_back({c});
    grow(paths.size() - 1);
  }
  // A path of one cell joins a neighbouring path's end, or the cover fails.
  for (size_t k = 0; k < paths.size(); ++k) {
    if (paths[k].size() != 1) continue;
    int c = paths[k].front();
    bool joined = false;
    for (int d = 0; d < 4 && !joined; ++d) {
      int n = next(c, d);
      if (n < 0 || owner[static_cast<size_t>(n)] < 0 || owner[static_cast<size_t>(n)] == static_cast<int>(k)) continue;
      std::deque<int>& other = paths[static_cast<size_t>(owner[static_cast<size_t>(n)])];
      if (other.size() < 2) continue;
      if (other.front() == n) other.push_front(c), joined = true;
      else if (other.back() == n) other.push_back(c), joined = true;
      // The joined cell is now the end of the other path, and a later single cell may attach to it
      // through this owner.
      if (joined) owner[static_cast<size_t>(c)] = owner[static_cast<size_t>(n)];
    }
    if (!joined) return false;
    // Emptied rather than erased, because owner holds indices into paths.
    paths[k].clear();
  }
  for (const auto& path : paths)
    if (!path.empty()) out.ends.push_back({pos(path.front()), pos(path.back())});
  return !out.ends.empty();
}

}  // namespace Corvane::Pipeway::testing
