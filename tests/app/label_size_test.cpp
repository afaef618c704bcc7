// Every text the player reads is at least 14 pixels tall in the default 540 x 960
// window. Each game's scene is built as the binary builds it and walked through its
// views and popups; at each stop every drawn text (on the canvas and in the world) is
// measured as the renderer sizes it: the font's pixel size (its em, not its cap height,
// which is about 0.7 of it), that is the text's size (or a <size=N> run's) times the
// pixels one of its units takes on the screen. Icon glyphs are pictures, not labels,
// and are left out; so are texts faded out of sight.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/light/light_game.h"
#include "app/loop_control.h"
#include "app/options.h"
#include "app/popup_views/popup_views.h"
#include "app/scene_builder.h"
#include "app/sudoku/sudoku_scene.h"
#include "app/views/log_console_view.h"
#include "app/views/menus.h"
#include "lines/view/game_controller.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/ui.h"
#include "light/game_controller.h"
#include "platform/common/rich_text.h"
#include "platform/common/scene_layout.h"
#include "shell/pagination.h"
#include "shell/popup_hub.h"
#include "shell/ui_controller.h"
#include "sudoku/game.h"
#include "sudoku/game_fixture.h"

namespace {

using engine::Node;
using engine::Vec2;

constexpr engine::ScreenSize kWindow{540, 960};
constexpr float kMinPixels = 14;
constexpr double kFrame = 1.0 / 60;
constexpr double kSettle = 0.8;  // views slide in over 0.25 s, popups grow in a little longer

// A drawn text smaller than the least size: where it is, how big, what it says.
struct SmallText {
  std::string path;
  float pixels = 0;
  std::string text;
};

std::string PathOf(const Node& node) {
  std::string path = node.name;
  for (const Node* up = node.Parent(); up && up->Parent(); up = up->Parent()) path = up->name + "/" + path;
  return path;
}

bool HasInk(const std::string& text) { return text.find_first_not_of(" \t\n") != std::string::npos; }

// The smallest font pixel size among the text's visible runs; nothing for a blank text.
std::optional<float> SmallestPixels(const engine::Text& text, float unitPixels) {
  std::optional<float> smallest;
  for (const platform_common::RichRun& run : platform_common::ParseRichText(text.text)) {
    if (!HasInk(run.text)) continue;
    float pixels = (run.size ? *run.size : text.fontSize) * unitPixels;
    if (!smallest || pixels < *smallest) smallest = pixels;
  }
  return smallest;
}

void CollectSmall(const Node& root, const platform_common::LayerView& view, std::vector<SmallText>& out) {
  for (const platform_common::DrawItem& item : platform_common::GatherDrawItems(root)) {
    if (!item.isText) continue;
    const engine::Text& text = *item.node->text;
    if (text.icon || item.alpha * text.color.a < 0.05f) continue;
    const engine::Vec3 up = item.world.TransformVector({0, 1, 0});
    const float unitPixels = view.pixelsPerUnit * std::sqrt(up.x * up.x + up.y * up.y);
    std::optional<float> pixels = SmallestPixels(text, unitPixels);
    if (pixels && *pixels < kMinPixels - 1e-3f) out.push_back({PathOf(*item.node), *pixels, text.text});
  }
}

std::string Describe(const std::vector<SmallText>& small) {
  std::ostringstream out;
  for (const SmallText& s : small) out << "\n  " << s.path << ": " << s.pixels << " px \"" << s.text << "\"";
  return out.str();
}

// One game's scene, driven frame by frame as the binary drives it.
class GameScene {
 public:
  explicit GameScene(app::GameKind game, bool logConsole = false) {
    ctx.log.toStderr = false;
    ctx.screen = kWindow;
    ctx.resources = engine::Resources(TANGLE_DATA_DIR);
    if (game == app::GameKind::Sudoku) sudoku_test::SaveGame(ctx, sudoku_test::AllBut({kOpenCell, kNotedCell}));
    app::Options options;
    options.game = game;
    options.logConsole = logConsole;
    app::BuildScene(ctx, options);
    Wait(0.5);
  }

  void Wait(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) Frame([] {});
  }
  void Back() {
    Frame([this] { ctx.input.backPressed = true; });
    Wait(kSettle);
  }
  void TapPixel(Vec2 pixel) {
    Frame([&] { ctx.input.PointerDown(pixel); });
    Frame([&] { ctx.input.PointerUp(pixel); });
  }
  // Presses the canvas node at this path and lets what it opens settle.
  bool Tap(const std::string& path) { return Tap(ctx.scene.Canvas().FindPath(path)); }
  bool Tap(Node* node) {
    if (!node) return false;
    engine::Vec3 at = node->WorldPosition();
    TapPixel(ctx.canvas.CanvasToScreen({at.x, at.y}, ctx.screen));
    Wait(kSettle);
    return true;
  }
  void Show(const std::string& event) {
    ctx.Get<engine::Navigator>().Send(event);
    Wait(kSettle);
  }
  void Drag(const std::vector<Vec2>& pixels) {
    Frame([&] { ctx.input.PointerDown(pixels.front()); });
    for (Vec2 p : pixels) Frame([&] { ctx.input.PointerMove(p); });
    Frame([&] { ctx.input.PointerUp(pixels.back()); });
  }

