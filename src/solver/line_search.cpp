#include "solver/line_search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "solver/dead_end_table.h"

namespace Corvane::Pipeway {

namespace {

// Cell contents besides a pair index.
constexpr int kFree = -1;
constexpr int kFrozen = -2;
constexpr int kBridgeCell = -3;

// A free cell's standing under the local rules.
constexpr uint8_t kCellFine = 0;
constexpr uint8_t kCellTight = 1;   // exactly two ways in
constexpr uint8_t kCellFails = 2;   // fewer than it needs

template <typename T>
using PerDirection = std::array<T, kMaxLineDirections>;

// kDirections: the board's number of directions when known at compile time (so the
// loops over a cell's neighbours unroll), 0 to read it from the board.
template <int kDirections>
class Search {
 public:
  Search(const SolverBoard& board, const LineSearchOptions& options, LineSearchResult& result)
      : next_(board.neighbour.data()), options_(options), result_(result), cells_(board.cells), dirs_(board.directions) {
    occupant_.assign(static_cast<size_t>(cells_), kFree);
    for (int f : board.frozen) occupant_[static_cast<size_t>(f)] = kFrozen;
    layerOfDir_.fill(-1);
    if (board.bridge >= 0) {
      bridge_ = board.bridge;
      occupant_[static_cast<size_t>(bridge_)] = kBridgeCell;
      layers_ = BridgeLayers(board);
      for (size_t l = 0; l < layers_.size(); ++l)
        layerOfDir_[static_cast<size_t>(layers_[l].low)] = layerOfDir_[static_cast<size_t>(layers_[l].high)] =
            static_cast<int>(l);
      layerPair_.assign(layers_.size(), -1);
    }
    for (const auto& [first, second] : board.ends) {
      Pair pair;
      pair.start = pair.head = first;
      pair.target = second;
      pair.path.push_back(pair.start);
      occupant_[static_cast<size_t>(first)] = occupant_[static_cast<size_t>(second)] = static_cast<int>(pairs_.size());
      pairs_.push_back(std::move(pair));
    }
    unfinished_ = static_cast<int>(pairs_.size());
    terminalPair_.assign(static_cast<size_t>(cells_), -1);
    terminalIsHead_.assign(static_cast<size_t>(cells_), 0);
    around_.resize(board.neighbour.size());
    for (size_t i = 0; i < around_.size(); ++i) around_[i] = board.neighbour[i] >= 0 ? board.neighbour[i] : cells_;
    terminalsAround_.assign(static_cast<size_t>(cells_) + 1, 0);
    for (size_t k = 0; k < pairs_.size(); ++k) {
      SetTerminal(pairs_[k].start, static_cast<int>(k));
      SetTerminal(pairs_[k].target, static_cast<int>(k));
      terminalIsHead_[static_cast<size_t>(pairs_[k].start)] = 1;
    }
    nearBridge_.assign(static_cast<size_t>(cells_), 0);
    if (bridge_ >= 0)
      for (int d = 0; d < Dirs(); ++d)
        for (int c = 0; c < cells_; ++c)
          if (Next(c, d) == bridge_) nearBridge_[static_cast<size_t>(c)] = 1;
    beside_.assign(static_cast<size_t>(cells_) * static_cast<size_t>(cells_), 0);
    for (int c = 0; c < cells_; ++c)
      for (int d = 0; d < Dirs(); ++d)
        if (Next(c, d) >= 0) beside_[static_cast<size_t>(c * cells_ + Next(c, d))] = 1;
    freeAround_.assign(static_cast<size_t>(cells_) + 1, 0);
    tightAround_.assign(static_cast<size_t>(cells_) + 1, 0);
    for (int c = 0; c < cells_; ++c)
      if (occupant_[static_cast<size_t>(c)] == kFree) CountFreeAround(c, 1);
    status_.assign(static_cast<size_t>(cells_), kCellFine);
    for (int c = 0; c < cells_; ++c) Refresh(c);
    changes_.clear();
    forced_.assign(pairs_.size(), -1);
    nodes_ = cells_ + static_cast<int>(layers_.size());
    component_.assign(static_cast<size_t>(nodes_), -1);
    queue_.reserve(static_cast<size_t>(nodes_));
    if (options_.reuseDeadEnds) StartKeys();
  }

