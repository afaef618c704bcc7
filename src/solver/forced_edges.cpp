/*
 * Alternates two passes over the edges until a round changes nothing or finds a contradiction. The
 * degree pass settles open edges around each node, in place, so later nodes of the same pass
 * already see them. The path pass then joins the used edges into paths and rules out open edges
 * those paths forbid, which may give the degree pass more to settle. An edge leaves Open once and
 * never returns, so the rounds end. When the result is impossible, the edges are left as they
 * stood at that point.
 */
#include "solver/forced_edges.h"

#include <numeric>

namespace Corvane::Pipeway {

namespace {

// The paths of used edges so far: a union-find over the nodes, each root knowing the
// pair its path leads to (-1: none yet).
struct Paths {
  std::vector<int> root;
  std::vector<int> pair;

  explicit Paths(const Graph& g) : root(g.nodes.size()), pair(g.nodes.size(), -1) {
    std::iota(root.begin(), root.end(), 0);
    for (size_t n = 0; n < g.nodes.size(); ++n)
      if (g.nodes[n].kind == NodeKind::End) pair[n] = g.nodes[n].pair;
  }
  // Points each node passed at its grandparent, which shortens the path for later look-ups.
  int Find(int n) {
    while (root[static_cast<size_t>(n)] != n) n = root[static_cast<size_t>(n)] = root[static_cast<size_t>(root[static_cast<size_t>(n)])];
    return n;
  }
  // False when the two paths lead to different pairs.
  bool Join(int a, int b) {
    a = Find(a);
    b = Find(b);
    const int pa = pair[static_cast<size_t>(a)], pb = pair[static_cast<size_t>(b)];
    if (pa >= 0 && pb >= 0 && pa != pb) return false;
    root[static_cast<size_t>(a)] = b;
    // The merged root b keeps its own pair, or takes a's, which may still be -1.
    if (pb < 0) pair[static_cast<size_t>(b)] = pa;
    return true;
  }
};

}  // namespace

ForcedEdges FindForcedEdges(const Graph& g) {
  ForcedEdges out;
  out.edges.assign(g.edges.size(), EdgeUse::Open);
  std::vector<std::vector<int>> incident(g.nodes.size());
  for (size_t e = 0; e < g.edges.size(); ++e) {
    incident[static_cast<size_t>(g.edges[e].from)].push_back(static_cast<int>(e));
    incident[static_cast<size_t>(g.edges[e].to)].push_back(static_cast<int>(e));
  }
  auto use = [&](int e) -> EdgeUse& { return out.edges[static_cast<size_t>(e)]; };
  for (bool changed = true; changed && !out.impossible;) {
    changed = false;
    // Degrees.
    for (size_t n = 0; n < g.nodes.size() && !out.impossible; ++n) {
      int used = 0, open = 0, unused = 0;
      for (int e : incident[n]) {
        used += use(e) == EdgeUse::Used;
        open += use(e) == EdgeUse::Open;
        unused += use(e) == EdgeUse::Unused;
      }
      // With nothing left to decide, the node can only be checked.
      if (open == 0) {
        const NodeKind kind = g.nodes[n].kind;
        const int need = kind == NodeKind::End ? 1 : 2;
        out.impossible = kind == NodeKind::OptionalCrossing ? used != 0 && used != 2 : used != need;
        continue;
      }
      EdgeUse set = EdgeUse::Open;
      switch (g.nodes[n].kind) {
        case NodeKind::OptionalCrossing:
          // None or both: a crossing lacking an edge, or with one ruled out, can't be passed,
          // while one used edge forces the other.
          if (incident[n].size() < 2 || unused > 0) set = EdgeUse::Unused;
          else if (used > 0) set = EdgeUse::Used;
          break;
        default: {
          const int need = g.nodes[n].kind == NodeKind::End ? 1 : 2;
          // A two-edge node with one edge unused and two open has 0 + 2 == 2, so both become used.
          if (used > need || used + open < need) out.impossible = true;
          else if (used == need) set = EdgeUse::Unused;
          else if (used + open == need) set = EdgeUse::Used;
        }
      }
      if (set == EdgeUse::Open || out.impossible) continue;
      for (int e : incident[n])
        if (use(e) == EdgeUse::Open) use(e) = set;
      changed = true;
    }
    if (out.impossible) break;
    // Loops and pairs, from the paths of the used edges.
    Paths paths(g);
    for (size_t e = 0; e < g.edges.size() && !out.impossible; ++e) {
      if (out.edges[e] != EdgeUse::Used) continue;
      const int a = g.edges[e].from, b = g.edges[e].to;
      // The root test must come first: Join accepts two nodes of one path, so it would miss a
      // loop.
      if (paths.Find(a) == paths.Find(b) || !paths.Join(a, b)) out.impossible = true;
    }
    if (out.impossible) break;
    for (size_t e = 0; e < g.edges.size(); ++e) {
      if (out.edges[e] != EdgeUse::Open) continue;
      const int a = paths.Find(g.edges[e].from), b = paths.Find(g.edges[e].to);
      const int pa = paths.pair[static_cast<size_t>(a)], pb = paths.pair[static_cast<size_t>(b)];
      // A path without a pair (-1) may still join any other path.
      if (a == b || (pa >= 0 && pb >= 0 && pa != pb)) {
        out.edges[e] = EdgeUse::Unused;
        changed = true;
      }
    }
  }
  return out;
}

}  // namespace Corvane::Pipeway
