#include "solver/line_counter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace Corvane::Pipeway {

namespace {

// --- The graph the count runs on. ---

enum class NodeKind { End, Free, Crossing, OptionalCrossing };

struct Node {
  int cell = -1;
  NodeKind kind = NodeKind::Free;
  int pair = -1;                 // for an end point
  int tag = -1;                  // for a crossing: its tag slot
  std::vector<int> inSlots;      // cut slots of the edges to nodes decided before
  std::vector<int> inFrom;       // per in slot: the node on the other side
  std::vector<int> outEdges;     // edges to nodes decided later
  std::vector<int> outSlots;     // their cut slots
  std::vector<int> outEndPair;   // per out edge: the pair whose end point it leads to, or -1
  std::vector<int> outTarget;    // per out edge: the node it leads to
};

struct Edge {
  int from = -1;  // the node decided first
  int to = -1;
};

struct Graph {
  std::vector<Node> nodes;
  std::vector<Edge> edges;
  int slots = 0;     // cut slots for edges
  int tags = 0;      // one slot per crossing of the bridge, after the edge slots
  int lastCrossing = -1;
  int pairs = 0;
  std::vector<int> firstEnd;  // per pair: the node of its first end point
};

Graph BuildGraph(const SolverBoard& board) {
  Graph g;
  g.pairs = static_cast<int>(board.ends.size());
  std::vector<char> frozen(static_cast<size_t>(board.cells), 0);
  for (int f : board.frozen) frozen[static_cast<size_t>(f)] = 1;
  std::vector<int> pairOf(static_cast<size_t>(board.cells), -1);
  for (size_t k = 0; k < board.ends.size(); ++k)
    pairOf[static_cast<size_t>(board.ends[k].first)] = pairOf[static_cast<size_t>(board.ends[k].second)] =
        static_cast<int>(k);
  std::vector<BridgeLayer> layers = BridgeLayers(board);

  // Nodes in cell order; the bridge gives one node per crossing.
  std::vector<int> nodeOf(static_cast<size_t>(board.cells), -1);
  std::vector<int> crossingOfDir(static_cast<size_t>(board.directions), -1);
  for (int c = 0; c < board.cells; ++c) {
    if (frozen[static_cast<size_t>(c)]) continue;
    nodeOf[static_cast<size_t>(c)] = static_cast<int>(g.nodes.size());
    if (c == board.bridge) {
      for (size_t l = 0; l < layers.size(); ++l) {
        crossingOfDir[static_cast<size_t>(layers[l].low)] = crossingOfDir[static_cast<size_t>(layers[l].high)] =
            static_cast<int>(g.nodes.size());
        Node n;
        n.cell = c;
        n.kind = layers[l].required ? NodeKind::Crossing : NodeKind::OptionalCrossing;
        n.tag = static_cast<int>(l);
        g.lastCrossing = static_cast<int>(g.nodes.size());
        g.nodes.push_back(n);
      }
      g.tags = static_cast<int>(layers.size());
      continue;
    }
    Node n;
    n.cell = c;
    n.pair = pairOf[static_cast<size_t>(c)];
    n.kind = n.pair >= 0 ? NodeKind::End : NodeKind::Free;
    g.nodes.push_back(n);
  }
  for (const auto& [first, second] : board.ends) g.firstEnd.push_back(nodeOf[static_cast<size_t>(first)]);
  auto nodeToward = [&](int cell, int d) {
    return cell == board.bridge ? crossingOfDir[static_cast<size_t>(d)] : nodeOf[static_cast<size_t>(cell)];
  };
  for (int c = 0; c < board.cells; ++c) {
    if (frozen[static_cast<size_t>(c)]) continue;
    for (int d = 0; d < board.directions; ++d) {
      int n = board.Next(c, d);
      if (n <= c || frozen[static_cast<size_t>(n)]) continue;
      int a = nodeToward(c, d), b = nodeToward(n, board.opposite[static_cast<size_t>(d)]);
      if (a < 0 || b < 0) continue;
      g.edges.push_back({std::min(a, b), std::max(a, b)});
    }
  }
  // Edges join the cut when their first node is decided and leave it with their
  // second; slots are reused as soon as they are free.
  std::vector<std::vector<int>> inEdges(g.nodes.size());
  for (size_t e = 0; e < g.edges.size(); ++e) {
    g.nodes[static_cast<size_t>(g.edges[e].from)].outEdges.push_back(static_cast<int>(e));
    inEdges[static_cast<size_t>(g.edges[e].to)].push_back(static_cast<int>(e));
  }
  std::vector<int> slotOf(g.edges.size(), -1), freeSlots;
  for (size_t i = 0; i < g.nodes.size(); ++i) {
    Node& node = g.nodes[i];
    for (int e : inEdges[i]) {
      node.inSlots.push_back(slotOf[static_cast<size_t>(e)]);
      node.inFrom.push_back(g.edges[static_cast<size_t>(e)].from);
      freeSlots.push_back(slotOf[static_cast<size_t>(e)]);
    }
    std::sort(freeSlots.begin(), freeSlots.end(), std::greater<>());
    for (int e : node.outEdges) {
      int slot;
      if (freeSlots.empty()) {
        slot = g.slots++;
      } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
      }
      slotOf[static_cast<size_t>(e)] = slot;
      node.outSlots.push_back(slot);
      const Node& to = g.nodes[static_cast<size_t>(g.edges[static_cast<size_t>(e)].to)];
      node.outEndPair.push_back(to.kind == NodeKind::End ? to.pair : -1);
      node.outTarget.push_back(g.edges[static_cast<size_t>(e)].to);
    }
  }
  for (Node& node : g.nodes)
    if (node.tag >= 0) node.tag += g.slots;
  return g;
}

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
  LineCount out;
};

