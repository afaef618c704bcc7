// The pictures of one cell: a node tagged "Tile" with its child pictures, drawn from
// the cell's model (Tile). Nothing here decides anything; Draw shows what the model
// says on the nodes, in the colours of its lines, and keeps what it drew.
#pragma once

#include <memory>
#include <optional>

#include "lines/rules/tile.h"
#include "engine/behaviour.h"
#include "engine/node.h"

namespace Corvane::Pipeway {

class TileView : public engine::Behaviour {
 public:
  static constexpr float kNormalScale = 0.82f;

  // Child pictures, owned by the tile's node (built by MakeTileNode).
  engine::Node* Background = nullptr;
  engine::Node* BackgroundBridge = nullptr;
  engine::Node* Circle = nullptr;
  // The end point's symbol, on the disc (a child of Circle, so it shows and moves with it).
  engine::Node* Symbol = nullptr;
  engine::Node* Bridge = nullptr;
  engine::Node* ConnectBox = nullptr;
  engine::Node* BConnectBox = nullptr;
  engine::Node* Line = nullptr;
  engine::Node* Half = nullptr;
  engine::Node* LConnect = nullptr;
  engine::Node* BridgeLine = nullptr;
  engine::Node* BridgeHalf = nullptr;
  // The hex cell's wide bend (kind 3); null on the square cell.
  engine::Node* L2Connect = nullptr;
  // A turn of the pieces: a quarter on the square cell, a sixth on the hex cell.
  float degreesPerTurn = 90.0f;

  engine::Vec2 normalScale{kNormalScale, kNormalScale};
  // Row-major index of the cell this picture stands for (-1 until the board places it).
  int cellIndex = -1;

  // Shows what the cell's model says: its type, its pieces in their lines' colours
  // and turned their way, and its committed fills.
  void Draw(const Tile& tile);
  // Draws the cell when what it shows changed since it was last drawn.
  void Sync(const Tile& tile);

  // Shows or hides the end point's symbol (the board follows the player's setting).
  void ShowSymbol(bool shown);

 private:
  // What of the model the pictures show, as last drawn.
  struct Shown {
    TileType type = TileType::Blank;
    bool active = false, bridgeActive = false;
    int connect = -1, bridgeConnect = -1;
    int circleLine = -1, pieceLine = -1, bridgePieceLine = -1, fillLine = -1, bridgeFillLine = -1;
    bool operator==(const Shown&) const = default;
  };
  static Shown ShownOf(const Tile& tile);
  std::optional<Shown> drawn_;
  // A layer with no piece keeps the turn it was last drawn with.
  int turn_ = 0;
  int bridgeTurn_ = 0;
};

// The end point's symbol picture under `circle` (the disc), hidden until a line is given.
engine::Node& AddEndPointSymbol(engine::Node& circle);

// The tile template: a node tagged "Tile" with a collider, its child pictures and a
// TileView wired to them. The tile starts blank, all pieces hidden.
std::unique_ptr<engine::Node> MakeTileNode();

// The hex tile template: a flat-topped hexagon with the disc, the fill and the four hex
// pieces (half, straight, sharp bend, wide bend), each made of bands from the centre to
// the middle of an edge, so neighbouring pieces meet edge to edge. Defined in
// board_hex/hex_tile_view.cpp.
std::unique_ptr<engine::Node> MakeHexTileNode();

}  // namespace Corvane::Pipeway
