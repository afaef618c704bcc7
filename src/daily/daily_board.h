// The board of the day and the board of a code. A day's board comes from the date and
// the mode alone: its size grows through the week (Monday the size of the easy packs,
// Sunday larger than any pack but still fit for a phone held upright) and its seed is a
// mix of the day number and the mode, so every machine and the browser make the same
// board, offline.
#pragma once

#include <optional>

#include "daily/calendar_date.h"
#include "daily/puzzle_code.h"
#include "daily/unique_board.h"

namespace Corvane::Daily {

// The size of a weekday's board (0 Monday ... 6 Sunday) in a mode.
BoardSize DailySize(GameMode mode, int weekday);

// The code of a date's board in a mode.
PuzzleCode DailyCode(const Date& date, GameMode mode);

// The unique board a code stands for; nothing only if no seed derived from the code
// gives one (no size a code allows has been seen to fail).
std::optional<UniqueBoard> BoardOfCode(const PuzzleCode& code);

}  // namespace Corvane::Daily
