/*
 * Computes board geometry and camera size from plain numbers, keeping no state between calls.
 */
#include "sudoku/view_layout.h"

#include <algorithm>

namespace Sudoku {

engine::Vec3 CellPosition(int row, int column, engine::Vec3 boardOffset) {
  // Integer division makes the box term -1, 0 or 1: column 2 lands at -2.03, column 3 at -1.
  float x = static_cast<float>(column) - 4 + static_cast<float>(column / 3 - 1) * 0.03f;
  float y = 4 - static_cast<float>(row) - static_cast<float>(row / 3 - 1) * 0.03f;
  return {boardOffset.x + x, boardOffset.y + y, boardOffset.z};
}

std::vector<GridLine> GridLines() {
  std::vector<GridLine> lines;
  for (int i = 0; i <= 9; ++i) {
    float thickness = (i == 0 || i == 9) ? 0.4f : (i % 3 == 0 ? 0.25f : 0.1f);
    float across = (4.5f - static_cast<float>(i)) * 1.01f;
    // Centres the line between its neighbouring cells: i = 1 gives 3.535 - 0.005 = 3.53, midway
    // between 4.03 and 3.03.
    if (i % 3 != 0) across += (static_cast<float>(i % 3) - 1.5f) * 0.01f;
    if (i == 0) across += 0.015f;
    if (i == 9) across -= 0.015f;
    bool boxLine = i % 3 == 0;
    lines.push_back({"Line Ver " + std::to_string(i), true, across, thickness, boxLine});
    lines.push_back({"Line Hoz " + std::to_string(i), false, across, thickness, boxLine});
  }
  return lines;
}

float OrthographicHalfHeight(engine::Vec2 reference, engine::Vec2 canvas) {
  if (reference.y <= 0 || canvas.x <= 0 || canvas.y <= 0) return 9 * 0.945f;
  // Above 1 only when the canvas is narrower in shape than the reference: 0.5625 against 0.5 gives
  // 1.125.
  float ratio = (reference.x / reference.y) / (canvas.x / canvas.y);
  return std::max(ratio, 1.0f) * 9 * 0.945f;
}

engine::Vec3 BoardOffset(engine::Vec2 reference, engine::Vec2 canvas, engine::Vec3 cellMargin, Margins margins) {
  if (reference.x <= 0 || canvas.x <= 0 || canvas.y <= 0) return cellMargin;
  if (canvas.x / canvas.y >= reference.x / reference.y) return cellMargin;
  // The gap above the board at the reference shape, in units where the screen is 9 wide; the next
  // line solves for the y that keeps it.
  float a = reference.y / reference.x * 9 * 0.5f - cellMargin.y - 4.5f;
  float y = (canvas.y - margins.bottom - margins.top) / canvas.x * 9 * 0.5f - a - 4.5f;
  return {cellMargin.x, y, cellMargin.z};
}

}  // namespace Sudoku