template <typename Label>
class FrontierCount : public Runner {
 public:
  FrontierCount(const Graph& graph, uint64_t cap)
      : g_(graph), cap_(cap), width_(static_cast<size_t>(graph.slots + graph.tags)),
        pairs_(static_cast<Label>(graph.pairs)), fresh_(static_cast<Label>(graph.pairs + graph.slots + graph.tags + 1)),
        rename_(static_cast<size_t>(fresh_) + 1, 0) {
    for (Table& t : tables_) t.words = words_;
    current_->Clear(1);
    current_->Add(padded_.data(), 1, 0, 0, cap_);
  }

  bool Advance() override {
    if (step_ == g_.nodes.size()) {
      uint64_t total = 0;
      for (size_t s = 0; s < current_->Size(); ++s) total = std::min(cap_, total + current_->count[s]);
      out.solutions = static_cast<int>(total);
      if (total > 0) Trace(0);
      return true;
    }
    next_->Clear(current_->Size());
    for (size_t s = 0; s < current_->Size(); ++s) Step(step_, *current_, s, *next_);
    out.states += next_->Size();
    out.widest = std::max<uint64_t>(out.widest, next_->Size());
    parents_.push_back(std::move(next_->parent));
    masks_.push_back(std::move(next_->mask));
    next_->parent.clear();
    next_->mask.clear();
    std::swap(current_, next_);
    ++step_;
    return current_->Size() == 0;
  }

 private:
  // The states after one step: keys padded to whole 64-bit words, an open-addressing
  // index over them, and per state its count and where it came from. An index entry
  // holds the state and the low half of its key's hash, so a probe compares keys only
  // when the hashes agree and the index grows without reading a key.
  struct Table {
    size_t words = 1;  // per key
    std::vector<uint64_t> keys;
    std::vector<uint64_t> count;
    std::vector<uint32_t> parent;
    std::vector<uint8_t> mask;
    std::vector<uint64_t> index;  // hash low half << 32 | state + 1; 0 empty
    size_t Size() const { return count.size(); }
    void Clear(size_t expected) {
      keys.clear();
      count.clear();
      parent.clear();
      mask.clear();
      keys.reserve(expected * words);
      count.reserve(expected);
      size_t buckets = 64;
      while (buckets < expected * 2) buckets *= 2;
      index.assign(buckets, 0);
    }
    static uint64_t Hash(const uint64_t* key, size_t words) {
      uint64_t h = 0x9E3779B97F4A7C15ull;
      for (size_t i = 0; i < words; ++i) {
        h = (h ^ key[i]) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
      }
      return h;
    }
    void Place(uint64_t entry) {
      size_t m = index.size() - 1, b = (entry >> 32) & m;
      while (index[b] != 0) b = (b + 1) & m;
      index[b] = entry;
    }
    void Add(const uint64_t* key, uint64_t n, uint32_t from, uint8_t how, uint64_t cap) {
      const uint64_t h = Hash(key, words);
      const uint64_t tag = h << 32;
      const size_t m = index.size() - 1;
      for (size_t b = static_cast<uint32_t>(h) & m;; b = (b + 1) & m) {
        const uint64_t entry = index[b];
        if (entry == 0) break;
        if ((entry & 0xFFFFFFFF00000000ull) != tag) continue;
        const size_t s = static_cast<uint32_t>(entry) - 1;
        const uint64_t* other = &keys[s * words];
        bool same = true;
        for (size_t w = 0; w < words; ++w) same = same && other[w] == key[w];
        if (same) {
          count[s] = std::min(cap, count[s] + n);
          return;
        }
      }
      for (size_t w = 0; w < words; ++w) keys.push_back(key[w]);
      count.push_back(n);
      parent.push_back(from);
      mask.push_back(how);
      const uint64_t entry = tag | count.size();
      if (count.size() * 2 > index.size()) {
        std::vector<uint64_t> old(index.size() * 2, 0);
        old.swap(index);
        for (uint64_t e : old)
          if (e != 0) Place(e);
      }
      Place(entry);
    }
  };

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

