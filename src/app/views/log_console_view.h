// The developers' log console over every view: a small opener with the error count
// and, once opened, a panel of filter buttons, the list of collected lines and the
// place where the pressed line was written.
#pragma once

namespace engine {
class Context;
class Node;
}  // namespace engine

namespace Corvane {
class LogTracking;
}

namespace app::views {

inline constexpr const char* kLogConsoleName = "LogConsole";

// Builds the console as the canvas's last child. With `forceOn` it runs on any device;
// otherwise only on the build's test devices (elsewhere it hides itself at start).
Corvane::LogTracking& BuildLogConsole(engine::Context& ctx, bool forceOn);

}  // namespace app::views
