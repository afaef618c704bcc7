/*
 * Turns a saved board and its move list into JSON text and back, refusing a text at its first
 * fault. Both readers parse, fetch the array through ItemsOf and check integers through ReadInt; a
 * board then gets whole-grid checks. Moves are checked against records already read, so the board
 * has to be read first. On failure the readers write through `why` without testing it, so it must
 * not be null.
 */
#include "sudoku/records.h"

#include <algorithm>

#include "engine/json.h"
#include "sudoku/solver.h"

namespace Sudoku {

namespace {

// The records nest four levels below the top: Items, a record, its members, a note.
constexpr int kRecordDepth = 4;

// Only JSON integers pass, so 5.0 or "5" is refused; `out` stays untouched on failure.
bool ReadInt(const engine::Json& object, const char* name, int lowest, int highest, int& out, std::string* why) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_number_integer()) {
    *why = std::string("member ") + name + " is missing or not a whole number";
    return false;
  }
  auto value = it->get<int64_t>();
  // An unsigned number too large for int64_t would turn negative above, 18446744073709551615 into
  // -1; any unsigned value over the limit becomes highest + 1 instead, which the range test
  // refuses.
  if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(highest)) value = highest + 1LL;
  if (value < lowest || value > highest) {
    *why = std::string("member ") + name + " is out of range";
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

// The result points into `wrapper`, so the parsed document has to outlive it.
const engine::Json* ItemsOf(const engine::Json& wrapper, std::string* why) {
  if (wrapper.is_discarded()) return nullptr;  // the reason is already given
  if (!wrapper.is_object()) {
    *why = "not a JSON object";
    return nullptr;
  }
  auto it = wrapper.find("Items");
  if (it == wrapper.end() || !it->is_array()) {
    *why = "no Items array";
    return nullptr;
  }
  return &*it;
}

// Notes are appended, so `cell` must arrive with an empty `c`. On failure it stays partly filled,
// and ReadRecords drops the whole board.
bool ReadCell(const engine::Json& item, Cell& cell, std::string* why) {
  if (!item.is_object()) {
    *why = "a record is not an object";
    return false;
  }
  int type = 0;
  // The limit for nt is Selected (2), so a saved Conflict (3) is refused.
  if (!ReadInt(item, "v", 0, 9, cell.v, why) || !ReadInt(item, "t", 1, 9, cell.t, why) ||
      !ReadInt(item, "f", 0, 1, cell.f, why) ||
      !ReadInt(item, "nt", 0, static_cast<int>(NumberType::Selected), type, why)) {
    return false;
  }
  cell.nt = static_cast<NumberType>(type);
  auto notes = item.find("c");
  if (notes == item.end() || !notes->is_array() || notes->size() > 9) {
    *why = "notes are missing or not a short array";
    return false;
  }
  for (const auto& note : *notes) {
    if (!note.is_number_integer() || note.get<int64_t>() < 1 || note.get<int64_t>() > 9) {
      *why = "a note is not a digit 1-9";
      return false;
    }
    int digit = note.get<int>();
    if (std::find(cell.c.begin(), cell.c.end(), digit) != cell.c.end()) {
      *why = "a note repeats";
      return false;
    }
    cell.c.push_back(digit);
  }
  return true;
}

// IsConsistent skips zeros as empty cells, so the 1-9 test is needed too: 81 digits without a
// repeat make a solved grid.
bool IsSolvedGrid(const Grid& grid) {
  for (const auto& row : grid) {
    for (int value : row) {
      if (value < 1 || value > 9) return false;
    }
  }
  return Solver::IsConsistent(grid);
}

}  // namespace

const char* GameTypeName(GameType type) {
  switch (type) {
    case GameType::New:
      return "New";
    case GameType::Replay:
      return "Replay";
    default:
      return "Restore";
  }
}

void Cell::SetParams(int number, NumberType type, int flag, const std::vector<int>* candidates, int trueValue) {
  v = number;
  nt = type;
  f = flag;
  if (candidates) c = *candidates;
  if (trueValue != 0) t = trueValue;
}

