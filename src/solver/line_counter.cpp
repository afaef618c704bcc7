#include "solver/line_counter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "solver/forced_edges.h"
#include "solver/frontier_table.h"
#include "solver/line_graph.h"

namespace Corvane::Pipeway {

namespace {

// --- The count itself, on labels wide enough for the board's pairs and cut. ---

// Set bits of every out-edge choice (a node has at most eight out edges).
constexpr std::array<uint8_t, 256> kBits = [] {
  std::array<uint8_t, 256> bits{};
  for (size_t i = 1; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>((i & 1) + bits[i / 2]);
  return bits;
}();

// Label of a cut slot: 0 unused; 1..pairs a fragment leading to that pair's end point
// (pair + 1); above, a fragment whose other end is another cut edge (numbered in order
// of first appearance, so equal states look equal).

// One count in progress, advanced a step (one node) at a time.
class Runner {
 public:
  virtual ~Runner() = default;
  // Decides the next node; true once the count is settled.
  virtual bool Advance() = 0;
  // The count's first table past its budget asks for more room instead of splitting:
  // the race then lets this order go on alone with the whole budget.
  bool wantsRoom = false;
  virtual void Widen(size_t budgetBytes, size_t moreTraceBytes) = 0;

  LineCount out;
};

// The count keeps a stack of parts, each a table of states at some step. It advances
// the top part one step; when the next table would pass the memory budget, it splits
// the part's states in two and counts each half on its own (the count of a set of
// states is the sum over its halves, so this changes nothing but the work). The parts
// that reach the last step add their counts; once the sum reaches the cap the count is
// settled, so "two or more" stops at the second solution found.
template <typename Label>
class FrontierCount : public Runner {
 public:
  FrontierCount(const Graph& graph, uint64_t cap, size_t budgetBytes, bool settleForced, size_t traceBytes,
                bool mayAskRoom)
      : g_(graph), cap_(cap), width_(static_cast<size_t>(graph.slots + graph.tags)),
        pairs_(static_cast<Label>(graph.pairs)), fresh_(static_cast<Label>(graph.pairs + graph.slots + graph.tags + 1)),
        rename_(static_cast<size_t>(fresh_) + 1, 0), traceLeft_(traceBytes), mayAskRoom_(mayAskRoom), mustUse_(graph.nodes.size(), 0),
        mayUse_(graph.nodes.size(), 0xFF) {
    if (settleForced) {
      const ForcedEdges forced = FindForcedEdges(graph);
      if (forced.impossible) return;  // no part: settled at once with no solution
      for (size_t n = 0; n < graph.nodes.size(); ++n)
        for (size_t o = 0; o < graph.nodes[n].outEdges.size(); ++o) {
          const EdgeUse use = forced.edges[static_cast<size_t>(graph.nodes[n].outEdges[o])];
          if (use == EdgeUse::Used) mustUse_[n] |= static_cast<uint8_t>(1u << o);
          if (use == EdgeUse::Unused) mayUse_[n] &= static_cast<uint8_t>(~(1u << o));
        }
    }
    Part root;
    root.table.words = next_.words = words_;
    root.table.Clear(1);
    root.table.Add(padded_.data(), 1, cap_);
    root.lineage = std::make_shared<Lineage>();
    parts_.push_back(std::move(root));
    budgetStates_ = std::max<size_t>(1, budgetBytes / next_.BytesPerState());
  }

  void Widen(size_t budgetBytes, size_t moreTraceBytes) override {
    budgetStates_ = std::max<size_t>(1, budgetBytes / next_.BytesPerState());
    traceLeft_ += moreTraceBytes;
    wantsRoom = false;
  }

  bool Advance() override {
    if (parts_.empty()) return Settle();
    Part& top = parts_.back();
    if (top.step == g_.nodes.size()) {
      for (size_t s = 0; s < top.table.Size(); ++s) total_ = std::min(cap_, total_ + top.table.count[s]);
      if (total_ > 0 && out.firstSolution.empty() && tracing_) Trace(top, 0);
      parts_.pop_back();
      return total_ >= cap_ || parts_.empty() ? Settle() : false;
    }
    next_.Clear(top.table.Size());
    StepTrace trace;
    const size_t n = top.table.Size();
    // Sources are stepped a batch at a time and the table slots their states go to are
    // fetched into the cache together, so the table's memory waits overlap; states are
    // still added in source order, so the result is the same.
    for (size_t first = 0; first < n; first += kBatch) {
      const size_t last = std::min(n, first + kBatch);
      batchKeys_.clear();
      batchMasks_.clear();
      batchEnds_.clear();
      for (size_t s = first; s < last; ++s) {
        Step(top.step, top.table, s);
        batchEnds_.push_back(batchMasks_.size());
      }
      batchHashes_.resize(batchMasks_.size());
      for (size_t c = 0; c < batchMasks_.size(); ++c) {
        batchHashes_[c] = FrontierTable::Hash(&batchKeys_[c * words_], words_);
        next_.Prefetch(batchHashes_[c]);
      }
      size_t c = 0;
      for (size_t s = first; s < last; ++s) {
        for (; c < batchEnds_[s - first]; ++c)
          if (next_.Add(&batchKeys_[c * words_], top.table.count[s], cap_, batchHashes_[c])) {
            trace.masks.push_back(batchMasks_[c]);
            trace.Push(true);
          }
        trace.Push(false);
        if (next_.Size() > budgetStates_ && n > 1 && mayAskRoom_) {
          wantsRoom = true;  // this step ends whole; the race answers before the next
          mayAskRoom_ = false;
        } else if (next_.Size() > budgetStates_ && n > 1 && !wantsRoom) {
          out.states += next_.Size();
          Split();
          return false;
        }
      }
    }
    out.states += next_.Size();
    out.widest = std::max<uint64_t>(out.widest, next_.Size());
    KeepTrace(top, std::move(trace));
    std::swap(top.table, next_);
    ++top.step;
    if (top.table.Size() == 0) {
      parts_.pop_back();
      if (parts_.empty()) return Settle();
    }
    return false;
  }

 private:
  struct Part {
    size_t step = 0;  // the node it decides next
    FrontierTable table;
    std::shared_ptr<Lineage> lineage;
  };

  // Keeps a step's way back while the trace budget lasts; past it the count goes on
  // without (the caller then finds a first solution on its own).
  void KeepTrace(Part& part, StepTrace trace) {
    if (!tracing_) return;
    const size_t bytes = trace.bits.size() * 8 + trace.masks.size();
    if (bytes > traceLeft_) {
      tracing_ = false;
      out.traceDropped = true;
      for (Part& p : parts_)
        for (Lineage* l = p.lineage.get(); l != nullptr; l = l->parent.get()) std::vector<StepTrace>().swap(l->steps);
      return;
    }
    traceLeft_ -= bytes;
    part.lineage->steps.push_back(std::move(trace));
  }

  bool Settle() {
    out.solutions = static_cast<int>(total_);
    parts_.clear();
    next_.Release();
    return true;
  }

  // Splits the top part in two, on the cut slot whose edge stays in the cut longest:
  // states that differ there merge late or never, so the halves lose little merging.
  // When that slot does not divide the states, they are halved by index.
  void Split() {
    Part whole = std::move(parts_.back());
    parts_.pop_back();
    const size_t n = whole.table.Size();
    std::vector<uint32_t> halves[2];
    const int slot = LongestSlot(whole.step);
    if (slot >= 0)
      for (size_t s = 0; s < n; ++s)
        halves[KeyLabel(whole.table, s, static_cast<size_t>(slot)) != 0].push_back(static_cast<uint32_t>(s));
    if (halves[0].empty() || halves[1].empty()) {
      halves[0].clear();
      halves[1].clear();
      for (size_t s = 0; s < n; ++s) halves[s >= n / 2].push_back(static_cast<uint32_t>(s));
    }
    for (int h = 1; h >= 0; --h) {
      Part part;
      part.step = whole.step;
      part.table.words = words_;
      part.table.Clear(halves[h].size());
      for (uint32_t s : halves[h]) part.table.AppendFrom(whole.table, s);
      part.lineage = std::make_shared<Lineage>();
      part.lineage->first = whole.step;
      part.lineage->origin = std::move(halves[h]);
      part.lineage->parent = whole.lineage;
      parts_.push_back(std::move(part));
    }
  }

  // The used cut slot, before node i is decided, whose edge leaves the cut last.
  int LongestSlot(size_t i) const {
    int best = -1, leaves = -1;
    for (size_t k = i; k < g_.nodes.size(); ++k)
      for (size_t j = 0; j < g_.nodes[k].inSlots.size(); ++j)
        if (static_cast<size_t>(g_.nodes[k].inFrom[j]) < i && static_cast<int>(k) > leaves) {
          leaves = static_cast<int>(k);
          best = g_.nodes[k].inSlots[j];
        }
    return best;
  }

  Label KeyLabel(const FrontierTable& table, size_t s, size_t slot) const {
    Label v;
    std::memcpy(&v, reinterpret_cast<const char*>(&table.keys[s * words_]) + slot * sizeof(Label), sizeof(Label));
    return v;
  }

  // Copies one key of words_ words; fixed-size pieces the compiler copies in place.
  void CopyWords(void* to, const void* from) const {
    for (size_t w = 0; w < words_; ++w)
      std::memcpy(static_cast<char*>(to) + 8 * w, static_cast<const char*>(from) + 8 * w, 8);
  }

  bool IsPairLabel(Label v) const { return v != 0 && v <= pairs_; }

  void Relabel(Label* work, Label from, Label to) const {
    for (size_t k = 0; k < width_; ++k)
      if (work[k] == from) work[k] = to;
  }

  // Numbers the fragment labels by first appearance; drops crossing tags that can no
  // longer meet (fewer than two, or all fixed to distinct pairs, once every crossing
  // is decided). False when two crossings belong to one path.
  bool Normalise(Label* work, size_t node) {
    if (g_.tags > 0) {
      const size_t first = static_cast<size_t>(g_.slots);
      int live = 0;
      bool allPairs = true;
      for (size_t t = first; t < width_; ++t) {
        if (work[t] == 0) continue;
        ++live;
        allPairs = allPairs && IsPairLabel(work[t]);
        for (size_t u = t + 1; u < width_; ++u)
          if (work[u] == work[t]) return false;
      }
      if (static_cast<int>(node) >= g_.lastCrossing && (live < 2 || allPairs))
        for (size_t t = first; t < width_; ++t) work[t] = 0;
    }
    Label next = static_cast<Label>(pairs_ + 1);
    size_t renamed = 0;
    for (size_t k = 0; k < width_; ++k) {
      Label& v = work[k];
      if (v <= pairs_) continue;
      Label& to = rename_[v];
      if (to == 0) {
        to = next++;
        sources_[renamed++] = v;
      }
      v = to;
    }
    for (size_t k = 0; k < renamed; ++k) rename_[sources_[k]] = 0;
    return true;
  }

  void Step(size_t i, const FrontierTable& from, size_t s) {
    const Node& node = g_.nodes[i];
    CopyWords(key_.data(), &from.keys[s * words_]);
    const Label* key = key_.data();
    Label* work = work_.data();
    Label a = 0, b = 0;
    int in = 0;
    for (int slot : node.inSlots) {
      Label v = key[slot];
      if (v == 0) continue;
      (in == 0 ? a : b) = v;
      ++in;
    }
    const int outs = static_cast<int>(node.outSlots.size());
    const bool end = node.kind == NodeKind::End;
    for (int degree : {end ? 1 : 2, node.kind == NodeKind::OptionalCrossing ? 0 : -1}) {
      if (degree < 0) continue;
      int need = degree - in;
      if (need < 0 || need > outs) continue;
      CopyWords(work, key);
      for (int slot : node.inSlots) work[static_cast<size_t>(slot)] = 0;
      Label through = 0;  // the label the chosen out edges carry
      if (end) {
        Label own = static_cast<Label>(node.pair + 1);
        if (in == 1) {
          if (IsPairLabel(a) && a != own) continue;
          if (!IsPairLabel(a)) Relabel(work, a, own);
        }
        through = own;
      } else if (degree == 2) {
        if (in == 0) {
          through = fresh_;
        } else if (in == 1) {
          through = a;
        } else if (a == b) {
          if (!IsPairLabel(a)) continue;  // a closed loop
          through = a;
        } else if (IsPairLabel(a) && IsPairLabel(b)) {
          continue;  // two pairs joined
        } else if (IsPairLabel(b)) {
          Relabel(work, a, b);
          through = b;
        } else {
          Relabel(work, b, a);
          through = a;
        }
        if (node.tag >= 0) work[static_cast<size_t>(node.tag)] = through;
      }
      for (unsigned m = 0; m < (1u << outs); ++m) {
        if (kBits[m] != need || (m & mustUse_[i]) != mustUse_[i] || (m & ~unsigned{mayUse_[i]}) != 0) continue;
        Label* next = next_key_.data();
        CopyWords(next, work);
        // An edge into an end point names the fragment's pair at once: a fragment
        // already bound to another pair cannot go there, and a loose one is bound now,
        // so states that differ only in how they will end merge, and mismatches die here
        // instead of a row later.
        Label carried = through;
        bool bindable = true;
        for (int o = 0; o < outs && bindable; ++o) {
          const int endPair = node.outEndPair[static_cast<size_t>(o)];
          if (!(m & (1u << o)) || endPair < 0) continue;
          const auto own = static_cast<Label>(endPair + 1);
          if (IsPairLabel(carried)) {
            bindable = carried == own;
          } else {
            Relabel(next, carried, own);
            carried = own;
          }
        }
        if (!bindable) continue;
        for (int o = 0; o < outs; ++o)
          if (m & (1u << o)) next[static_cast<size_t>(node.outSlots[static_cast<size_t>(o)])] = carried;
        if (!TargetsCanJoin(i, node, m, next)) continue;
        if (!Normalise(next, i)) continue;
        batchKeys_.resize(batchKeys_.size() + words_);
        CopyWords(&batchKeys_[batchKeys_.size() - words_], next);
        batchMasks_.push_back(static_cast<uint8_t>(m));
      }
    }
  }

  // The nodes the chosen out edges lead to, with every edge into them decided so far:
  // no more used edges than the node takes, and where a free node takes two, they may
  // join there (not one fragment's two ends, not two different pairs). Such states
  // would die only when the node itself is decided, a row or more later.
  bool TargetsCanJoin(size_t i, const Node& node, unsigned m, const Label* next) const {
    for (size_t o = 0; o < node.outTarget.size(); ++o) {
      if (!(m & (1u << o))) continue;
      const Node& t = g_.nodes[static_cast<size_t>(node.outTarget[o])];
      Label x = 0, y = 0;
      int used = 0;
      for (size_t k = 0; k < t.inSlots.size(); ++k) {
        if (static_cast<size_t>(t.inFrom[k]) > i) continue;
        const Label v = next[static_cast<size_t>(t.inSlots[k])];
        if (v == 0) continue;
        (used == 0 ? x : y) = v;
        ++used;
      }
      if (used > (t.kind == NodeKind::End ? 1 : 2)) return false;
      if (used == 2 && (x == y ? !IsPairLabel(x) : IsPairLabel(x) && IsPairLabel(y))) return false;
    }
    return true;
  }

  // Follows one final state of a part back to the edges it used, through the parts it
  // was split from, and walks each pair's path.
  void Trace(const Part& part, size_t finalState) {
    std::vector<std::vector<int>> used(g_.nodes.size());
    size_t s = finalState;
    const Lineage* lineage = part.lineage.get();
    for (size_t i = g_.nodes.size(); i-- > 0;) {
      while (i < lineage->first) {
        s = lineage->origin[s];
        lineage = lineage->parent.get();
      }
      const StepTrace& step = lineage->steps[i - lineage->first];
      const uint8_t m = step.masks[s];
      const Node& node = g_.nodes[i];
      for (size_t o = 0; o < node.outEdges.size(); ++o)
        if (m & (1u << o)) {
          const Edge& e = g_.edges[static_cast<size_t>(node.outEdges[o])];
          used[static_cast<size_t>(e.from)].push_back(e.to);
          used[static_cast<size_t>(e.to)].push_back(e.from);
        }
      s = step.SourceOf(s);
    }
    out.firstSolution = PairPaths(g_, used);
  }

  const Graph& g_;
  const uint64_t cap_;
  const size_t width_;
  const Label pairs_;
  const Label fresh_;  // a label no normalised state uses
  std::vector<Label> rename_;
  std::vector<Label> sources_ = std::vector<Label>(width_ + 1);
  const size_t words_ = (width_ * sizeof(Label) + 7) / 8;
  std::vector<uint64_t> padded_ = std::vector<uint64_t>(words_, 0);  // a key in whole words
  std::vector<Part> parts_;
  // The states of one batch of sources before they go into the next table.
  static constexpr size_t kBatch = 16;
  std::vector<uint64_t> batchKeys_, batchHashes_;
  std::vector<uint8_t> batchMasks_;
  std::vector<size_t> batchEnds_;  // per source of the batch: the end of its states
  FrontierTable next_;
  size_t budgetStates_ = 0;  // the most states a next table may take before its part splits
  uint64_t total_ = 0;       // solutions of the parts finished, capped
  size_t traceLeft_;         // bytes the way back may still take
  bool mayAskRoom_;          // may ask for more room once, when racing others
  bool tracing_ = true;
  // Per node: the out edges every solution uses, and those some solution may use.
  std::vector<uint8_t> mustUse_, mayUse_;
  // Keys being worked on, padded with zero labels to whole words.
  std::vector<Label> work_ = std::vector<Label>(words_ * 8 / sizeof(Label));
  std::vector<Label> key_ = std::vector<Label>(words_ * 8 / sizeof(Label));
  std::vector<Label> next_key_ = std::vector<Label>(words_ * 8 / sizeof(Label));
};

}  // namespace

namespace {

// The board with its cells renumbered so that order[k] becomes cell k.
SolverBoard InOrder(const SolverBoard& board, const std::vector<int>& order) {
  std::vector<int> to(static_cast<size_t>(board.cells));
  for (size_t k = 0; k < order.size(); ++k) to[static_cast<size_t>(order[k])] = static_cast<int>(k);
  SolverBoard out = board;
  out.orders.clear();
  const int dirs = board.directions;
  for (int c = 0; c < board.cells; ++c)
    for (int d = 0; d < dirs; ++d) {
      int n = board.Next(c, d);
      out.neighbour[static_cast<size_t>(to[static_cast<size_t>(c)] * dirs + d)] = n < 0 ? -1 : to[static_cast<size_t>(n)];
    }
  for (auto& [a, b] : out.ends) {
    a = to[static_cast<size_t>(a)];
    b = to[static_cast<size_t>(b)];
  }
  if (out.bridge >= 0) out.bridge = to[static_cast<size_t>(out.bridge)];
  for (int& f : out.frozen) f = to[static_cast<size_t>(f)];
  return out;
}

bool IsOrder(const std::vector<int>& order, int cells) {
  if (order.size() != static_cast<size_t>(cells)) return false;
  std::vector<bool> seen(static_cast<size_t>(cells), false);
  for (int c : order) {
    if (c < 0 || c >= cells || seen[static_cast<size_t>(c)]) return false;
    seen[static_cast<size_t>(c)] = true;
  }
  return true;
}

// One order of the race: its board, graph and count.
struct Entrant {
  std::vector<int> order;  // empty: cells by index
  SolverBoard board;
  Graph graph;
  std::unique_ptr<Runner> runner;
};

std::unique_ptr<Entrant> Enter(const SolverBoard& board, const std::vector<int>& order, uint64_t cap,
                               size_t budgetBytes, bool settleForced, size_t traceBytes, bool mayAskRoom) {
  auto entrant = std::make_unique<Entrant>();
  entrant->order = order;
  entrant->board = order.empty() ? board : InOrder(board, order);
  entrant->graph = BuildGraph(entrant->board);
  const Graph& g = entrant->graph;
  if (g.pairs + g.slots + g.tags + 2 < 255)
    entrant->runner = std::make_unique<FrontierCount<uint8_t>>(g, cap, budgetBytes, settleForced, traceBytes, mayAskRoom);
  else
    entrant->runner = std::make_unique<FrontierCount<uint16_t>>(g, cap, budgetBytes, settleForced, traceBytes, mayAskRoom);
  return entrant;
}

// The first order runs alone this far; most boards are settled by then.
constexpr uint64_t kHeadStart = 50'000;

}  // namespace

LineCount CountLineSolutions(const SolverBoard& board, const LineCountOptions& options) {
  const uint64_t cap = static_cast<uint64_t>(std::max(1, options.maxSolutions));
  const uint64_t stateLimit = options.stateLimit;
  std::vector<std::vector<int>> orders;
  for (const std::vector<int>& order : board.orders)
    if (IsOrder(order, board.cells)) orders.push_back(order);
  if (orders.empty()) orders.push_back({});
  const size_t raced = orders.size();
  const size_t budget = std::max<size_t>(1, options.tableBytes / raced);
  // The orders race: the one with the fewest states so far takes the next step, so
  // the total work stays within the number of orders times that of the best one.
  std::vector<std::unique_ptr<Entrant>> entrants;
  entrants.push_back(Enter(board, orders.front(), cap, budget, options.settleForced, options.traceBytes / orders.size(), orders.size() > 1));
  LineCount result;
  for (;;) {
    uint64_t states = 0, widest = 0;
    for (const auto& e : entrants) {
      states += e->runner->out.states;
      widest = std::max(widest, e->runner->out.widest);
    }
    if (stateLimit != 0 && states > stateLimit) {
      result.complete = false;
      result.states = states;
      result.widest = widest;
      return result;
    }
    if (entrants.size() < orders.size() && states > kHeadStart) {
      // Orders whose cut is wider than the narrowest by more than one edge rarely win
      // and would only slow the race; they stay out.
      int narrowest = entrants.front()->graph.slots;
      std::vector<std::unique_ptr<Entrant>> others;
      for (size_t k = entrants.size(); k < orders.size(); ++k) {
        others.push_back(Enter(board, orders[k], cap, budget, options.settleForced, options.traceBytes / orders.size(), orders.size() > 1));
        narrowest = std::min(narrowest, others.back()->graph.slots);
      }
      for (auto& e : others)
        if (e->graph.slots <= narrowest + 1) entrants.push_back(std::move(e));
      orders.resize(entrants.size());
    }
    Entrant* next = entrants.front().get();
    for (const auto& e : entrants)
      if (e->runner->out.states < next->runner->out.states) next = e.get();
    const bool settled = next->runner->Advance();
    if (!settled && next->runner->wantsRoom) {
      // The order that needs more room than its share goes on alone with all of it (and
      // the way back's budget too, which it shared): one order splitting half as often
      // beats two splitting.
      std::unique_ptr<Entrant> alone;
      for (auto& e : entrants)
        if (e.get() == next) alone = std::move(e);
      entrants.clear();
      alone->runner->Widen(options.tableBytes, options.traceBytes - options.traceBytes / raced);
      entrants.push_back(std::move(alone));
      orders.resize(1);
      continue;
    }
    if (!settled) continue;
    uint64_t total = 0;
    widest = 0;
    for (const auto& e : entrants) {
      total += e->runner->out.states;
      widest = std::max(widest, e->runner->out.widest);
    }
    result = std::move(next->runner->out);
    result.states = total;
    result.widest = widest;
    if (!next->order.empty())
      for (std::vector<int>& path : result.firstSolution)
        for (int& c : path) c = next->order[static_cast<size_t>(c)];
    break;
  }
  if (result.solutions > 0 && result.firstSolution.empty()) {
    LineCountOptions findOne = options;
    findOne.maxSolutions = 1;
    findOne.stateLimit = 0;
    findOne.tableBytes = kFindOneTableBytes;
    findOne.traceBytes = SIZE_MAX;
    LineCount one = CountLineSolutions(board, findOne);
    result.firstSolution = std::move(one.firstSolution);
    result.states += one.states;
  }
  return result;
}

}  // namespace Corvane::Pipeway
