/*
 * Writes cell records as level text, reads such text back under strict checks, and counts the
 * fewest taps a level needs. Reading goes from the JSON array to its strings, from each string to
 * five numbers, and from there to checks against the board's size. The first failure ends the read
 * with a reason, and the checks on the board as a whole come last, after every entry has been
 * seen.
 */
#include "light/level_text.h"

#include <charconv>

#include "engine/json.h"
#include "state/format.h"

namespace Corvane::Gridlamp {

namespace {

std::optional<std::vector<CellRecord>> Refuse(std::string* reason, std::string why) {
  if (reason) *reason = std::move(why);
  return std::nullopt;
}

// "a-b-c-d-e" with five whole numbers (no signs, so a negative value is a refusal too).
std::optional<CellRecord> ParseCell(const std::string& text) {
  int parts[5];
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 5; ++i) {
    if (i > 0) {
      if (at == end || *at != '-') return std::nullopt;
      ++at;
    }
    if (at == end || *at < '0' || *at > '9') return std::nullopt;
    auto [next, error] = std::from_chars(at, end, parts[i]);
    // A number too large for an int ends here as a refusal instead of wrapping round.
    if (error != std::errc()) return std::nullopt;
    at = next;
  }
  // Text left after the fifth number refuses the entry, so "1-2-3-0-1x" does not pass as its first
  // five numbers.
  if (at != end) return std::nullopt;
  return CellRecord{parts[0], parts[1], parts[2], parts[3], parts[4]};
}

}  // namespace

std::string CellText(const CellRecord& cell) {
  return Format("{0}-{1}-{2}-{3}-{4}", cell.x, cell.y, cell.type, cell.direction, cell.target);
}

std::string LevelText(const std::vector<std::string>& cells) { return engine::Json(cells).dump(); }

std::optional<std::vector<CellRecord>> ReadLevelText(const std::string& text, int columns, int rows,
                                                     std::string* reason) {
  std::string refusal;
  const engine::Json parsed = engine::ParseShallow(text, 1, &refusal);
  if (parsed.is_discarded()) return Refuse(reason, refusal);
  if (!parsed.is_array()) return Refuse(reason, "not a JSON array");
  if (columns <= 0 || rows <= 0) return Refuse(reason, "no board");
  std::vector<char> seen(static_cast<std::size_t>(columns * rows), 0);
  std::vector<CellRecord> cells;
  int powerPlants = 0;
  for (const engine::Json& item : parsed) {
    if (!item.is_string()) return Refuse(reason, "an entry is not a text");
    const std::string& entry = item.get_ref<const std::string&>();
    std::optional<CellRecord> cell = ParseCell(entry);
    if (!cell) return Refuse(reason, "entry '" + entry + "' is not five whole numbers");
    // This comes before the type and rotation checks, so a skipped cell may hold values that would
    // be refused on the board.
    if (cell->x >= columns || cell->y >= rows) continue;  // another board's cell
    if (!IsKnownType(cell->type)) return Refuse(reason, "entry '" + entry + "' has an unknown type");
    if (cell->direction > 3 || cell->target > 3) return Refuse(reason, "entry '" + entry + "' has a rotation above 3");
    // ParseCell lets no negative number through and the size was checked above, so the index stays
    // in range: with 5 columns, x 1 and y 2 give 11.
    char& mark = seen[static_cast<std::size_t>(cell->y * columns + cell->x)];
    if (mark) return Refuse(reason, "cell " + std::to_string(cell->x) + "-" + std::to_string(cell->y) + " named twice");
    mark = 1;
    if (IsPowerPlant(cell->type)) ++powerPlants;
    cells.push_back(*cell);
  }
  // Duplicates were refused in the loop, so equal sizes mean that no cell is missing.
  if (cells.size() != seen.size())
    return Refuse(reason, std::to_string(seen.size() - cells.size()) + " cells of the board are missing");
  if (powerPlants != 1) return Refuse(reason, std::to_string(powerPlants) + " power plants instead of one");
  return cells;
}

int MinimumTaps(const std::vector<CellRecord>& cells) {
  int taps = 0;
  for (const CellRecord& cell : cells) {
    // Adding 4 keeps the remainder from going negative: direction 3 to target 0 gives 1 turn. For
    // a straight piece 2 turns count as 0 and 3 as 1.
    const int turns = ((cell.target - cell.direction) % 4 + 4) % 4;
    taps += ShapeOf(cell.type) == static_cast<int>(Shape::Straight) ? turns % 2 : turns;
  }
  return taps;
}

}  // namespace Corvane::Gridlamp
