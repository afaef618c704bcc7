// The square solver as it was before the line solver replaced it: a path-growing
// search with propagation. Kept for the tests, which check the new solver against it.
#include "solver/reference/reference_square_solver.h"

#include <array>

namespace Corvane::Pipeway {

namespace {

constexpr int kDx[4] = {0, 1, 0, -1};
constexpr int kDy[4] = {-1, 0, 1, 0};

// Cell contents besides a pair index.
constexpr int kFree = -1;
constexpr int kFrozen = -2;
constexpr int kBridgeCell = -3;

class Search {
 public:
  Search(const SquarePuzzle& puzzle, const SolverOptions& options, SolverResult& result)
      : options_(options), result_(result), width_(puzzle.columns), cells_(puzzle.columns * puzzle.rows) {
    neighbour_.resize(static_cast<size_t>(cells_));
    for (int i = 0; i < cells_; ++i) {
      int x = i % width_, y = i / width_;
      for (int d = 0; d < 4; ++d) {
        int nx = x + kDx[d], ny = y + kDy[d];
        neighbour_[i][d] = nx >= 0 && ny >= 0 && nx < width_ && ny < puzzle.rows ? ny * width_ + nx : -1;
      }
    }
    occupant_.assign(static_cast<size_t>(cells_), kFree);
    for (GridPos f : puzzle.frozen) occupant_[Index(f)] = kFrozen;
    if (puzzle.bridge != GridPos::Null()) {
      bridge_ = Index(puzzle.bridge);
      occupant_[bridge_] = kBridgeCell;
    }
    for (const auto& [first, second] : puzzle.ends) {
      Pair pair;
      pair.start = pair.head = Index(first);
      pair.target = Index(second);
      pair.path.push_back(pair.start);
      occupant_[pair.start] = occupant_[pair.target] = static_cast<int>(pairs_.size());
      pairs_.push_back(std::move(pair));
    }
    unfinished_ = static_cast<int>(pairs_.size());
    terminalPair_.assign(static_cast<size_t>(cells_), -1);
    terminalIsHead_.assign(static_cast<size_t>(cells_), false);
    forced_.assign(pairs_.size(), -1);
    component_.assign(static_cast<size_t>(cells_ + 2), -1);
    queue_.reserve(static_cast<size_t>(cells_ + 2));
  }

  void Run() { Visit(); }

 private:
  struct Pair {
    int start = -1;
    int target = -1;
    int head = -1;
    bool done = false;
    bool crossed = false;  // the path already crosses the bridge
    std::vector<int> path;
  };
  struct Move {
    int next = -1;  // the neighbour stepped into (the bridge cell for a crossing)
    int dest = -1;  // where the head lands: the cell beyond the bridge, or the target
    int dir = -1;
  };

  int Index(GridPos p) const { return static_cast<int>(p.y) * width_ + static_cast<int>(p.x); }

  // Free nodes for the region check: cells 0..n-1, then the bridge's vertical and
  // horizontal layers as nodes n and n + 1.
  int VerticalNode() const { return cells_; }
  int HorizontalNode() const { return cells_ + 1; }
  int& Layer(int dir) { return dir % 2 == 0 ? vertical_ : horizontal_; }
  bool FreeNode(int node) const {
    if (node < cells_) return occupant_[node] == kFree;
    if (bridge_ < 0) return false;
    return node == VerticalNode() ? vertical_ < 0 : horizontal_ < 0;
  }
  // The node reached from a cell going one way: a cell, a bridge layer, or -1.
  int NodeToward(int cell, int dir) const {
    int n = neighbour_[cell][dir];
    if (n < 0) return -1;
    if (n == bridge_) return dir % 2 == 0 ? VerticalNode() : HorizontalNode();
    return n;
  }
  // A cell that can still be the path neighbour of a cell to be filled.
  bool Usable(int cell) const { return cell >= 0 && (occupant_[cell] == kFree || terminalPair_[cell] >= 0); }

