// A short notice near the bottom of the canvas that fades in, stays and fades out
// (for example "copied to the clipboard" after sharing on the desktop).
#pragma once

#include <string>

namespace engine {
class Context;
}

namespace app {

inline constexpr const char* kToastNodeName = "Toast";

// Replaces a toast still showing.
void ShowToast(engine::Context& ctx, const std::string& message);

}  // namespace app
