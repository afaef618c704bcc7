// End to end: the real game in a landscape window of a phone (844 x 390) puts the board
// on the left and the counters and buttons in a column on the right, both at the size
// the same phone held upright (390 x 844) shows them; a script of drags solves a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/board_pixels.h"
#include "app/game_run.h"
#include "shell/canvas_fit.h"

namespace {

namespace fs = std::filesystem;
using game_run::Drag;
using game_run::RunResult;
using game_run::ScriptLine;

constexpr engine::ScreenSize kLandscape{844, 390};
constexpr engine::ScreenSize kUpright{390, 844};
// The first shipped level: 4 x 5 cells, so the upright screen fits it to five columns
// and the landscape one to five rows, which give the same cells.
constexpr int kPack = 1;
constexpr double kTipClose = 0.3;  // Back closes the tip the first level opens with
constexpr double kShotTime = 0.6;
constexpr double kFirstPress = 0.8;
constexpr double kStep = 0.05;
constexpr double kPause = 0.1;
const std::string kLevelKey = "MAP_LEVEL_KEY_1_1_0";  // Bridge mode, pack 1, not endless

fs::path Resources() { return fs::path(TANGLE_DATA_DIR); }

std::vector<Drag> DragsAt(engine::ScreenSize window, std::string* problem) {
  return board_pixels::SolutionDrags(Resources(), Corvane::PlayState{1, kPack, 1, false}, window, 4, 5,
                                     problem);
}

// The distance between the centres of two neighbouring cells, in window pixels: the
// shortest step of any drag (each step goes to a neighbouring cell).
double CellPitch(const std::vector<Drag>& drags) {
  double pitch = 1e9;
  for (const Drag& drag : drags)
    for (std::size_t i = 1; i < drag.size(); ++i)
      pitch = std::min(pitch, static_cast<double>(std::hypot(drag[i].x - drag[i - 1].x, drag[i].y - drag[i - 1].y)));
  return pitch;
}

// The bounding box of the gold HINT button in a part of a screenshot; empty when none.
struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  int Width() const { return x1 >= x0 ? x1 - x0 + 1 : 0; }
  int Height() const { return y1 >= y0 ? y1 - y0 + 1 : 0; }
};
Box GoldBox(const fs::path& file, game_run::PixelBox area) {
  game_run::Picture shot = game_run::LoadPicture(file);
  Box box;
  for (int y = std::max(0, area.y0); y < std::min(shot.height, area.y1); ++y)
    for (int x = std::max(0, area.x0); x < std::min(shot.width, area.x1); ++x) {
      const unsigned char* p = shot.At(x, y);
      if (!(p[0] > 200 && p[1] > 150 && p[2] < 120)) continue;
      box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
    }
  return box;
}

class LandscapeEndToEnd : public ::testing::Test {
 protected:
  static inline fs::path dir;
  static inline std::string problem;
  static inline std::vector<Drag> landscapeDrags;
  static inline std::vector<Drag> uprightDrags;
  static inline RunResult landscapeRun;
  static inline RunResult uprightRun;

  static fs::path Shot(const char* name) { return dir / (std::string(name) + ".png"); }

  // One run per window: a picture of the untouched board, then (in landscape) the
  // drags that solve it.
  static RunResult Run(engine::ScreenSize window, const char* name, const std::vector<Drag>* solve) {
    std::string script = ScriptLine(kTipClose, "key escape");
    script += ScriptLine(kShotTime, "screenshot " + Shot(name).string());
    double last = kFirstPress;
    if (solve) {
      script += game_run::DragLines(*solve, &last, kStep, kPause);
      script += ScriptLine(last + 0.5, "key escape");  // the first solve's rating prompt
      script += ScriptLine(last + 1.1, "screenshot " + Shot("landscape_solved").string());
    }
    script += ScriptLine(last + 1.3, "quit");
    const std::string size = std::to_string(window.width) + "x" + std::to_string(window.height);
    return game_run::RunScript(dir, name, script,
                               {"--offscreen", "--size", size, "--data-dir", (dir / (std::string(name) + "-data")).string(),
                                "--resources", Resources().string(), "--level", "1:1", "--seed", "11"});
  }

  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("tangle-landscape-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    landscapeDrags = DragsAt(kLandscape, &problem);
    uprightDrags = DragsAt(kUpright, &problem);
    if (landscapeDrags.empty() || uprightDrags.empty()) return;
    landscapeRun = Run(kLandscape, "landscape", &landscapeDrags);
    uprightRun = Run(kUpright, "upright", nullptr);
  }
  static void TearDownTestSuite() {
    if (!std::getenv("TANGLE_KEEP_E2E")) fs::remove_all(dir);
  }

  void SetUp() override {
    ASSERT_TRUE(problem.empty()) << problem;
    ASSERT_EQ(landscapeRun.exitCode, 0) << landscapeRun.stderrText;
    ASSERT_EQ(uprightRun.exitCode, 0) << uprightRun.stderrText;
  }
};

TEST_F(LandscapeEndToEnd, BoardCellsAreAsLargeAsUprightAndLeftOfTheColumn) {
  const double landscape = CellPitch(landscapeDrags);
  const double upright = CellPitch(uprightDrags);
  EXPECT_GE(landscape, upright * 0.99) << "landscape " << landscape << " px, upright " << upright << " px";
  // Every cell lies in the board's part of the screen, clear of the column.
  const float boardRight = Corvane::SplitLandscape(kLandscape).BoardPixels(kLandscape);
  for (const Drag& drag : landscapeDrags)
    for (engine::Vec2 point : drag) {
      EXPECT_GT(point.x, 0);
      EXPECT_LT(point.x, boardRight);
      EXPECT_GT(point.y, 0);
      EXPECT_LT(point.y, kLandscape.height);
    }
}

TEST_F(LandscapeEndToEnd, HintButtonIsAsLargeAsUprightInTheColumn) {
  const int boardRight = static_cast<int>(Corvane::SplitLandscape(kLandscape).BoardPixels(kLandscape));
  const Box landscape = GoldBox(Shot("landscape"), {boardRight, kLandscape.height / 2, kLandscape.width, kLandscape.height});
  const Box upright = GoldBox(Shot("upright"), {0, kUpright.height * 17 / 20, kUpright.width, kUpright.height});
  ASSERT_GT(upright.Width(), 0) << "no HINT button in the upright picture";
  ASSERT_GT(landscape.Width(), 0) << "no HINT button in the landscape column";
  EXPECT_GE(landscape.Width(), upright.Width() - 1);
  EXPECT_GE(landscape.Height(), upright.Height() - 1);
  // Nothing squeezes it: it stays round.
  EXPECT_NEAR(landscape.Width(), landscape.Height(), 2);
}

TEST_F(LandscapeEndToEnd, DragsSolveTheLevelAndTheDrawerOpensInTheColumn) {
  std::string readProblem;
  std::optional<game_run::StoredValue> level =
      game_run::ReadStored(dir / "landscape-data" / "prefs.db", kLevelKey, &readProblem);
  ASSERT_TRUE(readProblem.empty()) << readProblem;
  ASSERT_TRUE(level) << kLevelKey << " is not stored: the level was not solved";
  EXPECT_EQ(level->text, "2");
  // The drawer's gold badge shows in the column, above where the button was.
  const int boardRight = static_cast<int>(Corvane::SplitLandscape(kLandscape).BoardPixels(kLandscape));
  const Box badge = GoldBox(Shot("landscape_solved"), {boardRight, 0, kLandscape.width, kLandscape.height});
  EXPECT_GT(badge.Width(), 0);
}

}  // namespace
