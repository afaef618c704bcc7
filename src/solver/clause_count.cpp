#include "solver/clause_count.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "solver/clause_solver.h"
#include "solver/line_graph.h"

namespace Corvane::Pipeway {

namespace {

// Keeps the used edges free of loops. Each path of used edges is known by its
// two tips, each pointing at the other; an edge whose nodes are the two tips of
// one path would close a loop, and the clause against it names the path's
// edges. Unit propagation has settled when an edge is shown, so no node has
// more used edges than it takes and every path is a simple one.
class LoopTheory : public ClauseTheory {
 public:
  explicit LoopTheory(const Graph& g) : g_(g), other_(g.nodes.size()), joined_(g.nodes.size(), {-1, -1}) {
    for (size_t i = 0; i < other_.size(); ++i) other_[i] = static_cast<int>(i);
  }

  bool Assert(Lit lit, std::vector<Lit>& conflict) override {
    const int e = UsedEdge(lit);
    if (e < 0) return true;
    const int a = g_.edges[static_cast<size_t>(e)].from, b = g_.edges[static_cast<size_t>(e)].to;
    if (other_[static_cast<size_t>(a)] == b) {
      conflict.push_back(NegLit(e));
      int previous = -1, at = a;
      while (at != b) {
        const int via = NextEdge(at, previous);
        conflict.push_back(NegLit(via));
        previous = at;
        at = Across(via, at);
      }
      return false;
    }
    const int ta = other_[static_cast<size_t>(a)], tb = other_[static_cast<size_t>(b)];
    undo_.push_back({ta, other_[static_cast<size_t>(ta)], tb, other_[static_cast<size_t>(tb)]});
    other_[static_cast<size_t>(ta)] = tb;
    other_[static_cast<size_t>(tb)] = ta;
    Link(a, e);
    Link(b, e);
    return true;
  }

  void Retract(Lit lit) override {
    const int e = UsedEdge(lit);
    if (e < 0) return;
    const Undo& u = undo_.back();
    other_[static_cast<size_t>(u.tipA)] = u.oldA;
    other_[static_cast<size_t>(u.tipB)] = u.oldB;
    Unlink(g_.edges[static_cast<size_t>(e)].from, e);
    Unlink(g_.edges[static_cast<size_t>(e)].to, e);
    undo_.pop_back();
  }

 private:
  struct Undo {
    int tipA, oldA, tipB, oldB;
  };
  // The edge a literal makes used (edge variables come first, one per edge), or
  // -1.
  int UsedEdge(Lit lit) const {
    const int v = VarOf(lit);
    return (lit & 1) == 0 && v < static_cast<int>(g_.edges.size()) ? v : -1;
  }
  int Across(int e, int from) const {
    const Edge& edge = g_.edges[static_cast<size_t>(e)];
    return edge.from == from ? edge.to : edge.from;
  }
  // The used edge at `at` that does not lead back to `previous`.
  int NextEdge(int at, int previous) const {
    for (int e : joined_[static_cast<size_t>(at)])
      if (e >= 0 && Across(e, at) != previous) return e;
    return -1;
  }
  void Link(int n, int e) {
    auto& j = joined_[static_cast<size_t>(n)];
    (j[0] < 0 ? j[0] : j[1]) = e;
  }
  void Unlink(int n, int e) {
    auto& j = joined_[static_cast<size_t>(n)];
    if (j[1] == e)
      j[1] = -1;
    else if (j[0] == e)
      j[0] = -1;
  }

  const Graph& g_;
  std::vector<int> other_;                  // per tip of a path: the other tip
  std::vector<std::array<int, 2>> joined_;  // per node: its used edges so far
  std::vector<Undo> undo_;
};

// A literal known true or false: a bit of an end point's own pair number.
constexpr int kTrue = -1;
constexpr int kFalse = -2;

// The clauses. Variables: first one per edge (its index), "used"; then per node that
// is not an end point the bits of the number of the pair whose line covers it (an end
// point's are its own pair's). The bits are few, a handful per node whatever the
// number of pairs, so a used edge that makes two nodes' numbers equal sets few
// clauses to work; that an end point of one pair never joins another's follows, as
// their numbers differ.
class Encoding {
 public:
  explicit Encoding(const Graph& g) : g_(g) {
    while ((1 << bits_) < g.pairs) ++bits_;
  }

