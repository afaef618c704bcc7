// End to end, in the real game offscreen: two lines drawn, taken back and played again by
// the keys (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z), a restart taken back, and undo after the
// game starts again; each step compared with the screenshot of the board it must show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/board_pixels.h"
#include "app/game_run.h"

namespace {

namespace fs = std::filesystem;
using game_run::Drag;
using game_run::Picture;
using game_run::RunResult;
using game_run::ScriptLine;

constexpr engine::ScreenSize kWindow{540, 960};
constexpr double kStep = 0.05;
constexpr double kPause = 0.1;
constexpr double kSettle = 0.6;  // the route and button animations are over
// The board's buttons in the default window: canvas (-125, -790) and (125, -790).
constexpr engine::Vec2 kRestartButton{332, 875};
// The undo button and its caption.
constexpr game_run::PixelBox kUndoBox{165, 830, 250, 940};
constexpr game_run::PixelBox kWholeWindow{0, 0, 540, 960};

fs::path FixtureResources() { return fs::path(TANGLE_TEST_FIXTURES) / "app"; }

class UndoRedoEndToEnd : public ::testing::Test {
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
  static std::string Shot(double at, const std::string& name) {
    return ScriptLine(at, "screenshot " + (dir / (name + ".png")).string());
  }
  static std::string Key(double at, const char* key) { return ScriptLine(at, std::string("key ") + key); }

  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("tangle-undo-redo-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    drags = board_pixels::SolutionDrags(FixtureResources(), Corvane::PlayState{1, 2, 1, false}, kWindow, 5, 6, &problem);
    if (drags.size() < 2) return;
    double t = 0.5;
    std::string script = Shot(t, "start");
    t += 0.1;
    script += game_run::DragLines({drags[0], drags[1]}, &t, kStep, kPause);
    script += Shot(t += kSettle, "drawn");
    script += Key(t += 0.1, "ctrl+z");
    script += Shot(t += kSettle, "undone");
    script += Key(t += 0.1, "ctrl+y");
    script += Shot(t += kSettle, "redone");
    script += Key(t += 0.1, "ctrl+z");
    script += Key(t += 0.1, "ctrl+shift+z");
    script += Shot(t += kSettle, "redone-shift");
    script += ScriptLine(t += 0.1, game_run::PointAction("down", kRestartButton));
    script += ScriptLine(t += 0.05, game_run::PointAction("up", kRestartButton));
    script += Shot(t += kSettle, "restarted");
    script += Key(t += 0.1, "ctrl+z");
    script += Shot(t += kSettle, "restart-undone");
    script += ScriptLine(t += 0.3, "quit");
    first = Run(script, "first");
    // The game starts again on the same data: the board comes back, and undo goes on.
    second = Run(Shot(0.8, "resumed") + Key(0.9, "ctrl+z") + Shot(0.9 + kSettle, "resumed-undone") +
                     Key(1.6, "ctrl+z") + Shot(1.6 + kSettle, "resumed-empty") + ScriptLine(2.4, "quit"),
                 "second");
  }
  static void TearDownTestSuite() {
    if (!std::getenv("TANGLE_KEEP_E2E")) fs::remove_all(dir);
  }
  void SetUp() override {
    ASSERT_TRUE(problem.empty()) << problem;
    ASSERT_GE(drags.size(), 2u);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  }
  static Picture Load(const std::string& name) { return game_run::LoadPicture(dir / (name + ".png")); }
};

TEST_F(UndoRedoEndToEnd, EachStepShowsTheBoardItTakesBackTo) {
  const std::map<std::string, Picture> shots = [] {
    std::map<std::string, Picture> loaded;
    for (const char* name : {"start", "drawn", "undone", "redone", "redone-shift", "restarted", "restart-undone",
                             "resumed", "resumed-undone", "resumed-empty"})
      loaded[name] = Load(name);
    return loaded;
  }();
  for (const auto& [name, picture] : shots) ASSERT_FALSE(picture.Empty()) << name << " was not saved";
  struct Same {
    const char* shot;
    const char* as;
  };
  // Each picture is the same, pixel for pixel, as the one of the board it must show.
  for (const Same& same : {Same{"redone", "drawn"}, Same{"redone-shift", "drawn"}, Same{"restart-undone", "drawn"},
                           Same{"resumed", "drawn"}, Same{"resumed-undone", "undone"}, Same{"resumed-empty", "start"}}) {
    SCOPED_TRACE(std::string(same.shot) + " as " + same.as);
    EXPECT_EQ(game_run::DifferingPixels(shots.at(same.shot), shots.at(same.as), kWholeWindow), 0);
  }
  // And the steps did change the board.
  EXPECT_GT(game_run::DifferingPixels(shots.at("undone"), shots.at("drawn"), kWholeWindow), 0);
  EXPECT_GT(game_run::DifferingPixels(shots.at("restarted"), shots.at("drawn"), kWholeWindow), 0);
}

TEST_F(UndoRedoEndToEnd, UndoLooksDisabledWithNothingToTakeBack) {
  const Picture start = Load("start"), drawn = Load("drawn"), restarted = Load("restarted");
  EXPECT_GT(game_run::DifferingPixels(start, drawn, kUndoBox), 0) << "the undo button looks the same at the start";
  // A restart is taken back too: undo stays enabled after it.
  EXPECT_EQ(game_run::DifferingPixels(restarted, drawn, kUndoBox), 0);
}

}  // namespace
