// The graph the frontier count (line_counter.h) runs on: one node per cell that is not
// frozen, the bridge split into one node per crossing (a pair of opposite directions),
// so "straight" is built in. Nodes are numbered in the board's cell order, which is
// the order the count decides them in; each edge sits in a cut slot from the moment
// its first node is decided until its second is, and slots are reused once free.
#pragma once

#include <vector>

#include "solver/line_board.h"

namespace Corvane::Pipeway {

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

// Without `cut`, only the nodes, edges and end points: what a count that does not sweep
// the board needs (the cut slots and out edges stay empty).
Graph BuildGraph(const SolverBoard& board, bool cut = true);

// A solution's lines: per pair the cells from its first end point to its second, the
// bridge cell included where the line crosses it. `joined` gives per node the nodes its
// used edges lead to.
std::vector<std::vector<int>> PairPaths(const Graph& graph, const std::vector<std::vector<int>>& joined);

}  // namespace Corvane::Pipeway
