// End to end: in the real game a drawn line is taken back with the board's undo button,
// the game quits, and a second start on the same data folder finds the board as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/board_pixels.h"
#include "app/game_run.h"
#include "engine/json.h"

namespace {

namespace fs = std::filesystem;
using game_run::Drag;
using game_run::RunResult;
using game_run::ScriptLine;

constexpr engine::ScreenSize kWindow{540, 960};
constexpr double kStep = 0.05;
constexpr double kPause = 0.1;
// The board's undo button: canvas (-125, -790) in the default window.
constexpr engine::Vec2 kUndoButton{207, 875};
// The 1, 2 and 0 must match the 1, 2 and false of the PlayState below. The level is not part of
// the key; it is stored inside the value.
const std::string kKept = "BOARD_IN_PROGRESS_1_2_0";  // Bridge, pack 2, not endless

// Both the game and the drag solver read this folder, so the computed strokes fit the level the
// game loads.
fs::path FixtureResources() { return fs::path(TANGLE_TEST_FIXTURES) / "app"; }

class UndoResumeEndToEnd : public ::testing::Test {
 protected:
  static inline fs::path dir;
  static inline std::vector<Drag> drags;
  static inline std::string problem;
  static inline RunResult first, second;

  static RunResult Run(const std::string& script, const std::string& name) {
    return game_run::RunScript(dir, name, script,
                               {"--offscreen", "--verbose", "--data-dir", (dir / "data").string(), "--resources",
                                FixtureResources().string(), "--level", "2:1", "--seed", "3"});
  }

  static void SetUpTestSuite() {
    // The process id separates simultaneous runs, and clearing the folder ensures the first start
    // finds no kept board.
    dir = fs::temp_directory_path() / ("tangle-undo-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    drags = board_pixels::SolutionDrags(FixtureResources(), Corvane::PlayState{1, 2, 1, false}, kWindow, 5, 6, &problem);
    // Guards the indexing below; SetUp then reports the missing drags.
    if (drags.size() < 2) return;
    // Two lines drawn, the second taken back with the undo button, then quit.
    double t = 0.5;
    // DragLines takes `t` by pointer, so the button press, its release and the quit are timed from
    // where the strokes end.
    std::string script = game_run::DragLines({drags[0], drags[1]}, &t, kStep, kPause);
    script += ScriptLine(t += 0.3, game_run::PointAction("down", kUndoButton));
    script += ScriptLine(t += 0.05, game_run::PointAction("up", kUndoButton));
    script += ScriptLine(t += 0.3, "quit");
    first = Run(script, "first");
    second = Run(ScriptLine(0.5, "quit"), "second");
  }
  static void TearDownTestSuite() {
    if (!std::getenv("TANGLE_KEEP_E2E")) fs::remove_all(dir);
  }
  // The drags are checked before the exit codes, since without them neither run took place.
  void SetUp() override {
    ASSERT_TRUE(problem.empty()) << problem;
    ASSERT_GE(drags.size(), 2u);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  }
};

// Parsing without exceptions makes broken text fail the is_object check, which prints it. The
// default of -1 makes an absent number fail too. Line "1" passes whether it is absent or stored
// empty.
TEST_F(UndoResumeEndToEnd, TheKeptBoardHoldsTheFirstLineOnly) {
  std::string why;
  std::optional<game_run::StoredValue> kept = game_run::ReadStored(dir / "data" / "prefs.db", kKept, &why);
  ASSERT_TRUE(kept) << kKept << " is not stored: " << why;
  engine::Json json = engine::Json::parse(kept->text, nullptr, false);
  ASSERT_TRUE(json.is_object()) << kept->text;
  EXPECT_EQ(json.value("level", -1), 1);
  EXPECT_EQ(json.value("moves", -1), 1) << "the undone stroke's move is taken back";
  ASSERT_TRUE(json.contains("lines") && json["lines"].is_object()) << kept->text;
  EXPECT_EQ(json["lines"]["0"].size(), drags[0].size()) << kept->text;
  EXPECT_TRUE(json["lines"]["1"].empty()) << kept->text;
}

// The second script does nothing but quit, so the restore is confirmed from that run's log.
TEST_F(UndoResumeEndToEnd, TheSecondStartPutsTheBoardBack) {
  EXPECT_NE(second.stderrText.find("Board in progress " + kKept + " restored"), std::string::npos)
      << second.stderrText;
}

}  // namespace
