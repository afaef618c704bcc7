// The title view on the canvas: background, the product name, a small solved board
// with one bridge as the emblem, and the pulsing play button.
#pragma once

#include <functional>

namespace engine {
class Context;
class Node;
}  // namespace engine

namespace app {

inline constexpr const char* kTitleViewName = "TitleView";
inline constexpr const char* kPlayButtonPath = "TitleView/Play/Button";

struct TitleCallbacks {
  std::function<void()> onPlay;
  std::function<void()> onBack;  // Escape or the system back gesture while the view shows
};

// Builds the view under ctx.scene.Canvas() and returns its root.
engine::Node& BuildTitleView(engine::Context& ctx, TitleCallbacks callbacks);

}  // namespace app