  void Run() { Visit(true); }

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

  int Dirs() const { return kDirections > 0 ? kDirections : dirs_; }
  int Next(int cell, int d) const { return next_[cell * Dirs() + d]; }
  // Next, with a spare cell (cells_) in place of -1, for the counts kept per cell
  // (which have a slot for the spare cell).
  int Around(int cell, int d) const { return around_[static_cast<size_t>(cell * Dirs() + d)]; }
  bool Beside(int a, int b) const { return beside_[static_cast<size_t>(a * cells_ + b)] != 0; }
  int Layer(int dir) const { return layerOfDir_[static_cast<size_t>(dir)]; }
  int& LayerPair(int dir) { return layerPair_[static_cast<size_t>(Layer(dir))]; }
  bool OnLayer(int dir, int layer) const { return Layer(dir) == layer; }

  // Free nodes for the region check: cells 0..n-1, then one node per bridge crossing.
  bool FreeNode(int node) const {
    if (node < cells_) return occupant_[static_cast<size_t>(node)] == kFree;
    if (bridge_ < 0) return false;
    return layerPair_[static_cast<size_t>(node - cells_)] < 0;
  }
  // The node reached from a cell going one way: a cell, a bridge crossing, or -1.
  int NodeToward(int cell, int dir) const {
    int n = Next(cell, dir);
    if (n < 0) return -1;
    if (n == bridge_) return Layer(dir) < 0 ? -1 : cells_ + Layer(dir);
    return n;
  }
  // A cell that can still be the path neighbour of a cell to be filled.
  bool Usable(int cell) const {
    return cell >= 0 && (occupant_[static_cast<size_t>(cell)] == kFree || terminalPair_[static_cast<size_t>(cell)] >= 0);
  }

  // Keys of the position's facts: a cell taken, a line's head on a cell, a line done,
  // a line across the bridge, a crossing taken.
  void StartKeys() {
    const int pairs = static_cast<int>(pairs_.size());
    headKeys_ = cells_;
    doneKeys_ = headKeys_ + pairs * cells_;
    crossedKeys_ = doneKeys_ + pairs;
    layerKeys_ = crossedKeys_ + pairs;
    keys_ = MakePositionKeys(layerKeys_ + static_cast<int>(layers_.size()));
    for (int c = 0; c < cells_; ++c)
      if (occupant_[static_cast<size_t>(c)] != kFree) key_.Toggle(keys_[static_cast<size_t>(c)]);
    for (int k = 0; k < pairs; ++k) key_.Toggle(HeadKey(k, pairs_[static_cast<size_t>(k)].head));
    deadEnds_ = std::make_unique<DeadEndTable>();
  }
  const PositionKey& HeadKey(int k, int cell) const { return keys_[static_cast<size_t>(headKeys_ + k * cells_ + cell)]; }

  // The position's key before and after pair k makes `move` from `head`; the same call
  // undoes it.
  void ToggleMoveKey(int k, const Move& move, int head) {
    if (!deadEnds_) return;
    const Pair& pair = pairs_[static_cast<size_t>(k)];
    key_.Toggle(HeadKey(k, head));
    if (move.dest == pair.target) {
      key_.Toggle(keys_[static_cast<size_t>(doneKeys_ + k)]);
    } else {
      key_.Toggle(keys_[static_cast<size_t>(move.dest)]);
      key_.Toggle(HeadKey(k, move.dest));
    }
    if (move.next == bridge_) {
      key_.Toggle(keys_[static_cast<size_t>(crossedKeys_ + k)]);
      key_.Toggle(keys_[static_cast<size_t>(layerKeys_ + Layer(move.dir))]);
    }
  }

  // The table slots of the positions after each move start loading now, so the look-ups
  // after the moves find them in the cache.
  void PrefetchChildren(int k, const PerDirection<Move>& moves, int count) {
    const PositionKey here = key_;
    for (int i = 0; i < count; ++i) {
      ToggleMoveKey(k, moves[static_cast<size_t>(i)], pairs_[static_cast<size_t>(k)].head);
      deadEnds_->Prefetch(key_);
      key_ = here;
    }
  }

