/*
 * Turns the JSON text of a hex level into LevelData, or into a reason why it was refused. The text
 * is parsed under a depth limit, then each cell is checked against the hexagon, its predecessor
 * and the cells already used before it joins its line. The helpers throw on bad input and
 * ReadHexLevelText catches it, so callers see an empty result. The last function picks the hex or
 * the square reader by the mode's rules.
 */
#include "lines/level/hex_level_file.h"

#include <exception>
#include <unordered_set>

#include "lines/shape/hex_geometry.h"
#include "engine/json.h"
#include "state/game_mode.h"

namespace Corvane::Pipeway {

namespace {

// Not derived from std::exception, so it needs a catch of its own, which passes the text on
// without the JSON prefix.
struct Refusal {
  std::string why;
};

// Six digits at most keep the value within an int and exact as a float. Leading zeros pass, and
// out is written only on success.
bool ParseWholeNumber(const std::string& text, int& out) {
  if (text.empty() || text.size() > 6) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

GridPos ParseCell(const engine::Json& item, const HexGeometry& geometry) {
  if (!item.is_string()) throw Refusal{std::string("a cell is not a text but ") + item.type_name()};
  const std::string& text = item.get_ref<const std::string&>();
  // The split is at the first hyphen, so "-3-4" fails on an empty x and "3--4" on the sign left in
  // y.
  const size_t hyphen = text.find('-');
  int x = 0, y = 0;
  if (hyphen == std::string::npos || !ParseWholeNumber(text.substr(0, hyphen), x) ||
      !ParseWholeNumber(text.substr(hyphen + 1), y))
    throw Refusal{"cell \"" + text + "\" is not x-y in whole numbers"};
  const GridPos cell{static_cast<float>(x), static_cast<float>(y)};
  if (!geometry.Inside(cell)) throw Refusal{"cell \"" + text + "\" is not a cell of the hexagon"};
  return cell;
}

engine::Json ParseShallow(const std::string& text) {
  // Deep values overflow the stack when copied; a level is two levels deep.
  auto watch = [](int depth, engine::Json::parse_event_t, engine::Json&) {
    if (depth > 8) throw Refusal{"the text is nested too deeply"};
    return true;
  };
  return engine::Json::parse(text, watch);
}

}  // namespace

std::optional<LevelData> ReadHexLevelText(const std::string& text, int mode, int columns, int rows,
                                          std::string* reason) {
  try {
    const HexGeometry geometry(columns, rows);
    const engine::Json root = ParseShallow(text);
    if (!root.is_object()) throw Refusal{"the text is not a JSON object"};
    LevelData level;
    std::unordered_set<GridPos> used;
    int expectedKey = 0;
    for (auto it = root.begin(); it != root.end(); ++it, ++expectedKey) {
      // Keys are compared as text, so "01" is refused where 1 is due.
      if (it.key() != std::to_string(expectedKey))
        throw Refusal{"line key \"" + it.key() + "\" where " + std::to_string(expectedKey) + " was due"};
      if (!it.value().is_array()) throw Refusal{"line " + it.key() + " is not a list"};
      std::vector<GridPos>& cells = level.lines[expectedKey];
      for (const engine::Json& item : it.value()) {
        const GridPos cell = ParseCell(item, geometry);
        if (!cells.empty() && !geometry.AreNeighbours(cells.back(), cell))
          throw Refusal{"line " + it.key() + " jumps from " + PositionText(cells.back()) + " to " + PositionText(cell)};
        // The set spans all lines, so two lines cannot share a cell either.
        if (!used.insert(cell).second) throw Refusal{"cell " + PositionText(cell) + " is listed twice"};
        cells.push_back(cell);
      }
      if (cells.size() < 2) throw Refusal{"line " + it.key() + " has fewer than 2 cells"};
    }
    if (level.lines.empty()) throw Refusal{"the level has no lines"};
    level.cellEntries = static_cast<int>(used.size());
    const int cellCount = static_cast<int>(geometry.Cells().size());
    // With 19 cells in the hexagon, a text listing 18 is refused, unless the mode has frozen
    // cells.
    if (!RulesOf(mode).frozenCells && level.cellEntries != cellCount)
      throw Refusal{std::to_string(level.cellEntries) + " cells listed where " + std::to_string(cellCount) +
                    " were due"};
    return level;
  } catch (const Refusal& refusal) {
    if (reason) *reason = refusal.why;
  } catch (const std::exception& error) {
    if (reason) *reason = std::string("unreadable JSON: ") + error.what();
  }
  return std::nullopt;
}

std::optional<LevelData> ReadBoardLevelText(const std::string& text, int mode, int columns, int rows,
                                            std::string* reason) {
  if (RulesOf(mode).hexBoard) return ReadHexLevelText(text, mode, columns, rows, reason);
  return ReadLevelText(text, mode, columns, rows, reason);
}

}  // namespace Corvane::Pipeway
