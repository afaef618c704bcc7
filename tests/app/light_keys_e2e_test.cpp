// End to end by keyboard: the real game started with --game light is taken from its
// title by the menus' keys to the first shipped level of pack 1, which is solved with
// the arrow keys and Enter or Space alone (the cursor starts hidden on the top-left tile;
// a first Left only shows it there). The progress must be in the SQLite store, and the
// cursor must show on the top-left tile after the first key and nowhere before it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "engine/context.h"
#include "light/game_controller.h"

namespace {

namespace fs = std::filesystem;
using game_run::RunGame;
using game_run::ScriptLine;

constexpr engine::ScreenSize kWindow{540, 960};  // the game's default window
constexpr double kFirstKey = 4.5;                // after the menus' keys opened the board
constexpr double kBetweenKeys = 0.04;
const std::string kLevelKey = "MAP_LEVEL_KEY_20_1_0";  // the light game, pack 1, not endless

struct KeyPlan {
  std::vector<std::string> keys;
  game_run::PixelBox topLeftCell{};
  std::string problem;
};

// Lays the shipped level out in-process the way the game does for --level 1:1 and
// plans the keys that bring it to its solution: the cursor walks row by row to each
// tile that needs turning and turns it with Enter and Space by turns.
KeyPlan SolvingKeys() {
  KeyPlan plan;
  engine::Context ctx;
  ctx.log.toStderr = false;
  ctx.screen = kWindow;
  ctx.resources = engine::Resources(TANGLE_DATA_DIR);
  Corvane::Gridlamp::GameController& board = Corvane::Gridlamp::CreateLightBoard(ctx);
  board.Start(Corvane::PlayState{Corvane::Gridlamp::kLightGameMode, 1, 1, false});
  const Corvane::Gridlamp::LightBoard& model = board.Board();
  if (model.COLUMN != 4 || model.ROW != 5 || model.generatorStats.attempts > 0) {
    plan.problem = "the shipped level was not shown as a 4 x 5 board";
    return plan;
  }
  const engine::Vec3 world = board.ViewAt({0, 0})->GetNode().WorldPosition();
  const engine::Vec2 centre = ctx.camera.WorldToScreen({world.x, world.y}, ctx.screen);
  const engine::Vec2 corner = ctx.camera.WorldToScreen({world.x + 0.5f, world.y + 0.5f}, ctx.screen);
  const int half = static_cast<int>(corner.x - centre.x);
  plan.topLeftCell = {static_cast<int>(centre.x) - half, static_cast<int>(centre.y) - half,
                      static_cast<int>(centre.x) + half, static_cast<int>(centre.y) + half};

  plan.keys.push_back("left");  // the left edge stops it: it only shows the cursor on the top-left tile
  int x = 0, y = 0;
  bool enter = true;
  for (const Corvane::GridPos& position : model.ListPosition) {
    Corvane::Gridlamp::Tile tile = *model.TileAt(position);
    int turns = 0;
    for (; turns < 4 && !tile.SameDirection(); ++turns) tile.Touch();
    if (turns == 0) continue;
    for (; x < static_cast<int>(position.x); ++x) plan.keys.push_back("right");
    for (; x > static_cast<int>(position.x); --x) plan.keys.push_back("left");
    for (; y < static_cast<int>(position.y); ++y) plan.keys.push_back("down");
    for (int i = 0; i < turns; ++i, enter = !enter) plan.keys.push_back(enter ? "enter" : "space");
  }
  return plan;
}

TEST(LightKeysEndToEnd, Level1IsSolvedByKeysAloneAndStored) {
  KeyPlan plan = SolvingKeys();
  ASSERT_TRUE(plan.problem.empty()) << plan.problem;
  const fs::path dir = fs::temp_directory_path() / ("tangle-light-keys-e2e-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path before = dir / "before.png", shown = dir / "shown.png", solved = dir / "solved.png";

  std::string script = "# from the title to the shipped level 1 of pack 1 solved, by keys\n";
  double m = 1.0;
  script += game_run::TitleToLevelOneKeys(&m);
  // The first level opens with the light game's tip; Enter presses its GOT IT.
  script += ScriptLine(m + 0.4, "key enter");
  script += ScriptLine(kFirstKey - 0.1, "screenshot " + before.string());
  double t = kFirstKey;
  for (std::size_t i = 0; i < plan.keys.size(); ++i, t += kBetweenKeys) {
    script += ScriptLine(t, "key " + plan.keys[i]);
    if (i == 0) script += ScriptLine(t + kBetweenKeys / 2, "screenshot " + shown.string());
  }
  script += ScriptLine(t + 1.0, "screenshot " + solved.string());
  script += ScriptLine(t + 1.05, "quit");
  std::ofstream(dir / "keys.txt") << script;
  const fs::path data = dir / "data";
  game_run::RunResult run =
      RunGame({"--offscreen", "--game", "light", "--data-dir", data.string(), "--resources", TANGLE_DATA_DIR,
               "--seed", "5", "--script", (dir / "keys.txt").string()},
              dir / "stderr.txt");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;

  std::string problem;
  std::optional<game_run::StoredValue> level = game_run::ReadStored(data / "prefs.db", kLevelKey, &problem);
  ASSERT_TRUE(problem.empty()) << problem;
  ASSERT_TRUE(level) << kLevelKey << " is not stored: the level was not solved";
  EXPECT_EQ(level->text, "2");

  // The cursor frame shows on the top-left tile after the first key, and only there.
  game_run::Picture a = game_run::LoadPicture(before), b = game_run::LoadPicture(shown);
  const int inCell = game_run::DifferingPixels(a, b, plan.topLeftCell);
  EXPECT_GT(inCell, 200);
  EXPECT_EQ(game_run::DifferingPixels(a, b, {0, 0, a.width, a.height}), inCell);
  EXPECT_TRUE(fs::exists(solved));
  if (!std::getenv("TANGLE_KEEP_E2E")) fs::remove_all(dir);
}

}  // namespace