  // A position the search may have met before (the root and the positions right after
  // a guess; a forced step leads on from one of them) is looked up among the dead
  // ends, and kept there when its subtree turns out dead. Counts as if searched: a
  // subtree too big for the node limit is searched, so the limit cuts where it did.
  void Visit(bool lookUp) {
    if (stopped_) return;
    if (!lookUp || !deadEnds_) {
      Expand();
      return;
    }
    if (const DeadEnd* dead = deadEnds_->Find(key_)) {
      if (options_.nodeLimit == 0 || result_.nodes + dead->nodes <= options_.nodeLimit) {
        result_.nodes += dead->nodes;
        result_.guesses += dead->guesses;
        return;
      }
    }
    const uint64_t nodes = result_.nodes, guesses = result_.guesses;
    const int solutions = result_.solutions;
    Expand();
    if (!stopped_ && result_.solutions == solutions && result_.nodes - nodes >= kSmallestDeadEnd)
      deadEnds_->Keep(key_, {result_.nodes - nodes, result_.guesses - guesses});
  }

  void Expand() {
    ++result_.searched;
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

    PerDirection<Move> moves{};
    int count = ChooseMoves(moves);
    if (count == 0) return;
    if (count > 1) ++result_.guesses;
    int pair = chosenPair_;
    if (count > 1 && deadEnds_) PrefetchChildren(pair, moves, count);
    for (int i = 0; i < count; ++i) {
      const size_t mark = changes_.size();
      Apply(pair, moves[static_cast<size_t>(i)]);
      Visit(count > 1);
      Undo(pair, moves[static_cast<size_t>(i)], mark);
      if (stopped_) return;
    }
  }

  bool AllCovered() const {
    for (int i = 0; i < cells_; ++i)
      if (occupant_[static_cast<size_t>(i)] == kFree) return false;
    for (size_t l = 0; l < layers_.size(); ++l)
      if (layers_[l].required && layerPair_[l] < 0) return false;
    return true;
  }

  void Record() {
    if (++result_.solutions == 1) {
      result_.firstSolution.clear();
      for (const Pair& pair : pairs_) result_.firstSolution.push_back(pair.path);
    }
    if (result_.solutions >= options_.maxSolutions) stopped_ = true;
  }

  // Whether pair k's head may step in direction d, and the move that makes.
  bool MoveToward(const Pair& pair, int d, Move& move) const {
    const int n = Next(pair.head, d);
    if (n < 0) return false;
    if (n == pair.target) {
      move = {n, n, d};
      return true;
    }
    if (n == bridge_) {
      if (Layer(d) < 0 || layerPair_[static_cast<size_t>(Layer(d))] >= 0 || pair.crossed) return false;
      const int beyond = Next(n, d);
      if (beyond < 0 || (beyond != pair.target && occupant_[static_cast<size_t>(beyond)] != kFree)) return false;
      move = {n, beyond, d};
      return true;
    }
    if (occupant_[static_cast<size_t>(n)] != kFree) return false;
    move = {n, n, d};
    return true;
  }

  // Pair k's moves; only the forced one when the deductions force a step (none when
  // that step is not a move).
  int LegalMoves(int k, PerDirection<Move>& out) const {
    const Pair& pair = pairs_[static_cast<size_t>(k)];
    const int forced = forced_[static_cast<size_t>(k)];
    int count = 0;
    for (int d = 0; d < Dirs(); ++d) {
      Move& move = out[static_cast<size_t>(count)];
      if (!MoveToward(pair, d, move)) continue;
      if (forced < 0) {
        ++count;
      } else if (move.next == forced) {
        out[0] = move;
        return 1;
      }
    }
    return forced < 0 ? count : 0;
  }

  // How many moves LegalMoves gives, without writing them. With no bridge these are
  // the head's free neighbours and its target when beside it.
  int MoveCount(int k) const {
    const Pair& pair = pairs_[static_cast<size_t>(k)];
    const int forced = forced_[static_cast<size_t>(k)];
    if (bridge_ < 0) {
      if (forced < 0) return freeAround_[static_cast<size_t>(pair.head)] + (Beside(pair.head, pair.target) ? 1 : 0);
      const bool open = forced == pair.target || occupant_[static_cast<size_t>(forced)] == kFree;
      return open && Beside(pair.head, forced) ? 1 : 0;
    }
    int count = 0;
    Move move;
    for (int d = 0; d < Dirs(); ++d) {
      if (!MoveToward(pair, d, move)) continue;
      if (forced < 0)
        ++count;
      else if (move.next == forced)
        return 1;
    }
    return forced < 0 ? count : 0;
  }

