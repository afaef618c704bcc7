// Short animations that tell the player what the path assist did: a shake where it
// could not go, and a swell along a route it drew. They move and scale the tile pictures
// only, on the cosmetic side: the board's state never waits for them.
#include <cmath>
#include <numbers>

#include "lines/view/board_layout.h"
#include "engine/context.h"

namespace Corvane::Pipeway {

namespace {

constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeWidth = 0.12f;  // cell widths
constexpr int kShakeSwings = 3;
constexpr float kSwellScale = 1.22f;
constexpr float kSwellSeconds = 0.18f;
constexpr float kSwellStagger = 0.035f;  // between one cell of the route and the next

}  // namespace

void BoardLayout::ShakeCell(GridPos position) {
  TileView* view = ViewAt(position);
  if (!view) return;
  engine::Node* node = &view->GetNode();
  // Where the layout put the cell: the shake always ends there.
  const float restX = position.x - static_cast<float>(Model().COLUMN) * 0.5f + 0.5f;
  ctx.tweens.Kill(node);
  node->position.x = restX;
  ctx.tweens
      .FromTo<float>(0.0f, 1.0f, kShakeSeconds,
                     [node, restX](float t) {
                       const float swing = std::sin(t * std::numbers::pi_v<float> * 2.0f * kShakeSwings);
                       node->position.x = restX + kShakeWidth * swing * (1.0f - t);
                     })
      .SetEase(engine::Ease::Linear)
      .SetTarget(node)
      .OnComplete([node, restX] { node->position.x = restX; });
}

void BoardLayout::ShowRoute(const std::vector<GridPos>& route) {
  for (std::size_t i = 0; i < route.size(); ++i) {
    TileView* view = ViewAt(route[i]);
    if (!view) continue;
    engine::Node* node = &view->GetNode();
    const engine::Vec2 rest = view->normalScale;
    ctx.tweens.Kill(node);
    ctx.tweens
        .FromTo<float>(kSwellScale, 1.0f, kSwellSeconds,
                       [node, rest](float s) { node->scale = {rest.x * s, rest.y * s, 1}; })
        .SetDelay(kSwellStagger * static_cast<float>(i))
        .SetTarget(node)
        .OnComplete([node, rest] { node->scale = {rest.x, rest.y, 1}; });
  }
}

}  // namespace Corvane::Pipeway