std::string RecordsJson(const Records& records) {
  engine::Json items = engine::Json::array();
  for (const Cell& cell : records) {
    engine::Json object;
    object["v"] = cell.v;
    object["t"] = cell.t;
    object["f"] = cell.f;
    object["nt"] = static_cast<int>(cell.nt);
    object["c"] = cell.c;
    items.push_back(std::move(object));
  }
  engine::Json wrapper;
  wrapper["Items"] = std::move(items);
  return wrapper.dump();
}

std::string ActionsJson(const Actions& actions) {
  // Starts as an array so that no moves give {"Items":[]}; a default Json is null, which ItemsOf
  // would refuse.
  engine::Json items = engine::Json::array();
  for (const Action& action : actions) {
    engine::Json object;
    object["i"] = action.i;
    object["v"] = action.v;
    items.push_back(std::move(object));
  }
  engine::Json wrapper;
  wrapper["Items"] = std::move(items);
  return wrapper.dump();
}

std::optional<Records> ReadRecords(const std::string& text, std::string* why) {
  auto wrapper = engine::ParseShallow(text, kRecordDepth, why);
  const engine::Json* items = ItemsOf(wrapper, why);
  if (!items) return std::nullopt;
  if (items->size() != static_cast<size_t>(kCells)) {
    *why = "expected 81 records, found " + std::to_string(items->size());
    return std::nullopt;
  }
  Records records(kCells);
  Grid truth{}, shown{};
  for (int cell = 0; cell < kCells; ++cell) {
    if (!ReadCell((*items)[cell], records[cell], why)) {
      *why = "record " + std::to_string(cell) + ": " + *why;
      return std::nullopt;
    }
    truth[RowOf(cell)][ColumnOf(cell)] = records[cell].t;
    shown[RowOf(cell)][ColumnOf(cell)] = records[cell].v;
    // Only givens must match the solution. A player's wrong digit, say v 5 with t 7 and nt
    // Selected, passes here and fails later only if it repeats in `shown`.
    if (records[cell].IsGiven() && records[cell].v != records[cell].t) {
      *why = "record " + std::to_string(cell) + ": a given differs from the solution";
      return std::nullopt;
    }
  }
  if (!IsSolvedGrid(truth)) {
    *why = "the true digits are not a solved grid";
    return std::nullopt;
  }
  if (!Solver::IsConsistent(shown)) {
    *why = "a digit repeats in a row, column or box";
    return std::nullopt;
  }
  return records;
}

std::optional<Actions> ReadActions(const std::string& text, const Records& records, std::string* why) {
  if (text.empty()) return Actions{};
  // One level fewer than for records, since a move holds two numbers and no note array.
  auto wrapper = engine::ParseShallow(text, 3, why);
  const engine::Json* items = ItemsOf(wrapper, why);
  if (!items) return std::nullopt;
  Actions actions;
  for (size_t k = 0; k < items->size(); ++k) {
    const auto& item = (*items)[k];
    Action action;
    if (!item.is_object() || !ReadInt(item, "i", 0, kCells - 1, action.i, why) ||
        !ReadInt(item, "v", 0, 9, action.v, why)) {
      // For a non-object ReadInt never ran, so the reason is set here before the prefix goes on;
      // otherwise ReadInt's reason is kept, as in "move 4: member v is out of range".
      if (!item.is_object()) *why = "not an object";
      *why = "move " + std::to_string(k) + ": " + *why;
      return std::nullopt;
    }
    // The size test keeps the lookup in bounds when `records` holds fewer than 81 cells; such a
    // move skips the given check.
    if (static_cast<size_t>(action.i) < records.size() && records[action.i].IsGiven()) {
      *why = "move " + std::to_string(k) + ": names a given cell";
      return std::nullopt;
    }
    actions.push_back(action);
  }
  return actions;
}

}  // namespace Sudoku