  bool Build(ClauseSolver& solver) {
    const auto bits = static_cast<size_t>(bits_);
    solver.Reserve(g_.edges.size() + g_.nodes.size() * bits, g_.edges.size() * bits * 10 + g_.nodes.size() * 200);
    for (size_t e = 0; e < g_.edges.size(); ++e) solver.NewVar();
    firstBit_.assign(g_.nodes.size(), -1);
    for (size_t n = 0; n < g_.nodes.size(); ++n) {
      if (g_.nodes[n].kind == NodeKind::End) continue;
      firstBit_[n] = solver.Vars();
      for (int b = 0; b < bits_; ++b) solver.NewVar();
    }
    incident_.assign(g_.nodes.size(), {});
    for (size_t e = 0; e < g_.edges.size(); ++e) {
      incident_[static_cast<size_t>(g_.edges[e].from)].push_back(static_cast<int>(e));
      incident_[static_cast<size_t>(g_.edges[e].to)].push_back(static_cast<int>(e));
    }
    for (size_t n = 0; n < g_.nodes.size(); ++n)
      if (!Degree(solver, static_cast<int>(n))) return false;
    for (size_t e = 0; e < g_.edges.size(); ++e)
      if (!SamePair(solver, static_cast<int>(e))) return false;
    return Crossings(solver);
  }

 private:
  // "Bit b of the number of the pair covering node n is set": a variable, or kTrue or
  // kFalse for an end point.
  int BitLit(int n, int b) const {
    const Node& node = g_.nodes[static_cast<size_t>(n)];
    if (node.kind == NodeKind::End) return (node.pair >> b) & 1 ? kTrue : kFalse;
    return PosLit(firstBit_[static_cast<size_t>(n)] + b);
  }
  static int Not(int l) { return l == kTrue ? kFalse : l == kFalse ? kTrue : Negate(l); }

  // Adds a clause of up to four literals, dropping false ones; a true one satisfies it.
  static bool Add(ClauseSolver& solver, std::initializer_list<int> lits) {
    std::array<Lit, 4> clause{};
    size_t size = 0;
    for (int l : lits) {
      if (l == kTrue) return true;
      if (l != kFalse) clause[size++] = l;
    }
    return solver.AddClause(clause.data(), size);
  }

  // Exactly as many used edges as the node takes (an optional crossing: none or both).
  bool Degree(ClauseSolver& solver, int n) {
    const std::vector<int>& edges = incident_[static_cast<size_t>(n)];
    const Node& node = g_.nodes[static_cast<size_t>(n)];
    if (node.kind == NodeKind::OptionalCrossing) {
      if (edges.size() < 2) {
        for (int e : edges)
          if (!solver.AddClause({NegLit(e)})) return false;
        return true;
      }
      return solver.AddClause({NegLit(edges[0]), PosLit(edges[1])}) &&
             solver.AddClause({PosLit(edges[0]), NegLit(edges[1])});
    }
    const int need = node.kind == NodeKind::End ? 1 : 2;
    const auto count = static_cast<int>(edges.size());
    if (need > count) return solver.AddClause({});
    // No need + 1 of them all used, and no count - need + 1 of them all unused.
    return Subsets(solver, edges, need + 1, true) && Subsets(solver, edges, count - need + 1, false);
  }
  static bool Subsets(ClauseSolver& solver, const std::vector<int>& edges, int size, bool used) {
    const auto n = static_cast<int>(edges.size());
    if (size > n) return true;
    std::array<Lit, kMaxLineDirections> clause{};
    // Each set of `size` edges, by the next larger mask with as many bits.
    for (unsigned m = (1u << size) - 1; m < (1u << n);) {
      size_t k = 0;
      for (int b = 0; b < n; ++b)
        if ((m >> b) & 1)
          clause[k++] = used ? NegLit(edges[static_cast<size_t>(b)]) : PosLit(edges[static_cast<size_t>(b)]);
      if (!solver.AddClause(clause.data(), k)) return false;
      const unsigned low = m & -m, ripple = m + low;
      m = ripple | (((m ^ ripple) >> 2) / low);
    }
    return true;
  }

