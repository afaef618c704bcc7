// Daily and custom boards: a year of dates, each made unique by our own count, the same
// board from every run and thread, and codes that round-trip or are refused.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "daily/daily_board.h"
#include "solver/square_solver.h"

namespace Corvane::Daily {
namespace {

// The count of a made board, by the solver the level builder uses.
int Solutions(const UniqueBoard& board, GameMode mode, BoardSize size) {
  // The board is turned back into a bare puzzle and solved afresh, so the count does not lean on
  // anything the generator says about its own result.
  Pipeway::SquarePuzzle puzzle;
  puzzle.columns = size.columns;
  puzzle.rows = size.rows;
  // Only the first and last cell of each line are handed over. The cells between are left out, so
  // a count of 1 means that the ends, with the bridge and frozen cells, allow no second way to
  // fill the board.
  for (const auto& [key, cells] : board.lines) puzzle.ends.push_back({cells.front(), cells.back()});
  puzzle.bridge = board.bridge;
  puzzle.frozen = board.frozen;
  puzzle.hexBoard = RulesOf(mode).hexBoard;
  return Pipeway::SolveSquare(puzzle).solutions;
}

TEST(CalendarDate, DayNumbersWeekdaysAndLeapDays) {
  struct Case {
    const char* text;
    long long day;
    int weekday;
  };
  // Days count from 1970-01-01 as day 0 and weekdays from Monday as 0. So 2027-01-03, a Sunday, is
  // day 20821 and weekday 6. The leap day of 2000 is there because a century year has one only
  // when 400 divides it.
  const Case cases[] = {{"2000-01-01", 10957, 5}, {"2000-02-29", 11016, 1}, {"2024-02-29", 19782, 3},
                        {"2026-12-31", 20818, 3}, {"2027-01-01", 20819, 4}, {"2027-01-03", 20821, 6}};
  for (const Case& c : cases) {
    const auto date = ParseDate(c.text);
    ASSERT_TRUE(date) << c.text;
    EXPECT_EQ(DayNumber(*date), c.day) << c.text;
    EXPECT_EQ(Weekday(*date), c.weekday) << c.text;
    EXPECT_EQ(DateOfDayNumber(c.day), *date) << c.text;
    EXPECT_EQ(DateText(*date), c.text);
  }
  // 2100 is refused a leap day by the same century rule. 1999-12-31 is a real date but lies one
  // day before the earliest one accepted above. The rest break the fixed form: two digits for
  // month and day, hyphens between, nothing after.
  for (const char* bad : {"2027-02-29", "2100-02-29", "2027-13-01", "2027-00-10", "2027-1-01", "1999-12-31",
                          "2027-01-32", "2027/01/01", "", "2027-01-01x"})
    EXPECT_FALSE(ParseDate(bad)) << bad;
}

// One date a fortnight over a year, with the leap day and the change of year.
std::vector<Date> YearOfDates() {
  std::vector<Date> dates{{2028, 2, 29}, {2027, 12, 31}, {2028, 1, 1}};
  // A step of 15 days moves the weekday on by one, so the 25 dates from this loop meet each
  // weekday's size. None of them falls on the three dates listed above, which matters because a
  // repeated date would upset the count of distinct boards.
  for (long long day = DayNumber({2027, 1, 4}); day < DayNumber({2028, 1, 4}); day += 15) dates.push_back(DateOfDayNumber(day));
  return dates;
}

TEST(DailyBoard, EveryDateOfAYearGivesItsOwnUniqueBoard) {
  for (GameMode mode : {GameMode::Bridge, GameMode::Classic, GameMode::Freeze, GameMode::Hexagon, GameMode::HexaFreeze}) {
    // The set is new for each mode, so boards are compared within one mode only.
    std::set<std::string> texts;
    const std::vector<Date> dates = YearOfDates();
    for (const Date& date : dates) {
      const PuzzleCode code = DailyCode(date, mode);
      EXPECT_EQ(code.size, DailySize(mode, Weekday(date)));
      const auto board = BoardOfCode(code);
      // The check has to stop the test here, since the next lines read through the optional.
      ASSERT_TRUE(board) << DateText(date) << " mode " << ModeNumber(mode);
      EXPECT_EQ(Solutions(*board, mode, code.size), 1) << DateText(date) << " mode " << ModeNumber(mode);
      EXPECT_LE(board->lines.size(), 12u);
      texts.insert(board->text);
    }
    // A set drops duplicates, so its size equals the number of dates only when no two boards have
    // the same text.
    EXPECT_EQ(texts.size(), dates.size()) << "two dates gave one board in mode " << ModeNumber(mode);
  }
}

TEST(DailyBoard, TheWeekGrowsFromTheEasyPacksToBeyondTheLargest) {
  for (GameMode mode : {GameMode::Bridge, GameMode::Hexagon}) {
    int previous = 0;
    for (int weekday = 0; weekday < 7; ++weekday) {
      const BoardSize size = DailySize(mode, weekday);
      // The area is compared, not each side, and equal areas pass: the week may stand still from
      // one day to the next but may not shrink.
      EXPECT_GE(size.columns * size.rows, previous) << weekday;
      EXPECT_TRUE(SizeFits(mode, size)) << weekday;
      previous = size.columns * size.rows;
    }
  }
  EXPECT_GT(DailySize(GameMode::Bridge, 6).rows, 10);  // beyond the 8 x 10 of the last packs
}

TEST(DailyBoard, TheSameCodeGivesTheSameBoardOnEveryRunAndThread) {
  const PuzzleCode code = DailyCode({2027, 1, 10}, GameMode::Bridge);
  const std::string first = BoardOfCode(code)->text;
  EXPECT_EQ(BoardOfCode(code)->text, first);
  // The vector has its full size before a thread starts, so each thread writes its own element and
  // nothing moves. That is why no lock is needed, as long as the joins come before the texts are
  // read.
  std::vector<std::string> texts(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < texts.size(); ++i) threads.emplace_back([&, i] { texts[i] = BoardOfCode(code)->text; });
  for (std::thread& t : threads) t.join();
  for (const std::string& text : texts) EXPECT_EQ(text, first);
}

TEST(PuzzleCode, CodesRoundTripAndSurviveBeingReadAloud) {
  // Seeds 0 and kSeedCount - 1 are the two ends of the range.
  const PuzzleCode codes[] = {{GameMode::Bridge, {10, 13}, 0x7A5C3},
                              {GameMode::Classic, {5, 5}, 0},
                              {GameMode::Freeze, {9, 12}, kSeedCount - 1},
                              {GameMode::Hexagon, {11, 9}, 12345},
                              {GameMode::HexaFreeze, {7, 7}, 99}};
  for (const PuzzleCode& code : codes) {
    const std::string text = WriteCode(code);
    std::string reason;
    EXPECT_EQ(ReadCode(text, &reason), code) << text << ": " << reason;
    for (char c : text) EXPECT_EQ(std::string("ILOU").find(c), std::string::npos) << text;
  }
  // The size is written columns first, and a seed of 0 is still padded to five digits.
  EXPECT_EQ(WriteCode({GameMode::Bridge, {10, 13}, 0}), "B-10x13-00000");
  // Lower case, and the letters that look like digits, read as the digits.
  EXPECT_EQ(ReadCode("b-10x13-o0il1", nullptr), ReadCode("B-10X13-00111", nullptr));
}

TEST(PuzzleCode, BadCodesAreRefusedWithAReason) {
  // Each code breaks one part of the form: an unknown mode letter, a seed of four or six digits, a
  // U in the seed, a missing or oversized size. Limits depend on the mode: 10x13 is good for B,
  // while 11 columns or 14 rows are one too many.
  for (const char* bad : {"", "B", "B-10x13", "Q-10x13-7QK3F", "B-10x13-7QK3", "B-10x13-7QK3FF", "B-10x13-7QK3U",
                          "B-4x13-7QK3F", "B-11x13-7QK3F", "B-10x14-7QK3F", "H-9x8-7QK3F", "H-7x9-7QK3F",
                          "B-10y13-7QK3F", "B--7QK3F", "B-x-7QK3F", "B-1000x13-7QK3F",
                          "B-10x13-7QK3F-B-10x13-7QK3F-B-10x13-7QK3F"}) {
    // A fresh string for each code keeps an earlier reason from satisfying the check.
    std::string reason;
    EXPECT_FALSE(ReadCode(bad, &reason)) << bad;
    EXPECT_FALSE(reason.empty()) << bad;
  }
}

}  // namespace
}  // namespace Corvane::Daily