  void Visit() {
    if (stopped_) return;
    ++result_.nodes;
    if (options_.nodeLimit != 0 && result_.nodes > options_.nodeLimit) {
      result_.complete = false;
      stopped_ = true;
      return;
    }
    if (unfinished_ == 0) {
      if (AllCovered()) Record();
      return;
    }
    if (!Feasible()) return;

    std::array<Move, 4> moves{};
    int count = ChooseMoves(moves);
    if (count == 0) return;
    if (count > 1) ++result_.guesses;
    int pair = chosenPair_;
    for (int i = 0; i < count; ++i) {
      Apply(pair, moves[static_cast<size_t>(i)]);
      Visit();
      Undo(pair, moves[static_cast<size_t>(i)]);
      if (stopped_) return;
    }
  }

  bool AllCovered() const {
    for (int i = 0; i < cells_; ++i)
      if (occupant_[i] == kFree) return false;
    return bridge_ < 0 || vertical_ >= 0;
  }

  void Record() {
    if (++result_.solutions == 1) {
      result_.firstSolution.clear();
      for (const Pair& pair : pairs_) {
        std::vector<GridPos> cells;
        for (int c : pair.path) cells.push_back({static_cast<float>(c % width_), static_cast<float>(c / width_)});
        result_.firstSolution.push_back(std::move(cells));
      }
    }
    if (result_.solutions >= options_.maxSolutions) stopped_ = true;
  }

  int LegalMoves(int k, std::array<Move, 4>& out) const {
    const Pair& pair = pairs_[static_cast<size_t>(k)];
    int count = 0;
    for (int d = 0; d < 4; ++d) {
      int n = neighbour_[pair.head][d];
      if (n < 0) continue;
      if (n == pair.target) {
        out[static_cast<size_t>(count++)] = {n, n, d};
      } else if (n == bridge_) {
        int layer = d % 2 == 0 ? vertical_ : horizontal_;
        int beyond = neighbour_[n][d];
        if (layer >= 0 || pair.crossed || beyond < 0) continue;
        if (beyond == pair.target || occupant_[beyond] == kFree) out[static_cast<size_t>(count++)] = {n, beyond, d};
      } else if (occupant_[n] == kFree) {
        out[static_cast<size_t>(count++)] = {n, n, d};
      }
    }
    return count;
  }

  // The pair to move next and its moves: a forced step if there is one, else the pair
  // with the fewest ways on. 0 when some pair is stuck.
  int ChooseMoves(std::array<Move, 4>& out) {
    int best = -1;
    int bestCount = 5;
    std::array<Move, 4> moves{};
    for (int k = 0; k < static_cast<int>(pairs_.size()); ++k) {
      if (pairs_[static_cast<size_t>(k)].done) continue;
      int count = LegalMoves(k, moves);
      if (count == 0) return 0;
      if (forced_[static_cast<size_t>(k)] >= 0) {
        for (int i = 0; i < count; ++i) {
          if (moves[static_cast<size_t>(i)].next != forced_[static_cast<size_t>(k)]) continue;
          moves[0] = moves[static_cast<size_t>(i)];
          count = 1;
          break;
        }
        if (moves[0].next != forced_[static_cast<size_t>(k)]) return 0;
      }
      if (count < bestCount) {
        best = k;
        bestCount = count;
        out = moves;
        if (count == 1) break;
      }
    }
    chosenPair_ = best;
    return best < 0 ? 0 : bestCount;
  }

  void Apply(int k, const Move& move) {
    Pair& pair = pairs_[static_cast<size_t>(k)];
    if (move.next == bridge_) {
      Layer(move.dir) = k;
      pair.crossed = true;
      pair.path.push_back(bridge_);
    }
    pair.path.push_back(move.dest);
    if (move.dest == pair.target) {
      pair.done = true;
      --unfinished_;
    } else {
      occupant_[move.dest] = k;
      pair.head = move.dest;
    }
  }

  void Undo(int k, const Move& move) {
    Pair& pair = pairs_[static_cast<size_t>(k)];
    pair.path.pop_back();
    if (move.dest == pair.target) {
      pair.done = false;
      ++unfinished_;
    } else {
      occupant_[move.dest] = kFree;
    }
    if (move.next == bridge_) {
      Layer(move.dir) = -1;
      pair.crossed = false;
      pair.path.pop_back();
    }
    pair.head = pair.path.back();
  }

