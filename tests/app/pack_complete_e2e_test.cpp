// End to end: the last level of a pack solved in the real game, offscreen. The level is
// the fixture level of pack 2 put in as level 160. The pack-complete card stays above the
// board's buttons and leaves with the board; the pack list then shows pack 2 finished:
// a tick and COMPLETE with its count of Perfect levels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/board_pixels.h"
#include "app/game_run.h"

namespace {

namespace fs = std::filesystem;
using game_run::Drag;
using game_run::PixelBox;
using game_run::RunResult;
using game_run::ScriptLine;

constexpr engine::ScreenSize kWindow{540, 960};
constexpr double kFirstPress = 0.5;
constexpr double kStep = 0.05;
constexpr double kPauseBetweenDrags = 0.1;

class PackCompleteEndToEnd : public ::testing::Test {
 protected:
  static inline fs::path dir;
  static inline RunResult run;
  static inline std::string setupProblem;

  static fs::path Resources() { return dir / "resources"; }
  static fs::path Shot(const std::string& name) { return dir / (name + ".png"); }
  // Seconds after the last release at which the pictures are taken: the card at rest,
  // then on its way out with the board, then the pack list.
  static std::vector<std::pair<std::string, double>> Shots() {
    return {{"card", 1.5}, {"leaving-1", 3.02}, {"leaving-2", 3.1}, {"leaving-3", 3.2}, {"packs", 4.4}};
  }

  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("tangle-pack-complete-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(Resources() / "Data" / "1" / "2");
    fs::copy_file(fs::path(TANGLE_TEST_FIXTURES) / "app" / "Data" / "1" / "2" / "lv_1",
                  Resources() / "Data" / "1" / "2" / "lv_160");
    std::vector<Drag> drags =
        board_pixels::SolutionDrags(Resources(), Corvane::PlayState{1, 2, 160, false}, kWindow, 5, 6, &setupProblem);
    if (drags.empty()) return;
    double lastRelease = kFirstPress;
    std::string script = game_run::DragLines(drags, &lastRelease, kStep, kPauseBetweenDrags);
    // The first solve asks for a rating; Back closes the prompt.
    script += ScriptLine(lastRelease + 0.4, "key escape");
    for (const auto& [name, at] : Shots()) script += ScriptLine(lastRelease + at, "screenshot " + Shot(name).string());
    script += ScriptLine(lastRelease + 4.5, "quit");
    std::ofstream(dir / "script.txt") << script;
    run = game_run::RunGame({"--offscreen", "--verbose", "--data-dir", (dir / "data").string(), "--resources",
                             Resources().string(), "--level", "2:160", "--seed", "3", "--script",
                             (dir / "script.txt").string()},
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

// The HINT button (canvas (375, -790): pixel (457, 875)), inside a box that holds no
// other part of the board view, the card or the pack list but navy and blue faces: a
// light pixel with as much red as blue there is the gold button showing through.
constexpr PixelBox kHintButton{437, 850, 472, 900};
bool Reddish(unsigned char r, unsigned char, unsigned char b) { return r > 45 && r + 10 > b; }

// Where the card's gold badge is: the mean height of the warm pixels in its column, even
// while it fades; -1 when there are too few to tell.
double BadgeHeight(const game_run::Picture& shot) {
  double sum = 0;
  int count = 0;
  for (int y = shot.height * 2 / 3; y < shot.height; ++y)
    for (int x = 240; x < 300; ++x) {
      const unsigned char* p = shot.At(x, y);
      if (p[0] > p[2] + 60 && p[1] > p[2] + 20) sum += y, ++count;
    }
  return count > 200 ? sum / count : -1;
}

TEST_F(PackCompleteEndToEnd, TheCardStaysAboveTheButtonsAndLeavesWithTheBoard) {
  game_run::Picture card = game_run::LoadPicture(Shot("card"));
  ASSERT_FALSE(card.Empty());
  const double rest = BadgeHeight(card);
  ASSERT_GT(rest, 0) << "no card at rest";
  for (const char* name : {"leaving-1", "leaving-2", "leaving-3"}) {
    game_run::Picture leaving = game_run::LoadPicture(Shot(name));
    ASSERT_FALSE(leaving.Empty()) << name;
    // The HINT button never shows through the card as the view fades out.
    EXPECT_EQ(game_run::ShareOf(leaving, kHintButton, Reddish), 0.0) << name;
  }
  // Just after the board left, the card is on its way down, not standing still.
  const double leaving = BadgeHeight(game_run::LoadPicture(Shot("leaving-1")));
  ASSERT_GT(leaving, 0) << "the card was already gone";
  EXPECT_GT(leaving, rest + 5);
}

TEST_F(PackCompleteEndToEnd, ThePackListShowsThePackFinished) {
  game_run::Picture packs = game_run::LoadPicture(Shot("packs"));
  ASSERT_FALSE(packs.Empty());
  EXPECT_NE(run.stderrText.find("Navigation event CHOOSE_PACK shows PackView"), std::string::npos) << run.stderrText;
  // Pack 2's card (canvas y 402 -> pixel 279): its tick disc in the pack's colour at
  // canvas (300, 372) -> pixel (420, 294), where an unfinished pack has its dark bar.
  const PixelBox tick{410, 284, 430, 304};
  const PixelBox otherPacksBar{410, 482, 430, 502};  // pack 4's bar, at the same x
  auto bright = [](unsigned char r, unsigned char g, unsigned char b) { return r + g + b > 300; };
  EXPECT_GT(game_run::ShareOf(packs, tick, bright), 0.5);
  EXPECT_LT(game_run::ShareOf(packs, otherPacksBar, bright), 0.1);
}

}  // namespace
