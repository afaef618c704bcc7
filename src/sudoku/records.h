// The saved records of a Sudoku game: one `Cell` per board cell and the move list of
// `Action`s, with their JSON texts ({"Items":[...]}) and a strict reader that says
// what is wrong with a text instead of half reading it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sudoku/grid.h"

namespace Sudoku {

enum class GameType { New = 0, Replay = 1, Restore = 2 };
enum class NumberType { Entry = 0, Hinted = 1, Selected = 2, Conflict = 3 };
enum class CellState { None = 0, Selected = 1, Related = 2, Same = 3, Conflict = 4, Complete = 5 };
enum class Difficult { Easy = 0, Medium = 1, Hard = 2, Expert = 3 };

const char* GameTypeName(GameType type);

struct Cell {
  int v = 0;                      // the digit in the cell, 0 when empty
  int t = 0;                      // the cell's digit in the solution
  int f = 0;                      // 1 when flagged
  NumberType nt = NumberType::Entry;
  std::vector<int> c;             // note digits, in the order noted

  // Sets v, nt and f; replaces c only when notes are given and t only when a true
  // digit (not 0) is given.
  void SetParams(int number, NumberType type, int flag, const std::vector<int>* candidates = nullptr,
                 int trueValue = 0);

  // A given digit: the player can neither write over it nor erase it.
  bool IsGiven() const { return nt == NumberType::Entry && v != 0; }
  // The player may write here: an empty cell or one the player wrote.
  bool IsWritable() const { return nt == NumberType::Selected || v == 0; }

  bool operator==(const Cell&) const = default;
};

struct Action {
  int i = 0;  // cell index
  int v = 0;  // digit written, 0 for an erasure
  bool operator==(const Action&) const = default;
};

using Records = std::vector<Cell>;  // 81 records by cell index
using Actions = std::vector<Action>;

std::string RecordsJson(const Records& records);
std::string ActionsJson(const Actions& actions);

// Reads a saved board. Nothing, with `why` set, unless the text is a JSON object with
// an "Items" array of exactly 81 records whose members are in range (v 0-9, t 1-9,
// f 0 or 1, nt a number type that is saved, notes 1-9 without repeats), whose true
// digits form a solved grid, whose givens agree with it and whose digits do not
// repeat in a row, column or box.
std::optional<Records> ReadRecords(const std::string& text, std::string* why);
// Reads a saved move list; the empty text is the empty list. Every move must name a
// cell 0-80 the player may write (not a given of `records`) and a digit 0-9.
std::optional<Actions> ReadActions(const std::string& text, const Records& records, std::string* why);

}  // namespace Sudoku
