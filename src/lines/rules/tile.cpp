#include "lines/rules/tile.h"

namespace Corvane::Pipeway {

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

void Tile::Type(TileType value) { type = value; }

void Tile::LineIndex(int value) {
  if (lineIndex == value) return;
  lineIndex = value;
  if (value >= 0) colorLine_ = value;
}

void Tile::BridgeIndex(int value) {
  if (bridgeIndex == value) return;
  bridgeIndex = value;
  if (value >= 0) bridgeColorLine_ = value;
}

void Tile::Connect(int value) {
  if (connect == value) return;
  connect = value;
  if (value >= 0) pieceLine_ = colorLine_;
}

void Tile::BridgeConnect(int value) {
  if (bridgeConnect == value) return;
  bridgeConnect = value;
  if (value >= 0) {
    // Straight and half pieces across the bridge are its own; any other piece is the
    // main layer's and takes the main colour.
    const int kind = value / 10;
    bridgePieceLine_ = (kind == 0 || kind == 1) && IsHorizontalPiece(value) ? bridgeColorLine_ : colorLine_;
  }
}

void Tile::Active(bool value) {
  // A committed cell glows softly in the colour of its line, also when another line
  // took it over while it stayed committed.
  if (value) fillLine_ = colorLine_;
  active = value;
}

void Tile::BridgeActive(bool value) {
  if (value) bridgeFillLine_ = bridgeColorLine_;
  bridgeActive = value;
}

void Tile::SetParams(TileType newType, int newLineIndex) {
  LineIndex(newLineIndex);
  stableIndex = newLineIndex;
  Type(newType);
  if (newLineIndex >= 0) circleLine_ = colorLine_;
}

void Tile::SetConnect(int newLineIndex, int newConnect, bool /*tileIsCurrent*/) {
  if (IsHorizontalPiece(newConnect) && IsBridge()) {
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
  BridgeActive(false);
  Active(false);
}

void Tile::Backup() {
  if (cellRules.blanksReturnToCommittedLine) {
    // A cell left with no line falls back to the line it was committed to; an end point
    // takes whatever it holds.
    if (!IsOrigin() && lineIndex == -1)
      LineIndex(stableIndex);
    else
      stableIndex = lineIndex;
    Active(stableIndex >= 0 && connect >= 0);
    return;
  }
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

}  // namespace Corvane::Pipeway
