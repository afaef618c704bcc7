// End to end: the real game, started offscreen on a fixture level of pack 2, is played
// by a script of drags that solves the level; the progress must be in the SQLite store
// and must still be there after a second start on the same data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/board_pixels.h"
#include "app/game_run.h"
#include "lines/view/game_controller.h"
#include "engine/context.h"
#include "engine/json.h"
#include "state/constant.h"
#include "state/time_utils.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Constant;
using Corvane::Pipeway::GameController;
using SystemClock = std::chrono::system_clock;
using game_run::Drag;
using game_run::RunGame;
using game_run::RunResult;
using game_run::ScriptLine;
using game_run::StoredValue;

constexpr engine::ScreenSize kWindow{540, 960};  // the game's default window
constexpr int kPack = 2;                          // 5 x 6 cells, difficulty 0
constexpr double kFirstPress = 0.5;               // game seconds, after the board is shown
constexpr double kStep = 0.05;                    // between two points of a drag
constexpr double kPauseBetweenDrags = 0.1;
// The drawer opens 0.2 s after the solve and slides in over 0.25 s; its badge has grown
// by 0.8 s. The next level replaces the board 2.5 s after the solve.
constexpr double kRatePromptBackDelay = 0.5;
constexpr double kDrawerShotDelay = 1.1;
// A tap on the LEVELS button, which the drawer's card covers, then a second picture.
constexpr double kCoveredTapDelay = 1.2;
constexpr double kAfterTapShotDelay = 1.5;
constexpr engine::Vec2 kLevelsButton{82, 875};
constexpr double kQuitDelay = 1.6;

// Resources of the first run: holds only Data/1/2/lv_1.
fs::path FixtureResources() { return fs::path(TANGLE_TEST_FIXTURES) / "app"; }

// ---- the solution as drags in window pixels ----

std::vector<Drag> SolutionDrags(std::string* problem) {
  return board_pixels::SolutionDrags(FixtureResources(), Corvane::PlayState{1, kPack, 1, false}, kWindow, 5, 6, problem);
}

// Down on the first cell, one move per further cell, up on the last; a screenshot of
// the untouched board before the first press and one while the drawer is open.
std::string SolvingScript(const std::vector<Drag>& drags, const fs::path& startShot, const fs::path& drawerShot) {
  std::string script = "# solves the fixture level, one drag per line\n";
  script += ScriptLine(kFirstPress - 0.2, "screenshot " + startShot.string());
  double lastRelease = kFirstPress;
  script += game_run::DragLines(drags, &lastRelease, kStep, kPauseBetweenDrags);
  // The first solve also asks for a rating: that prompt opens over the drawer, and Back
  // closes it as a player would.
  script += ScriptLine(lastRelease + kRatePromptBackDelay, "key escape");
  script += ScriptLine(lastRelease + kDrawerShotDelay, "screenshot " + drawerShot.string());
  const std::string levels = std::to_string(kLevelsButton.x) + " " + std::to_string(kLevelsButton.y);
  script += ScriptLine(lastRelease + kCoveredTapDelay, "down " + levels);
  script += ScriptLine(lastRelease + kCoveredTapDelay + 0.05, "up " + levels);
  script += ScriptLine(lastRelease + kAfterTapShotDelay,
                       "screenshot " + (drawerShot.parent_path() / "after_tap.png").string());
  script += ScriptLine(lastRelease + kQuitDelay, "quit");
  return script;
}

// ---- reading screenshots ----

// Share of the pixels in the middle of the lower third of a screenshot (the middle two
// fifths of its width, where the drawer's badge sits and no board button is gold) that
// are gold; -1 when the file cannot be read.
double GoldShareOfLowerThird(const fs::path& file) {
  game_run::Picture shot = game_run::LoadPicture(file);
  game_run::PixelBox box{shot.width * 3 / 10, shot.height * 2 / 3, shot.width * 7 / 10, shot.height};
  return game_run::ShareOf(shot, box, [](unsigned char r, unsigned char g, unsigned char b) {
    return r > 200 && g > 150 && b < 120;
  });
}

