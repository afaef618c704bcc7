/*
 * Shows a Tile as a small tree of nodes, and the glow between two tiles as a pair of lines that
 * grow and shrink. MakeTileNode builds every possible picture once and hands the view pointers to
 * them; Draw then only switches, tints and turns them to follow the model. The view remembers the
 * rotation and tap count it last drew, which is how it tells a single tap, shown as an animated
 * turn, from other changes, shown at once. MakeConnectFxNode builds the glow in the same way, and
 * ConnectFX animates its size.
 */
#include "light/tile_view.h"

#include "engine/context.h"
#include "engine/shapes.h"

namespace Corvane::Gridlamp {

namespace {

// Draw order inside a cell, bottom to top.
enum SortOrder { kBase = 0, kHighlight = 1, kPiece = 2, kLitMark = 3, kRole = 4, kRoleGlyph = 5, kBadge = 6 };

const engine::Color kBaseColor = engine::Color::FromHex(0x161D3A);
const engine::Color kRoleGlyphColor = engine::Color::FromHex(0x0B1026);
const engine::Color kBadgeColor = engine::Color::FromHex(0xFFFFFF, 0.9f);
const engine::Color kLitMarkColor = engine::Color::FromHex(0xFFF6D8, 0.95f);
// The lamp mark: a bright bead on the cable's hub, or, where a house or the power
// plant covers the hub, a ring round it.
constexpr float kRoleRing = 0.76f;
constexpr float kHubBead = 0.22f;
constexpr const char* kHouseGlyph = "\xEF\x80\x95";  // home U+F015
constexpr const char* kPlantGlyph = "\xEF\x83\xA7";  // bolt U+F0E7

engine::Node& AddPicture(engine::Node& parent, const char* name, const char* shape, engine::Vec2 size,
                         engine::Color tint, int order) {
  engine::Node& n = parent.AddChild(name);
  n.sprite = engine::Sprite{shape, tint, size, order};
  return n;
}

engine::Node& AddGlyph(engine::Node& parent, const char* glyph, float size, int order) {
  engine::Node& n = parent.AddChild("Glyph");
  n.text = engine::Text{glyph, size, kRoleGlyphColor, engine::TextAlign::Center, false, true, order};
  return n;
}

// Tints a piece picture and, for a piece made of parts, each part.
void Tint(engine::Node& piece, engine::Color color) {
  // The three-way piece has no sprite of its own, only two child parts, so both the piece and its
  // children are tested.
  if (piece.sprite) piece.sprite->tint = color;
  for (const auto& part : piece.Children())
    if (part->sprite) part->sprite->tint = color;
}

}  // namespace

// The case numbers are the Shape values. An unknown shape gives null, and Draw then hides all four
// pieces.
engine::Node* TileView::PieceOf(int shape) const {
  switch (shape) {
    case 0: return ConnectHI;
    case 1: return ConnectI;
    case 2: return ConnectL;
    case 3: return ConnectT;
    default: return nullptr;
  }
}

void TileView::SetAngle(float degrees) {
  angle_ = degrees;
  Connect->rotation = {0, 0, degrees};
}

// Needs every node pointer set by MakeTileNode, as they are used without a test. Clears `changed`,
// so the tile asks for another draw only after its next change.
void TileView::Draw(Tile& tile) {
  tile.changed = false;
  const TileColors palette = colors ? *colors : TileColors{};
  const engine::Color lit = tile.Light ? palette.connected : palette.unconnected;

  House->SetActive(tile.rolePictureShown && tile.IsHouseTile());
  PowerPlant->SetActive(tile.rolePictureShown && tile.IsPowerPlantTile());
  Highlight->SetActive(tile.HighlightShown());
  House->sprite->tint = lit;
  Highlight->sprite->tint = palette.connected.WithAlpha(0.55f);
  // The plant keeps the connected colour whatever the tile's Light says; the house follows it
  // through `lit`.
  PowerPlant->sprite->tint = palette.connected;
  hintBadge->SetActive(tile.hintBadgeShown);
  const bool role = tile.rolePictureShown;  // a house or the power plant covers the hub
  LitMark->SetActive(tile.Light && (tile.piecePictureShown || role));
  // The bead would be covered by a house or plant, which are drawn above the lit mark. The ring,
  // 0.76 across, shows outside both the 0.6 plant and the 0.5 house.
  LitRing->SetActive(role);
  LitCore->SetActive(!role);

  engine::Node* shown = tile.piecePictureShown ? PieceOf(tile.ShapeNumber()) : nullptr;
  for (engine::Node* piece : {ConnectI, ConnectHI, ConnectL, ConnectT}) {
    piece->SetActive(piece == shown);
    if (piece == shown) Tint(*piece, lit);
  }

  // The holder turns clockwise by a quarter per step.
  const float target = static_cast<float>(tile.Direction) * -90.0f;
  // Has to be worked out before the two remembered values are overwritten below. Two taps between
  // draws raise the count by 2 and fail the test, so the tile jumps to its new angle instead.
  const bool oneTap = tile.touchCount == shownTouches_ + 1 && tile.Direction == (shownDirection_ + 1) % 4;
  shownTouches_ = tile.touchCount;
  if (shownDirection_ >= 0 && oneTap && GetNode().ActiveInHierarchy()) {
    ctx_.tweens.Kill(this);
    // Starts from the last drawn step and always goes 90 degrees further, so the turn from 3 to 0
    // runs from -270 to -360. Aiming at `target`, which is 0 there, would spin the piece back
    // three quarters. A redraw that only changes the light enters neither branch and lets a
    // running turn finish.
    const float from = static_cast<float>(shownDirection_) * -90.0f;
    ctx_.tweens.FromTo<float>(from, from - 90.0f, kTurnSeconds, [this](float a) { SetAngle(a); })
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(this);
  } else if (tile.Direction != shownDirection_) {
    ctx_.tweens.Kill(this);
    SetAngle(target);
  }
  shownDirection_ = tile.Direction;
}

void TileView::OnDisable() {
  // A turn cut short ends where it was going.
  ctx_.tweens.Kill(this);
  if (shownDirection_ >= 0) SetAngle(static_cast<float>(shownDirection_) * -90.0f);
}

// Builds the tile's nodes and returns the root, which the caller owns. baseOrder is added to each
// draw order, so the whole tile can be moved above or below other pictures without changing the
// layers inside it.
std::unique_ptr<engine::Node> MakeTileNode(engine::Context& ctx, int baseOrder) {
  namespace shapes = engine::shapes;
  auto root = std::make_unique<engine::Node>("Tile");
  root->tag = "Tile";
  root->collider = engine::Collider{{1, 1}, {}};

  engine::Node& base = AddPicture(*root, "Active", shapes::kRounded, {0.92f, 0.92f}, kBaseColor, baseOrder + kBase);

  // Pieces drawn for rotation 0 and reaching just past the cell's edge, so neighbours'
  // cables meet without a seam.
  engine::Node& connect = root->AddChild("Connect");
  connect.scale = {1.02f, 1.02f, 1};
  // The pictures at rotation 0 must agree with ArmsOf at rotation 0: straight 0 and 2, half 0,
  // corner 0 and 1, three-way 3, 0 and 1. Otherwise the board would light along cables that do not
  // appear to meet.
  engine::Node& straight = AddPicture(connect, "ConnectI", shapes::kStraight, {1, 1}, {}, baseOrder + kPiece);
  straight.rotation = {0, 0, 90};  // runs top to bottom
  engine::Node& half = AddPicture(connect, "ConnectHI", shapes::kHalf, {1, 1}, {}, baseOrder + kPiece);
  half.rotation = {0, 0, 90};  // centre to the top edge
  engine::Node& corner = AddPicture(connect, "ConnectL", shapes::kCorner, {1, 1}, {}, baseOrder + kPiece);
  corner.rotation = {0, 0, 90};  // joins top and right
  engine::Node& three = connect.AddChild("ConnectT");  // left, up and right
  AddPicture(three, "Across", shapes::kStraight, {1, 1}, {}, baseOrder + kPiece);
  AddPicture(three, "Up", shapes::kHalf, {1, 1}, {}, baseOrder + kPiece).rotation = {0, 0, 90};

  engine::Node& litMark = root->AddChild("LitMark");
  engine::Node& litRing =
      AddPicture(litMark, "Ring", shapes::kRing, {kRoleRing, kRoleRing}, kLitMarkColor, baseOrder + kLitMark);
  engine::Node& litCore =
      AddPicture(litMark, "Bead", shapes::kDisc, {kHubBead, kHubBead}, kLitMarkColor, baseOrder + kLitMark);

  engine::Node& house = AddPicture(*root, "House", shapes::kRounded, {0.5f, 0.5f}, {}, baseOrder + kRole);
  // A child of the house, so it disappears with it, yet its lower draw order puts the glow beneath
  // the cable.
  engine::Node& highlight = AddPicture(house, "highlight", shapes::kGlow, {2.0f, 2.0f}, {}, baseOrder + kHighlight);
  AddGlyph(house, kHouseGlyph, 0.3f, baseOrder + kRoleGlyph);
  engine::Node& plant = AddPicture(*root, "PowerPlant", shapes::kDisc, {0.6f, 0.6f}, {}, baseOrder + kRole);
  AddPicture(plant, "Halo", shapes::kGlow, {1.5f, 1.5f}, engine::Color::FromHex(0xFFFFFF, 0.18f), baseOrder + kHighlight);
  AddGlyph(plant, kPlantGlyph, 0.34f, baseOrder + kRoleGlyph);
  engine::Node& badge = AddPicture(*root, "hintBadge", shapes::kDisc, {0.16f, 0.16f}, kBadgeColor, baseOrder + kBadge);
  badge.position = {0.3f, 0.3f, 0};

  // Everything that depends on the tile starts hidden until the first Draw. The ring and bead need
  // no entry, being children of the lit mark.
  for (engine::Node* n : {&straight, &half, &corner, &three, &house, &highlight, &plant, &badge, &litMark})
    n->SetActive(false);

  TileView& view = root->AddBehaviour<TileView>(ctx);
  view.Active = &base;
  view.House = &house;
  view.Highlight = &highlight;
  view.PowerPlant = &plant;
  view.Connect = &connect;
  view.ConnectI = &straight;
  view.ConnectHI = &half;
  view.ConnectL = &corner;
  view.ConnectT = &three;
  view.hintBadge = &badge;
  view.LitMark = &litMark;
  view.LitRing = &litRing;
  view.LitCore = &litCore;
  return root;
}

// ---- ConnectFX ----

engine::Vec2 ConnectFX::Size() const { return lineFx1 && lineFx1->sprite ? lineFx1->sprite->size : engine::Vec2{}; }

// Runs both lines from one size to the other, replacing any animation still under way. Halfway
// from a width of 0.2 to 1.0 they are 0.6 wide.
void ConnectFX::Resize(engine::Vec2 from, engine::Vec2 to) {
  if (sequence_) sequence_->Kill();
  engine::Node* a = lineFx1;
  engine::Node* b = lineFx2;
  auto apply = [a, b, from, to](float p) {
    const engine::Vec2 size{from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p};
    a->sprite->size = size;
    b->sprite->size = size;
  };
  // Sets the starting size at once, so the lines do not show their previous size until the first
  // animation step.
  apply(0);
  sequence_ = ctx_.tweens.FromTo<float>(0.0f, 1.0f, kGrowSeconds, apply).SetTarget(this).Shared();
}

void ConnectFX::OnEnable() { Resize(fromSize, toSize); }

// The growth played backwards. It starts from the full toSize even if the lines were still
// growing, and it leaves the node itself active.
void ConnectFX::Hide() { Resize(toSize, fromSize); }

// Stops the animation because its callback writes to the line nodes through plain pointers.
void ConnectFX::OnDisable() {
  if (sequence_) sequence_->Kill();
  sequence_.reset();
}

std::unique_ptr<engine::Node> MakeConnectFxNode(engine::Context& ctx, engine::Color light, int baseOrder) {
  auto root = std::make_unique<engine::Node>("ConnectFX");
  engine::Node& soft = root->AddChild("lineFx1");
  soft.sprite = engine::Sprite{engine::shapes::kGlow, light.WithAlpha(0.85f), {0.25f, 0.22f}, baseOrder + 3};
  // Resize gives both lines the same size, so only the scale tells them apart: a height of 0.22
  // becomes about 0.53 for the halo and 0.06 for the thread.
  soft.scale = {1, 2.4f, 1};  // a soft halo wider than the cable
  engine::Node& core = root->AddChild("lineFx2");
  core.sprite = engine::Sprite{engine::shapes::kSquare, engine::Color::FromHex(0xFFF6D8, 0.9f), {0.25f, 0.22f}, baseOrder + 3};
  core.scale = {1, 0.28f, 1};  // a bright thread along the cable
  ConnectFX& fx = root->AddBehaviour<ConnectFX>(ctx);
  // Both pointers must be set before OnEnable runs, as Resize writes through them without a test.
  fx.lineFx1 = &soft;
  fx.lineFx2 = &core;
  return root;
}

}  // namespace Corvane::Gridlamp
