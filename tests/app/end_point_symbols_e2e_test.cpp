// End to end: the real game, offscreen. On one data folder the player turns on
// "Symbols on end points" in the settings and quits; a second start on the same folder
// opens level 1 of pack 1, whose end points must now carry their symbols. A start on a
// fresh folder opens the same level with the setting off. The two board pictures may
// differ on the end point discs only, and differ on every one of them.
//
// Where the settings switch, the cells and their discs are is read from the game's own
// views, laid out in-process on the same window and data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "app/loop_control.h"
#include "app/options.h"
#include "app/scene_builder.h"
#include "app/views/menus.h"
#include "lines/view/game_controller.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/ui.h"
#include "shell/ui_controller.h"
#include "state/settings.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using game_run::ScriptLine;

constexpr engine::ScreenSize kWindow{540, 960};
constexpr double kFrame = 1.0 / 60;
constexpr double kSettle = 0.7;  // views slide in over 0.25 s
constexpr float kDiscShare = 0.62f;  // of a cell's picture, which is 0.82 of the cell pitch
constexpr float kCellScale = 0.82f;

// What the in-process game shows: the title's settings button, the symbols switch row,
// and the end points of level 1 of pack 1 with the radius of their discs.
struct Layout {
  Vec2 settingsButton, symbolsRow;
  std::vector<Vec2> endPoints;
  float discRadius = 0;
};

std::optional<Layout> ReadLayout(std::string* problem) {
  engine::Context ctx;
  ctx.log.toStderr = false;
  ctx.screen = kWindow;
  ctx.resources = engine::Resources(TANGLE_DATA_DIR);
  app::BuildScene(ctx, app::Options{});
  auto wait = [&ctx](double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      ctx.input.BeginFrame();
      ctx.Get<app::LoopControl>().RunFrameHooks(ctx);
      engine::DispatchUi(ctx);
      ctx.Step(static_cast<float>(kFrame));
    }
  };
  auto pixel = [&ctx](const std::string& path) -> std::optional<Vec2> {
    engine::Node* node = ctx.scene.Canvas().FindPath(path);
    if (!node) return std::nullopt;
    engine::Vec3 at = node->WorldPosition();
    return ctx.canvas.CanvasToScreen({at.x, at.y}, ctx.screen);
  };
  Layout layout;
  wait(0.5);
  std::optional<Vec2> settings = pixel("TitleView/Settings");
  ctx.Get<engine::Navigator>().Send(app::views::kSettingsEvent);
  wait(kSettle);
  std::optional<Vec2> row = pixel(std::string(app::views::kSettingsViewName) + "/List/EndPointSymbols");
  if (!settings || !row) {
    *problem = "no settings button or no symbols switch in the views";
    return std::nullopt;
  }
  layout.settingsButton = *settings;
  layout.symbolsRow = *row;

  engine::Node* menus = ctx.scene.Canvas().Find("Menus");
  Corvane::UIController* ui = menus ? menus->GetBehaviour<Corvane::UIController>() : nullptr;
  if (!ui) {
    *problem = "no menus";
    return std::nullopt;
  }
  ui->Pack("1");
  ui->Level("1");
  wait(kSettle);
  auto* board = ui->gameRect ? ui->gameRect->GetBehaviour<Corvane::Pipeway::GameController>() : nullptr;
  if (!board || board->GeneratorStats().attempts > 0 || board->Model().Origins.empty()) {
    *problem = "level 1 of pack 1 was not shown from its file";
    return std::nullopt;
  }
  auto cellPixel = [&](Corvane::GridPos cell) {
    engine::Vec3 world = board->Layout().ViewAt(cell)->GetNode().WorldPosition();
    return ctx.camera.WorldToScreen({world.x, world.y}, ctx.screen);
  };
  for (const auto& [line, ends] : board->Model().Origins)
    for (Corvane::GridPos end : ends) layout.endPoints.push_back(cellPixel(end));
  const Vec2 a = cellPixel({0, 0}), b = cellPixel({1, 0});
  layout.discRadius = std::hypot(b.x - a.x, b.y - a.y) * kCellScale * kDiscShare / 2;
  return layout;
}

class EndPointSymbolsEndToEnd : public ::testing::Test {
 protected:
  static inline fs::path dir;
  static inline std::string problem;
  static inline Layout layout;
  static inline game_run::RunResult switched, on, off;

