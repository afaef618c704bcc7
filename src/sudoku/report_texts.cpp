/*
 * Builds the badge percentage as rich text from one report's counts.
 */
#include "sudoku/report_texts.h"

#include "state/format.h"

namespace Sudoku {

std::string BadgeTimeText(const Corvane::iReport& report) {
  if (report.p == 0) return "--";
  // Widened before multiplying; b 2 and r 3 give 200 / 3, shown as 66.
  long long share = report.r == 0 ? 100 : static_cast<long long>(report.b) * 100 / report.r;
  return Corvane::GroupedNumber(share) + "<size=" + std::to_string(kPercentSignSize) + ">%</size>";
}

}  // namespace Sudoku