  // The pair to move next and its moves: a forced step if there is one, else the pair
  // with the fewest ways on (the first of them). 0 when some pair is stuck.
  int ChooseMoves(PerDirection<Move>& out) {
    int best = -1;
    int bestCount = kMaxLineDirections + 1;
    for (int k = 0; k < static_cast<int>(pairs_.size()); ++k) {
      if (pairs_[static_cast<size_t>(k)].done) continue;
      const int count = MoveCount(k);
      if (count == 0) return 0;
      if (count < bestCount) {
        best = k;
        bestCount = count;
        if (count == 1) break;
      }
    }
    chosenPair_ = best;
    return best < 0 ? 0 : LegalMoves(best, out);
  }

  void Apply(int k, const Move& move) {
    Pair& pair = pairs_[static_cast<size_t>(k)];
    const int head = pair.head;
    ToggleMoveKey(k, move, head);
    if (move.next == bridge_) {
      LayerPair(move.dir) = k;
      pair.crossed = true;
      pair.path.push_back(bridge_);
    }
    pair.path.push_back(move.dest);
    if (move.dest == pair.target) {
      pair.done = true;
      --unfinished_;
    } else {
      occupant_[static_cast<size_t>(move.dest)] = k;
      CountFreeAround(move.dest, -1);
      pair.head = move.dest;
    }
    MoveTerminals(k, move, head, true);
    RefreshAfterMove(head, move);
  }

  // Takes back Apply; the cell statuses go back to those Apply found (the ones changed
  // since `mark`), which is what evaluating them again would give.
  void Undo(int k, const Move& move, size_t mark) {
    Pair& pair = pairs_[static_cast<size_t>(k)];
    pair.path.pop_back();
    if (move.dest == pair.target) {
      pair.done = false;
      ++unfinished_;
    } else {
      occupant_[static_cast<size_t>(move.dest)] = kFree;
      CountFreeAround(move.dest, 1);
    }
    if (move.next == bridge_) {
      LayerPair(move.dir) = -1;
      pair.crossed = false;
      pair.path.pop_back();
    }
    pair.head = pair.path.back();
    MoveTerminals(k, move, pair.head, false);
    RestoreStatuses(mark);
    ToggleMoveKey(k, move, pair.head);
  }

  // A cell turned free (+1) or taken (-1): its neighbours' counts of free neighbours.
  void CountFreeAround(int cell, int change) {
    for (int d = 0; d < Dirs(); ++d) freeAround_[static_cast<size_t>(Around(cell, d))] += change;
  }

  // Makes a cell a line end of pair k (or none, -1) and keeps its neighbours' counts
  // of line ends beside them.
  void SetTerminal(int cell, int k) {
    int& pair = terminalPair_[static_cast<size_t>(cell)];
    const int change = (k >= 0 ? 1 : 0) - (pair >= 0 ? 1 : 0);
    pair = k;
    if (change == 0) return;
    for (int d = 0; d < Dirs(); ++d) terminalsAround_[static_cast<size_t>(Around(cell, d))] += change;
  }

  // Records that pair k's head must step into `next`; false on a contradiction.
  bool Force(int k, int next) {
    int& slot = forced_[static_cast<size_t>(k)];
    if (slot >= 0 && slot != next) return false;
    slot = next;
    return true;
  }

  bool Feasible() {
    std::fill(forced_.begin(), forced_.end(), -1);
    return LocalRulesHold() && (!options_.regionCheck || RegionsServed());
  }

  // Among the terminals next to a cell, a head and the target of the same pair.
  static bool HasWholePair(const PerDirection<int>& pairOf, const PerDirection<bool>& isHead, int n) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        if (pairOf[static_cast<size_t>(i)] == pairOf[static_cast<size_t>(j)] && isHead[static_cast<size_t>(i)] &&
            !isHead[static_cast<size_t>(j)])
          return true;
    return false;
  }