  // The texts drawn now that are smaller than the least size.
  std::vector<SmallText> Small() {
    std::vector<SmallText> small;
    CollectSmall(ctx.scene.World(), platform_common::WorldView(ctx.camera, ctx.screen), small);
    CollectSmall(ctx.scene.Canvas(), platform_common::CanvasView(ctx.canvas, ctx.screen), small);
    return small;
  }
  const std::string& View() { return ctx.Get<engine::Navigator>().Current(); }

  static constexpr int kOpenCell = 1;   // left empty for the solve
  static constexpr int kNotedCell = 2;  // carries notes

  engine::Context ctx;

 private:
  template <typename Input>
  void Frame(Input input) {
    ctx.input.BeginFrame();
    input();
    ctx.Get<app::LoopControl>().RunFrameHooks(ctx);
    engine::DispatchUi(ctx);
    ctx.Step(static_cast<float>(kFrame));
  }
};

// Measures the scene at a named stop of the walk.
void ExpectReadable(GameScene& scene, const std::string& stop) {
  std::vector<SmallText> small = scene.Small();
  EXPECT_TRUE(small.empty()) << stop << " (view " << scene.View() << ") draws texts under " << kMinPixels
                             << " px:" << Describe(small);
}

void SolveLineBoard(GameScene& scene) {
  Node* menus = scene.ctx.scene.Canvas().Find("Menus");
  ASSERT_NE(menus, nullptr);
  Corvane::UIController* ui = menus->GetBehaviour<Corvane::UIController>();
  ASSERT_TRUE(ui && ui->gameRect);
  auto* board = ui->gameRect->GetBehaviour<Corvane::Pipeway::GameController>();
  ASSERT_NE(board, nullptr);
  ASSERT_FALSE(board->Model().TrueLines.empty());
  std::vector<std::vector<Vec2>> drags;
  for (const auto& line : board->Model().TrueLines) {
    std::vector<Vec2> drag;
    for (Corvane::GridPos cell : line.second) {
      Corvane::Pipeway::TileView* tile = board->Layout().ViewAt(cell);
      ASSERT_NE(tile, nullptr);
      engine::Vec3 world = tile->GetNode().WorldPosition();
      drag.push_back(scene.ctx.camera.WorldToScreen({world.x, world.y}, scene.ctx.screen));
    }
    drags.push_back(std::move(drag));
  }
  for (const auto& drag : drags) scene.Drag(drag);
}

// The title, the pack list and the level grid checked on the way to level 1 of pack 1.
void MenusToLevelOne(GameScene& scene) {
  ExpectReadable(scene, "title");
  ASSERT_TRUE(scene.Tap("TitleView/Play"));
  ExpectReadable(scene, "pack list");
  ASSERT_TRUE(scene.Tap("PackView/Scroll/List/1"));
  ExpectReadable(scene, "level grid");
  ASSERT_TRUE(scene.Tap("LevelView/Pages/Content/Page 1/1"));
  ASSERT_EQ(scene.View(), app::views::kBoardViewName);
}

TEST(LabelSize, TheLineGameReadsAtFourteenPixels) {
  GameScene scene(app::GameKind::Lines);
  ASSERT_NO_FATAL_FAILURE(MenusToLevelOne(scene));
  ExpectReadable(scene, "how-to-play tip");
  scene.Back();
  ExpectReadable(scene, "board");
  // The first solve opens the rate prompt over the completion drawer.
  SolveLineBoard(scene);
  scene.Wait(kSettle);
  ExpectReadable(scene, "rate prompt over the completion drawer");
  app::PopupViews& popups = scene.ctx.Get<app::PopupViews>();
  ASSERT_TRUE(scene.Tap(popups.rate.panel->FindPath("Main/Stars/Star2")));
  ExpectReadable(scene, "rate prompt with a score");
  ASSERT_TRUE(scene.Tap(popups.rate.panel->FindPath("Main/Confirm")));
  ExpectReadable(scene, "rate feedback");
  scene.Back();
  scene.Wait(3);  // the next level is on the board

  Corvane::iPopup& hub = scene.ctx.Get<Corvane::iPopup>();
  const std::vector<std::pair<const char*, std::function<void()>>> openers = {
      {"message popup", [&hub] { hub.Show("This pack is locked"); }},
      {"update popup", [&popups] { popups.upgrade.popup->Open(); }},
      {"endless notice", [&hub] { hub.InfyPopup(); }},
  };
  for (const auto& [name, open] : openers) {
    open();
    scene.Wait(kSettle);
    ASSERT_NE(popups.Topmost(), nullptr) << name << " did not open";
    ExpectReadable(scene, name);
    scene.Back();
  }
  ASSERT_EQ(scene.View(), app::views::kBoardViewName);

  scene.Show(app::views::kSettingsEvent);
  ExpectReadable(scene, "settings");
  scene.Show(Corvane::MenuEvent::Infinitive);
  ExpectReadable(scene, "endless packs");
}

