// The emblem of the title view: a 4 x 4 board solved with three lines, one of which
// crosses another on a bridge cell.
#pragma once

namespace engine {
class Node;
}

namespace app {

inline constexpr float kEmblemCell = 128.0f;  // canvas units per cell

// Adds the emblem centred on `parent`, drawn at sorting orders from `baseOrder` up.
void BuildTitleEmblem(engine::Node& parent, int baseOrder);

}  // namespace app
