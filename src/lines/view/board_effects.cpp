// Short animations that tell the player what the path assist did: a shake and a red
// flash where it could not go, and a swell along a route it drew. They move, scale and
// tint the tile pictures only, on the cosmetic side: the board's state never waits for
// them.
#include <cmath>
#include <numbers>

#include "lines/view/board_layout.h"
#include "engine/context.h"

namespace Corvane::Pipeway {

namespace {

constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeWidth = 0.12f;  // cell widths
constexpr int kShakeSwings = 3;
constexpr float kFlashSeconds = 0.45f;
constexpr float kFlashAlpha = 0.75f;
const engine::Color kFlashColor = engine::Color::FromHex(0xFF3B4E);
constexpr int kFlashOrder = 7;  // above every picture of a cell, square or hex
constexpr const char* kFlashName = "Refusal";
constexpr float kSwellScale = 1.22f;
constexpr float kSwellSeconds = 0.18f;
constexpr float kSwellStagger = 0.035f;  // between one cell of the route and the next

// The cell's red cover, made on its first refusal in the shape of the cell's own base
// picture (a rounded square or a hexagon), hidden between flashes.
engine::Node& FlashOf(engine::Node& cell) {
  if (engine::Node* made = cell.Find(kFlashName)) return *made;
  engine::Node& flash = cell.AddChild(kFlashName);
  const engine::Node* base = cell.Find("Cell");
  flash.sprite = base && base->sprite ? *base->sprite : engine::Sprite{};
  flash.sprite->tint = kFlashColor.WithAlpha(0);
  flash.sprite->sortingOrder = kFlashOrder;
  flash.SetActive(false);
  return flash;
}

}  // namespace

void BoardLayout::ShakeCell(GridPos position) {
  TileView* view = ViewAt(position);
  if (!view) return;
  engine::Node* node = &view->GetNode();
  // A shake, flash or swell still running ends first, so the cell is where the layout
  // put it (in either shape): the shake always ends there. Every tween here targets the
  // cell's node, so a board laid out again kills them with their tile.
  ctx.tweens.Kill(node, true);
  const float restX = node->position.x;
  engine::Node* flash = &FlashOf(*node);
  flash->SetActive(true);
  ctx.tweens
      .FromTo<float>(kFlashAlpha, 0.0f, kFlashSeconds, [flash](float a) { flash->sprite->tint.a = a; })
      .SetEase(engine::Ease::InQuad)
      .SetTarget(node)
      .OnComplete([flash] { flash->SetActive(false); });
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
