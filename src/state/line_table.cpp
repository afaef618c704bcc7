/*
 * Keeps the lines in a vector in the order they were added, with a hash map from line index to
 * vector position for quick lookup. Stored positions stay right because entries are only appended
 * or all cleared together.
 */
#include "state/line_table.h"

#include <stdexcept>
#include <string>

namespace Corvane {

// The returned reference holds only until another line is added, since the vector may then move
// its entries.
LineTable::Cells& LineTable::operator[](int key) {
  auto found = index_.find(key);
  if (found != index_.end()) return entries_[found->second].second;
  // The size before the append is the new entry's position, so this must come before emplace_back.
  index_.emplace(key, entries_.size());
  entries_.emplace_back(key, Cells{});
  return entries_.back().second;
}

LineTable::iterator LineTable::find(int key) {
  auto found = index_.find(key);
  if (found == index_.end()) return entries_.end();
  return entries_.begin() + static_cast<std::ptrdiff_t>(found->second);
}

LineTable::const_iterator LineTable::find(int key) const {
  auto found = index_.find(key);
  if (found == index_.end()) return entries_.end();
  return entries_.begin() + static_cast<std::ptrdiff_t>(found->second);
}

const LineTable::Cells& LineTable::at(int key) const {
  auto it = find(key);
  if (it == end()) throw std::out_of_range("line table has no line " + std::to_string(key));
  return it->second;
}

LineTable::Cells& LineTable::at(int key) {
  auto it = find(key);
  if (it == end()) throw std::out_of_range("line table has no line " + std::to_string(key));
  return it->second;
}

void LineTable::clear() {
  entries_.clear();
  index_.clear();
}

std::vector<int> LineTable::keys() const {
  std::vector<int> out;
  out.reserve(entries_.size());
  for (const auto& entry : entries_) out.push_back(entry.first);
  return out;
}

// index_ follows from entries_, so comparing the entries is enough.
bool LineTable::operator==(const LineTable& other) const { return entries_ == other.entries_; }

}  // namespace Corvane