TEST(LabelSize, TheLogConsoleReadsAtFourteenPixels) {
  GameScene scene(app::GameKind::Lines, /*logConsole=*/true);
  for (int i = 0; i < 3; ++i) scene.ctx.log.Info("a line of the log, long enough to fill the row " + std::to_string(i));
  scene.ctx.log.Warning("a warning");
  scene.Wait(0.2);
  const std::string console = app::views::kLogConsoleName;
  ExpectReadable(scene, "console closed");
  ASSERT_TRUE(scene.Tap(console + "/Opener"));
  ExpectReadable(scene, "console open");
  Node* list = scene.ctx.scene.Canvas().FindPath(console + "/Panel/List");
  ASSERT_TRUE(list && !list->Children().empty());
  ASSERT_TRUE(scene.Tap(PathOf(*list->Children().front())));
  ExpectReadable(scene, "console line detail");
}

TEST(LabelSize, TheLightGameReadsAtFourteenPixels) {
  GameScene scene(app::GameKind::Light);
  ASSERT_NO_FATAL_FAILURE(MenusToLevelOne(scene));
  if (scene.ctx.Get<app::PopupViews>().Topmost()) {
    ExpectReadable(scene, "first level's popup");
    scene.Back();
  }
  ExpectReadable(scene, "board");

  Node* node = scene.ctx.scene.World().Find("LightGame");
  ASSERT_NE(node, nullptr);
  auto* board = node->GetBehaviour<Corvane::Gridlamp::GameController>();
  ASSERT_NE(board, nullptr);
  for (const Corvane::GridPos& position : board->Board().ListPosition)
    for (int i = 0; i < 4 && !board->Board().TileAt(position)->SameDirection() && !board->Board().complete; ++i)
      board->TapAt(position);
  scene.Wait(kSettle);
  ExpectReadable(scene, "rate prompt over the completion card");
  scene.Back();
  scene.Wait(0.3);
  ExpectReadable(scene, "completion card");
  scene.Show(app::views::kSettingsEvent);
  ExpectReadable(scene, "settings");
}

TEST(LabelSize, SudokuReadsAtFourteenPixels) {
  GameScene scene(app::GameKind::Sudoku);
  ExpectReadable(scene, "title");
  scene.Show(app::sudoku::kBoardView);
  Sudoku::Game& game = scene.ctx.Get<Sudoku::Game>();
  game.SelectCell(GameScene::kNotedCell);
  game.Note();
  for (int digit : {1, 5, 9}) game.ChooseNumber(digit);
  game.Note();
  scene.Wait(0.2);
  ExpectReadable(scene, "board with notes");
  game.Pause(true);
  scene.Wait(kSettle);
  ExpectReadable(scene, "paused board");
  game.Pause(false);
  game.SelectCell(GameScene::kNotedCell);
  game.ChooseNumber(sudoku_test::kSolution[GameScene::kNotedCell] - '0');
  game.SelectCell(GameScene::kOpenCell);
  game.ChooseNumber(sudoku_test::kSolution[GameScene::kOpenCell] - '0');
  ASSERT_TRUE(game.IsSolved());
  scene.Wait(kSettle);
  ExpectReadable(scene, "solved board");
  scene.Back();
  scene.Show(app::sudoku::kReportView);
  ExpectReadable(scene, "statistics");
  scene.Show(app::sudoku::kTutorialView);
  ExpectReadable(scene, "how to play");
  Node* pager = scene.ctx.scene.Canvas().FindPath(std::string(app::sudoku::kTutorialView) + "/Pages");
  ASSERT_TRUE(pager && pager->GetBehaviour<Corvane::iPagination>());
  for (int page = 1; page < 5; ++page) {  // the later pages show a notice under the card
    pager->GetBehaviour<Corvane::iPagination>()->NextPage();
    scene.Wait(kSettle);
    ExpectReadable(scene, "how to play, page " + std::to_string(page + 1));
  }
  scene.Show(app::sudoku::kTitleView);
  scene.ctx.Get<Corvane::iPopup>().Show("Nothing to continue yet");
  scene.Wait(kSettle);
  ExpectReadable(scene, "message popup");
}

}  // namespace
