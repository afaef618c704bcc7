/*
 * Turns a board in progress into JSON text for the preference store and reads it back. Reading
 * works from the outside in: size, JSON syntax, counters, lines, then strokes, with small helpers
 * that return nothing at the first bad value while their callers supply the reason. A bad counter
 * or line refuses the whole text, whereas bad strokes only cost the undo history. Writer and
 * reader share the size limit and the table of stroke names, so a change to either side of the
 * format has to be matched on the other.
 */
#include "lines/rules/board_resume.h"

#include <charconv>
#include <climits>

#include "lines/level/level_file.h"
#include "engine/json.h"
#include "state/format.h"

namespace Corvane::Pipeway {

namespace {

// Larger texts are no board of ours: refused before they are parsed.
constexpr std::size_t kMaxTextBytes = 64 * 1024;
// Counters beyond this are no count of a real game.
constexpr int kMaxCount = 1'000'000;

// The value is compared as a long long before the cast, so 3000000000 is refused instead of being
// cut down to an int. A number written as 2.0 is no integer in JSON and is refused too.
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
  auto [afterX, okX] = std::from_chars(text.data(), end, x);
  // For "12-3" the first parse stops at the dash with x = 12. The end is tested before the
  // character is read, since a text such as "12" has nothing after the number.
  if (okX != std::errc() || afterX == end || *afterX != '-') return std::nullopt;
  auto [afterY, okY] = std::from_chars(afterX + 1, end, y);
  // The second number must use up the rest of the text, so "2-1x" fails. "2-" fails because there
  // are no digits to parse, and "2--1" because y comes out as -1.
  if (okY != std::errc() || afterY != end || x < 0 || y < 0 || x >= column || y >= row) return std::nullopt;
  return GridPos{static_cast<float>(x), static_cast<float>(y)};
}

// Lines without cells are written as empty lists, which keeps their keys in the table when it is
// read back.
engine::Json LinesJson(const LineTable& table) {
  engine::Json lines = engine::Json::object();
  for (const auto& [key, cells] : table) {
    engine::Json list = engine::Json::array();
    for (GridPos cell : cells) list.push_back(PositionText(cell));
    lines[std::to_string(key)] = std::move(list);
  }
  return lines;
}

// Used in both directions, so a new kind needs its name only here; a kind missing from the table
// would be written as "drag".
constexpr std::pair<Stroke::Kind, const char*> kKindNames[] = {
    {Stroke::Kind::Drag, "drag"}, {Stroke::Kind::Hint, "hint"}, {Stroke::Kind::Restart, "restart"}};

engine::Json StrokeJson(const Stroke& stroke) {
  const char* kind = "drag";
  for (const auto& [value, name] : kKindNames)
    if (value == stroke.kind) kind = name;
  engine::Json json = {{"kind", kind}, {"line", stroke.start.line}};
  // The null position is expressed by leaving "end" out; written as text it would be refused on
  // reading as a cell off the board.
  if (stroke.start.end != GridPos::Null()) json["end"] = PositionText(stroke.start.end);
  json["assist"] = stroke.start.assistDirection;
  json["moves"] = stroke.start.moves;
  json["hints"] = stroke.start.hints;
  if (stroke.kind == Stroke::Kind::Drag) {
    engine::Json cells = engine::Json::array();
    for (GridPos cell : stroke.cells) cells.push_back(PositionText(cell));
    json["cells"] = std::move(cells);
  }
  return json;
}

// An integer in [low, high], or nothing.
std::optional<int> Within(const engine::Json& value, int low, int high) {
  if (!value.is_number_integer()) return std::nullopt;
  const auto number = value.get<long long>();
  if (number < low || number > high) return std::nullopt;
  return static_cast<int>(number);
}

// The lines of a board by line index; false (and why) when they are not.
bool ReadLines(const engine::Json& json, int column, int row, LineTable* table, std::string* why) {
  if (!json.is_object()) {
    *why = "is not an object";
    return false;
  }
  for (const auto& [key, cells] : json.items()) {
    int index = -1;
    auto [after, ok] = std::from_chars(key.data(), key.data() + key.size(), index);
    // The whole key must be digits: "3x" parses as 3 but stops before the end of the key.
    if (ok != std::errc() || after != key.data() + key.size() || index < 0 || index > column * row) {
      *why = "line key \"" + key + "\" is not a line index";
      return false;
    }
    if (!cells.is_array() || cells.size() > static_cast<std::size_t>(column * row)) {
      *why = "line " + key + " is not a list of cells";
      return false;
    }
    // Taking the reference creates the entry even for an empty list. After a failure the table
    // stays partly filled, so callers have to discard it, as both do here.
    LineTable::Cells& line = (*table)[index];
    for (const auto& item : cells) {
      std::optional<GridPos> cell = Cell(item, column, row);
      if (!cell) {
        *why = "line " + key + " holds a cell that is not on the board";
        return false;
      }
      // Cells are checked against the board's size alone. Whether a line begins at its own end
      // point is tested by LineBoard::Replay, which knows the level.
      line.push_back(*cell);
    }
  }
  return true;
}

std::optional<Stroke> ReadStroke(const engine::Json& json, int column, int row) {
  if (!json.is_object() || !json.contains("kind") || !json.at("kind").is_string()) return std::nullopt;
  Stroke stroke;
  const std::string& kind = json.at("kind").get_ref<const std::string&>();
  bool known = false;
  for (const auto& [value, name] : kKindNames)
    if (kind == name) {
      stroke.kind = value;
      known = true;
    }
  if (!known) return std::nullopt;
  const int cellCount = column * row;
  // Missing, mistyped and out-of-range members all come back as nothing, so one test below covers
  // every case.
  auto number = [&json](const char* name, int low, int high) {
    return json.contains(name) ? Within(json.at(name), low, high) : std::nullopt;
  };
  // The level's lines are not known here, so the line index and the hints are bounded by the cell
  // count; ApplyStart later holds them against the real tables. A line of -1 means none was
  // current.
  std::optional<int> line = number("line", -1, cellCount);
  // The path assist's last step: one of at most six directions, or none.
  std::optional<int> assist = number("assist", -1, 5);
  std::optional<int> moves = number("moves", 0, kMaxCount);
  std::optional<int> hints = number("hints", 0, cellCount);
  if (!line || !assist || !moves || !hints) return std::nullopt;
  stroke.start = {*line, GridPos::Null(), *assist, *moves, *hints};
  // No "end" means an empty hand, but one that is present and unreadable refuses the stroke.
  if (json.contains("end")) {
    std::optional<GridPos> end = Cell(json.at("end"), column, row);
    if (!end) return std::nullopt;
    stroke.start.end = *end;
  }
  // Hints and restarts are replayed from their start values alone, so any cells listed for them
  // are ignored.
  if (stroke.kind != Stroke::Kind::Drag) return stroke;
  // A drag may pass a cell more than once, but not without end.
  if (!json.contains("cells") || !json.at("cells").is_array() || json.at("cells").empty() ||
      json.at("cells").size() > static_cast<std::size_t>(8 * cellCount))
    return std::nullopt;
  for (const auto& item : json.at("cells")) {
    std::optional<GridPos> cell = Cell(item, column, row);
    if (!cell) return std::nullopt;
    stroke.cells.push_back(*cell);
  }
  return stroke;
}

// The strokes of a stored board, or nothing (and why) when they cannot be read.
std::optional<StrokeRecord> ReadStrokes(const engine::Json& json, int column, int row, std::string* why) {
  StrokeRecord record;
  // The writer leaves "start" out when both counters are zero and no line has cells; the record
  // then keeps its initial values.
  if (json.contains("start")) {
    const engine::Json& start = json.at("start");
    std::optional<int> moves = start.is_object() && start.contains("moves") ? Count(start.at("moves")) : std::nullopt;
    std::optional<int> hints = start.is_object() && start.contains("hints") ? Count(start.at("hints")) : std::nullopt;
    // The search for "lines" is reached only after both counters were read, which proves that
    // start is an object.
    if (!moves || !hints || !start.contains("lines")) {
      *why = "\"start\" is not a board";
      return std::nullopt;
    }
    record.startMoves = *moves;
    record.startHints = *hints;
    std::string linesWhy;
    if (!ReadLines(start.at("lines"), column, row, &record.startLines, &linesWhy)) {
      *why = "\"start\" lines: " + linesWhy;
      return std::nullopt;
    }
  }
  // The caller must have checked that "strokes" exists, because at() throws for a missing member.
  const engine::Json& strokes = json.at("strokes");
  if (!strokes.is_array()) {
    *why = "\"strokes\" is not a list";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    std::optional<Stroke> stroke = ReadStroke(strokes[i], column, row);
    if (!stroke) {
      *why = "stroke " + std::to_string(i) + " is not a stroke";
      return std::nullopt;
    }
    record.strokes.push_back(std::move(*stroke));
  }
  return record;
}

}  // namespace

