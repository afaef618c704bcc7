#include "board_square/tile.h"

#include "engine/shapes.h"

namespace Corvane::Pipeway {

namespace {
// Strength of the soft fill under a committed line.
constexpr float kFillAlpha = 0.26f;
constexpr float kBridgeFillAlpha = 0.18f;
}  // namespace

const std::array<engine::Color, 12> ColorList::TileDarkColors{
    engine::Color::FromHex(0xE57373), engine::Color::FromHex(0x80D8FF), engine::Color::FromHex(0x96CC58),
    engine::Color::FromHex(0xFFA726), engine::Color::FromHex(0x26A69A), engine::Color::FromHex(0xC575D3),
    engine::Color::FromHex(0xFFF176), engine::Color::FromHex(0x6D93FD), engine::Color::FromHex(0xA08075),
    engine::Color::FromHex(0x44A648), engine::Color::FromHex(0xDCDCDC), engine::Color::FromHex(0xD03899),
};

engine::Color ColorList::LineColor(int lineIndex) {
  int entry = lineIndex % static_cast<int>(TileDarkColors.size());
  if (entry < 0) entry += static_cast<int>(TileDarkColors.size());
  return TileDarkColors[entry];
}

const std::unordered_map<std::string, int>& SquareConnectCodes() {
  static const std::unordered_map<std::string, int> table = [] {
    std::unordered_map<std::string, int> keyed;
    for (int in = -1; in < 4; ++in)
      for (int out = -1; out < 4; ++out)
        if (int code = SquareConnectCode(in, out); code >= 0) keyed[std::to_string(in) + "." + std::to_string(out)] = code;
    return keyed;
  }();
  return table;
}

void Tile::Type(TileType value) {
  if (type == value) return;
  type = value;
  ShowType(true);
}

void Tile::ShowType(bool /*show*/) {
  if (findPath) return;
  Circle->SetActive(type == TileType::Origin);
  Bridge->SetActive(type == TileType::Bridge);
  // A frozen cell vanishes and, scaled to nothing, cannot be hit. The depth scale
  // stays 1 on visible cells so the node's matrix can be inverted for hit tests.
  if (type == TileType::Freeze)
    GetNode().scale = {0, 0, 0};
  else
    GetNode().scale = {normalScale.x, normalScale.y, 1};
}

void Tile::LineIndex(int value) {
  if (lineIndex == value) return;
  lineIndex = value;
  if (value >= 0) tileColor_ = ColorList::LineColor(value);
}

void Tile::BridgeIndex(int value) {
  if (bridgeIndex == value) return;
  bridgeIndex = value;
  if (value >= 0) bridgeColor_ = ColorList::LineColor(value);
}

void Tile::Connect(int value) {
  if (connect == value) return;
  ShowConnect(false, false);
  connect = value;
  ShowConnect(true, false);
}

void Tile::BridgeConnect(int value) {
  if (bridgeConnect == value) return;
  ShowConnect(false, true);
  bridgeConnect = value;
  ShowConnect(true, true);
}

void Tile::ShowConnect(bool show, bool isBridge) {
  int code = isBridge ? bridgeConnect : connect;
  if (code < 0) return;
  int kind = code / 10;
  int direction = code % 10;
  bool odd = direction % 2 == 1;
  engine::Node* piece = nullptr;
  if (kind == 2)
    piece = LConnect;
  else if (kind == 1)
    piece = isBridge && odd ? BridgeLine : Line;
  else if (kind == 0)
    piece = isBridge && odd ? BridgeHalf : Half;
  if (piece) {
    piece->SetActive(show);
    if (show) piece->sprite->tint = (piece == BridgeLine || piece == BridgeHalf) ? bridgeColor_ : tileColor_;
  }
  if (isBridge)
    BConnectBox->rotation = {0, static_cast<float>(direction / 2) * 180.0f, 0};
  else
    ConnectBox->rotation = {0, 0, static_cast<float>(direction) * -90.0f};
}

void Tile::Active(bool value) {
  if (active == value) return;
  active = value;
  // A committed cell glows softly in the colour of its line.
  if (value) Background->sprite->tint = tileColor_.WithAlpha(kFillAlpha);
  Background->SetActive(value);
}

void Tile::BridgeActive(bool value) {
  if (bridgeActive == value) return;
  bridgeActive = value;
  if (value) BackgroundBridge->sprite->tint = bridgeColor_.WithAlpha(kBridgeFillAlpha);
  BackgroundBridge->SetActive(value);
}

void Tile::SetParams(TileType newType, int newLineIndex, bool newFindPath) {
  findPath = newFindPath;
  LineIndex(newLineIndex);
  stableIndex = newLineIndex;
  Type(newType);
  if (newLineIndex >= 0) Circle->sprite->tint = tileColor_;
}

void Tile::SetConnect(int newLineIndex, int newConnect, bool /*tileIsCurrent*/) {
  if (newConnect % 2 != 0 && IsBridge()) {
    // Left and right pieces on the bridge cell belong to the horizontal layer.
    BridgeIndex(newLineIndex);
    BridgeConnect(newConnect);
    if (lineIndex == newLineIndex && lineIndex != -1) lineIndex = -1;
    return;
  }
  if (!IsOrigin()) LineIndex(newLineIndex);
  Connect(newConnect);
  if (IsBridge() && bridgeIndex == newLineIndex && bridgeIndex != -1) bridgeIndex = -1;
}

void Tile::Blank(int removedLineIndex) {
  if (IsBridge() && bridgeIndex == removedLineIndex)
    BridgeConnect(-1);
  else if (lineIndex == removedLineIndex)
    Connect(-1);
}

void Tile::ActiveTile(int activeLineIndex, bool value) {
  if (activeLineIndex == bridgeIndex)
    BridgeActive(value);
  else if (activeLineIndex == stableIndex)
    Active(value);
}

void Tile::Reset(bool newGame) {
  if (newGame) Type(TileType::Blank);
  Connect(-1);
  BridgeConnect(-1);
  if (!(IsOrigin() && !newGame)) {
    lineIndex = -1;
    stableIndex = -1;
    bridgeIndex = -1;
    stableBridgeIndex = -1;
  }
  BridgeLine->SetActive(false);
  BridgeActive(false);
  Active(false);
}

void Tile::Backup() {
  if (IsOrigin() && lineIndex == -1)
    LineIndex(stableIndex);
  else
    stableIndex = lineIndex;
  stableBridgeIndex = bridgeIndex;
  Active(lineIndex >= 0 && connect >= 0);
  // The bridge layer counts as committed only while it shows a piece: a horizontal line
  // cut short of the bridge keeps its index there but no longer crosses it.
  BridgeActive(stableBridgeIndex >= 0 && bridgeConnect >= 0);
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
  root->scale = {Tile::kNormalScale, Tile::kNormalScale, 1};
  // The whole cell, gap included, answers a touch, so a drag never falls between cells.
  root->collider = engine::Collider{{1.0f / Tile::kNormalScale, 1.0f / Tile::kNormalScale}, {}};

  AddPicture(*root, "Cell", shapes::kRounded, {1, 1}, kBaseColor, kBase);
  engine::Node& background = AddPicture(*root, "Background", shapes::kRounded, {1, 1}, kFillColor, kFill);
  engine::Node& backgroundBridge =
      AddPicture(*root, "BackgroundBridge", shapes::kRounded, {1, 1}, kBridgeFillColor, kBridgeFill);
  engine::Node& bridge = AddPicture(*root, "Bridge", shapes::kRing, {0.9f, 0.9f}, kBridgeMarkColor, kBridgeMark);

  // Pieces reach a little past the middle of the gap, so neighbouring pieces overlap
  // instead of leaving a seam: the holders undo the cell's scale. Pieces are drawn for
  // direction 0 (up) on the main layer and for direction 1 (right) on the bridge layer.
  const float reach = 1.03f / Tile::kNormalScale;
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

  Tile& tile = root->AddBehaviour<Tile>();
  tile.Background = &background;
  tile.BackgroundBridge = &backgroundBridge;
  tile.Circle = &circle;
  tile.Bridge = &bridge;
  tile.ConnectBox = &connectBox;
  tile.BConnectBox = &bconnectBox;
  tile.Line = &line;
  tile.Half = &half;
  tile.LConnect = &corner;
  tile.BridgeLine = &bridgeLine;
  tile.BridgeHalf = &bridgeHalf;
  return root;
}

}  // namespace Corvane::Pipeway
