// The stored entries of every difficulty, split into grids.
#pragma once

#include <string>
#include <vector>

#include "sudoku/data.h"

namespace sudoku_test {

struct StoredEntry {
  Sudoku::Difficult difficult;
  std::string puzzle;
  std::string solution;
};

// Entries come out list by list, each tagged with the list it came from.
inline std::vector<StoredEntry> AllEntries() {
  std::vector<StoredEntry> entries;
  for (auto difficult : {Sudoku::Difficult::Easy, Sudoku::Difficult::Medium, Sudoku::Difficult::Hard,
                         Sudoku::Difficult::Expert}) {
    for (const std::string& entry : Sudoku::Data::ListOf(difficult)) {
      auto bar = entry.find('|');
      // Without a bar the whole text is the puzzle and the solution stays empty; npos + 1 would
      // wrap to 0 and copy the entry again.
      entries.push_back({difficult, entry.substr(0, bar), bar == std::string::npos ? "" : entry.substr(bar + 1)});
    }
  }
  return entries;
}

}  // namespace sudoku_test