// The level number is not part of the key, so a mode, pack and endless flag share one stored
// board, whose "level" field tells which level it belongs to. Mode 1, pack 2 and endless give
// BOARD_IN_PROGRESS_1_2_1; a puzzle is keyed by PUZZLE alone.
std::string BoardInProgressKey(const PlayState& play) {
  if (play.IsPuzzle()) return "BOARD_IN_PROGRESS_PUZZLE_" + play.PUZZLE;
  return Format("BOARD_IN_PROGRESS_{0}_{1}_{2}", play.GAME_MODE, play.PACK, play.IS_INFINITE ? 1 : 0);
}

std::string WriteBoardInProgress(const BoardInProgress& board) {
  engine::Json text = {
      {"level", board.level}, {"moves", board.moves}, {"hints", board.hints}, {"lines", LinesJson(board.lines)}};
  // Dumped before the strokes are added, as this is the text to fall back on when they make it too
  // large.
  const std::string linesOnly = text.dump();
  if (!board.strokes) return linesOnly;
  const StrokeRecord& record = *board.strokes;
  bool fromLevelStart = record.startMoves == 0 && record.startHints == 0;
  for (const auto& [key, cells] : record.startLines) fromLevelStart = fromLevelStart && cells.empty();
  if (!fromLevelStart)
    text["start"] = {{"moves", record.startMoves}, {"hints", record.startHints}, {"lines", LinesJson(record.startLines)}};
  engine::Json strokes = engine::Json::array();
  for (const Stroke& stroke : record.strokes) strokes.push_back(StrokeJson(stroke));
  text["strokes"] = std::move(strokes);
  std::string withStrokes = text.dump();
  return withStrokes.size() <= kMaxTextBytes ? withStrokes : linesOnly;
}