  // Records that pair k's head must step into `next`; false on a contradiction.
  bool Force(int k, int next) {
    int& slot = forced_[static_cast<size_t>(k)];
    if (slot >= 0 && slot != next) return false;
    slot = next;
    return true;
  }

  bool Feasible() {
    for (const Pair& pair : pairs_) {
      if (pair.done) continue;
      int k = occupant_[pair.target];
      terminalPair_[pair.head] = terminalPair_[pair.target] = k;
      terminalIsHead_[pair.head] = true;
    }
    std::fill(forced_.begin(), forced_.end(), -1);
    bool ok = LocalRulesHold() && (options_.rules == SolverRules::Local || RegionsServed());
    for (const Pair& pair : pairs_) {
      terminalPair_[pair.head] = terminalPair_[pair.target] = -1;
      terminalIsHead_[pair.head] = false;
    }
    return ok;
  }

  // Among up to four terminals, a head and the target of the same pair.
  static bool HasWholePair(const std::array<int, 4>& pairOf, const std::array<bool, 4>& isHead, int n) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        if (pairOf[static_cast<size_t>(i)] == pairOf[static_cast<size_t>(j)] && isHead[static_cast<size_t>(i)] &&
            !isHead[static_cast<size_t>(j)])
          return true;
    return false;
  }

  // Every cell still to be filled needs two ways in; a cell with exactly two makes a
  // neighbouring line end step into it.
  bool LocalRulesHold() {
    std::array<int, 4> pairOf{};
    std::array<bool, 4> isHead{};
    for (int c = 0; c < cells_; ++c) {
      if (occupant_[c] != kFree) continue;
      int open = 0, terminals = 0;
      for (int d = 0; d < 4; ++d) {
        int node = NodeToward(c, d);
        if (node < 0) continue;
        if (node >= cells_) {
          if (FreeNode(node) && Usable(neighbour_[bridge_][d])) ++open;
        } else if (occupant_[node] == kFree) {
          ++open;
        } else if (terminalPair_[node] >= 0) {
          pairOf[static_cast<size_t>(terminals)] = terminalPair_[node];
          isHead[static_cast<size_t>(terminals)] = terminalIsHead_[node];
          ++terminals;
        }
      }
      if (open + terminals < 2) return false;
      if (open == 0 && !HasWholePair(pairOf, isHead, terminals)) return false;
      if (open + terminals == 2)
        for (int i = 0; i < terminals; ++i)
          if (isHead[static_cast<size_t>(i)] && !Force(pairOf[static_cast<size_t>(i)], c)) return false;
    }
    if (bridge_ >= 0 && vertical_ < 0 && !VerticalCrossingPossible()) return false;
    for (int k = 0; k < static_cast<int>(pairs_.size()); ++k)
      if (!pairs_[static_cast<size_t>(k)].done && !TargetReachable(k)) return false;
    return true;
  }

  // The bridge's vertical layer must still be filled: by one line from the cell above
  // to the cell below.
  bool VerticalCrossingPossible() {
    int up = neighbour_[bridge_][0], down = neighbour_[bridge_][2];
    if (!Usable(up) || !Usable(down)) return false;
    bool upTerminal = terminalPair_[up] >= 0, downTerminal = terminalPair_[down] >= 0;
    if (upTerminal && downTerminal &&
        (terminalPair_[up] != terminalPair_[down] || terminalIsHead_[up] == terminalIsHead_[down]))
      return false;
    for (int end : {up, down})
      if (terminalPair_[end] >= 0 && terminalIsHead_[end] && !Force(terminalPair_[end], bridge_)) return false;
    return true;
  }

  // The target of an unfinished pair needs a way in; when its own head is the only
  // one, the head must step in.
  bool TargetReachable(int k) {
    const Pair& pair = pairs_[static_cast<size_t>(k)];
    int ways = 0;
    bool headNext = false;
    for (int d = 0; d < 4; ++d) {
      int n = neighbour_[pair.target][d];
      if (n < 0) continue;
      if (n == pair.head) {
        ++ways;
        headNext = true;
      } else if (n == bridge_) {
        if (FreeNode(NodeToward(pair.target, d)) && Usable(neighbour_[n][d])) ++ways;
      } else if (occupant_[n] == kFree) {
        ++ways;
      }
    }
    if (ways == 0) return false;
    return ways > 1 || !headNext || Force(k, pair.target);
  }

