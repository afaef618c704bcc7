// The board's colour tables, read from the theme on first use and kept for the life of
// the context (one per context: ctx.Get<SudokuColors>()); a colour still fully
// transparent black counts as not yet taken.
#pragma once

#include "engine/math.h"

namespace engine {
class Context;
}

namespace Sudoku {

enum class CellColor {
  UNCONNECT_COLOR,
  CONNECT_COLOR,
  RELEASE_COLOR,
  SELECTED_COLOR,
  RELATED_COLOR,
  SAME_COLOR,
  CONFLICTED_COLOR,
  NOTE_OFF,
  NOTE_ON,
  TRANSPARENT,
};
enum class NumberColor { CONST_COLOR, SELECTED_COLOR, HINTED_COLOR, CONFLICTED_COLOR, TRANSPARENT };

class SudokuColors {
 public:
  explicit SudokuColors(engine::Context& ctx) : ctx_(ctx) {}

  engine::Color CellColors(CellColor which);
  engine::Color NumberColors(NumberColor which);

 private:
  engine::Context& ctx_;
  // Fully transparent black until taken.
  static constexpr engine::Color kUntaken{0, 0, 0, 0};
  engine::Color cell_[10]{kUntaken, kUntaken, kUntaken, kUntaken, kUntaken,
                          kUntaken, kUntaken, kUntaken, kUntaken, kUntaken};
  engine::Color number_[5]{kUntaken, kUntaken, kUntaken, kUntaken, kUntaken};
};

}  // namespace Sudoku
