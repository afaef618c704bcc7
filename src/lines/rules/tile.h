// One cell of the square board as the rules see it: its position and type, the line
// occupying its main layer and (on the bridge cell) its bridge layer, and which pieces
// it shows in which tint. Plain data: the tile view draws it.
#pragma once

#include <array>
#include <string>
#include <unordered_map>

#include "lines/shape/line_shape.h"
#include "state/board_types.h"
#include "state/line_table.h"
#include "lines/shape/square_geometry.h"
#include "engine/math.h"

namespace Corvane::Pipeway {

// The twelve line colours; a line takes entry lineIndex mod 12.
struct ColorList {
  static const std::array<engine::Color, 12> TileDarkColors;
  static engine::Color LineColor(int lineIndex);
};

// Connect-code table keyed by "in.out" directions ("-1.0", "2.3", ... 21 keys), the
// text form of SquareConnectCode.
const std::unordered_map<std::string, int>& SquareConnectCodes();

class Tile {
 public:
  // Fields in the order the board's rules name them.
  TileType type = TileType::Blank;
  bool active = false;        // main layer committed to a line
  bool bridgeActive = false;  // bridge layer committed to a line
  bool findPath = false;      // while set, ShowType leaves the pictures alone (square cells only)
  // The cell's commit and type rules, from its board's shape.
  CellRules cellRules;
  int lineIndex = -1;
  int bridgeIndex = -1;
  int stableIndex = -1;
  int stableBridgeIndex = -1;
  int connect = -1;
  int bridgeConnect = -1;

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
  void SetParams(TileType newType, int newLineIndex, bool newFindPath);
  void SetConnect(int newLineIndex, int newConnect, bool tileIsCurrent);
  void Blank(int removedLineIndex);
  void ActiveTile(int activeLineIndex, bool value);
  void Reset(bool newGame);
  void Backup();

  // --- What the cell shows, as its view draws it ---
  // The type whose pictures show (ShowType leaves them while findPath is set).
  TileType ShownType() const { return shownType_; }
  // The end point's disc takes its line's colour when the tile is given its line.
  engine::Color CircleTint() const { return circleTint_; }
  // A piece takes the line colour of the moment its code changed.
  engine::Color PieceTint() const { return pieceTint_; }
  engine::Color BridgePieceTint() const { return bridgePieceTint_; }
  // A committed cell's fill takes the line colour of the moment it was committed.
  engine::Color FillTint() const { return fillTint_; }
  engine::Color BridgeFillTint() const { return bridgeFillTint_; }
  // The last direction each layer's pieces were turned to.
  int PieceTurn() const { return pieceTurn_; }
  int BridgePieceTurn() const { return bridgePieceTurn_; }
  // Set by every change of what the cell shows; the view clears it once drawn.
  bool changed = true;

 private:
  GridPos position_{};
  engine::Color tileColor_{};
  engine::Color bridgeColor_{};
  TileType shownType_ = TileType::Blank;
  engine::Color circleTint_{};
  engine::Color pieceTint_{};
  engine::Color bridgePieceTint_{};
  engine::Color fillTint_{};
  engine::Color bridgeFillTint_{};
  int pieceTurn_ = 0;
  int bridgePieceTurn_ = 0;
};

}  // namespace Corvane::Pipeway
