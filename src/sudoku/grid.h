// A 9 x 9 Sudoku grid indexed [row][column]; 0 is an empty cell, 1 to 9 are digits.
// Also the reading of the game's 81-character texts and the cell geometry the rules
// share (rows, columns, boxes and the 20 peers of a cell).
#pragma once

#include <array>
#include <optional>
#include <string>

namespace Sudoku {

constexpr int kSize = 9;
constexpr int kCells = kSize * kSize;

using Grid = std::array<std::array<int, kSize>, kSize>;

inline int RowOf(int cell) { return cell / kSize; }
inline int ColumnOf(int cell) { return cell % kSize; }
// Boxes are numbered 0 to 8 left to right, top to bottom.
inline int BoxOf(int cell) { return ColumnOf(cell) / 3 + 3 * (RowOf(cell) / 3); }
// The i-th cell (reading order) of a row, a column or a box.
inline int CellOfRow(int row, int i) { return row * kSize + i; }
inline int CellOfColumn(int column, int i) { return i * kSize + column; }
inline int CellOfBox(int box, int i) { return (3 * (box / 3) + i / 3) * kSize + 3 * (box % 3) + i % 3; }

// The 20 other cells sharing a row, a column or a box with a cell.
const std::array<int, 20>& PeersOf(int cell);

// 81 characters, row by row: '1'..'9' for a digit, '0' or '.' for an empty cell.
// Nothing when the text has another length or another character; `why` then says so.
std::optional<Grid> ParseGrid(const std::string& text, std::string* why = nullptr);
// The 81 digits row by row, '0' for an empty cell.
std::string GridText(const Grid& grid);

}  // namespace Sudoku
