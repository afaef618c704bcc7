// Hostile level texts, refused the same way on every mode of both shapes: too large,
// too many members, a member named twice, cells off the board, nesting, and control
// bytes, which reach the reason (and the log line quoting it) escaped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/json.h"
#include "lines/level/level_file.h"
#include "lines/view/board_store.h"
#include "lines/view/game_controller.h"
#include "state/constant.h"
#include "state/format.h"
#include "state/game_mode.h"

namespace Corvane::Pipeway {
namespace {

struct Shape {
  const char* name;
  GameMode mode;
  int columns, rows;
  int cells;             // how many cells the board has
  const char* offBoard;  // a position inside the rectangle's bounds or next to it that is no cell
};

void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

const Shape kShapes[] = {
    {"Classic", GameMode::Classic, 4, 5, 20, "4-0"},
    {"Bridge", GameMode::Bridge, 4, 5, 20, "0-5"},
    {"Freeze", GameMode::Freeze, 4, 5, 20, "4-4"},
    {"Hexagon", GameMode::Hexagon, 5, 5, 19, "3-0"},
    {"HexaFreeze", GameMode::HexaFreeze, 5, 5, 19, "0-4"},
};

// The text a mode stores for a line object: under the bridge rule it is wrapped, with a
// sound bridge cell, so the line object is reached.
std::string Wrapped(const Shape& shape, const std::string& lineObject) {
  if (!RulesOf(shape.mode).bridge) return lineObject;
  engine::Json wrapper = engine::Json::object();
  wrapper["lines"] = lineObject;
  wrapper["bridge"] = "1-1";
  return wrapper.dump();
}

std::string ManyKeys(int count) {
  std::string text = "{";
  for (int key = 0; key < count; ++key) text += (key ? ",\"" : "\"") + std::to_string(key) + "\":[]";
  return text + "}";
}

struct Refusal {
  const char* name;
  std::string lineObject;
  std::string reason;  // a part of the reason
};

std::vector<Refusal> RefusalsOn(const Shape& shape) {
  const std::string off = shape.offBoard;
  return {
      {"over a level file's size", "{\"0\":[" + std::string(1024 * 1024, ' ') + "]}",
       "more than the 1048576 a level may have"},
      // Refused at the first member past the cell count, so the JSON reader never looks
      // a member up among tens of thousands.
      {"60,000 lines", ManyKeys(60000), "more than " + std::to_string(shape.cells) + " members"},
      {"a key given twice among many", ManyKeys(12).replace(1, 3, "\"5\""), "\"5\" is given twice"},
      {"a cell off the board", "{\"0\":[\"" + off + "\",\"0-0\"]}", "cell \"" + off + "\" lies outside the board"},
      {"a cell past the rows", R"({"0":["0-0","0-1"],"1":["1-0","1-9"]})", "cell \"1-9\" lies outside the board"},
      {"nesting", "{\"0\":[" + std::string(20, '[') + std::string(20, ']') + "]}", "nested too deeply"},
      // Control bytes in the text: a reason quoting them shows them escaped.
      {"control bytes in a cell", "{\"0\":[\"\\u001b[2J-0\",\"0-0\"]}", "cell \"\\x1b[2J-0\""},
      {"control bytes in a line key", "{\"\\u001b]0;owned\\u0007\":[\"0-0\",\"1-0\"]}",
       "line key \"\\x1b]0;owned\\x07\" where 0 was due"},
      {"control bytes in a key given twice", "{\"\\u0007\":[],\"\\u0007\":[]}", "member \"\\x07\" is given twice"},
      {"a raw control byte that is no JSON", "\x1b[2J", "unreadable JSON"},
  };
}

bool HasControlByte(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

class LevelRefusal : public ::testing::TestWithParam<Shape> {};

TEST_P(LevelRefusal, HostileTextsAreRefusedWithAnEscapedReason) {
  const Shape& shape = GetParam();
  for (const Refusal& c : RefusalsOn(shape)) {
    std::string reason;
    EXPECT_FALSE(ReadLevelText(Wrapped(shape, c.lineObject), ModeNumber(shape.mode), shape.columns, shape.rows, &reason))
        << c.name;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
    EXPECT_FALSE(HasControlByte(reason)) << c.name << ": " << reason;
  }
}

TEST_P(LevelRefusal, NeverThrowsOnBrokenText) {
  const Shape& shape = GetParam();
  const char* texts[] = {"",
                         "{",
                         "null",
                         "{\"lines\":\"{\\\"0\\\":5}\",\"bridge\":\"1-1\"}",
                         "{\"lines\":\"[]\",\"bridge\":\"1-1\"}",
                         "{\"lines\":\"{}\",\"bridge\":7}",
                         "{\"0\":[1,2]}",
                         "{\"0\":[\"99999999-1\",\"0-0\"]}",
                         "{\"0\":[\"-\",\"0-0\"]}",
                         "{\"\":[\"0-0\"]}",
                         "{\"0\":[\"0-0\",\"0-1\"],\"0\":[\"0-0\"]}",
                         "{\"0\":[\"\xff\xfe\"]}"};
  for (const char* text : texts) {
    std::string reason;
    EXPECT_NO_THROW(EXPECT_FALSE(ReadLevelText(text, ModeNumber(shape.mode), shape.columns, shape.rows, &reason))
                    << text)
        << text;
    EXPECT_FALSE(reason.empty()) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, LevelRefusal, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });

// A stored endless hex board the reader refuses is logged with its reason escaped and
// replaced by a generated board, as on the square board.
TEST(LevelRefusalOnTheBoard, AStoredHexBoardIsRefusedWithAnEscapedLogLineAndGenerated) {
  const std::string texts[] = {
      "{\"\\u001b]0;owned\\u0007\":[\"0-0\",\"1-0\"]}",
      "{\"0\":[\"0-0\",\"1-0\"]," + std::string(2 * 1024 * 1024, ' ') + "}",
  };
  for (const std::string& text : texts) {
    engine::Context ctx;
    ctx.log.toStderr = false;
    ctx.screen = {540, 960};
    std::vector<std::string> lines;
    ctx.log.Subscribe([&lines](engine::LogKind, const std::string& line) { lines.push_back(line); });
    const std::string key = Format(Constant::MAP_CURRENT_DATA, 10, 2);
    ctx.prefs->SetString(key, text);
    GameController& board = CreateHexBoard(ctx);
    AddBoardStore(board);  // the store reads and writes the stored board, as in the game
    board.Start({10, 2, 1, true});

    int refusals = 0;
    for (const std::string& line : lines) {
      EXPECT_FALSE(HasControlByte(line)) << line;
      if (line.find(key + " refused (") != std::string::npos) ++refusals;
    }
    EXPECT_EQ(refusals, 1) << text.substr(0, 80);
    EXPECT_EQ(board.Board().model.totalTile, 19);
    EXPECT_TRUE(ReadLevelText(ctx.prefs->GetString(key), 10, 5, 5, nullptr)) << "the generated board is not stored";
  }
}

}  // namespace
}  // namespace Corvane::Pipeway
