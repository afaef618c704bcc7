/*
 * Turns a line puzzle's board into the node and edge lists a solution count works on, and turns a
 * found solution back into cell paths. Building runs in passes that depend on each other: number
 * the nodes, join neighbours into edges, then, when a cut is asked for, sweep the nodes once to
 * hand out slots. The path walk relies on the same node numbers, so its input must be indexed by
 * the graph built here.
 */
#include "solver/line_graph.h"

#include <algorithm>
#include <functional>

namespace Corvane::Pipeway {

Graph BuildGraph(const SolverBoard& board, bool cut) {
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
  // Toward the bridge the direction picks the node, since one cell stands for several crossings
  // there; nodeOf holds just the first of them.
  auto nodeToward = [&](int cell, int d) {
    return cell == board.bridge ? crossingOfDir[static_cast<size_t>(d)] : nodeOf[static_cast<size_t>(cell)];
  };
  for (int c = 0; c < board.cells; ++c) {
    if (frozen[static_cast<size_t>(c)]) continue;
    for (int d = 0; d < board.directions; ++d) {
      int n = board.Next(c, d);
      // Comparing with c first drops a negative neighbour before it is used as an index, and meets
      // each adjacency once, from its lower cell.
      if (n <= c || frozen[static_cast<size_t>(n)]) continue;
      int a = nodeToward(c, d), b = nodeToward(n, board.opposite[static_cast<size_t>(d)]);
      // A direction that belongs to no crossing has no node at the bridge, so no edge arises.
      if (a < 0 || b < 0) continue;
      g.edges.push_back({std::min(a, b), std::max(a, b)});
    }
  }
  // On this return a crossing's tag is still its plain index, not yet moved past the edge slots.
  if (!cut) return g;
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
    // Every in edge comes from a lower node, so its slot is already set. Freeing these before the
    // out edges are placed lets a node pass its slots on: with slot 0 in and two edges out, the
    // out edges get 0 and, if nothing else is free, a new one.
    for (int e : inEdges[i]) {
      node.inSlots.push_back(slotOf[static_cast<size_t>(e)]);
      node.inFrom.push_back(g.edges[static_cast<size_t>(e)].from);
      freeSlots.push_back(slotOf[static_cast<size_t>(e)]);
    }
    // Descending order puts the lowest free slot at the back, where it is taken first.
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
  // Tags can move only now that the final slot count is known: with 5 edge slots, crossings 0 and
  // 1 get tags 5 and 6.
  for (Node& node : g.nodes)
    if (node.tag >= 0) node.tag += g.slots;
  return g;
}

std::vector<std::vector<int>> PairPaths(const Graph& g, const std::vector<std::vector<int>>& joined) {
  std::vector<std::vector<int>> paths(static_cast<size_t>(g.pairs));
  for (int k = 0; k < g.pairs; ++k) {
    std::vector<int>& path = paths[static_cast<size_t>(k)];
    int previous = -1, at = g.firstEnd[static_cast<size_t>(k)];
    while (at >= 0) {
      path.push_back(g.nodes[static_cast<size_t>(at)].cell);
      // The size test keeps the walk from stopping on the end point it starts from.
      if (path.size() > 1 && g.nodes[static_cast<size_t>(at)].kind == NodeKind::End) break;
      int step = -1;
      for (int n : joined[static_cast<size_t>(at)])
        if (n != previous) step = n;
      previous = at;
      at = step;
    }
  }
  return paths;
}

}  // namespace Corvane::Pipeway