  static game_run::RunResult Run(const std::string& name, const std::string& data, const std::string& script,
                                 bool onLevel) {
    std::vector<std::string> args = {"--offscreen", "--verbose", "--data-dir", (dir / data).string(), "--resources",
                                     TANGLE_DATA_DIR, "--seed", "1"};
    if (onLevel) args.insert(args.end(), {"--level", "1:1"});
    return game_run::RunScript(dir, name, script, args);
  }
  static std::string Tap(double at, Vec2 pixel) {
    return ScriptLine(at, game_run::PointAction("down", pixel)) +
           ScriptLine(at + 0.05, game_run::PointAction("up", pixel));
  }
  // Level 1 opens with the tip on how to play; Back closes it before the picture.
  static std::string BoardShot(const std::string& picture) {
    return ScriptLine(0.7, "key escape") + ScriptLine(1.5, "screenshot " + (dir / picture).string()) +
           ScriptLine(1.6, "quit");
  }

  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("tangle-symbols-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::optional<Layout> read = ReadLayout(&problem);
    if (!read) return;
    layout = *read;
    std::string script = Tap(0.5, layout.settingsButton) + Tap(0.5 + kSettle, layout.symbolsRow);
    script += ScriptLine(1.5 + kSettle, "screenshot " + (dir / "settings.png").string());
    script += ScriptLine(1.6 + kSettle, "quit");
    switched = Run("switch", "data", script, false);
    on = Run("on", "data", BoardShot("on.png"), true);
    off = Run("off", "fresh-data", BoardShot("off.png"), true);
  }
  static void TearDownTestSuite() {
    if (!std::getenv("TANGLE_KEEP_E2E")) fs::remove_all(dir);
  }
  void SetUp() override {
    ASSERT_TRUE(problem.empty()) << problem;
    ASSERT_EQ(switched.exitCode, 0) << switched.stderrText;
    ASSERT_EQ(on.exitCode, 0) << on.stderrText;
    ASSERT_EQ(off.exitCode, 0) << off.stderrText;
  }
};

TEST_F(EndPointSymbolsEndToEnd, TheSwitchIsStoredAsOn) {
  std::string why;
  auto stored = game_run::ReadStored(dir / "data" / "prefs.db", Corvane::Settings::END_POINT_SYMBOLS_KEY, &why);
  ASSERT_TRUE(stored) << "nothing stored: " << why;
  EXPECT_EQ(stored->type, "int");
  EXPECT_EQ(stored->text, "1");
  EXPECT_FALSE(game_run::ReadStored(dir / "fresh-data" / "prefs.db", Corvane::Settings::END_POINT_SYMBOLS_KEY, &why))
      << "a fresh start stores no symbols setting";
}

TEST_F(EndPointSymbolsEndToEnd, AfterARestartTheBoardDiffersFromOneWithoutSymbolsOnTheEndPointsOnly) {
  game_run::Picture withSymbols = game_run::LoadPicture(dir / "on.png");
  game_run::Picture without = game_run::LoadPicture(dir / "off.png");
  ASSERT_FALSE(withSymbols.Empty());
  ASSERT_FALSE(without.Empty());
  ASSERT_EQ(withSymbols.width, without.width);
  ASSERT_EQ(withSymbols.height, without.height);
  ASSERT_GT(layout.discRadius, 4.0f);

  // Every end point's disc shows a symbol: a good share of its middle changed.
  const int half = static_cast<int>(layout.discRadius * 0.6f);
  for (const Vec2& end : layout.endPoints) {
    const int x = static_cast<int>(std::lround(end.x)), y = static_cast<int>(std::lround(end.y));
    const int changed = game_run::DifferingPixels(withSymbols, without, {x - half, y - half, x + half + 1, y + half + 1});
    EXPECT_GT(changed, half * half / 2) << "no symbol on the end point at " << x << ", " << y;
  }
  // Nothing else changed.
  for (int y = 0; y < without.height; ++y)
    for (int x = 0; x < without.width; ++x) {
      const unsigned char* p = withSymbols.At(x, y);
      const unsigned char* q = without.At(x, y);
      if (p[0] == q[0] && p[1] == q[1] && p[2] == q[2]) continue;
      bool onADisc = false;
      for (const Vec2& end : layout.endPoints)
        onADisc = onADisc || std::hypot(x + 0.5f - end.x, y + 0.5f - end.y) <= layout.discRadius;
      ASSERT_TRUE(onADisc) << "pixel " << x << ", " << y << " changed away from every end point";
    }
}

}  // namespace