// ---- the runs ----

const std::string kLevelKey = "MAP_LEVEL_KEY_1_2_0";  // Bridge mode, pack 2, not endless
const std::string kReportKey = "REPORT_KEY_0";        // difficulty of packs 2 and 3
const std::string kRateTimeKey = "SHOW_RATE_TIME_KEY";

// The first run solves level 2:1 once for the whole suite; each test reads what it left.
class SolveLevelEndToEnd : public ::testing::Test {
 protected:
  static inline fs::path dir;
  static inline RunResult firstRun;
  static inline std::string setupProblem;
  static inline SystemClock::time_point firstRunStart, firstRunEnd;

  static fs::path DataDir() { return dir / "data"; }
  static fs::path Store() { return DataDir() / "prefs.db"; }
  static fs::path StartShot() { return dir / "start.png"; }
  static fs::path DrawerShot() { return dir / "drawer.png"; }

  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("tangle-solve-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<Drag> drags = SolutionDrags(&setupProblem);
    if (drags.empty()) return;
    fs::path script = dir / "solve.txt";
    std::ofstream(script) << SolvingScript(drags, StartShot(), DrawerShot());
    firstRunStart = SystemClock::now();
    firstRun = RunGame({"--offscreen", "--data-dir", DataDir().string(), "--resources", FixtureResources().string(),
                        "--level", "2:1", "--seed", "11", "--script", script.string()},
                       dir / "first-stderr.txt");
    firstRunEnd = SystemClock::now();
  }
  // Keeps the folder when asked to, so the screenshots can be looked at.
  static void TearDownTestSuite() {
    if (!std::getenv("TANGLE_KEEP_E2E")) fs::remove_all(dir);
  }

  void SetUp() override {
    ASSERT_TRUE(setupProblem.empty()) << setupProblem;
    ASSERT_EQ(firstRun.exitCode, 0) << firstRun.stderrText;
  }

  static std::optional<StoredValue> Stored(const std::string& key) {
    std::string problem;
    std::optional<StoredValue> value = game_run::ReadStored(Store(), key, &problem);
    EXPECT_TRUE(problem.empty()) << problem;
    return value;
  }

  // The stored level of pack 2 is the one after the solved level.
  static void ExpectLevelTwoStored() {
    std::optional<StoredValue> level = Stored(kLevelKey);
    ASSERT_TRUE(level) << kLevelKey << " is not stored";
    EXPECT_EQ(level->type, "int");
    EXPECT_EQ(level->columnType, SQLITE_INTEGER);
    EXPECT_EQ(level->text, "2");
  }

  // One board finished at difficulty 0, with the badge ("Perfect").
  static void ExpectOnePerfectReport() {
    std::optional<StoredValue> report = Stored(kReportKey);
    ASSERT_TRUE(report) << kReportKey << " is not stored";
    EXPECT_EQ(report->type, "string");
    engine::Json json = engine::Json::parse(report->text, nullptr, /*allow_exceptions=*/false);
    ASSERT_TRUE(json.is_object()) << report->text;
    EXPECT_EQ(json.value("p", -1), 1) << report->text;
    EXPECT_EQ(json.value("b", -1), 1) << report->text;
    EXPECT_EQ(json.value("r", -1), 1) << report->text;
  }
};

TEST_F(SolveLevelEndToEnd, SolvedLevelIsStoredWithAPerfectReport) {
  ExpectLevelTwoStored();
  ExpectOnePerfectReport();
}

TEST_F(SolveLevelEndToEnd, RatePromptTimeIsWrittenDuringTheRun) {
  std::optional<StoredValue> rateTime = Stored(kRateTimeKey);
  ASSERT_TRUE(rateTime) << kRateTimeKey << " is not stored";
  EXPECT_EQ(rateTime->type, "string");
  std::optional<Corvane::TimeUtils::Seconds> at = Corvane::TimeUtils::TryParseTimestamp(rateTime->text);
  ASSERT_TRUE(at) << "not a timestamp: " << rateTime->text;
  // Whole seconds, rounded down.
  auto earliest = std::chrono::floor<std::chrono::seconds>(firstRunStart);
  EXPECT_GE(*at, earliest) << rateTime->text;
  EXPECT_LE(*at, firstRunEnd) << rateTime->text;
}

