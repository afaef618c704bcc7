/*
 * Converts a board in progress to a compact JSON text and back, and builds the preference key for
 * it. Writing does no checking; reading treats the text as foreign and rebuilds the board field by
 * field, first the three counters, then the lines. The first problem found ends the reading with
 * an empty result and a reason, so a caller never receives a half-read board.
 */
#include "board_square/board_resume.h"

#include <charconv>
#include <climits>

#include "board_square/level_file.h"
#include "engine/json.h"
#include "state/format.h"

namespace Corvane::Pipeway {

namespace {

// Larger texts are no board of ours: refused before they are parsed.
constexpr std::size_t kMaxTextBytes = 64 * 1024;
// Counters beyond this are no count of a real game.
constexpr int kMaxCount = 1'000'000;

// The range is tested on the wide number before narrowing: 5000000000 is refused here instead of
// wrapping into some plausible int. A fraction or a quoted number is refused too.
std::optional<int> Count(const engine::Json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  const auto number = value.get<long long>();
  if (number < 0 || number > kMaxCount) return std::nullopt;
  return static_cast<int>(number);
}

// "column-row" inside the board, or nothing.
std::optional<GridPos> Cell(const engine::Json& value, int column, int row) {
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  int x = -1, y = -1;
  const char* end = text.data() + text.size();
  // For "3-2" the first parse stops at the dash with x = 3 and the second must use up the rest,
  // giving y = 2. "3-2x" fails because text is left over, and "3--2" because y becomes -2.
  auto [afterX, okX] = std::from_chars(text.data(), end, x);
  if (okX != std::errc() || afterX == end || *afterX != '-') return std::nullopt;
  auto [afterY, okY] = std::from_chars(afterX + 1, end, y);
  if (okY != std::errc() || afterY != end || x < 0 || y < 0 || x >= column || y >= row) return std::nullopt;
  return GridPos{static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

// The level is not part of the key, so boards of the same mode, pack and kind share one slot; the
// level travels inside the text. Mode 2, pack 3, endless gives "BOARD_IN_PROGRESS_2_3_1".
std::string BoardInProgressKey(const PlayState& play) {
  return Format("BOARD_IN_PROGRESS_{0}_{1}_{2}", play.GAME_MODE, play.PACK, play.IS_INFINITE ? 1 : 0);
}

std::string WriteBoardInProgress(const BoardInProgress& board) {
  engine::Json lines = engine::Json::object();
  for (const auto& [key, cells] : board.lines) {
    engine::Json list = engine::Json::array();
    for (GridPos cell : cells) list.push_back(PositionText(cell));
    lines[std::to_string(key)] = std::move(list);
  }
  engine::Json text = {{"level", board.level}, {"moves", board.moves}, {"hints", board.hints}, {"lines", lines}};
  return text.dump();
}

std::optional<BoardInProgress> ReadBoardInProgress(const std::string& text, int column, int row,
                                                   std::string* reason) {
  auto refuse = [reason](const std::string& why) -> std::optional<BoardInProgress> {
    if (reason) *reason = why;
    return std::nullopt;
  };
  if (text.size() > kMaxTextBytes) return refuse("larger than " + std::to_string(kMaxTextBytes) + " bytes");
  std::string refusal;
  // The depth of 3 fits what WriteBoardInProgress produces: the root object, "lines" inside it,
  // and a cell list inside that.
  const engine::Json json = engine::ParseShallow(text, 3, &refusal);
  if (json.is_discarded()) return refuse(refusal);
  if (!json.is_object()) return refuse("not a JSON object");
  BoardInProgress board;
  for (auto [name, field] : {std::pair{"level", &board.level}, {"moves", &board.moves}, {"hints", &board.hints}}) {
    // A missing field takes the same path as a malformed one, so all three counters are mandatory.
    std::optional<int> value = json.contains(name) ? Count(json.at(name)) : std::nullopt;
    if (!value) return refuse(std::string("\"") + name + "\" is not a count");
    *field = *value;
  }
  if (board.level < 1) return refuse("\"level\" is not a level");
  if (!json.contains("lines") || !json.at("lines").is_object()) return refuse("\"lines\" is not an object");
  for (const auto& [key, cells] : json.at("lines").items()) {
    int index = -1;
    auto [after, ok] = std::from_chars(key.data(), key.data() + key.size(), index);
    if (ok != std::errc() || after != key.data() + key.size() || index < 0 || index > column * row)
      return refuse("line key \"" + key + "\" is not a line index");
    if (!cells.is_array() || cells.size() > static_cast<std::size_t>(column * row))
      return refuse("line " + key + " is not a list of cells");
    // The entry is created before its cells are read, so a line with an empty list still keeps its
    // key in the table.
    LineTable::Cells& line = board.lines[index];
    for (const auto& item : cells) {
      std::optional<GridPos> cell = Cell(item, column, row);
      if (!cell) return refuse("line " + key + " holds a cell that is not on the board");
      line.push_back(*cell);
    }
  }
  return board;
}

}  // namespace Corvane::Pipeway
