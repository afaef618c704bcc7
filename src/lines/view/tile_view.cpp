#include "lines/view/tile_view.h"

#include "lines/view/end_point_symbols.h"
#include "engine/shapes.h"

namespace Corvane::Pipeway {

namespace {

// Strength of the soft fill under a committed line.
constexpr float kFillAlpha = 0.26f;
constexpr float kBridgeFillAlpha = 0.18f;

// Side of the end point's symbol, in cells (the disc is 0.62 across).
constexpr float kSymbolSide = 0.36f;
constexpr int kSymbolOrder = 7;  // above the disc

// Kind of a piece (0 half, 1 straight, 2 corner, 5 nothing), -1 for no piece.
int KindOf(int code) { return code < 0 ? -1 : code / 10; }

}  // namespace

TileView::Shown TileView::ShownOf(const Tile& tile) {
  return {tile.Type(),        tile.Active(),      tile.BridgeActive(),     tile.Connect(), tile.BridgeConnect(),
          tile.CircleLine(), tile.PieceLine(), tile.BridgePieceLine(), tile.FillLine(), tile.BridgeFillLine()};
}

void TileView::Sync(const Tile& tile) {
  if (drawn_ && *drawn_ == ShownOf(tile)) return;
  Draw(tile);
}

void TileView::Draw(const Tile& tile) {
  drawn_ = ShownOf(tile);
  const TileType shown = tile.Type();
  const engine::Color circleTint = Tile::ColorOf(tile.CircleLine());
  Circle->SetActive(shown == TileType::Origin);
  Circle->sprite->tint = circleTint;
  if (Symbol && shown == TileType::Origin) {
    // An end point's own line index never changes while the level is up; the stable
    // one stands in while it is cleared.
    const int line = tile.LineIndex() >= 0 ? tile.LineIndex() : tile.StableIndex();
    if (const char* symbol = EndPointSymbol(line)) {
      Symbol->sprite->shape = symbol;
      Symbol->sprite->tint = SymbolTintOn(circleTint);
    }
  }
  Bridge->SetActive(shown == TileType::Bridge);
  // A frozen cell vanishes and, scaled to nothing, cannot be hit. The depth scale
  // stays 1 on visible cells so the node's matrix can be inverted for hit tests.
  GetNode().scale = shown == TileType::Freeze ? engine::Vec3{0, 0, 0} : engine::Vec3{normalScale.x, normalScale.y, 1};

  Background->SetActive(tile.Active());
  if (tile.Active()) Background->sprite->tint = Tile::ColorOf(tile.FillLine()).WithAlpha(kFillAlpha);
  BackgroundBridge->SetActive(tile.BridgeActive());
  if (tile.BridgeActive())
    BackgroundBridge->sprite->tint = Tile::ColorOf(tile.BridgeFillLine()).WithAlpha(kBridgeFillAlpha);

  // The main layer draws its piece in ConnectBox; the bridge layer draws left-right
  // pieces in BConnectBox, and any other piece with the main layer's nodes.
  const int main = KindOf(tile.Connect());
  const int bridge = KindOf(tile.BridgeConnect());
  const bool across = IsHorizontalPiece(tile.BridgeConnect());
  auto show = [&](engine::Node* piece, bool byMain, bool byBridge) {
    piece->SetActive(byMain || byBridge);
    if (!(byMain || byBridge)) return;
    const engine::Color tint = Tile::ColorOf(byMain ? tile.PieceLine() : tile.BridgePieceLine());
    piece->sprite->tint = tint;
    // A piece made of several bands tints them all.
    for (const auto& part : piece->Children())
      if (part->sprite) part->sprite->tint = tint;
  };
  show(Line, main == 1, bridge == 1 && !across);
  show(Half, main == 0, bridge == 0 && !across);
  show(LConnect, main == 2, bridge == 2);
  show(BridgeLine, false, bridge == 1 && across);
  show(BridgeHalf, false, bridge == 0 && across);
  if (L2Connect) show(L2Connect, main == 3, false);
  if (tile.Connect() >= 0) turn_ = tile.PieceTurn();
  if (tile.BridgeConnect() >= 0) bridgeTurn_ = tile.BridgePieceTurn();
  ConnectBox->rotation = {0, 0, static_cast<float>(turn_) * -degreesPerTurn};
  BConnectBox->rotation = {0, static_cast<float>(bridgeTurn_ / 2) * 180.0f, 0};
}

void TileView::ShowSymbol(bool shown) {
  if (Symbol) Symbol->SetActive(shown);
}

engine::Node& AddEndPointSymbol(engine::Node& circle) {
  engine::Node& symbol = circle.AddChild("Symbol");
  symbol.sprite = engine::Sprite{};
  symbol.sprite->shape = engine::shapes::kSymbolCircle;
  symbol.sprite->size = {kSymbolSide, kSymbolSide};
  symbol.sprite->sortingOrder = kSymbolOrder;
  symbol.SetActive(false);
  return symbol;
}

namespace {

// Draw order inside a cell, bottom to top.
enum SortOrder { kBase = 0, kFill = 1, kBridgeFill = 2, kBridgeMark = 3, kPiece = 4, kBridgePiece = 5, kDisc = 6 };

const engine::Color kBaseColor = engine::Color::FromHex(0x1E2A36);
const engine::Color kFillColor = engine::Color::FromHex(0xFFFFFF, 0.16f);
const engine::Color kBridgeFillColor = engine::Color::FromHex(0xFFFFFF, 0.10f);
const engine::Color kBridgeMarkColor = engine::Color::FromHex(0x8A9BB0);

engine::Node& AddPicture(engine::Node& parent, const char* name, const char* shape, engine::Vec2 size,
                         engine::Color tint, int order) {
  engine::Node& n = parent.AddChild(name);
  n.sprite = engine::Sprite{};
  n.sprite->shape = shape;
  n.sprite->size = size;
  n.sprite->tint = tint;
  n.sprite->sortingOrder = order;
  return n;
}

}  // namespace

std::unique_ptr<engine::Node> MakeTileNode() {
  namespace shapes = engine::shapes;
  auto root = std::make_unique<engine::Node>("Tile");
  root->tag = "Tile";
  root->scale = {TileView::kNormalScale, TileView::kNormalScale, 1};
  // The whole cell, gap included, answers a touch, so a drag never falls between cells.
  root->collider = engine::Collider{{1.0f / TileView::kNormalScale, 1.0f / TileView::kNormalScale}, {}};

  AddPicture(*root, "Cell", shapes::kRounded, {1, 1}, kBaseColor, kBase);
  engine::Node& background = AddPicture(*root, "Background", shapes::kRounded, {1, 1}, kFillColor, kFill);
  engine::Node& backgroundBridge =
      AddPicture(*root, "BackgroundBridge", shapes::kRounded, {1, 1}, kBridgeFillColor, kBridgeFill);
  engine::Node& bridge = AddPicture(*root, "Bridge", shapes::kRing, {0.9f, 0.9f}, kBridgeMarkColor, kBridgeMark);

  // Pieces reach a little past the middle of the gap, so neighbouring pieces overlap
  // instead of leaving a seam: the holders undo the cell's scale. Pieces are drawn for
  // direction 0 (up) on the main layer and for direction 1 (right) on the bridge layer.
  const float reach = 1.03f / TileView::kNormalScale;
  engine::Node& connectBox = root->AddChild("ConnectBox");
  connectBox.scale = {reach, reach, 1};
  engine::Node& line = AddPicture(connectBox, "Line", shapes::kStraight, {1, 1}, {}, kPiece);
  line.rotation = {0, 0, 90};  // straight runs left-right; turned to run top-bottom
  engine::Node& half = AddPicture(connectBox, "Half", shapes::kHalf, {1, 1}, {}, kPiece);
  half.rotation = {0, 0, 90};  // centre to the top edge
  engine::Node& corner = AddPicture(connectBox, "LConnect", shapes::kCorner, {1, 1}, {}, kPiece);
  corner.rotation = {0, 0, 90};  // right-bottom corner turned to join top and right

  engine::Node& bconnectBox = root->AddChild("BConnectBox");
  bconnectBox.scale = {reach, reach, 1};
  engine::Node& bridgeLine = AddPicture(bconnectBox, "BridgeLine", shapes::kStraight, {1, 1}, {}, kBridgePiece);
  engine::Node& bridgeHalf = AddPicture(bconnectBox, "BridgeHalf", shapes::kHalf, {1, 1}, {}, kBridgePiece);

  engine::Node& circle = AddPicture(*root, "Circle", shapes::kDisc, {0.62f, 0.62f}, {}, kDisc);

  for (engine::Node* n : {&background, &backgroundBridge, &bridge, &line, &half, &corner, &bridgeLine, &bridgeHalf,
                          &circle})
    n->SetActive(false);

  TileView& view = root->AddBehaviour<TileView>();
  view.Background = &background;
  view.BackgroundBridge = &backgroundBridge;
  view.Circle = &circle;
  view.Symbol = &AddEndPointSymbol(circle);
  view.Bridge = &bridge;
  view.ConnectBox = &connectBox;
  view.BConnectBox = &bconnectBox;
  view.Line = &line;
  view.Half = &half;
  view.LConnect = &corner;
  view.BridgeLine = &bridgeLine;
  view.BridgeHalf = &bridgeHalf;
  return root;
}

}  // namespace Corvane::Pipeway