TEST_F(SolveLevelEndToEnd, ScreenshotWhileTheDrawerIsOpenShowsIt) {
  ASSERT_TRUE(fs::exists(StartShot())) << firstRun.stderrText;
  ASSERT_TRUE(fs::exists(DrawerShot())) << firstRun.stderrText;
  // The untouched board has no gold in the middle near the bottom; the open drawer shows
  // its gold badge there (a "Good" drawer has none).
  EXPECT_EQ(GoldShareOfLowerThird(StartShot()), 0.0);
  EXPECT_GT(GoldShareOfLowerThird(DrawerShot()), 0.012);
  // The card takes taps: the LEVELS button under it is not pressed, the drawer stays.
  EXPECT_GT(GoldShareOfLowerThird(dir / "after_tap.png"), 0.012);
}

TEST_F(SolveLevelEndToEnd, SecondRunOnTheSameDataFindsTheProgress) {
  std::optional<StoredValue> rateTimeBefore = Stored(kRateTimeKey);
  fs::path script = dir / "again.txt";
  std::ofstream(script) << "at 0.3 move 270 480\nat 0.6 quit\n";
  // The next level comes from the shipped levels: only the data folder is shared.
  RunResult second = RunGame({"--offscreen", "--data-dir", DataDir().string(), "--resources", TANGLE_DATA_DIR,
                              "--level", "2:2", "--seed", "12", "--script", script.string()},
                             dir / "second-stderr.txt");
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  ExpectLevelTwoStored();
  ExpectOnePerfectReport();
  std::optional<StoredValue> rateTimeAfter = Stored(kRateTimeKey);
  ASSERT_TRUE(rateTimeBefore && rateTimeAfter);
  EXPECT_EQ(rateTimeAfter->text, rateTimeBefore->text);
}

// The first solve with the rate prompt left open for 5 s: the card's wait stood still
// under the prompt, so after Back closes it the card is still there, and the next level
// comes only after the card's remaining time.
TEST(SolveLevelRatePromptEndToEnd, TheCardIsStillShownAfterAPromptOpenFor5Seconds) {
  std::string problem;
  std::vector<Drag> drags = SolutionDrags(&problem);
  ASSERT_FALSE(drags.empty()) << problem;
  const fs::path dir = fs::temp_directory_path() / ("tangle-rate-card-e2e-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  constexpr double kPromptOpen = 5.0;
  double lastRelease = kFirstPress;
  std::string script = game_run::DragLines(drags, &lastRelease, kStep, kPauseBetweenDrags);
  const double closed = lastRelease + kPromptOpen;
  script += ScriptLine(closed, "key escape");
  script += ScriptLine(closed + 0.8, "screenshot " + (dir / "after_close.png").string());
  script += ScriptLine(closed + 3.2, "screenshot " + (dir / "next_level.png").string());
  script += ScriptLine(closed + 3.4, "quit");
  std::ofstream(dir / "script.txt") << script;
  RunResult run = RunGame({"--offscreen", "--data-dir", (dir / "data").string(), "--resources",
                           FixtureResources().string(), "--level", "2:1", "--seed", "11", "--script",
                           (dir / "script.txt").string()},
                          dir / "stderr.txt");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_GT(GoldShareOfLowerThird(dir / "after_close.png"), 0.012) << "the card went on under the prompt";
  EXPECT_EQ(GoldShareOfLowerThird(dir / "next_level.png"), 0.0) << "the card stayed past its time";
  if (!std::getenv("TANGLE_KEEP_E2E")) fs::remove_all(dir);
}

}  // namespace
