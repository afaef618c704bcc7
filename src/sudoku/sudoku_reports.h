// Play reports of the Sudoku game, one per difficulty, under keys of their own so
// they never mix with the line puzzle's reports. A board earns its badge when it was
// solved without a play aid.
#pragma once

#include "state/report.h"

namespace engine {
class Context;
}

namespace Sudoku {

class SudokuReports {
 public:
  static constexpr const char* REPORT_KEY = "SUDOKU_REPORT_KEY_{0}";

  explicit SudokuReports(engine::Context& ctx) : ctx_(ctx) {}

  // Absent or unreadable: a zero report (an unreadable one is logged).
  Corvane::iReport Report(int difficult) const;
  void SaveReport(int difficult, bool badge);

 private:
  engine::Context& ctx_;
};

}  // namespace Sudoku
