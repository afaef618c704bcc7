// The edges of the count's graph that every solution uses or none does, found before
// the count by local rules alone:
// - a node takes as many used edges as its kind says (an end point one, any other
//   node two, an optional crossing none or both): when the edges still open are just
//   enough, all of them are used; when enough are used, the rest are not;
// - an edge may not close a loop of used edges, nor join paths that already lead to
//   end points of two different pairs (an edge between two pairs' end points included).
// The rules repeat until nothing changes. They only drop choices no solution makes, so
// the count stays the same; the frontier count then never tries the dropped choices,
// which on large boards removes most of its states near the edges and along long lines.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/line_graph.h"

namespace Corvane::Pipeway {

enum class EdgeUse : uint8_t { Open, Used, Unused };

struct ForcedEdges {
  bool impossible = false;    // the rules found that no solution exists
  std::vector<EdgeUse> edges; // per graph edge
};

ForcedEdges FindForcedEdges(const Graph& graph);

}  // namespace Corvane::Pipeway
