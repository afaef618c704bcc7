/*
 * Builds the table of peers for each cell and converts grids to and from their 81-character text.
 * Reading rejects malformed text with a reason, while writing turns any value outside 1 to 9 into
 * '0'.
 */
#include "sudoku/grid.h"

namespace Sudoku {

namespace {

std::array<std::array<int, 20>, kCells> MakePeers() {
  std::array<std::array<int, 20>, kCells> peers{};
  for (int cell = 0; cell < kCells; ++cell) {
    int count = 0;
    for (int other = 0; other < kCells; ++other) {
      if (other == cell) continue;
      if (RowOf(other) == RowOf(cell) || ColumnOf(other) == ColumnOf(cell) || BoxOf(other) == BoxOf(cell)) {
        // Each cell gets 8 row, 8 column and 4 further box peers, exactly the 20 slots, in
        // ascending order.
        peers[cell][count++] = other;
      }
    }
  }
  return peers;
}

}  // namespace

const std::array<int, 20>& PeersOf(int cell) {
  // The table is built once, on the first call, so the returned reference stays valid.
  static const auto peers = MakePeers();
  return peers[cell];
}

std::optional<Grid> ParseGrid(const std::string& text, std::string* why) {
  if (text.size() != static_cast<size_t>(kCells)) {
    if (why) *why = "expected 81 characters, found " + std::to_string(text.size());
    return std::nullopt;
  }
  Grid grid{};
  for (int k = 0; k < kCells; ++k) {
    char ch = text[k];
    if (ch == '.' || ch == '0') continue;
    if (ch < '1' || ch > '9') {
      if (why) *why = "character " + std::to_string(k + 1) + " is not a digit or '.'";
      return std::nullopt;
    }
    // Index 10 lands in row 1, column 1.
    grid[k / kSize][k % kSize] = ch - '0';
  }
  return grid;
}

std::string GridText(const Grid& grid) {
  std::string text;
  text.reserve(kCells);
  for (const auto& row : grid) {
    for (int value : row) text.push_back(value >= 1 && value <= 9 ? static_cast<char>('0' + value) : '0');
  }
  return text;
}

}  // namespace Sudoku
