// End to end: two real games, started offscreen at the same time on one data folder,
// each solve a different level of the same pack. Whatever order their writes reach the
// store in, both marks, the higher level reached and both reports must be stored.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "app/board_pixels.h"
#include "app/game_run.h"
#include "engine/json.h"

namespace {

namespace fs = std::filesystem;
using game_run::Drag;
using game_run::RunGame;
using game_run::RunResult;
using game_run::ScriptLine;

constexpr engine::ScreenSize kWindow{540, 960};
constexpr int kPack = 2;  // 5 x 6 cells, difficulty 0
constexpr int kRounds = 3;

std::string SolvingScript(const std::vector<Drag>& drags) {
  double t = 0.5;
  std::string script = game_run::DragLines(drags, &t, 0.05, 0.1);
  script += ScriptLine(t + 0.5, "key escape");  // the first solve's rate prompt
  // The report is counted once the result was shown; the next level comes 2.5 s later.
  script += ScriptLine(t + 3.0, "quit");
  return script;
}

std::optional<std::string> Stored(const fs::path& store, const std::string& key) {
  std::string problem;
  std::optional<game_run::StoredValue> value = game_run::ReadStored(store, key, &problem);
  EXPECT_TRUE(problem.empty()) << problem;
  if (!value) return std::nullopt;
  return value->text;
}

TEST(TwoGamesEndToEnd, BothSolvedLevelsOfOnePackAreKeptEveryRound) {
  const fs::path resources = TANGLE_DATA_DIR;
  std::string problem;
  const std::vector<Drag> first =
      board_pixels::SolutionDrags(resources, Corvane::PlayState{1, kPack, 1, false}, kWindow, 5, 6, &problem);
  const std::vector<Drag> second =
      board_pixels::SolutionDrags(resources, Corvane::PlayState{1, kPack, 2, false}, kWindow, 5, 6, &problem);
  ASSERT_TRUE(problem.empty()) << problem;

  const fs::path dir = fs::temp_directory_path() / ("tangle-two-games-" + std::to_string(::getpid()));
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path data = dir / "data";
    std::ofstream(dir / "first.txt") << SolvingScript(first);
    std::ofstream(dir / "second.txt") << SolvingScript(second);
    auto start = [&](const std::string& level, const std::string& name) {
      return std::async(std::launch::async, [=] {
        return RunGame({"--offscreen", "--data-dir", data.string(), "--resources", resources.string(), "--level",
                        level, "--seed", "5", "--script", (dir / (name + ".txt")).string()},
                       dir / (name + "-stderr.txt"));
      });
    };
    auto firstGame = start("2:1", "first");
    auto secondGame = start("2:2", "second");
    const RunResult firstRun = firstGame.get();
    const RunResult secondRun = secondGame.get();
    ASSERT_EQ(firstRun.exitCode, 0) << firstRun.stderrText;
    ASSERT_EQ(secondRun.exitCode, 0) << secondRun.stderrText;

    const fs::path store = data / "prefs.db";
    EXPECT_EQ(Stored(store, "MAP_LEVEL_KEY_1_2_0"), "3");
    const std::optional<std::string> marks = Stored(store, "LEVEL_MARKS_KEY_1_2");
    ASSERT_TRUE(marks && marks->size() == 160) << marks.value_or("(none)");
    EXPECT_NE(marks->at(0), '0') << *marks;
    EXPECT_NE(marks->at(1), '0') << *marks;
    EXPECT_EQ(marks->substr(2), std::string(158, '0')) << *marks;
    const std::optional<std::string> report = Stored(store, "REPORT_KEY_0");
    ASSERT_TRUE(report);
    engine::Json json = engine::Json::parse(*report, nullptr, false);
    EXPECT_EQ(json.value("p", -1), 2) << *report;
    EXPECT_EQ(json.value("r", -1), 2) << *report;
  }
  fs::remove_all(dir);
}

}  // namespace
