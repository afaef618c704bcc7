#include "lines/level/level_file.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/bounded_json.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "lines/shape/board_shape.h"

namespace Corvane::Pipeway {

namespace {

struct Refusal {
  std::string why;
};

// Decimal digits only, at most 6 of them: no sign, no decimal point, no spaces.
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

GridPos ParsePosition(const engine::Json& item, const BoardGeometry& geometry) {
  if (!item.is_string()) throw Refusal{std::string("a cell is not a text but ") + item.type_name()};
  const std::string& text = item.get_ref<const std::string&>();
  size_t hyphen = text.find('-');
  int x = 0, y = 0;
  if (hyphen == std::string::npos || !ParseWholeNumber(text.substr(0, hyphen), x) ||
      !ParseWholeNumber(text.substr(hyphen + 1), y))
    throw Refusal{"cell \"" + text + "\" is not column-row in whole numbers"};
  const GridPos cell{static_cast<float>(x), static_cast<float>(y)};
  if (!geometry.Inside(cell)) throw Refusal{"cell \"" + text + "\" lies outside the board"};
  return cell;
}

LineTable ReadLineObject(const engine::Json& object, const BoardGeometry& geometry) {
  if (!object.is_object()) throw Refusal{"the line object is not a JSON object"};
  LineTable lines;
  int expectedKey = 0;
  for (auto it = object.begin(); it != object.end(); ++it, ++expectedKey) {
    if (it.key() != std::to_string(expectedKey))
      throw Refusal{"line key \"" + it.key() + "\" where " + std::to_string(expectedKey) + " was due"};
    if (!it.value().is_array()) throw Refusal{"line " + it.key() + " is not a list"};
    std::vector<GridPos>& cells = lines[expectedKey];
    for (const engine::Json& item : it.value()) {
      GridPos cell = ParsePosition(item, geometry);
      if (!cells.empty() && !geometry.AreNeighbours(cells.back(), cell))
        throw Refusal{"line " + it.key() + " jumps from " + PositionText(cells.back()) + " to " + PositionText(cell)};
      cells.push_back(cell);
    }
    if (cells.size() < 2) throw Refusal{"line " + it.key() + " has fewer than 2 cells"};
  }
  return lines;
}

// A step between neighbours crosses a bridge on its second (horizontal) layer.
bool HorizontalStep(const BoardGeometry& geometry, GridPos from, GridPos to) {
  return geometry.IsHorizontal(geometry.DirectionOf(to - from));
}

// The bridge must lie inside two different lines, crossed once on each layer (both
// steps of a line through it on the same layer), and be no end point; every other cell
// may be listed once only.
void CheckCellUse(const LineTable& lines, GridPos bridge, const BoardGeometry& geometry, const GameRules& rules) {
  std::unordered_map<GridPos, int> uses;
  bool horizontal = false, vertical = false;
  int bridgeLines = 0;
  for (const auto& [key, cells] : lines) {
    for (size_t i = 0; i < cells.size(); ++i) {
      GridPos cell = cells[i];
      int count = ++uses[cell];
      bool isBridge = rules.bridge && cell == bridge;
      if (count > 1 && !isBridge) throw Refusal{"cell " + PositionText(cell) + " is listed twice"};
      if (!isBridge) continue;
      if (i == 0 || i + 1 == cells.size())
        throw Refusal{"the bridge " + PositionText(cell) + " is an end point of line " + std::to_string(key)};
      const bool in = HorizontalStep(geometry, cells[i - 1], cell), out = HorizontalStep(geometry, cell, cells[i + 1]);
      if (in && out && !horizontal)
        horizontal = true;
      else if (!in && !out && !vertical)
        vertical = true;
      else
        throw Refusal{"line " + std::to_string(key) + " does not cross the bridge straight in a free direction"};
      ++bridgeLines;
    }
  }
  if (rules.bridge && bridgeLines != 2)
    throw Refusal{"the bridge " + PositionText(bridge) + " lies on " + std::to_string(bridgeLines) +
                  " line(s), not 2"};
}

// Every cell once, the bridge once more; with frozen cells, whatever was listed.
int ExpectedEntries(const GameRules& rules, int cellCount, int listedCells) {
  if (rules.bridge) return cellCount + 1;
  if (rules.frozenCells) return listedCells;  // unlisted cells become frozen
  return cellCount;
}

// Parses JSON text through the bounded front, refusing an object that names a member
// twice (the reader would otherwise keep only one of them), one with more than
// maxMembers members and nesting deeper than a level has. The front is linear in the
// text, where the JSON library's own event parser rescans a long list at every member.
engine::Json ParseStrict(const std::string& text, std::size_t maxMembers) {
  engine::JsonLimits limits;
  limits.maxBytes = engine::Resources::kMaxTextBytes;
  limits.maxMembers = maxMembers;
  limits.maxDepth = 8;  // deep values overflow the stack when copied
  std::string why;
  engine::Json parsed = engine::ParseBoundedJson(text, limits.maxDepth, &why, limits);
  if (!parsed.is_discarded()) return parsed;
  // In the reader's own words, which its callers and logs know.
  if (why.find("nested deeper than") != std::string::npos) throw Refusal{"the text is nested too deeply"};
  if (why.rfind("not JSON: ", 0) == 0) throw Refusal{"unreadable JSON: " + why.substr(10)};
  throw Refusal{why};
}

}  // namespace

std::string PositionText(GridPos position) {
  return std::to_string(static_cast<long long>(position.x)) + "-" + std::to_string(static_cast<long long>(position.y));
}

std::optional<LevelData> ReadLevelText(const std::string& text, const BoardGeometry& geometry,
                                       const GameRules& rules, std::string* reason) {
  try {
    // A stored board is held to the same size as a level file.
    if (text.size() > engine::Resources::kMaxTextBytes)
      throw Refusal{"the text has " + std::to_string(text.size()) + " bytes, more than the " +
                    std::to_string(engine::Resources::kMaxTextBytes) + " a level may have"};
    const int cellCount = static_cast<int>(geometry.Cells().size());
    // Every line holds two cells or more, so no object of a level has more members
    // than the board has cells (the Bridge wrapper has two).
    const std::size_t maxMembers = static_cast<std::size_t>(std::max(2, cellCount));
    engine::Json root = ParseStrict(text, maxMembers);
    if (!root.is_object()) throw Refusal{"the text is not a JSON object"};
    LevelData level;
    const engine::Json* lineObject = &root;
    engine::Json inner;
    if (rules.bridge) {
      auto bridge = root.find("bridge");
      if (bridge == root.end()) throw Refusal{"no \"bridge\" member"};
      level.bridge = ParsePosition(*bridge, geometry);
      auto lines = root.find("lines");
      if (lines == root.end() || !lines->is_string()) throw Refusal{"no \"lines\" text"};
      inner = ParseStrict(lines->get_ref<const std::string&>(), maxMembers);
      lineObject = &inner;
    }
    level.lines = ReadLineObject(*lineObject, geometry);
    // A board with no pairs has nothing to play.
    if (level.lines.empty()) throw Refusal{"the level has no lines"};
    CheckCellUse(level.lines, level.bridge, geometry, rules);
    for (const auto& entry : level.lines) level.cellEntries += static_cast<int>(entry.second.size());
    const int listed = level.cellEntries - (rules.bridge ? 1 : 0);
    const int expected = ExpectedEntries(rules, cellCount, listed);
    if (level.cellEntries != expected)
      throw Refusal{std::to_string(level.cellEntries) + " cell entries where " + std::to_string(expected) +
                    " were due"};
    return level;
  } catch (const Refusal& refusal) {
    // A reason quotes the text (a key, a cell): escaped, since it ends up in log lines.
    if (reason) *reason = engine::Printable(refusal.why);
  } catch (const std::exception& error) {
    if (reason) *reason = engine::Printable(std::string("unreadable JSON: ") + error.what());
  }
  return std::nullopt;
}

std::optional<LevelData> ReadLevelText(const std::string& text, int mode, int columns, int rows,
                                       std::string* reason) {
  const GameRules rules = RulesOf(mode);
  return ReadLevelText(text, *MakeBoardGeometry(rules, columns, rows), rules, reason);
}

std::string WriteLevelText(const LineTable& lines, GridPos bridge, const GameRules& rules) {
  engine::Json object = engine::Json::object();
  for (const auto& [key, cells] : lines) {
    engine::Json list = engine::Json::array();
    for (GridPos cell : cells) list.push_back(PositionText(cell));
    object[std::to_string(key)] = std::move(list);
  }
  std::string lineText = object.dump();
  if (!rules.bridge || bridge == GridPos::Null()) return lineText;
  engine::Json wrapped = engine::Json::object();
  wrapped["lines"] = lineText;
  wrapped["bridge"] = PositionText(bridge);
  return wrapped.dump();
}

std::string WriteLevelText(const LineTable& lines, GridPos bridge, int mode) {
  return WriteLevelText(lines, bridge, RulesOf(mode));
}

}  // namespace Corvane::Pipeway
