// End to end: the real game started with --game light on the first shipped level of
// pack 2 is played by a script of taps that turns every tile to its solution; the
// progress and the play report must be in the SQLite store, the completion card must
// show, and a second start on the same data folder must find the progress. (The step
// on to the next level is covered headless, in tests/lightgame.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "engine/context.h"
#include "engine/json.h"
#include "light/game_controller.h"

namespace {

namespace fs = std::filesystem;
using game_run::RunGame;
using game_run::RunResult;
using game_run::ScriptLine;
using game_run::StoredValue;

constexpr engine::ScreenSize kWindow{540, 960};  // the game's default window
constexpr int kPack = 2;                          // 5 x 6 cells, report difficulty 0
// Game seconds at the fixed 1/60 s step: a tap is down one frame, up the next.
constexpr double kFirstTap = 0.4;                 // after the board is shown
constexpr double kPress = 0.02;                   // from down to up
constexpr double kBetweenTaps = 0.02;
constexpr double kRatePromptBackDelay = 0.4;      // the first solve also asks for a rating
constexpr double kDrawerShotDelay = 0.9;          // the card opened 0.2 s after the solve and slid in

const std::string kLevelKey = "MAP_LEVEL_KEY_20_2_0";  // the light game, pack 2, not endless
const std::string kReportKey = "REPORT_KEY_0";

// Lays out the shipped level in-process with the game's own board code and camera, the
// way the game does for --game light --level 2:1 in its default window, and gives one
// window point per tap that brings the level to its solution.
std::vector<engine::Vec2> SolvingTaps(std::string* problem) {
  engine::Context ctx;
  ctx.log.toStderr = false;
  ctx.screen = kWindow;
  ctx.resources = engine::Resources(TANGLE_DATA_DIR);
  Corvane::Gridlamp::GameController& board = Corvane::Gridlamp::CreateLightBoard(ctx);
  board.Start(Corvane::PlayState{Corvane::Gridlamp::kLightGameMode, kPack, 1, false});
  const Corvane::Gridlamp::LightBoard& model = board.Board();
  if (model.COLUMN != 5 || model.ROW != 6 || model.generatorStats.attempts > 0) {
    *problem = "the shipped level was not shown as a 5 x 6 board";
    return {};
  }
  std::vector<engine::Vec2> taps;
  for (const Corvane::GridPos& position : model.ListPosition) {
    Corvane::Gridlamp::Tile tile = *model.TileAt(position);
    const engine::Vec3 world = board.ViewAt(position)->GetNode().WorldPosition();
    for (int turns = 0; turns < 4 && !tile.SameDirection(); ++turns) {
      tile.Touch();
      taps.push_back(ctx.camera.WorldToScreen({world.x, world.y}, ctx.screen));
    }
  }
  return taps;
}

std::string SolvingScript(const std::vector<engine::Vec2>& taps, const fs::path& startShot,
                          const fs::path& drawerShot) {
  std::string script = "# turns every tile of the shipped level to its solution\n";
  script += ScriptLine(kFirstTap - 0.2, "screenshot " + startShot.string());
  double t = kFirstTap;
  for (const engine::Vec2& tap : taps) {
    script += ScriptLine(t, game_run::PointAction("down", tap));
    script += ScriptLine(t + kPress, game_run::PointAction("up", tap));
    t += kPress + kBetweenTaps;
  }
  script += ScriptLine(t + kRatePromptBackDelay, "key escape");
  script += ScriptLine(t + kDrawerShotDelay, "screenshot " + drawerShot.string());
  script += ScriptLine(t + kDrawerShotDelay + 0.05, "quit");
  return script;
}

class LightEndToEnd : public ::testing::Test {
 protected:
  static inline fs::path dir;
  static inline RunResult firstRun;
  static inline std::string setupProblem;

