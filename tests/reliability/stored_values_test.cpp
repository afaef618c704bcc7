// Stored values that do not read are answered by a fallback that loses nothing: a
// report text that is not a report counts as zero and stays as it was until the next
// SaveReport; an endless board that does not load is replaced by a generated one and
// the progress beside it is left alone.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "lines/view/board_store.h"
#include "lines/view/game_controller.h"
#include "lines/level/level_file.h"
#include "reliability_support.h"
#include "state/settings.h"

namespace reliability {
namespace {

using Corvane::Constant;
using Corvane::iReport;
using Corvane::Settings;

class StoredValues : public PlayStateTest, public ::testing::WithParamInterface<const char*> {
 protected:
  ScratchDir dir{"stored-values"};
  fs::path file = dir / "prefs.db";
};

class BadReport : public StoredValues {};

TEST_P(BadReport, ReadsAsZeroAndIsReplacedOnlyBySaveReport) {
  const std::string bad = GetParam();
  {
    StoreContext first(file);
    first.ctx.prefs->SetString("REPORT_KEY_3", bad);
    Settings& settings = first.ctx.Get<Settings>();
    EXPECT_EQ(settings.Report(3), iReport{});
    EXPECT_EQ(first.LinesWith("REPORT_KEY_3"), 1) << "no log line names the unreadable report";
  }
  StoreContext second(file);
  EXPECT_EQ(second.ctx.prefs->GetString("REPORT_KEY_3", ""), bad) << "reading wrote the report back";
  second.ctx.Get<Settings>().SaveReport(3, true);
  StoreContext third(file);
  EXPECT_EQ(third.ctx.Get<Settings>().Report(3), (iReport{1, 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(Texts, BadReport,
                         ::testing::Values("not json", "{\"p\":1,\"b\":", "[1,2,3]", "null", "{\"p\":\"7\"}",
                                           "{\"p\":1.5}", "{\"p\":2147483648}", "{\"b\":-9223372036854775809}",
                                           "\"{\\\"p\\\":1}\"", "{\"p\":1}{\"p\":2}"));

// Stored text quoted in a log line reaches it escaped, never as raw control bytes.
TEST_F(StoredValues, StoredTextInALogLineIsEscaped) {
  {
    StoreContext setUp(file);
    setUp.ctx.prefs->SetString("REPORT_KEY_3", "\x1b]0;owned\x07");
  }
  StoreContext game(file);
  EXPECT_EQ(game.ctx.Get<Settings>().Report(3), iReport{});
  EXPECT_EQ(game.LinesWith("counted as empty: \\x1b]0;owned\\x07"), 1);
  EXPECT_EQ(game.LinesWith("\x1b"), 0);
}

// Values beside the stored board that must not change when it is replaced.
std::map<std::string, int> ProgressOf(engine::PreferenceStore& prefs) {
  std::map<std::string, int> values;
  for (const char* key : {"MAP_LEVEL_KEY_1_2_1", "MAP_LEVEL_KEY_1_2_0", "MAP_LEVEL_KEY_1_3_1", "UNLOCK_INFINITIVE_KEY_1"})
    values[key] = prefs.GetInt(key, -1);
  return values;
}

class BadEndlessBoard : public StoredValues {};

TEST_P(BadEndlessBoard, IsReplacedByAGeneratedOneWithoutTouchingProgress) {
  using namespace Corvane::Pipeway;
  const std::string bad = GetParam();
  const std::string key = "MAP_1_2_DATA";
  std::map<std::string, int> progressBefore;
  {
    StoreContext setUp(file);
    Corvane::PlayState& play = setUp.ctx.Get<Corvane::PlayState>();
    play.PACK = 2;
    play.IS_INFINITE = true;
    Settings& settings = setUp.ctx.Get<Settings>();
    settings.MAP_LEVEL(12);
    settings.UNLOCK_INFINITIVE(true);
    play.IS_INFINITE = false;
    settings.MAP_LEVEL(160);
    setUp.ctx.prefs->SetString("MAP_LEVEL_KEY_1_3_1", "a text where a level should be");
    setUp.ctx.prefs->SetString(key, bad);
    progressBefore = ProgressOf(*setUp.ctx.prefs);
  }
  StoreContext game(file);
  game.ctx.screen = {720, 1280};
  GameController& board = CreateSquareBoard(game.ctx);
  Corvane::Pipeway::AddBoardStore(board);
  board.Start(Corvane::PlayState{1, 2, 1, true});

  EXPECT_FALSE(board.Model().TrueLines.empty()) << "no board is shown";
  EXPECT_EQ(game.LinesWith("refused"), 1) << "no log line says why the stored board was refused";
  std::string stored = game.ctx.prefs->GetString(key, "");
  std::string reason;
  auto level = ReadLevelText(stored, 1, board.Model().COLUMN, board.Model().ROW, &reason);
  ASSERT_TRUE(level) << "the replacement does not load: " << reason;
  EXPECT_EQ(level->lines, board.Model().TrueLines) << "the stored board is not the one shown";
  EXPECT_EQ(ProgressOf(*game.ctx.prefs), progressBefore);
  StoreContext reopened(file);
  EXPECT_EQ(ProgressOf(*reopened.ctx.prefs), progressBefore);
  EXPECT_EQ(reopened.ctx.prefs->GetString(key, ""), stored);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BadEndlessBoard,
    ::testing::Values("", "not json", "{\"0\":[\"0-0\",\"1-0\"]}",                 // no bridge in Bridge mode
                      R"({"lines":"{\"0\":[\"0-0\",\"1-0\"]}","bridge":"0-0"})",  // too few cells
                      R"({"lines":{"0":["0-0"]},"bridge":"2-2"})",                // lines not a text
                      R"({"lines":"{}","bridge":"-1-2"})", R"({"bridge":[[[[[[["2-2"]]]]]]],"lines":"{}"})"));

// A stored level outside 1 to kMaxLevel is refused with a warning and read as level 1,
// so moving on from it can never overflow; the highest level itself reads as stored.
struct StoredLevelCase {
  int stored;
  int read;
};

class StoredLevel : public PlayStateTest, public ::testing::WithParamInterface<StoredLevelCase> {};

TEST_P(StoredLevel, IsReadOnlyInsideTheLevelRange) {
  ScratchDir dir("stored-level");
  const std::string key = "MAP_LEVEL_KEY_1_3_1";
  {
    StoreContext setUp(dir / "prefs.db");
    setUp.ctx.prefs->SetInt(key, GetParam().stored);
  }
  StoreContext game(dir / "prefs.db");
  Corvane::PlayState& play = game.ctx.Get<Corvane::PlayState>();
  play.PACK = 3;
  play.IS_INFINITE = true;
  Settings& settings = game.ctx.Get<Settings>();
  EXPECT_EQ(settings.MAP_LEVEL(), GetParam().read);
  EXPECT_EQ(settings.GET_LEVEL("3", true, 1), GetParam().read);
  EXPECT_EQ(game.LinesWith("Stored level " + std::to_string(GetParam().stored) + " of " + key),
            GetParam().read == GetParam().stored ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredLevel,
                         ::testing::Values(StoredLevelCase{std::numeric_limits<int>::max(), 1},
                                           StoredLevelCase{Corvane::kMaxLevel + 1, 1}, StoredLevelCase{0, 1},
                                           StoredLevelCase{std::numeric_limits<int>::min(), 1},
                                           StoredLevelCase{Corvane::kMaxLevel, Corvane::kMaxLevel}));

// A stored board kept as a number (an old or foreign writer) is replaced too.
TEST_F(StoredValues, AnEndlessBoardStoredAsANumberIsReplaced) {
  using namespace Corvane::Pipeway;
  {
    StoreContext setUp(file);
    setUp.ctx.prefs->SetInt("MAP_1_1_DATA", 7);
  }
  StoreContext game(file);
  game.ctx.screen = {720, 1280};
  GameController& board = CreateSquareBoard(game.ctx);
  Corvane::Pipeway::AddBoardStore(board);
  board.Start(Corvane::PlayState{1, 1, 1, true});
  std::string reason;
  EXPECT_TRUE(ReadLevelText(game.ctx.prefs->GetString("MAP_1_1_DATA", ""), 1, 4, 5, &reason)) << reason;
}

}  // namespace
}  // namespace reliability
