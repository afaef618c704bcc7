// The game's stored puzzles, one list per difficulty. Each entry is the 81 digits of
// the puzzle ('0' for an empty cell), "|", then the 81 digits of its one solution.
#pragma once

#include <string>
#include <vector>

#include "sudoku/records.h"

namespace Sudoku {

struct Data {
  static const std::vector<std::string> Easy;    // 10 entries
  static const std::vector<std::string> Medium;  // 10
  static const std::vector<std::string> Hard;    // 10
  static const std::vector<std::string> Expert;  // 14

  static const std::vector<std::string>& ListOf(Difficult difficult);
};

}  // namespace Sudoku
