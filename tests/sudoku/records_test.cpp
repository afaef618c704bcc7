/*
 * Checks that boards and move lists survive the trip to JSON text and back, and that damaged text
 * is refused with a reason. One sample board feeds both kinds of test: many bad boards are its
 * good text with the record of cell 0 swapped, so they differ from an accepted board in one place.
 * Move lists are read against a board, because a move on a given cell must be refused.
 */
#include "sudoku/records.h"

#include <gtest/gtest.h>

#include "sudoku/data.h"

namespace {

using Sudoku::Cell;
using Sudoku::NumberType;
using Sudoku::Records;

// The records of the first Easy puzzle, cell 2 written by the player with notes.
Records SampleRecords() {
  // An entry is 81 puzzle digits, one skipped character, then 81 solution digits: cell 80 reads
  // entry[80] and entry[162].
  const std::string& entry = Sudoku::Data::Easy[0];
  Records records(Sudoku::kCells);
  for (int k = 0; k < Sudoku::kCells; ++k) {
    // Empty cells get type Entry too, with digit 0, so the type alone does not mark a given.
    records[k].SetParams(entry[k] - '0', NumberType::Entry, 0, nullptr, entry[82 + k] - '0');
  }
  records[2].SetParams(6, NumberType::Selected, 1);
  // Falling order, so a reader that sorted the notes would fail the round trip.
  records[3].c = {4, 2};
  return records;
}

// Changes the first match only. A missing `from` fails the test and returns the text as it was,
// since replace() at npos would throw.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(SudokuRecords, RoundTripKeepsEveryMemberInOrder) {
  Records records = SampleRecords();
  std::string text = Sudoku::RecordsJson(records);
  // 10 characters of wrapper, 33 for cell 0 and 2 that open cell 1. The bad-board cases search for
  // this exact spelling and key order.
  EXPECT_EQ(text.substr(0, 45), R"({"Items":[{"v":9,"t":9,"f":0,"nt":0,"c":[]},{)");
  std::string why;
  auto back = Sudoku::ReadRecords(text, &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(*back, records);

  // Cell 2 is written and then cleared, so repeated cells and digit 0 must both be kept, in order.
  Sudoku::Actions actions = {{2, 6}, {2, 0}, {80, 8}};
  EXPECT_EQ(Sudoku::ActionsJson(actions), R"({"Items":[{"i":2,"v":6},{"i":2,"v":0},{"i":80,"v":8}]})");
  auto movesBack = Sudoku::ReadActions(Sudoku::ActionsJson(actions), records, &why);
  ASSERT_TRUE(movesBack) << why;
  EXPECT_EQ(*movesBack, actions);
}

TEST(SudokuRecords, SetParamsKeepsNotesAndTruthUnlessGiven) {
  Cell cell;
  std::vector<int> notes{3, 1};
  cell.SetParams(5, NumberType::Selected, 1, &notes, 7);
  // Leaves out notes and true digit: the 3, 1 and the 7 of the first call must stay.
  cell.SetParams(0, NumberType::Entry, 0);
  EXPECT_EQ(cell.v, 0);
  EXPECT_EQ(cell.t, 7);
  EXPECT_EQ(cell.f, 0);
  EXPECT_EQ(cell.c, notes);
}

// Cell 1 (empty, true digit 4) written as 9 next to the given 9 of cell 0.
std::string RepeatingGiven() {
  Records records = SampleRecords();
  // Typed Selected, so the case fails for the repeated 9 and not as a given that contradicts its
  // true digit.
  records[1].SetParams(9, NumberType::Selected, 0);
  return Sudoku::RecordsJson(records);
}

TEST(SudokuRecords, BadSavedBoardsAreRefused) {
  const std::string good = Sudoku::RecordsJson(SampleRecords());
  const std::string first = R"({"v":9,"t":9,"f":0,"nt":0,"c":[]})";
  struct Case {
    const char* name;
    std::string text;
  };
  // In "solution not solved" cell 0 is left empty, so the only fault is its true digit 4, which
  // cell 1 in the same row already has.
  const Case cases[] = {
      {"not JSON", "{\"Items\":[{"},
      {"empty", ""},
      {"no Items", R"({"items":[]})"},
      {"fewer than 81", Replace(good, first + ",", "")},
      {"more than 81", Replace(good, first, first + "," + first)},
      {"digit above 9", Replace(good, first, R"({"v":10,"t":9,"f":0,"nt":0,"c":[]})")},
      {"negative digit", Replace(good, first, R"({"v":-1,"t":9,"f":0,"nt":0,"c":[]})")},
      {"huge digit", Replace(good, first, R"({"v":18446744073709551615,"t":9,"f":0,"nt":0,"c":[]})")},
      {"true digit 0", Replace(good, first, R"({"v":0,"t":0,"f":0,"nt":0,"c":[]})")},
      {"number type 7", Replace(good, first, R"({"v":9,"t":9,"f":0,"nt":7,"c":[]})")},
      {"number type as text", Replace(good, first, R"({"v":9,"t":9,"f":0,"nt":"0","c":[]})")},
      {"fractional digit", Replace(good, first, R"({"v":9.5,"t":9,"f":0,"nt":0,"c":[]})")},
      {"flag 2", Replace(good, first, R"({"v":9,"t":9,"f":2,"nt":0,"c":[]})")},
      {"note 0", Replace(good, first, R"({"v":9,"t":9,"f":0,"nt":0,"c":[0]})")},
      {"note twice", Replace(good, first, R"({"v":9,"t":9,"f":0,"nt":0,"c":[3,3]})")},
      {"no notes", Replace(good, first, R"({"v":9,"t":9,"f":0,"nt":0})")},
      {"given against the solution", Replace(good, first, R"({"v":4,"t":9,"f":0,"nt":0,"c":[]})")},
      {"solution not solved", Replace(good, first, R"({"v":0,"t":4,"f":0,"nt":0,"c":[]})")},
      {"player digit repeating a given", RepeatingGiven()},
  };
  for (const Case& test : cases) {
    // Fresh for each case, so a reason left by an earlier one cannot pass the check.
    std::string why;
    EXPECT_FALSE(Sudoku::ReadRecords(test.text, &why)) << test.name;
    EXPECT_FALSE(why.empty()) << test.name;
  }
}

TEST(SudokuRecords, BadMoveListsAreRefused) {
  Records records = SampleRecords();
  const char* cases[] = {
      "[",                                // not JSON
      R"([{"i":2,"v":6}])",               // no wrapper
      R"({"Items":[{"i":81,"v":6}]})",    // cell out of range
      R"({"Items":[{"i":-1,"v":6}]})",    // cell out of range
      R"({"Items":[{"i":2,"v":10}]})",    // digit out of range
      R"({"Items":[{"i":2}]})",           // no digit
      R"({"Items":[7]})",                 // not a move
      R"({"Items":[{"i":0,"v":3}]})",     // a given cell
  };
  for (const char* text : cases) {
    std::string why;
    EXPECT_FALSE(Sudoku::ReadActions(text, records, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
  std::string why;
  // Equal only if a list came back and it holds no moves; a refusal would not compare equal.
  EXPECT_EQ(Sudoku::ReadActions("", records, &why), Sudoku::Actions{});
}

}  // namespace
