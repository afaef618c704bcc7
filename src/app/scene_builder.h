// Builds what the game shows at start and registers its per-frame hooks. The one place
// that decides which views exist and how they are wired together.
#pragma once

#include "app/options.h"

namespace engine {
class Context;
}

namespace app {

void BuildScene(engine::Context& ctx, const Options& options);

}  // namespace app
