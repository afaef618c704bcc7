#include "app/title_emblem.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/node.h"
#include "engine/shapes.h"

namespace app {

namespace {

using engine::Color;
using engine::Node;
using engine::Sprite;

struct Cell {
  int col, row;  // row 0 at the top
};

struct EmblemLine {
  unsigned colour;
  std::vector<Cell> cells;
};

constexpr int kSide = 4;
constexpr Cell kBridge{1, 1};
constexpr unsigned kPanelColour = 0x111A3C;
constexpr unsigned kCellColour = 0x19234F;

// Every cell is covered; the coral line runs down column 1 and the sky line crosses it
// on the bridge at (1, 1).
const std::vector<EmblemLine>& Lines() {
  static const std::vector<EmblemLine> lines = {
      {0x3EC5FF, {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {3, 0}, {2, 0}}},
      {0xFF5C7A, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {0, 3}, {0, 2}}},
      {0xFFC94A, {{2, 2}, {3, 2}, {3, 3}, {2, 3}}},
  };
  return lines;
}

engine::Vec3 CellCentre(Cell c) {
  float half = (kSide - 1) / 2.0f;
  return {(c.col - half) * kEmblemCell, (half - c.row) * kEmblemCell, 0};
}

// Canvas angle in degrees (y up) of the step from a to its neighbour b.
int StepAngle(Cell a, Cell b) {
  if (b.col > a.col) return 0;
  if (b.row < a.row) return 90;
  if (b.col < a.col) return 180;
  return 270;
}

Node& AddPiece(Node& parent, const char* shape, Cell cell, float angle, Color tint, int order,
               engine::Vec2 size = {kEmblemCell, kEmblemCell}) {
  Node& piece = parent.AddChild(shape);
  piece.position = CellCentre(cell);
  piece.rotation = {0, 0, angle};
  piece.sprite = Sprite{shape, tint, size, order};
  return piece;
}

// The piece of one cell of a line: a half band at the ends, else a straight band or a
// corner. The corner picture joins right (0) and down (270); turned by r it joins r
// and r + 270.
void AddLineCell(Node& parent, const EmblemLine& line, size_t i, int order) {
  Color tint = Color::FromHex(line.colour);
  Cell cell = line.cells[i];
  if (i == 0 || i + 1 == line.cells.size()) {
    Cell neighbour = line.cells[i == 0 ? 1 : i - 1];
    AddPiece(parent, engine::shapes::kHalf, cell, static_cast<float>(StepAngle(cell, neighbour)), tint, order);
    return;
  }
  int toPrevious = StepAngle(cell, line.cells[i - 1]);
  int toNext = StepAngle(cell, line.cells[i + 1]);
  if (std::abs(toPrevious - toNext) == 180) {
    AddPiece(parent, engine::shapes::kStraight, cell, static_cast<float>(toNext % 180), tint, order);
    return;
  }
  int turn = (toPrevious + 270) % 360 == toNext ? toPrevious : toNext;
  AddPiece(parent, engine::shapes::kCorner, cell, static_cast<float>(turn), tint, order);
}

bool IsBridge(Cell c) { return c.col == kBridge.col && c.row == kBridge.row; }

}  // namespace

void BuildTitleEmblem(Node& parent, int baseOrder) {
  float boardSide = kSide * kEmblemCell;

  Node& shadow = parent.AddChild("Shadow");
  shadow.position = {0, -22, 0};
  shadow.sprite = Sprite{engine::shapes::kShadow, Color::FromHex(0x000000, 0.55f),
                         {boardSide + 150, boardSide + 150}, baseOrder};
  Node& panel = parent.AddChild("Panel");
  panel.sprite = Sprite{engine::shapes::kRounded, Color::FromHex(kPanelColour), {boardSide + 56, boardSide + 56}, baseOrder + 1};

  for (int row = 0; row < kSide; ++row)
    for (int col = 0; col < kSide; ++col)
      AddPiece(parent, engine::shapes::kRounded, {col, row}, 0, Color::FromHex(kCellColour), baseOrder + 2,
               {kEmblemCell - 10, kEmblemCell - 10});

  // Soft light of each line's colour under its end points.
  for (const auto& line : Lines())
    for (Cell end : {line.cells.front(), line.cells.back()})
      AddPiece(parent, engine::shapes::kGlow, end, 0, Color::FromHex(line.colour, 0.30f), baseOrder + 3,
               {kEmblemCell * 1.9f, kEmblemCell * 1.9f});

  const int under = baseOrder + 4, gap = baseOrder + 5, over = baseOrder + 6, ends = baseOrder + 7;
  for (size_t l = 0; l < Lines().size(); ++l) {
    const EmblemLine& line = Lines()[l];
    for (size_t i = 0; i < line.cells.size(); ++i) {
      bool bridge = IsBridge(line.cells[i]);
      // The vertical line passes over the bridge; the horizontal one under it.
      bool vertical = bridge && line.cells[i - 1].col == line.cells[i].col;
      AddLineCell(parent, line, i, bridge && vertical ? over : under);
      if (bridge && vertical)
        AddPiece(parent, engine::shapes::kStraight, line.cells[i], 90, Color::FromHex(kCellColour), gap,
                 {kEmblemCell, kEmblemCell * 1.75f});
    }
    for (Cell end : {line.cells.front(), line.cells.back()})
      AddPiece(parent, engine::shapes::kDisc, end, 0, Color::FromHex(line.colour), ends,
               {kEmblemCell * 0.66f, kEmblemCell * 0.66f});
  }
}

}  // namespace app