std::optional<BoardInProgress> ReadBoardInProgress(const std::string& text, int column, int row,
                                                   std::string* reason) {
  // The reason pointer may be null; the refusal is then returned without one.
  auto refuse = [reason](const std::string& why) -> std::optional<BoardInProgress> {
    if (reason) *reason = why;
    return std::nullopt;
  };
  if (text.size() > kMaxTextBytes) return refuse("larger than " + std::to_string(kMaxTextBytes) + " bytes");
  std::string refusal;
  // The deepest values nest four containers: board, strokes, stroke and its cells, or board,
  // start, lines and one line's cells.
  const engine::Json json = engine::ParseShallow(text, 4, &refusal);
  if (json.is_discarded()) return refuse(refusal);
  if (!json.is_object()) return refuse("not a JSON object");
  BoardInProgress board;
  // Pairs each name with the field it fills, so the three counters share one test and one message.
  for (auto [name, field] : {std::pair{"level", &board.level}, {"moves", &board.moves}, {"hints", &board.hints}}) {
    std::optional<int> value = json.contains(name) ? Count(json.at(name)) : std::nullopt;
    if (!value) return refuse(std::string("\"") + name + "\" is not a count");
    *field = *value;
  }
  // Count lets 0 through, which is fine for moves and hints but not for a level.
  if (board.level < 1) return refuse("\"level\" is not a level");
  if (!json.contains("lines") || !json.at("lines").is_object()) return refuse("\"lines\" is not an object");
  std::string why;
  if (!ReadLines(json.at("lines"), column, row, &board.lines, &why)) return refuse(why);
  // A failure here leaves strokes empty and fills strokesRefused, and the board is still returned
  // with its lines. A "start" without "strokes" is not looked at.
  if (json.contains("strokes")) board.strokes = ReadStrokes(json, column, row, &board.strokesRefused);
  return board;
}

}  // namespace Corvane::Pipeway