  // A free cell under the local rules: it needs two ways in (free neighbours or line
  // ends, or one line's head and target); with exactly two it is tight, and a
  // neighbouring head must step into it.
  uint8_t Evaluate(int c) const {
    const int free = freeAround_[static_cast<size_t>(c)];
    if (free >= 3) return kCellFine;  // three ways in at least
    // Away from the bridge the ways in are the free neighbours and the line ends beside
    // it; only with no free neighbour do the line ends' pairs matter.
    if (free > 0 && !nearBridge_[static_cast<size_t>(c)]) {
      const int ways = free + terminalsAround_[static_cast<size_t>(c)];
      return ways < 2 ? kCellFails : ways == 2 ? kCellTight : kCellFine;
    }
    PerDirection<int> pairOf{};
    PerDirection<bool> isHead{};
    int open = 0, terminals = 0;
    for (int d = 0; d < Dirs(); ++d) {
      int node = NodeToward(c, d);
      if (node < 0) continue;
      if (node >= cells_) {
        if (FreeNode(node) && Usable(Next(bridge_, d))) ++open;
      } else if (occupant_[static_cast<size_t>(node)] == kFree) {
        ++open;
      } else if (terminalPair_[static_cast<size_t>(node)] >= 0) {
        pairOf[static_cast<size_t>(terminals)] = terminalPair_[static_cast<size_t>(node)];
        isHead[static_cast<size_t>(terminals)] = terminalIsHead_[static_cast<size_t>(node)] != 0;
        ++terminals;
      }
    }
    if (open + terminals < 2) return kCellFails;
    if (open == 0 && !HasWholePair(pairOf, isHead, terminals)) return kCellFails;
    return open + terminals == 2 ? kCellTight : kCellFine;
  }

  // Keeps a cell's status current (a cell that is not free is fine), noting a change
  // for Undo.
  void Refresh(int c) {
    if (c < 0) return;
    const uint8_t before = status_[static_cast<size_t>(c)];
    const uint8_t now = occupant_[static_cast<size_t>(c)] == kFree ? Evaluate(c) : kCellFine;
    if (now == before) return;
    changes_.push_back({c, before});
    SetStatus(c, now);
  }

  // Puts back the statuses changed since `mark`, latest first.
  void RestoreStatuses(size_t mark) {
    while (changes_.size() > mark) {
      SetStatus(changes_.back().cell, changes_.back().before);
      changes_.pop_back();
    }
  }

  // Sets a cell's status and keeps the counts of failing and tight cells.
  void SetStatus(int c, uint8_t now) {
    uint8_t& status = status_[static_cast<size_t>(c)];
    failing_ += (now == kCellFails ? 1 : 0) - (status == kCellFails ? 1 : 0);
    const int tighter = (now == kCellTight ? 1 : 0) - (status == kCellTight ? 1 : 0);
    status = now;
    if (tighter == 0) return;
    tight_ += tighter;
    for (int d = 0; d < Dirs(); ++d) tightAround_[static_cast<size_t>(Around(c, d))] += tighter;
  }

  // A cell's status reads its neighbours and, next to the bridge, the cell across it;
  // after a change at `cell` these are the cells that can read differently.
  void RefreshAround(int cell) {
    Refresh(cell);
    for (int d = 0; d < Dirs(); ++d) {
      int n = Next(cell, d);
      if (n >= 0 && n == bridge_) n = Next(bridge_, d);
      Refresh(n);
    }
  }

  // The cells a move from `head` can change: around the head (where a line end left)
  // and around the destination (taken, or a line end left). The head itself stays
  // taken; with no bridge each cell is looked at once.
  void RefreshAfterMove(int head, const Move& move) {
    if (bridge_ >= 0) {
      RefreshAround(head);
      RefreshAround(move.dest);
      if (move.next == bridge_) RefreshBridgeSides();
      return;
    }
    for (int d = 0; d < Dirs(); ++d) Refresh(Next(head, d));
    for (int d = 0; d < Dirs(); ++d) {
      const int n = Next(move.dest, d);
      if (n != head && !(n >= 0 && Beside(head, n))) Refresh(n);
    }
  }

  void RefreshBridgeSides() {
    for (int d = 0; d < Dirs(); ++d) Refresh(Next(bridge_, d));
  }

