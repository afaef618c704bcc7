// A line table: for each line index the ordered cells of that line. Entries keep the
// order in which they were first added, and single entries are never removed (a line
// may only get a new list); the table is emptied only as a whole. Several board and
// generator rules walk a table "in table order", so the order is part of the contract.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "state/board_types.h"

namespace Corvane {

class LineTable {
 public:
  using Cells = std::vector<GridPos>;
  using Entry = std::pair<const int, Cells>;
  using iterator = std::vector<Entry>::iterator;
  using const_iterator = std::vector<Entry>::const_iterator;

  LineTable() = default;
  LineTable(const LineTable&) = default;
  LineTable(LineTable&&) noexcept = default;
  // Entries have a const key, so assignment rebuilds the table instead of assigning
  // element by element.
  LineTable& operator=(LineTable other) noexcept {
    entries_.swap(other.entries_);
    index_.swap(other.index_);
    return *this;
  }

  // The list of the line; a missing line is added at the end with an empty list.
  Cells& operator[](int key);

  iterator find(int key);
  const_iterator find(int key) const;
  bool contains(int key) const { return index_.count(key) > 0; }
  // The list of a line that must exist; throws std::out_of_range otherwise.
  const Cells& at(int key) const;
  Cells& at(int key);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear();
  // Line indexes in table order.
  std::vector<int> keys() const;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  // Same lines with the same cells in the same table order.
  bool operator==(const LineTable& other) const;

 private:
  std::vector<Entry> entries_;
  std::unordered_map<int, std::size_t> index_;  // line index -> position in entries_
};

}  // namespace Corvane
