// The pictures of the rotate-to-light board: one cable tile (a node tagged "Tile"
// drawn from its model by Draw) and the glow effect between two lit tiles, which the
// board takes from an object pool.
#pragma once

#include <memory>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/tween.h"
#include "light/tile.h"

namespace engine {
class Context;
}

namespace Corvane::Gridlamp {

// The two tints a tile is drawn with.
struct TileColors {
  engine::Color connected{1, 0.8f, 0.3f, 1};  // the theme colour of light
  engine::Color unconnected{0.5f, 0.5f, 0.5f, 1};
};

class TileView : public engine::Behaviour {
 public:
  static constexpr float kTurnSeconds = 0.12f;

  explicit TileView(engine::Context& ctx) : ctx_(ctx) {}

  // Child pictures, owned by the tile's node (built by MakeTileNode).
  engine::Node* Active = nullptr;  // the cell's base
  engine::Node* House = nullptr;
  engine::Node* Highlight = nullptr;  // the house's "highlight"
  engine::Node* PowerPlant = nullptr;
  engine::Node* Connect = nullptr;
  engine::Node* ConnectI = nullptr;
  engine::Node* ConnectHI = nullptr;
  engine::Node* ConnectL = nullptr;
  engine::Node* ConnectT = nullptr;
  engine::Node* hintBadge = nullptr;
  // The lamp mark of a lit tile: a bright bead on the cable's hub, or a ring round a
  // house or the power plant. Lit and dark tiles so differ in shape, not only in colour.
  engine::Node* LitMark = nullptr;
  engine::Node* LitRing = nullptr;  // round a house or the plant
  engine::Node* LitCore = nullptr;  // the bead on a cable's hub

  // The cell this picture stands for.
  GridPos position{-1, -1};
  const TileColors* colors = nullptr;

  // Shows what the model says. A quarter turn made by one tap since the last draw is
  // animated; any other change of rotation (a new level, a hint, a restart) is shown at
  // once. Clears `changed`.
  void Draw(Tile& tile);
  void OnDisable() override;

 private:
  void SetAngle(float degrees);
  engine::Node* PieceOf(int shape) const;

  engine::Context& ctx_;
  int shownDirection_ = -1;
  int shownTouches_ = 0;
  float angle_ = 0;  // the holder's turn, in degrees, unwound
};

// The tile template: a node tagged "Tile" with a collider and a TileView; its pictures
// draw at sorting orders from `baseOrder` up.
std::unique_ptr<engine::Node> MakeTileNode(engine::Context& ctx, int baseOrder = 0);

// The glow between two connected tiles: two sprites that grow together each time the
// object becomes active.
class ConnectFX : public engine::Behaviour {
 public:
  static constexpr float kGrowSeconds = 0.1f;

  explicit ConnectFX(engine::Context& ctx) : ctx_(ctx) {}

  engine::Node* lineFx1 = nullptr;
  engine::Node* lineFx2 = nullptr;
  engine::Vec2 fromSize{0.25f, 0.22f};
  engine::Vec2 toSize{1.0f, 0.22f};

  void OnEnable() override;
  void OnDisable() override;
  // Shrinks back (not used by the game's own code).
  void Hide();
  // The size both sprites show now.
  engine::Vec2 Size() const;

 private:
  void Resize(engine::Vec2 from, engine::Vec2 to);
  engine::Context& ctx_;
  engine::TweenPtr sequence_;
};

// The glow template, tinted with the light colour.
std::unique_ptr<engine::Node> MakeConnectFxNode(engine::Context& ctx, engine::Color light, int baseOrder = 0);

}  // namespace Corvane::Gridlamp
