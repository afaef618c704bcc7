// End to end: the real game, started offscreen with --daily on the date it takes for
// today, is played by a script of drags that solves the day's board; the result must be
// in the SQLite store under DAILY_KEY_1, and the calendar the player lands on after the
// card must show a streak of one. A bad date or code exits with 2 and names the option.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "daily/daily_board.h"
#include "daily/daily_record.h"
#include "engine/context.h"
#include "lines/view/board_store.h"
#include "lines/view/game_controller.h"

namespace {

namespace fs = std::filesystem;
using game_run::Drag;
using game_run::RunGame;
using game_run::RunResult;
using game_run::ScriptLine;

constexpr engine::ScreenSize kWindow{540, 960};
constexpr Corvane::Daily::Date kDay{2027, 1, 5};  // a Tuesday: 6 x 7
constexpr double kFirstPress = 0.6;
constexpr double kStep = 0.05;
constexpr double kPause = 0.1;
// The card shows 0.2 s after the solve and the calendar follows 2.3 s later.
constexpr double kCalendarShotDelay = 3.4;

// The day's board laid out in-process as the game lays it out, its solution as drags.
std::vector<Drag> SolutionDrags(std::string* problem) {
  std::vector<Drag> drags;
  const Corvane::Daily::PuzzleCode code = Corvane::Daily::DailyCode(kDay, Corvane::GameMode::Bridge);
  const std::optional<Corvane::Daily::UniqueBoard> made = Corvane::Daily::BoardOfCode(code);
  if (!made) {
    *problem = "no board for " + Corvane::Daily::WriteCode(code);
    return drags;
  }
  engine::Context ctx;
  ctx.log.toStderr = false;
  ctx.screen = kWindow;
  Corvane::Pipeway::GameController& board = Corvane::Pipeway::CreateSquareBoard(ctx);
  Corvane::PlayState play;
  play.PUZZLE = Corvane::Daily::WriteCode(code);
  board.StartPuzzle(play, code.size, made->text);
  for (const auto& line : board.Model().TrueLines) {
    Drag drag;
    for (Corvane::GridPos cell : line.second) {
      engine::Vec3 world = board.Layout().ViewAt(cell)->GetNode().WorldPosition();
      drag.push_back(ctx.camera.WorldToScreen({world.x, world.y}, ctx.screen));
    }
    drags.push_back(std::move(drag));
  }
  if (drags.empty()) *problem = "the day's board has no lines";
  return drags;
}

class DailyEndToEnd : public ::testing::Test {
 protected:
  static inline fs::path dir;
  static inline RunResult run;
  static inline std::string setupProblem;
  static inline int lineCount = 0;

  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("tangle-daily-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<Drag> drags = SolutionDrags(&setupProblem);
    if (drags.empty()) return;
    lineCount = static_cast<int>(drags.size());
    std::string script = "# solves the day's board, one drag per line\n";
    double t = kFirstPress;
    script += game_run::DragLines(drags, &t, kStep, kPause);
    script += ScriptLine(t + kCalendarShotDelay, "screenshot " + (dir / "calendar.png").string());
    script += ScriptLine(t + kCalendarShotDelay + 0.1, "quit");
    std::ofstream(dir / "solve.txt") << script;
    const std::string date = Corvane::Daily::DateText(kDay);
    run = RunGame({"--offscreen", "--verbose", "--data-dir", (dir / "data").string(), "--daily", date, "--today", date,
                   "--script", (dir / "solve.txt").string()},
                  dir / "stderr.txt");
  }
  static void TearDownTestSuite() {
    if (!std::getenv("TANGLE_KEEP_E2E")) fs::remove_all(dir);
  }
  void SetUp() override {
    ASSERT_TRUE(setupProblem.empty()) << setupProblem;
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  }
};

TEST_F(DailyEndToEnd, TheSolvedDayIsStoredUnderTheModesDailyKey) {
  std::string problem;
  std::optional<game_run::StoredValue> stored = game_run::ReadStored(dir / "data" / "prefs.db", "DAILY_KEY_1", &problem);
  ASSERT_TRUE(stored) << "DAILY_KEY_1 is not stored " << problem;
  EXPECT_EQ(stored->type, "string");
  int dropped = 0;
  const Corvane::Daily::DailyResults results = Corvane::Daily::ReadDailyResults(stored->text, &dropped);
  EXPECT_EQ(dropped, 0) << stored->text;
  ASSERT_EQ(results.count("2027-01-05"), 1u) << stored->text;
  const Corvane::Daily::DayResult& day = results.at("2027-01-05");
  EXPECT_EQ(day.moves, lineCount);
  EXPECT_EQ(day.hints, 0);
  EXPECT_TRUE(day.perfect);
  EXPECT_GE(day.seconds, 1);
  // Nothing of the packs: no level reached, no board in progress left behind.
  EXPECT_FALSE(game_run::ReadStored(dir / "data" / "prefs.db", "MAP_LEVEL_KEY_1_1_0", &problem));
  EXPECT_FALSE(game_run::ReadStored(dir / "data" / "prefs.db", "BOARD_IN_PROGRESS_PUZZLE_" +
                                        Corvane::Daily::WriteCode(Corvane::Daily::DailyCode(kDay, Corvane::GameMode::Bridge)),
                                    &problem));
}

TEST_F(DailyEndToEnd, TheCalendarAfterTheCardShowsAStreakOfOne) {
  EXPECT_NE(run.stderrText.find("Navigation event DAILY shows DailyView"), std::string::npos) << run.stderrText;
  EXPECT_NE(run.stderrText.find("Daily calendar JANUARY 2027: streak 1, best 1, 1 days solved"), std::string::npos)
      << run.stderrText;
  EXPECT_TRUE(fs::exists(dir / "calendar.png"));
}

struct BadStart {
  std::vector<std::string> args;
  const char* named;
};

TEST(DailyOptionsEndToEnd, ABadDateOrCodeExitsWithTwoNamingTheOption) {
  const fs::path err = fs::temp_directory_path() / ("tangle-daily-bad-" + std::to_string(::getpid()) + ".txt");
  for (const BadStart& bad : {BadStart{{"--daily", "2027-13-01"}, "--daily"},
                              BadStart{{"--puzzle", "B-10x13-7QK3"}, "--puzzle"}}) {
    std::vector<std::string> args = {"--offscreen", "--frames", "1"};
    args.insert(args.end(), bad.args.begin(), bad.args.end());
    RunResult result = RunGame(args, err);
    EXPECT_EQ(result.exitCode, 2) << bad.named;
    EXPECT_NE(result.stderrText.find(bad.named), std::string::npos) << result.stderrText;
  }
  fs::remove(err);
}

}  // namespace
