// End to end by keys alone: the real game, started offscreen on a fresh data folder,
// is walked from the title through the pack list and pack 1's level grid (Page Down to
// page 2 and Page Up back) onto level 1's board with arrows, Enter and Escape (which
// closes the tip that opens on the first level). The navigation log, the level
// started and screenshots of the focus ring, the pages, the tip and the board are
// checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/game_run.h"

namespace {

namespace fs = std::filesystem;
using game_run::PixelBox;
using game_run::RunResult;
using game_run::ScriptLine;

// The pack list and the level grid slide in over 0.25 s, a page turns in 0.5 s: each
// key after a change waits for it.
constexpr double kSettle = 0.8;
constexpr double kBetweenKeys = 0.1;

// Level 1's button in the default 540 x 960 window: canvas (-372, 586), the first cell
// of the grid (src/app/views/level_grid_view.cpp), is pixel (270 + x/2, 480 - y/2).
constexpr int kLevelOneX = 84;
constexpr int kLevelOneY = 187;
// The ring's white line runs 46 pixels from the centre of that round button; the box
// lies across its left side, outside the button and its label.
constexpr PixelBox kRingLeftOfLevelOne{kLevelOneX - 50, kLevelOneY - 8, kLevelOneX - 41, kLevelOneY + 8};
constexpr PixelBox kLevelOneButton{kLevelOneX - 30, kLevelOneY - 30, kLevelOneX + 30, kLevelOneY + 30};

bool White(unsigned char r, unsigned char g, unsigned char b) { return r > 230 && g > 230 && b > 230; }

class KeyboardMenusEndToEnd : public ::testing::Test {
 protected:
  static inline fs::path dir;
  static inline RunResult run;

  static fs::path Shot(const std::string& name) { return dir / (name + ".png"); }

  static std::string Script() {
    std::string s;
    double t = 1.0;
    auto key = [&](const char* name, double wait = kBetweenKeys) {
      s += ScriptLine(t, std::string("key ") + name);
      t += wait;
    };
    auto shot = [&](const char* name) {
      s += ScriptLine(t, "screenshot " + Shot(name).string());
      t += kBetweenKeys;
    };
    // Title: the first arrow shows the ring on the main button, Play.
    key("right");
    key("enter", kSettle);
    // Pack list: the first arrow lands on the current pack, 1.
    key("down");
    key("enter", kSettle);
    // Level grid: the first arrow lands on the level reached, 1 (the only one open).
    shot("grid-no-ring");
    key("down");
    shot("grid-page-1");
    key("page-down", kSettle);
    shot("grid-page-2");
    key("page-up", kSettle);
    // Level 1 left the screen with its page: the arrow brings focus back to it.
    key("down");
    key("enter", 1.2);
    shot("tip");
    key("escape", kSettle);
    shot("board");
    s += ScriptLine(t, "quit");
    return s;
  }

  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("tangle-keyboard-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path script = dir / "keys.txt";
    std::ofstream(script) << Script();
    run = game_run::RunGame({"--offscreen", "--verbose", "--data-dir", (dir / "data").string(), "--resources",
                             TANGLE_DATA_DIR, "--seed", "1", "--script", script.string()},
                            dir / "stderr.txt");
  }
  static void TearDownTestSuite() {
    if (!std::getenv("TANGLE_KEEP_E2E")) fs::remove_all(dir);
  }

  void SetUp() override { ASSERT_EQ(run.exitCode, 0) << run.stderrText; }

  static game_run::Picture Load(const std::string& name) {
    game_run::Picture picture = game_run::LoadPicture(Shot(name));
    EXPECT_FALSE(picture.Empty()) << name << " was not saved\n" << run.stderrText;
    return picture;
  }
};

TEST_F(KeyboardMenusEndToEnd, KeysAloneOpenLevelOneOfPackOne) {
  std::vector<std::string> navigation;
  size_t from = 0;
  while ((from = run.stderrText.find("Navigation event ", from)) != std::string::npos) {
    size_t end = run.stderrText.find('\n', from);
    navigation.push_back(run.stderrText.substr(from, end - from));
    from = end;
  }
  const std::vector<std::string> expected = {
      "Navigation event TITLE shows TitleView", "Navigation event CHOOSE_PACK shows PackView",
      "Navigation event CHOOSE_LEVEL shows LevelView", "Navigation event PLAY_GAME shows BoardView"};
  EXPECT_EQ(navigation, expected) << run.stderrText;
  // Not endless, pack 1, level 1.
  EXPECT_NE(run.stderrText.find("] Play game False 1 1\n"), std::string::npos) << run.stderrText;
}

TEST_F(KeyboardMenusEndToEnd, TheRingShowsOnlyOnceAKeyIsUsed) {
  game_run::Picture before = Load("grid-no-ring");
  game_run::Picture focused = Load("grid-page-1");
  EXPECT_LT(game_run::ShareOf(before, kRingLeftOfLevelOne, White), 0.05);
  EXPECT_GT(game_run::ShareOf(focused, kRingLeftOfLevelOne, White), 0.25);
}

TEST_F(KeyboardMenusEndToEnd, PageKeysTurnTheLevelGrid) {
  game_run::Picture page1 = Load("grid-page-1");
  game_run::Picture page2 = Load("grid-page-2");
  // Level 41's locked button has taken level 1's place, and the ring went with level 1.
  EXPECT_GT(game_run::DifferingPixels(page1, page2, kLevelOneButton), 1000);
  EXPECT_LT(game_run::ShareOf(page2, kRingLeftOfLevelOne, White), 0.05);
  EXPECT_NE(run.stderrText.find("] Set active 1\n"), std::string::npos) << run.stderrText;
}

TEST_F(KeyboardMenusEndToEnd, EscapeClosesTheTipOverTheBoard) {
  game_run::Picture tip = Load("tip");
  game_run::Picture board = Load("board");
  // The tip's panel covers the middle of the screen; once closed, the board shows there.
  const PixelBox middle{tip.width / 4, tip.height * 2 / 5, tip.width * 3 / 4, tip.height * 3 / 5};
  EXPECT_GT(game_run::DifferingPixels(tip, board, middle), 5000);
}

}  // namespace