  static fs::path DataDir() { return dir / "data"; }
  static fs::path Shot(const char* name) { return dir / (std::string(name) + ".png"); }

  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("tangle-light-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<engine::Vec2> taps = SolvingTaps(&setupProblem);
    if (taps.empty()) {
      if (setupProblem.empty()) setupProblem = "the shipped level needs no tap";
      return;
    }
    fs::path script = dir / "solve.txt";
    std::ofstream(script) << SolvingScript(taps, Shot("start"), Shot("drawer"));
    firstRun = RunGame({"--offscreen", "--game", "light", "--data-dir", DataDir().string(), "--resources",
                        TANGLE_DATA_DIR, "--level", "2:1", "--seed", "5", "--script", script.string()},
                       dir / "first-stderr.txt");
  }
  static void TearDownTestSuite() {
    if (!std::getenv("TANGLE_KEEP_E2E")) fs::remove_all(dir);
  }

  void SetUp() override {
    ASSERT_TRUE(setupProblem.empty()) << setupProblem;
    ASSERT_EQ(firstRun.exitCode, 0) << firstRun.stderrText;
  }

  static std::optional<StoredValue> Stored(const std::string& key) {
    std::string problem;
    std::optional<StoredValue> value = game_run::ReadStored(DataDir() / "prefs.db", key, &problem);
    EXPECT_TRUE(problem.empty()) << problem;
    return value;
  }

  static void ExpectLevelTwoStored() {
    std::optional<StoredValue> level = Stored(kLevelKey);
    ASSERT_TRUE(level) << kLevelKey << " is not stored";
    EXPECT_EQ(level->text, "2");
  }
};

TEST_F(LightEndToEnd, SolvedLevelIsStoredWithAPerfectReport) {
  ExpectLevelTwoStored();
  std::optional<StoredValue> report = Stored(kReportKey);
  ASSERT_TRUE(report) << kReportKey << " is not stored";
  engine::Json json = engine::Json::parse(report->text, nullptr, /*allow_exceptions=*/false);
  ASSERT_TRUE(json.is_object()) << report->text;
  // The fewest taps, one tile at a time: within the allowance, so the badge.
  EXPECT_EQ(json.value("p", -1), 1) << report->text;
  EXPECT_EQ(json.value("b", -1), 1) << report->text;
  // No endless board is stored by a level from a file.
  EXPECT_FALSE(Stored("MAP_20_2_DATA"));
}

TEST_F(LightEndToEnd, TheCardShowsOverTheLitBoard) {
  for (const char* name : {"start", "drawer"}) ASSERT_TRUE(fs::exists(Shot(name))) << name;
  game_run::Picture start = game_run::LoadPicture(Shot("start"));
  game_run::Picture drawer = game_run::LoadPicture(Shot("drawer"));
  // The card covers the lower middle.
  const game_run::PixelBox lowerMiddle{start.width * 3 / 10, start.height * 2 / 3, start.width * 7 / 10, start.height};
  EXPECT_GT(game_run::DifferingPixels(start, drawer, lowerMiddle), 2000);
  // The board above it is lit: far more lamp-gold pixels than at the start.
  const game_run::PixelBox boardBox{0, start.height / 5, start.width, start.height * 2 / 3};
  auto gold = [](unsigned char r, unsigned char g, unsigned char b) { return r > 200 && g > 140 && b < 110; };
  EXPECT_GT(game_run::ShareOf(drawer, boardBox, gold), 2 * game_run::ShareOf(start, boardBox, gold));
}

TEST_F(LightEndToEnd, SecondRunOnTheSameDataFindsTheProgress) {
  fs::path script = dir / "again.txt";
  std::ofstream(script) << "at 0.2 move 270 480\nat 0.3 quit\n";
  RunResult second = RunGame({"--offscreen", "--game", "light", "--data-dir", DataDir().string(), "--resources",
                              TANGLE_DATA_DIR, "--seed", "6", "--script", script.string()},
                             dir / "second-stderr.txt");
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  ExpectLevelTwoStored();
}

}  // namespace
