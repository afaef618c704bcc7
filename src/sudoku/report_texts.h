// The texts of the report screen: boards played with thousands separators and the
// badge share as a whole percentage.
#pragma once

#include <string>

#include "state/report.h"

namespace Sudoku {

inline constexpr int kPercentSignSize = 34;

// "--" before the first board; else b * 100 / r truncated ("100" while r is 0),
// followed by a percent sign in the smaller text size.
std::string BadgeTimeText(const Corvane::iReport& report);

}  // namespace Sudoku