  // A used edge joins two nodes of the same pair: their numbers agree bit by bit.
  bool SamePair(ClauseSolver& solver, int e) {
    const Lit unused = NegLit(e);
    const int a = g_.edges[static_cast<size_t>(e)].from, b = g_.edges[static_cast<size_t>(e)].to;
    for (int bit = 0; bit < bits_; ++bit) {
      const int la = BitLit(a, bit), lb = BitLit(b, bit);
      // The bit literals first: an edge made used then wakes none of these clauses.
      if (!Add(solver, {Not(la), lb, unused}) || !Add(solver, {la, Not(lb), unused})) return false;
    }
    return true;
  }

  // The bridge's crossings, when used, belong to different pairs: their numbers differ
  // in some bit (a variable per bit says "differ here").
  bool Crossings(ClauseSolver& solver) {
    std::vector<int> crossings;
    for (size_t n = 0; n < g_.nodes.size(); ++n)
      if (g_.nodes[n].kind == NodeKind::Crossing || g_.nodes[n].kind == NodeKind::OptionalCrossing)
        crossings.push_back(static_cast<int>(n));
    for (size_t i = 0; i < crossings.size(); ++i)
      for (size_t j = i + 1; j < crossings.size(); ++j) {
        std::vector<Lit> differ;
        for (int c : {crossings[i], crossings[j]}) {
          const std::vector<int>& edges = incident_[static_cast<size_t>(c)];
          if (g_.nodes[static_cast<size_t>(c)].kind != NodeKind::OptionalCrossing) continue;
          if (edges.empty()) return true;  // never used
          differ.push_back(NegLit(edges[0]));
        }
        for (int bit = 0; bit < bits_; ++bit) {
          const int here = solver.NewVar();
          const int a = BitLit(crossings[i], bit), b = BitLit(crossings[j], bit);
          if (!solver.AddClause({NegLit(here), a, b}) || !solver.AddClause({NegLit(here), Negate(a), Negate(b)}))
            return false;
          differ.push_back(PosLit(here));
        }
        if (!solver.AddClause(differ)) return false;
      }
    return true;
  }

  const Graph& g_;
  int bits_ = 0;                            // bits of a pair number
  std::vector<int> firstBit_;               // per node: the variable of its lowest bit, or -1
  std::vector<std::vector<int>> incident_;  // per node: its edges
};

}  // namespace

LineCount CountByClauses(const SolverBoard& board, int maxSolutions) {
  LineCount out;
  const int cap = std::max(1, maxSolutions);
  const Graph g = BuildGraph(board, false);
  ClauseSolver solver;
  if (!Encoding(g).Build(solver)) return out;
  LoopTheory loops(g);
  solver.SetTheory(&loops);
  std::vector<Lit> block;
  while (out.solutions < cap && solver.Solve() == SolveAnswer::Satisfiable) {
    // Every other solution leaves out some edge this one uses.
    block.clear();
    std::vector<std::vector<int>> joined(g.nodes.size());
    for (size_t e = 0; e < g.edges.size(); ++e) {
      if (!solver.ModelValue(static_cast<int>(e))) continue;
      block.push_back(NegLit(static_cast<int>(e)));
      joined[static_cast<size_t>(g.edges[e].from)].push_back(g.edges[e].to);
      joined[static_cast<size_t>(g.edges[e].to)].push_back(g.edges[e].from);
    }
    if (++out.solutions == 1) out.firstSolution = PairPaths(g, joined);
    if (!solver.AddClause(block)) break;
  }
  out.states = solver.Conflicts();
  return out;
}

}  // namespace Corvane::Pipeway