  // Line ends are the heads and targets of unfinished pairs; after a move (or its undo)
  // between `head` (where the head stood before) and the move's destination.
  void MoveTerminals(int k, const Move& move, int head, bool forward) {
    const Pair& pair = pairs_[static_cast<size_t>(k)];
    SetTerminal(head, forward ? -1 : k);
    terminalIsHead_[static_cast<size_t>(head)] = forward ? 0 : 1;
    if (move.dest == pair.target) {
      SetTerminal(pair.target, forward ? -1 : k);
    } else {
      SetTerminal(move.dest, forward ? k : -1);
      terminalIsHead_[static_cast<size_t>(move.dest)] = forward ? 1 : 0;
    }
  }

  // Every cell still to be filled needs two ways in (the cell statuses kept by every
  // move); a tight cell makes a neighbouring line end step into it.
  bool LocalRulesHold() {
    if (failing_ > 0) return false;
    // Only free cells are tight (a taken cell and the bridge cell stand fine).
    for (int k = 0; tight_ > 0 && k < static_cast<int>(pairs_.size()); ++k) {
      const Pair& pair = pairs_[static_cast<size_t>(k)];
      if (pair.done || tightAround_[static_cast<size_t>(pair.head)] == 0) continue;
      for (int d = 0; d < Dirs(); ++d) {
        const int c = Next(pair.head, d);
        if (c >= 0 && status_[static_cast<size_t>(c)] == kCellTight && !Force(k, c)) return false;
      }
    }
    for (size_t l = 0; l < layers_.size(); ++l)
      if (layers_[l].required && layerPair_[l] < 0 && !CrossingPossible(layers_[l])) return false;
    for (int k = 0; k < static_cast<int>(pairs_.size()); ++k)
      if (!pairs_[static_cast<size_t>(k)].done && !TargetReachable(k)) return false;
    return true;
  }

  // A required crossing still to be filled: by one line from the cell on one side to
  // the cell on the other.
  bool CrossingPossible(const BridgeLayer& layer) {
    int up = Next(bridge_, layer.low), down = Next(bridge_, layer.high);
    if (!Usable(up) || !Usable(down)) return false;
    const int upPair = terminalPair_[static_cast<size_t>(up)], downPair = terminalPair_[static_cast<size_t>(down)];
    if (upPair >= 0 && downPair >= 0 &&
        (upPair != downPair || terminalIsHead_[static_cast<size_t>(up)] == terminalIsHead_[static_cast<size_t>(down)]))
      return false;
    for (int end : {up, down})
      if (terminalPair_[static_cast<size_t>(end)] >= 0 && terminalIsHead_[static_cast<size_t>(end)] &&
          !Force(terminalPair_[static_cast<size_t>(end)], bridge_))
        return false;
    return true;
  }

