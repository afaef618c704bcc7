// The board's cells by position, enumerated in the order they were added (the board
// adds them row by row, so this is row-major order).
#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "state/board_types.h"
#include "state/line_table.h"

namespace Corvane::Pipeway {

class Tile;

class TileGrid {
 public:
  using Entry = std::pair<GridPos, Tile*>;

  // The tile at a position, or nullptr when the position is not a cell of the board.
  Tile* Find(GridPos position) const {
    auto it = index_.find(position);
    return it == index_.end() ? nullptr : entries_[it->second].second;
  }
  bool Contains(GridPos position) const { return index_.count(position) > 0; }
  void Add(GridPos position, Tile* tile) {
    auto it = index_.find(position);
    if (it != index_.end()) {
      entries_[it->second].second = tile;
      return;
    }
    index_.emplace(position, entries_.size());
    entries_.emplace_back(position, tile);
  }
  void clear() {
    entries_.clear();
    index_.clear();
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<GridPos, size_t> index_;
};

}  // namespace Corvane::Pipeway
