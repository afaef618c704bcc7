/*
 * Streams a position as text, for example (3, 1).
 */
#include "state/board_types.h"

namespace Corvane {

std::ostream& operator<<(std::ostream& out, GridPos pos) { return out << '(' << pos.x << ", " << pos.y << ')'; }

}  // namespace Corvane