  // The target of an unfinished pair needs a way in; when its own head is the only
  // one, the head must step in.
  bool TargetReachable(int k) {
    const Pair& pair = pairs_[static_cast<size_t>(k)];
    if (freeAround_[static_cast<size_t>(pair.target)] >= 2) return true;  // two ways at least
    int ways = 0;
    bool headNext = false;
    if (bridge_ < 0) {  // the ways in are the free neighbours and the head beside it
      headNext = Beside(pair.target, pair.head);
      ways = freeAround_[static_cast<size_t>(pair.target)] + (headNext ? 1 : 0);
      if (ways == 0) return false;
      return ways > 1 || !headNext || Force(k, pair.target);
    }
    for (int d = 0; d < Dirs(); ++d) {
      int n = Next(pair.target, d);
      if (n < 0) continue;
      if (n == pair.head) {
        ++ways;
        headNext = true;
      } else if (n == bridge_) {
        int node = NodeToward(pair.target, d);
        if (node >= 0 && FreeNode(node) && Usable(Next(n, d))) ++ways;
      } else if (occupant_[static_cast<size_t>(n)] == kFree) {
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
    for (int start = 0; start < nodes_; ++start) {
      if (component_[static_cast<size_t>(start)] >= 0 || !FreeNode(start)) continue;
      bool fill = false;
      queue_.clear();
      queue_.push_back(start);
      component_[static_cast<size_t>(start)] = regions;
      for (size_t q = 0; q < queue_.size(); ++q) {
        int node = queue_[q];
        if (node < cells_ || layers_[static_cast<size_t>(node - cells_)].required) fill = true;
        for (int d = 0; d < Dirs(); ++d) {
          int next;
          if (node < cells_) {
            next = NodeToward(node, d);
          } else {
            if (!OnLayer(d, node - cells_)) continue;
            next = Next(bridge_, d);
          }
          if (next < 0 || component_[static_cast<size_t>(next)] >= 0 || !FreeNode(next)) continue;
          component_[static_cast<size_t>(next)] = regions;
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
      PerDirection<int> headRegions;
      headRegions.fill(-1);
      bool touching = false;
      for (int d = 0; d < Dirs(); ++d) {
        int node = NodeToward(pair.head, d);
        if (node >= 0 && FreeNode(node)) headRegions[static_cast<size_t>(d)] = component_[static_cast<size_t>(node)];
        if (Next(pair.head, d) == pair.target) touching = true;
      }
      bool meet = touching;
      for (int d = 0; d < Dirs(); ++d) {
        int node = NodeToward(pair.target, d);
        if (node < 0 || !FreeNode(node)) continue;
        int region = component_[static_cast<size_t>(node)];
        for (int h : headRegions)
          if (h >= 0 && h == region) {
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

  const int* const next_;  // the board's neighbour table
  const LineSearchOptions& options_;
  LineSearchResult& result_;
  const int cells_;
  const int dirs_;
  int nodes_ = 0;  // cells, then one per bridge crossing
  int bridge_ = -1;
  std::vector<BridgeLayer> layers_;
  PerDirection<int> layerOfDir_{};
  std::vector<int> layerPair_;  // per crossing: the pair on it, or -1
  int unfinished_ = 0;
  int chosenPair_ = -1;
  bool stopped_ = false;
  std::vector<int> occupant_;  // kFree, kFrozen, kBridgeCell or the pair on the cell
  std::vector<Pair> pairs_;
  // Line ends (heads and targets of unfinished pairs): the pair, and whether a head.
  std::vector<int> terminalPair_;
  std::vector<char> terminalIsHead_;
  std::vector<int> terminalsAround_;  // per cell: how many of its neighbours are line ends
  std::vector<char> nearBridge_;      // per cell: the bridge is one of its neighbours
  std::vector<char> beside_;          // per two cells (a * cells + b): neighbours
  // Per cell its standing under the local rules, kept current by every move, and how
  // many free cells fail and how many are tight.
  std::vector<uint8_t> status_;
  struct StatusChange {
    int cell;
    uint8_t before;
  };
  std::vector<StatusChange> changes_;  // status changes of the moves made, the latest last
  int failing_ = 0;
  int tight_ = 0;
  std::vector<int> around_;
  std::vector<int> freeAround_;   // per cell: how many of its neighbours are free
  std::vector<int> tightAround_;  // per cell: how many of its neighbours are tight
  // Scratch of the feasibility check.
  std::vector<int> forced_;
  std::vector<int> component_;
  std::vector<int> queue_;
  std::vector<bool> mustFill_;
  std::vector<bool> served_;
  // Dead ends met before (with options_.reuseDeadEnds): the keys of the facts, where
  // each kind starts among them, and the current position's key.
  static constexpr uint64_t kSmallestDeadEnd = 4;  // smaller subtrees cost less than a look-up
  std::unique_ptr<DeadEndTable> deadEnds_;
  std::vector<PositionKey> keys_;
  int headKeys_ = 0, doneKeys_ = 0, crossedKeys_ = 0, layerKeys_ = 0;
  PositionKey key_;
};

}  // namespace

LineSearchResult SearchLineSolutions(const SolverBoard& board, const LineSearchOptions& options) {
  LineSearchResult result;
  LineSearchOptions sound = options;
  if (sound.maxSolutions < 1) sound.maxSolutions = 1;
  if (board.directions == 6) {
    Search<6>(board, sound, result).Run();
  } else if (board.directions == 4) {
    Search<4>(board, sound, result).Run();
  } else {
    Search<0>(board, sound, result).Run();
  }
  return result;
}

}  // namespace Corvane::Pipeway
