// End to end: Enter with no focus ring presses the main button of what is on top. Two
// runs of the real game on fresh data folders reach level 1's board: one by Enter alone
// (Play, the current pack, the level reached, then GOT IT on the tip), one by a tap on
// Play, Enter on the menus and Escape on the tip. Each step must give the same picture
// in both runs, and no ring may show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/game_run.h"

namespace {

namespace fs = std::filesystem;
using game_run::PixelBox;
using game_run::RunResult;
using game_run::ScriptLine;

constexpr double kSettle = 0.8;  // a view slides in over 0.25 s, a popup opens over 0.25 s
// The title's Play button in the default 540 x 960 window: canvas (0, -560).
constexpr int kPlayX = 270;
constexpr int kPlayY = 760;

enum class Way { KeysOnly, TapAndEscape };

class MainButtonEndToEnd : public ::testing::Test {
 protected:
  static inline fs::path dir;
  static inline RunResult keysRun, tapRun;

  static fs::path Shot(Way way, const std::string& name) {
    return dir / ((way == Way::KeysOnly ? "keys-" : "tap-") + name + ".png");
  }

  static std::string Script(Way way) {
    std::string s;
    double t = 1.0;
    auto at = [&](const std::string& action, double wait) {
      s += ScriptLine(t, action);
      t += wait;
    };
    if (way == Way::KeysOnly) {
      at("key enter", kSettle);
    } else {
      at("down " + std::to_string(kPlayX) + " " + std::to_string(kPlayY), 0.05);
      at("up " + std::to_string(kPlayX) + " " + std::to_string(kPlayY), kSettle - 0.05);
    }
    at("screenshot " + Shot(way, "packs").string(), 0.1);
    at("key enter", kSettle);
    at("key enter", 1.2);
    at("screenshot " + Shot(way, "tip").string(), 0.1);
    at(way == Way::KeysOnly ? "key enter" : "key escape", kSettle);
    at("screenshot " + Shot(way, "board").string(), 0.1);
    at("quit", 0);
    return s;
  }

  static RunResult Run(Way way) {
    const std::string name = way == Way::KeysOnly ? "keys" : "tap";
    fs::path script = dir / (name + ".txt");
    std::ofstream(script) << Script(way);
    return game_run::RunGame({"--offscreen", "--verbose", "--data-dir", (dir / (name + "-data")).string(),
                              "--resources", TANGLE_DATA_DIR, "--seed", "1", "--script", script.string()},
                             dir / (name + "-stderr.txt"));
  }

  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("tangle-main-button-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    keysRun = Run(Way::KeysOnly);
    tapRun = Run(Way::TapAndEscape);
  }
  static void TearDownTestSuite() {
    if (!std::getenv("TANGLE_KEEP_E2E")) fs::remove_all(dir);
  }

  void SetUp() override {
    ASSERT_EQ(keysRun.exitCode, 0) << keysRun.stderrText;
    ASSERT_EQ(tapRun.exitCode, 0) << tapRun.stderrText;
  }

  static game_run::Picture Load(Way way, const std::string& name) {
    game_run::Picture picture = game_run::LoadPicture(Shot(way, name));
    EXPECT_FALSE(picture.Empty()) << name << " was not saved";
    return picture;
  }
  static PixelBox Whole(const game_run::Picture& p) { return {0, 0, p.width, p.height}; }
};

TEST_F(MainButtonEndToEnd, EnterOnTheTitleGivesTheSamePictureAsATapOnPlay) {
  game_run::Picture keys = Load(Way::KeysOnly, "packs");
  game_run::Picture tap = Load(Way::TapAndEscape, "packs");
  EXPECT_EQ(game_run::DifferingPixels(keys, tap, Whole(keys)), 0);
  EXPECT_NE(keysRun.stderrText.find("Navigation event CHOOSE_PACK shows PackView"), std::string::npos)
      << keysRun.stderrText;
}

TEST_F(MainButtonEndToEnd, EnterOnThePackListAndTheGridOpensLevelOneWithItsTip) {
  EXPECT_NE(keysRun.stderrText.find("] Play game False 1 1\n"), std::string::npos) << keysRun.stderrText;
  game_run::Picture keys = Load(Way::KeysOnly, "tip");
  game_run::Picture tap = Load(Way::TapAndEscape, "tip");
  EXPECT_EQ(game_run::DifferingPixels(keys, tap, Whole(keys)), 0);
}

TEST_F(MainButtonEndToEnd, EnterOnTheTipClosesItAsEscapeDoes) {
  game_run::Picture tip = Load(Way::KeysOnly, "tip");
  game_run::Picture board = Load(Way::KeysOnly, "board");
  const PixelBox middle{tip.width / 4, tip.height * 2 / 5, tip.width * 3 / 4, tip.height * 3 / 5};
  EXPECT_GT(game_run::DifferingPixels(tip, board, middle), 5000);
  EXPECT_EQ(game_run::DifferingPixels(board, Load(Way::TapAndEscape, "board"), Whole(board)), 0);
}

}  // namespace