  // Regions of free cells: every unfinished pair's ends must meet in one (or touch),
  // and every region with a cell to fill must be open to some pair's both ends.
  bool RegionsServed() {
    std::fill(component_.begin(), component_.end(), -1);
    int regions = 0;
    mustFill_.clear();
    for (int start = 0; start < cells_ + 2; ++start) {
      if (component_[start] >= 0 || !FreeNode(start)) continue;
      bool fill = false;
      queue_.clear();
      queue_.push_back(start);
      component_[start] = regions;
      for (size_t q = 0; q < queue_.size(); ++q) {
        int node = queue_[q];
        if (node != HorizontalNode()) fill = true;
        for (int d = 0; d < 4; ++d) {
          int next;
          if (node < cells_) {
            next = NodeToward(node, d);
          } else {
            bool vertical = node == VerticalNode();
            if ((d % 2 == 0) != vertical) continue;
            next = neighbour_[bridge_][d];
          }
          if (next < 0 || component_[next] >= 0 || !FreeNode(next)) continue;
          component_[next] = regions;
          queue_.push_back(next);
        }
      }
      mustFill_.push_back(fill);
      ++regions;
    }
    served_.assign(static_cast<size_t>(regions), false);
    int fillRegions = 0;
    for (bool fill : mustFill_) fillRegions += fill ? 1 : 0;
    if (fillRegions > unfinished_) return false;

    for (const Pair& pair : pairs_) {
      if (pair.done) continue;
      std::array<int, 4> headRegions{-1, -1, -1, -1};
      bool touching = false;
      for (int d = 0; d < 4; ++d) {
        int node = NodeToward(pair.head, d);
        if (node >= 0 && FreeNode(node)) headRegions[static_cast<size_t>(d)] = component_[node];
        if (neighbour_[pair.head][d] == pair.target) touching = true;
      }
      bool meet = touching;
      for (int d = 0; d < 4; ++d) {
        int node = NodeToward(pair.target, d);
        if (node < 0 || !FreeNode(node)) continue;
        int region = component_[node];
        for (int h : headRegions)
          if (h == region) {
            served_[static_cast<size_t>(region)] = true;
            meet = true;
          }
      }
      if (!meet) return false;
    }
    for (int r = 0; r < regions; ++r)
      if (mustFill_[static_cast<size_t>(r)] && !served_[static_cast<size_t>(r)]) return false;
    return true;
  }

  const SolverOptions& options_;
  SolverResult& result_;
  int width_;
  int cells_;
  int bridge_ = -1;
  int vertical_ = -1;    // pair crossing the bridge vertically, or -1
  int horizontal_ = -1;  // pair crossing it horizontally, or -1
  int unfinished_ = 0;
  int chosenPair_ = -1;
  bool stopped_ = false;
  std::vector<std::array<int, 4>> neighbour_;
  std::vector<int> occupant_;  // kFree, kFrozen, kBridgeCell or the pair on the cell
  std::vector<Pair> pairs_;
  // Scratch of the feasibility check.
  std::vector<int> terminalPair_;
  std::vector<bool> terminalIsHead_;
  std::vector<int> forced_;
  std::vector<int> component_;
  std::vector<int> queue_;
  std::vector<bool> mustFill_;
  std::vector<bool> served_;
};

}  // namespace

SolverResult ReferenceSolveSquare(const SquarePuzzle& puzzle, const SolverOptions& options) {
  SolverResult result;
  result.error = CheckPuzzle(puzzle);
  if (!result.error.empty()) return result;
  SolverOptions sound = options;
  if (sound.maxSolutions < 1) sound.maxSolutions = 1;
  Search search(puzzle, sound, result);
  search.Run();
  return result;
}

}  // namespace Corvane::Pipeway
