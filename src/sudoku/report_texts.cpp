/*
 * Groups a number's digits in threes and uses that to write the badge share of the report passed
 * in.
 */
#include "sudoku/report_texts.h"

namespace Sudoku {

std::string WithThousands(long long value) {
  bool negative = value < 0;
  // Negating as unsigned gives even the lowest long long a magnitude, where a signed negation
  // would overflow.
  unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value) : value;
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // 1234567 gets commas at i = 1 (6 digits left) and i = 4 (3 left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::string BadgeTimeText(const Corvane::iReport& report) {
  if (report.p == 0) return "--";
  long long share = report.r == 0 ? 100 : static_cast<long long>(report.b) * 100 / report.r;
  return WithThousands(share) + "<size=" + std::to_string(kPercentSignSize) + ">%</size>";
}

}  // namespace Sudoku
