// One cell of the square board: its position and type, the line occupying its main
// layer and (on the bridge cell) its bridge layer, and the child pictures that show
// this. The tile only sets fields on its nodes; the renderer draws them.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "board_square/board_types.h"
#include "board_square/square_geometry.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/node.h"

namespace Corvane::Pipeway {

// The twelve line colours; a line takes entry lineIndex mod 12.
struct ColorList {
  static const std::array<engine::Color, 12> TileDarkColors;
  static engine::Color LineColor(int lineIndex);
};

// Connect-code table keyed by "in.out" directions ("-1.0", "2.3", ... 21 keys), the
// text form of SquareConnectCode.
const std::unordered_map<std::string, int>& SquareConnectCodes();

class Tile : public engine::Behaviour {
 public:
  static constexpr float kNormalScale = 0.82f;

  // Fields in the order the board's rules name them.
  TileType type = TileType::Blank;
  bool active = false;        // main layer committed to a line
  bool bridgeActive = false;  // bridge layer committed to a line
  bool findPath = false;      // while set, ShowType leaves the pictures alone
  int lineIndex = -1;
  int bridgeIndex = -1;
  int stableIndex = -1;
  int stableBridgeIndex = -1;
  int connect = -1;
  int bridgeConnect = -1;

  // Child pictures, owned by the tile's node (built by MakeTileNode).
  engine::Node* Background = nullptr;
  engine::Node* BackgroundBridge = nullptr;
  engine::Node* Circle = nullptr;
  engine::Node* Bridge = nullptr;
  engine::Node* ConnectBox = nullptr;
  engine::Node* BConnectBox = nullptr;
  engine::Node* Line = nullptr;
  engine::Node* Half = nullptr;
  engine::Node* LConnect = nullptr;
  engine::Node* BridgeLine = nullptr;
  engine::Node* BridgeHalf = nullptr;

  engine::Vec2 normalScale{kNormalScale, kNormalScale};

  GridPos Position() const { return position_; }
  void Position(GridPos value) { position_ = value; }
  engine::Color TileColor() const { return tileColor_; }
  void TileColor(engine::Color value) { tileColor_ = value; }
  engine::Color BridgeColor() const { return bridgeColor_; }
  void BridgeColor(engine::Color value) { bridgeColor_ = value; }

  bool IsOrigin() const { return type == TileType::Origin; }
  bool IsBridge() const { return type == TileType::Bridge; }
  bool IsFreeze() const { return type == TileType::Freeze; }

  TileType Type() const { return type; }
  void Type(TileType value);
  int Connect() const { return connect; }
  void Connect(int value);
  int BridgeConnect() const { return bridgeConnect; }
  void BridgeConnect(int value);
  bool Active() const { return active; }
  void Active(bool value);
  bool BridgeActive() const { return bridgeActive; }
  void BridgeActive(bool value);
  int LineIndex() const { return lineIndex; }
  void LineIndex(int value);
  int BridgeIndex() const { return bridgeIndex; }
  void BridgeIndex(int value);
  int StableIndex() const { return stableIndex; }
  void StableIndex(int value) { stableIndex = value; }
  int StableBIndex() const { return stableBridgeIndex; }
  void StableBIndex(int value) { stableBridgeIndex = value; }

  void ShowType(bool show);
  void ShowConnect(bool show, bool isBridge);
  void SetParams(TileType newType, int newLineIndex, bool newFindPath);
  void SetConnect(int newLineIndex, int newConnect, bool tileIsCurrent);
  void Blank(int removedLineIndex);
  void ActiveTile(int activeLineIndex, bool value);
  void Reset(bool newGame);
  void Backup();

 private:
  GridPos position_{};
  engine::Color tileColor_{};
  engine::Color bridgeColor_{};
};

// The tile template: a node tagged "Tile" with a collider, its child pictures and a
// Tile behaviour wired to them. The tile starts blank, all pieces hidden.
std::unique_ptr<engine::Node> MakeTileNode();

}  // namespace Corvane::Pipeway
