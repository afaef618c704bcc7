// The stored-value and level readers that share the bounded JSON front, under any
// input up to 1 MiB. One selector byte picks the reader, the rest is the text:
//   0 hex level file (Hexagon, Hexa Freeze)    1 light level file / stored light board
//   2 board in progress                       3 Sudoku saved game
//   4 Sudoku move list                        5 a sudoku-solve input line
//   6 level marks
// Checks: no crash, no sanitizer report, no input slower than the run's -timeout; what
// a reader accepts is written back and read again unchanged where the game writes it.
#include <cstdint>
#include <string>

#include "lines/level/level_file.h"
#include "lines/rules/board_resume.h"
#include "fuzz_support.h"
#include "light/level_text.h"
#include "state/level_marks.h"
#include "sudoku/grid.h"
#include "sudoku/records.h"

namespace {

std::string Check(uint8_t selector, const std::string& text) {
  std::string why;
  switch (selector % 7) {
    case 0: {
      const int columns = 3 + selector / 7 % 6, rows = 3 + selector / 42 % 6;
      (void)Corvane::Pipeway::ReadLevelText(text, 10 + selector / 7 % 2, columns, rows, &why);
      return {};
    }
    case 1: {
      const int columns = 2 + selector / 7 % 7, rows = 2 + selector / 49 % 5;
      auto cells = Corvane::Gridlamp::ReadLevelText(text, columns, rows, &why);
      if (!cells) return {};
      std::vector<std::string> texts;
      for (const auto& cell : *cells) texts.push_back(Corvane::Gridlamp::CellText(cell));
      auto again = Corvane::Gridlamp::ReadLevelText(Corvane::Gridlamp::LevelText(texts), columns, rows, &why);
      FUZZ_REQUIRE(again && *again == *cells, "a light level reads back differently: " + why);
      return {};
    }
    case 2: {
      auto board = Corvane::Pipeway::ReadBoardInProgress(text, 8, 10, &why);
      if (!board) return {};
      auto again = Corvane::Pipeway::ReadBoardInProgress(Corvane::Pipeway::WriteBoardInProgress(*board), 8, 10, &why);
      FUZZ_REQUIRE(again && again->level == board->level && again->moves == board->moves &&
                       again->hints == board->hints && again->lines == board->lines,
                   "a board in progress reads back differently: " + why);
      return {};
    }
    case 3: {
      auto records = Sudoku::ReadRecords(text, &why);
      if (!records) return {};
      auto again = Sudoku::ReadRecords(Sudoku::RecordsJson(*records), &why);
      FUZZ_REQUIRE(again && *again == *records, "a saved Sudoku game reads back differently: " + why);
      return {};
    }
    case 4: {
      static const Sudoku::Records records(81);
      auto actions = Sudoku::ReadActions(text, records, &why);
      if (!actions) return {};
      auto again = Sudoku::ReadActions(Sudoku::ActionsJson(*actions), records, &why);
      FUZZ_REQUIRE(again && *again == *actions, "a Sudoku move list reads back differently: " + why);
      return {};
    }
    case 5: {
      auto grid = Sudoku::ParseGrid(text, &why);
      if (!grid) return {};
      auto again = Sudoku::ParseGrid(Sudoku::GridText(*grid), &why);
      FUZZ_REQUIRE(again && *again == *grid, "a Sudoku line reads back differently: " + why);
      return {};
    }
    default: {
      const int reached = 1 + selector / 7 % 161;
      Corvane::LevelMarksReading reading = Corvane::ReadLevelMarks(text, false, 160, reached);
      FUZZ_REQUIRE(reading.marks.size() == 160, "level marks of the wrong length");
      for (size_t i = 0; i < 160; ++i) {
        const char c = reading.marks[i];
        FUZZ_REQUIRE(c == '0' || c == '1' || c == '2', "an unreadable mark was kept");
        if (i < text.size() && (text[i] == '1' || text[i] == '2')) FUZZ_REQUIRE(c >= text[i], "a readable mark was lowered");
        if (static_cast<int>(i) < reached - 1) FUZZ_REQUIRE(c != '0', "a level below the level reached reads open");
      }
      return {};
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tangle_fuzz::RunSelected(data, size, Check);
  return 0;
}
