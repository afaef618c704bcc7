// The end point symbols' outlines: one signed distance function per symbol name of
// engine/shapes.h, over the unit square centred on the origin with y up, negative
// inside. The shape rasteriser turns them into anti-aliased pictures like its own
// shapes, so they are drawn from the outline at every picture size.
#pragma once

#include <vector>

namespace platform_common {

struct SymbolShape {
  const char* name;
  float (*distance)(float u, float v);
};

// Every end point symbol, in the order of engine/shapes.h.
const std::vector<SymbolShape>& SymbolShapes();

}  // namespace platform_common
