// One cell of the line board as the rules see it: its position and type, the line
// occupying its main layer and (on the bridge cell) its bridge layer, its pieces, and
// which line each of its pictures belongs to. Plain data: the tile view draws it, with
// the colours and turns.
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
  // The cell's commit rules, from its board's shape.
  CellRules cellRules;
  int lineIndex = -1;
  int bridgeIndex = -1;
  int stableIndex = -1;
  int stableBridgeIndex = -1;
  int connect = -1;
  int bridgeConnect = -1;

  GridPos Position() const { return position_; }
  void Position(GridPos value) { position_ = value; }
  // The line each layer last held (-1 before any): its colour is the layer's colour.
  int ColorLine() const { return colorLine_; }
  int BridgeColorLine() const { return bridgeColorLine_; }
  engine::Color TileColor() const { return ColorOf(colorLine_); }
  engine::Color BridgeColor() const { return ColorOf(bridgeColorLine_); }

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

  void SetParams(TileType newType, int newLineIndex);
  void SetConnect(int newLineIndex, int newConnect, bool tileIsCurrent);
  void Blank(int removedLineIndex);
  void ActiveTile(int activeLineIndex, bool value);
  void Reset(bool newGame);
  void Backup();

  // --- Which line each picture belongs to (the view gives it that line's colour) ---
  // The end point's disc: its line, from when the tile was given it.
  int CircleLine() const { return circleLine_; }
  // A piece: the layer's line at the moment its code changed.
  int PieceLine() const { return pieceLine_; }
  int BridgePieceLine() const { return bridgePieceLine_; }
  // A committed cell's fill: the layer's line at the moment it was committed.
  int FillLine() const { return fillLine_; }
  int BridgeFillLine() const { return bridgeFillLine_; }
  // The direction a layer's piece is turned to; 0 with no piece.
  int PieceTurn() const { return connect >= 0 ? connect % 10 : 0; }
  int BridgePieceTurn() const { return bridgeConnect >= 0 ? bridgeConnect % 10 : 0; }

  // The colour of a line, white for none (-1).
  static engine::Color ColorOf(int line) { return line >= 0 ? ColorList::LineColor(line) : engine::Color{}; }

 private:
  GridPos position_{};
  int colorLine_ = -1;
  int bridgeColorLine_ = -1;
  int circleLine_ = -1;
  int pieceLine_ = -1;
  int bridgePieceLine_ = -1;
  int fillLine_ = -1;
  int bridgeFillLine_ = -1;
};

}  // namespace Corvane::Pipeway