  void Step(size_t i, const Table& from, size_t s, Table& to) {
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
        if (kBits[m] != need) continue;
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
        CopyWords(padded_.data(), next);
        to.Add(padded_.data(), from.count[s], static_cast<uint32_t>(s), static_cast<uint8_t>(m), cap_);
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

  // Follows one final state back to the edges it used and walks each pair's path.
  void Trace(size_t finalState) {
    std::vector<std::vector<int>> used(g_.nodes.size());
    size_t s = finalState;
    for (size_t i = g_.nodes.size(); i-- > 0;) {
      uint8_t m = masks_[i][s];
      const Node& node = g_.nodes[i];
      for (size_t o = 0; o < node.outEdges.size(); ++o)
        if (m & (1u << o)) {
          const Edge& e = g_.edges[static_cast<size_t>(node.outEdges[o])];
          used[static_cast<size_t>(e.from)].push_back(e.to);
          used[static_cast<size_t>(e.to)].push_back(e.from);
        }
      s = parents_[i][s];
    }
    out.firstSolution.assign(static_cast<size_t>(g_.pairs), {});
    for (int k = 0; k < g_.pairs; ++k) {
      std::vector<int>& path = out.firstSolution[static_cast<size_t>(k)];
      int previous = -1, at = g_.firstEnd[static_cast<size_t>(k)];
      while (at >= 0) {
        path.push_back(g_.nodes[static_cast<size_t>(at)].cell);
        int step = -1;
        for (int n : used[static_cast<size_t>(at)])
          if (n != previous) step = n;
        if (path.size() > 1 && g_.nodes[static_cast<size_t>(at)].kind == NodeKind::End) break;
        previous = at;
        at = step;
      }
    }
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
  // Per step and state: the state it came from and the out edges used.
  std::vector<std::vector<uint32_t>> parents_;
  std::vector<std::vector<uint8_t>> masks_;
  Table tables_[2];
  Table* current_ = &tables_[0];
  Table* next_ = &tables_[1];
  // Keys being worked on, padded with zero labels to whole words.
  std::vector<Label> work_ = std::vector<Label>(words_ * 8 / sizeof(Label));
  std::vector<Label> key_ = std::vector<Label>(words_ * 8 / sizeof(Label));
  std::vector<Label> next_key_ = std::vector<Label>(words_ * 8 / sizeof(Label));
  size_t step_ = 0;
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

std::unique_ptr<Entrant> Enter(const SolverBoard& board, const std::vector<int>& order, uint64_t cap) {
  auto entrant = std::make_unique<Entrant>();
  entrant->order = order;
  entrant->board = order.empty() ? board : InOrder(board, order);
  entrant->graph = BuildGraph(entrant->board);
  const Graph& g = entrant->graph;
  if (g.pairs + g.slots + g.tags + 2 < 255)
    entrant->runner = std::make_unique<FrontierCount<uint8_t>>(g, cap);
  else
    entrant->runner = std::make_unique<FrontierCount<uint16_t>>(g, cap);
  return entrant;
}

// The first order runs alone this far; most boards are settled by then.
constexpr uint64_t kHeadStart = 50'000;

}  // namespace

LineCount CountLineSolutions(const SolverBoard& board, int maxSolutions, uint64_t stateLimit) {
  const uint64_t cap = static_cast<uint64_t>(std::max(1, maxSolutions));
  std::vector<std::vector<int>> orders;
  for (const std::vector<int>& order : board.orders)
    if (IsOrder(order, board.cells)) orders.push_back(order);
  if (orders.empty()) orders.push_back({});
  // The orders race: the one with the fewest states so far takes the next step, so
  // the total work stays within the number of orders times that of the best one.
  std::vector<std::unique_ptr<Entrant>> entrants;
  entrants.push_back(Enter(board, orders.front(), cap));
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
        others.push_back(Enter(board, orders[k], cap));
        narrowest = std::min(narrowest, others.back()->graph.slots);
      }
      for (auto& e : others)
        if (e->graph.slots <= narrowest + 1) entrants.push_back(std::move(e));
      orders.resize(entrants.size());
    }
    Entrant* next = entrants.front().get();
    for (const auto& e : entrants)
      if (e->runner->out.states < next->runner->out.states) next = e.get();
    if (!next->runner->Advance()) continue;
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
  return result;
}

}  // namespace Corvane::Pipeway
