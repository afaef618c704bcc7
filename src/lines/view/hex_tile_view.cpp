// The hex cell's pictures: a flat-topped hexagon, the soft fill under a committed line,
// the end-point disc with its symbol and the four pieces. Every piece is made of bands from the cell's
// centre to the middle of an edge (a half is one band, a straight two opposite ones, a
// bend two bands 60 or 120 degrees apart), each band ending round at the centre, so
// the bands of neighbouring cells meet edge to edge and a bend's join is round. The
// pieces are drawn for rotation 0 and turned clockwise by 60 degrees per step.
#include <cmath>

#include "lines/view/tile_view.h"
#include "engine/shapes.h"

namespace Corvane::Pipeway {

namespace {

enum SortOrder { kBase = 0, kFill = 1, kPiece = 4, kDisc = 6 };
const engine::Color kBaseColor = engine::Color::FromHex(0x1E2A36);
const engine::Color kFillColor = engine::Color::FromHex(0xFFFFFF, 0.16f);

// Neighbouring hex cells are 0.846 apart across and 0.5 along a column: the slanted
// edges face 30.6 degrees from the horizontal, and their middles lie 0.4915 from the
// centre (the top and bottom edges 0.5).
const float kSlantDegrees = std::atan2(0.5f, 0.846f) * 57.29578f;
constexpr float kSlantReach = 0.983f;

// The angle (degrees, counter-clockwise from "right") of the middle of edge d.
float EdgeAngle(int edge) {
  switch (edge) {
    case 0: return 90.0f;
    case 1: return kSlantDegrees;
    case 2: return -kSlantDegrees;
    case 3: return -90.0f;
    case 4: return 180.0f + kSlantDegrees;
    default: return 180.0f - kSlantDegrees;
  }
}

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

// A band from the centre to the middle of an edge, on a node of its own.
engine::Node& AddBand(engine::Node& parent, const char* name, int edge) {
  const float length = edge == 0 || edge == 3 ? 1.0f : kSlantReach;
  engine::Node& band = AddPicture(parent, name, engine::shapes::kHalf, {length, 1}, {}, kPiece);
  band.rotation = {0, 0, EdgeAngle(edge)};
  return band;
}

// A piece of bands to edge 0 and to `other`: the piece node is the first band, the
// second hangs under it (turned back to the holder's frame).
engine::Node& AddPiece(engine::Node& holder, const char* name, int other) {
  engine::Node& piece = AddBand(holder, name, 0);
  if (other >= 0) {
    engine::Node& second = AddBand(piece, "Band", other);
    second.rotation = {0, 0, EdgeAngle(other) - EdgeAngle(0)};
    // The band's length is in the parent's frame once turned; keep it as drawn.
    second.sprite->size = {other == 3 ? 1.0f : kSlantReach, 1};
  }
  return piece;
}

}  // namespace

std::unique_ptr<engine::Node> MakeHexTileNode() {
  namespace shapes = engine::shapes;
  auto root = std::make_unique<engine::Node>("Tile");
  root->tag = "Tile";
  root->scale = {TileView::kNormalScale, TileView::kNormalScale, 1};
  // Columns of cells 0.846 apart and cells 1 apart within a column: these boxes tile
  // the board without overlap, so a touch always meets one cell.
  root->collider = engine::Collider{{0.846f / TileView::kNormalScale, 1.0f / TileView::kNormalScale}, {}};

  // The hexagon shape has its corners up and down; a quarter turn puts them left and
  // right. Its flat sides then lie 0.5 from the centre, its corners 0.577.
  const float across = 2.0f / std::sqrt(3.0f);
  engine::Node& cell = AddPicture(*root, "Cell", shapes::kHexagon, {across, across}, kBaseColor, kBase);
  cell.rotation = {0, 0, 90};
  engine::Node& background = AddPicture(*root, "Background", shapes::kHexagon, {across, across}, kFillColor, kFill);
  background.rotation = {0, 0, 90};

  // Pieces reach past the middle of the gap, so neighbouring pieces overlap by a few
  // pixels and no seam shows where they meet.
  const float reach = 1.07f / TileView::kNormalScale;
  engine::Node& connectBox = root->AddChild("ConnectBox");
  connectBox.scale = {reach, reach, 1};
  engine::Node& half = AddPiece(connectBox, "Half", -1);
  engine::Node& line = AddPiece(connectBox, "Line", 3);
  engine::Node& sharp = AddPiece(connectBox, "LConnect", 1);
  engine::Node& wide = AddPiece(connectBox, "L2Connect", 2);
  engine::Node& circle = AddPicture(*root, "Circle", shapes::kDisc, {0.62f, 0.62f}, {}, kDisc);

  // The square view's bridge layer has nothing to show on a hex cell.
  engine::Node& unused = root->AddChild("NoBridge");
  unused.SetActive(false);
  engine::Node& bridgeFill = AddPicture(unused, "BackgroundBridge", shapes::kHexagon, {1, 1}, {}, kFill);
  engine::Node& bridgeMark = AddPicture(unused, "Bridge", shapes::kRing, {1, 1}, {}, kFill);
  engine::Node& bconnectBox = unused.AddChild("BConnectBox");
  engine::Node& bridgeLine = AddPicture(bconnectBox, "BridgeLine", shapes::kStraight, {1, 1}, {}, kPiece);
  engine::Node& bridgeHalf = AddPicture(bconnectBox, "BridgeHalf", shapes::kHalf, {1, 1}, {}, kPiece);

  for (engine::Node* n : {&background, &half, &line, &sharp, &wide, &circle}) n->SetActive(false);

  TileView& view = root->AddBehaviour<TileView>();
  view.degreesPerTurn = 60.0f;
  view.Background = &background;
  view.BackgroundBridge = &bridgeFill;
  view.Circle = &circle;
  view.Symbol = &AddEndPointSymbol(circle);
  view.Bridge = &bridgeMark;
  view.ConnectBox = &connectBox;
  view.BConnectBox = &bconnectBox;
  view.Line = &line;
  view.Half = &half;
  view.LConnect = &sharp;
  view.L2Connect = &wide;
  view.BridgeLine = &bridgeLine;
  view.BridgeHalf = &bridgeHalf;
  return root;
}

}  // namespace Corvane::Pipeway
