// Where the board's pieces stand in world units: the 81 cells, the 20 grid lines, the
// camera's half-height and the board's offset on screens narrower than the reference.
// Pure arithmetic, so the numbers can be checked without a scene.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace Sudoku {

// Boxes stand 0.03 apart: cell (0, 0) is at (-4.03, 4.03), cell (8, 8) at (4.03, -4.03).
engine::Vec3 CellPosition(int row, int column, engine::Vec3 boardOffset);

struct GridLine {
  std::string name;  // "Line Ver i" or "Line Hoz i"
  bool vertical = false;
  float across = 0;     // x of a vertical line, y of a horizontal one (before the offset)
  float thickness = 0;  // scale across the line: 0.4 borders, 0.25 box lines, 0.1 others
  bool boxLine = false; // borders and box lines draw above the cells
};
inline constexpr float kLineLength = 46;       // scale along the line
inline constexpr float kLineTemplateSide = 0.2f;  // world size of the unscaled line picture
std::vector<GridLine> GridLines();

// The camera's orthographic half-height: 9 x 0.945 on screens at least as tall as the
// reference, more on wider ones so the board still fits across.
float OrthographicHalfHeight(engine::Vec2 reference, engine::Vec2 canvas);

struct Margins {
  float top = 0;     // safe-area margins in canvas pixels
  float bottom = 0;
};
// The board's offset: `cellMargin` on screens at least as wide as the reference, else
// moved so the board keeps its distance from the top edge.
engine::Vec3 BoardOffset(engine::Vec2 reference, engine::Vec2 canvas, engine::Vec3 cellMargin, Margins margins);

}  // namespace Sudoku
