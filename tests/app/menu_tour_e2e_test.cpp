// End to end through the menus: the real game, started offscreen on a fresh data
// folder, is walked from the title to the pack list, into pack 1, onto level 1, which
// a drag per line of its level file solves, and back out to the title, with a
// screenshot at every stage. The navigation log, the stored progress and a second
// start on the same data folder (whose pack list and level grid must show the
// progress) are checked.
//
// Where to press is read from the game's own views, laid out in-process on the same
// window and data: the title's play button, the first pack card, the first level
// button, the board's cells and its back button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "app/loop_control.h"
#include "app/options.h"
#include "app/scene_builder.h"
#include "lines/view/game_controller.h"
#include "engine/context.h"
#include "engine/json.h"
#include "engine/navigator.h"
#include "engine/preferences.h"
#include "engine/ui.h"
#include "platform/desktop/sqlite_preferences.h"
#include "shell/ui_controller.h"
#include "state/constant.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using game_run::Drag;
using game_run::PixelBox;
using game_run::RunResult;
using game_run::ScriptLine;

constexpr engine::ScreenSize kWindow{540, 960};  // the game's default window
constexpr double kFrame = 1.0 / 60;
// The pack list and the level grid slide in over 0.25 s: presses wait for them.
constexpr double kSettle = 0.6;
constexpr double kTapHold = 0.05;
constexpr double kStep = 0.05;  // between two points of a drag
constexpr double kPauseBetweenDrags = 0.1;
// After the last release: the rate prompt of the first solve is up (Back closes it at
// 0.5 s, fully closed at 0.75 s), the drawer is open, and its 2.3 s run only once the
// prompt is gone: the next level is on the board from 3.05 s on.
constexpr double kRatePromptBackDelay = 0.5;
constexpr double kDrawerShotDelay = 1.1;
constexpr double kNextLevelDelay = 3.4;

const std::string kLevelKey = "MAP_LEVEL_KEY_1_1_0";  // Bridge mode, pack 1, not endless

fs::path Resources() { return TANGLE_DATA_DIR; }

// ---- the views laid out in-process ----

// The game's scene built as the binary builds it, driven frame by frame.
class InProcessGame {
 public:
  explicit InProcessGame(std::unique_ptr<engine::PreferenceStore> store = nullptr) {
    ctx_.log.toStderr = false;
    ctx_.screen = kWindow;
    ctx_.resources = engine::Resources(Resources());
    if (store) ctx_.prefs = std::move(store);
    app::BuildScene(ctx_, app::Options{});
  }

  void Wait(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) Frame([] {});
  }
  // A press and a release on the same point, as the scripts below make them.
  void Tap(Vec2 pixel) {
    Frame([&] { ctx_.input.PointerDown(pixel); });
    Frame([&] { ctx_.input.PointerUp(pixel); });
  }
  const std::string& View() { return ctx_.Get<engine::Navigator>().Current(); }
  // The window pixel of a canvas node, found by its path under the canvas.
  std::optional<Vec2> Pixel(const std::string& path) {
    engine::Node* node = ctx_.scene.Canvas().FindPath(path);
    if (!node) return std::nullopt;
    engine::Vec3 at = node->WorldPosition();
    return ctx_.canvas.CanvasToScreen({at.x, at.y}, ctx_.screen);
  }
  Corvane::UIController* Menus() {
    engine::Node* menus = ctx_.scene.Canvas().Find("Menus");
    return menus ? menus->GetBehaviour<Corvane::UIController>() : nullptr;
  }
  Corvane::Pipeway::GameController* Board() {
    Corvane::UIController* ui = Menus();
    return ui && ui->gameRect ? ui->gameRect->GetBehaviour<Corvane::Pipeway::GameController>() : nullptr;
  }
  // The window pixel of a cell of the board; nothing for a cell the board lacks.
  std::optional<Vec2> CellPixel(Corvane::GridPos cell) {
    Corvane::Pipeway::TileView* tile = Board()->Layout().ViewAt(cell);
    if (!tile) return std::nullopt;
    engine::Vec3 world = tile->GetNode().WorldPosition();
    return ctx_.camera.WorldToScreen({world.x, world.y}, ctx_.screen);
  }

 private:
  template <typename Input>
  void Frame(Input input) {
    ctx_.input.BeginFrame();
    input();
    ctx_.Get<app::LoopControl>().RunFrameHooks(ctx_);
    engine::DispatchUi(ctx_);
    ctx_.Step(static_cast<float>(kFrame));
  }

  engine::Context ctx_;
};

// Where the tour presses and looks, in window pixels.
struct TourMap {
  Vec2 play, packOne, levelOne, boardBack;
  std::vector<Drag> solution;  // one drag per line of the level file
  // The progress text of two pack cards, and two level buttons.
  PixelBox packOneProgress{}, packTwoProgress{}, levelTwo{}, levelThree{};
};

// A box of `width` x `height` canvas units (scale 0.5) whose left-middle (or middle)
// is the pixel.
PixelBox BoxAt(Vec2 pixel, float width, float height, bool fromLeft) {
  float w = width / 2, h = height / 2;
  float x0 = fromLeft ? pixel.x : pixel.x - w / 2;
  return {static_cast<int>(x0), static_cast<int>(pixel.y - h / 2), static_cast<int>(x0 + w),
          static_cast<int>(pixel.y + h / 2)};
}

// Walks the in-process game title -> pack list -> pack 1 -> level 1, pressing where it
// reads the buttons to be, so a button that does not answer there shows up here.
std::optional<TourMap> MapTheTour(std::string* problem) {
  InProcessGame game;
  TourMap map;
  auto need = [problem](std::optional<Vec2> pixel, const std::string& what) {
    if (!pixel && problem->empty()) *problem = "no " + what + " in the views";
    return pixel.value_or(Vec2{});
  };
  auto expectView = [&game, problem](const std::string& view, const std::string& after) {
    if (game.View() != view && problem->empty()) *problem = after + " showed " + game.View() + ", not " + view;
    return problem->empty();
  };

  game.Wait(0.5);
  map.play = need(game.Pixel("TitleView/Play"), "play button");
  game.Tap(map.play);
  game.Wait(kSettle);
  if (!expectView("PackView", "pressing play")) return std::nullopt;

  map.packOne = need(game.Pixel("PackView/Scroll/List/1"), "card of pack 1");
  map.packOneProgress = BoxAt(need(game.Pixel("PackView/Scroll/List/1/Progress"), "progress of pack 1"), 280, 44, true);
  map.packTwoProgress = BoxAt(need(game.Pixel("PackView/Scroll/List/2/Progress"), "progress of pack 2"), 280, 44, true);
  game.Tap(map.packOne);
  game.Wait(kSettle);
  if (!expectView("LevelView", "pressing pack 1")) return std::nullopt;

  map.levelOne = need(game.Pixel("LevelView/Pages/Content/Page 1/1"), "button of level 1");
  map.levelTwo = BoxAt(need(game.Pixel("LevelView/Pages/Content/Page 1/2"), "button of level 2"), 150, 150, false);
  map.levelThree = BoxAt(need(game.Pixel("LevelView/Pages/Content/Page 1/3"), "button of level 3"), 150, 150, false);
  game.Tap(map.levelOne);
  game.Wait(kSettle);
  if (!expectView("BoardView", "pressing level 1")) return std::nullopt;

  map.boardBack = need(game.Pixel("BoardView/Bottom/Back"), "back button of the board");
  Corvane::Pipeway::GameController* board = game.Board();
  if (!board || board->GeneratorStats().attempts > 0 || board->Model().TrueLines.empty()) {
    *problem = "the board did not show level 1 of pack 1 from its file";
    return std::nullopt;
  }
  for (const auto& line : board->Model().TrueLines) {
    Drag drag;
    for (Corvane::GridPos cell : line.second) drag.push_back(need(game.CellPixel(cell), "tile of a line"));
    map.solution.push_back(std::move(drag));
  }
  if (!problem->empty()) return std::nullopt;
  return map;
}

// The number of lines in the level file, read apart from the game's loader.
size_t LinesInLevelFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  engine::Json level = engine::Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!level.is_object() || !level.contains("lines") || !level["lines"].is_string()) return 0;
  engine::Json lines = engine::Json::parse(level["lines"].get<std::string>(), nullptr, false);
  return lines.is_object() ? lines.size() : 0;
}

// ---- the scripts ----

std::string Tap(double at, Vec2 pixel) {
  return ScriptLine(at, game_run::PointAction("down", pixel)) +
         ScriptLine(at + kTapHold, game_run::PointAction("up", pixel));
}

struct Shots {
  fs::path title, packs, levels;
};

// Title, pack list and level grid of pack 1, with a screenshot of each; both runs
// share it, so their frames up to the level grid differ only by the stored progress.
// *t ends where the grid has settled.
std::string Opening(const TourMap& map, const Shots& shots, double* t) {
  std::string script;
  *t = 0.5;
  script += ScriptLine(*t, "screenshot " + shots.title.string());
  script += Tap(*t += 0.1, map.play);
  script += ScriptLine(*t += kSettle + 0.1, "screenshot " + shots.packs.string());
  script += Tap(*t += 0.1, map.packOne);
  script += ScriptLine(*t += kSettle + 0.1, "screenshot " + shots.levels.string());
  return script;
}

// ---- the runs ----

class MenuTourEndToEnd : public ::testing::Test {
 protected:
  static inline fs::path dir;
  static inline std::optional<TourMap> map;
  static inline std::string setupProblem;
  static inline RunResult firstRun;

  static fs::path DataDir() { return dir / "data"; }
  static fs::path Store() { return DataDir() / "prefs.db"; }
  static fs::path Shot(const std::string& name) { return dir / (name + ".png"); }
  static Shots FirstShots() { return {Shot("title"), Shot("packs"), Shot("levels")}; }
  static Shots SecondShots() { return {Shot("title-again"), Shot("packs-again"), Shot("levels-again")}; }
  // The screenshots of the first run, in the order they are taken.
  static std::vector<std::string> FirstRunShotNames() {
    return {"title",      "packs",        "levels",      "board",      "complete",
            "next-board", "levels-after", "packs-after", "title-after"};
  }

  static std::string TourScript() {
    double t = 0;
    std::string script = "# title, pack 1, level 1 solved, and back to the title\n";
    script += Opening(*map, FirstShots(), &t);
    script += Tap(t += 0.1, map->levelOne);
    // The first level opens with the tip on how to play; Back closes it.
    script += ScriptLine(t += kSettle, "key escape");
    script += ScriptLine(t += kSettle + 0.1, "screenshot " + Shot("board").string());
    double lastRelease = t += 0.1;
    script += game_run::DragLines(map->solution, &lastRelease, kStep, kPauseBetweenDrags);
    script += ScriptLine(lastRelease + kRatePromptBackDelay, "key escape");
    script += ScriptLine(lastRelease + kDrawerShotDelay, "screenshot " + Shot("complete").string());
    t = lastRelease + kNextLevelDelay;
    script += ScriptLine(t, "screenshot " + Shot("next-board").string());
    script += Tap(t += 0.1, map->boardBack);
    script += ScriptLine(t += kSettle + 0.1, "screenshot " + Shot("levels-after").string());
    script += ScriptLine(t += 0.1, "key escape");
    script += ScriptLine(t += kSettle + 0.1, "screenshot " + Shot("packs-after").string());
    script += ScriptLine(t += 0.1, "key escape");
    script += ScriptLine(t += kSettle + 0.1, "screenshot " + Shot("title-after").string());
    script += ScriptLine(t += 0.1, "quit");
    return script;
  }

  static RunResult Run(const std::string& script, const std::string& name) {
    return game_run::RunScript(
        dir, name, script,
        {"--offscreen", "--verbose", "--data-dir", DataDir().string(), "--resources", Resources().string(), "--seed", "7"});
  }

  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("tangle-tour-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    map = MapTheTour(&setupProblem);
    if (!map) return;
    firstRun = Run(TourScript(), "tour");
  }
  // Keeps the folder when asked to, so the screenshots can be looked at.
  static void TearDownTestSuite() {
    if (!std::getenv("TANGLE_KEEP_E2E")) fs::remove_all(dir);
  }

  void SetUp() override {
    ASSERT_TRUE(setupProblem.empty()) << setupProblem;
    ASSERT_EQ(firstRun.exitCode, 0) << firstRun.stderrText;
  }

  // The navigation log lines of a run, from "Navigation event" on, in order.
  static std::vector<std::string> NavigationLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
      if (size_t at = line.find("Navigation event "); at != std::string::npos) lines.push_back(line.substr(at));
    return lines;
  }

  static void ExpectLevelTwoStored() {
    std::string problem;
    std::optional<game_run::StoredValue> level = game_run::ReadStored(Store(), kLevelKey, &problem);
    ASSERT_TRUE(problem.empty()) << problem;
    ASSERT_TRUE(level) << kLevelKey << " is not stored";
    EXPECT_EQ(level->type, "int");
    EXPECT_EQ(level->columnType, SQLITE_INTEGER);
    EXPECT_EQ(level->text, "2");
  }
};

TEST_F(MenuTourEndToEnd, TheMapFollowsTheLevelFile) {
  EXPECT_EQ(map->solution.size(), LinesInLevelFile(Resources() / "Data/1/1/lv_1"));
}

TEST_F(MenuTourEndToEnd, EveryNavigationIsLoggedInOrder) {
  std::vector<std::string> expected = {
      "Navigation event TITLE shows TitleView",        "Navigation event CHOOSE_PACK shows PackView",
      "Navigation event CHOOSE_LEVEL shows LevelView", "Navigation event PLAY_GAME shows BoardView",
      "Navigation event CHOOSE_LEVEL shows LevelView", "Navigation event CHOOSE_PACK shows PackView",
      "Navigation event TITLE shows TitleView",
  };
  EXPECT_EQ(NavigationLines(firstRun.stderrText), expected) << firstRun.stderrText;
}

TEST_F(MenuTourEndToEnd, EveryStageHasItsScreenshot) {
  for (const std::string& name : FirstRunShotNames()) {
    game_run::Picture shot = game_run::LoadPicture(Shot(name));
    ASSERT_FALSE(shot.Empty()) << name << " was not saved\n" << firstRun.stderrText;
    EXPECT_EQ(shot.width, kWindow.width) << name;
    EXPECT_EQ(shot.height, kWindow.height) << name;
  }
  // The drawer's gold badge is in the middle of the lower third; the untouched board
  // has no gold there.
  PixelBox badgeArea{kWindow.width * 3 / 10, kWindow.height * 2 / 3, kWindow.width * 7 / 10, kWindow.height};
  auto gold = [](unsigned char r, unsigned char g, unsigned char b) { return r > 200 && g > 150 && b < 120; };
  EXPECT_EQ(game_run::ShareOf(game_run::LoadPicture(Shot("board")), badgeArea, gold), 0.0);
  EXPECT_GT(game_run::ShareOf(game_run::LoadPicture(Shot("complete")), badgeArea, gold), 0.012);
}

TEST_F(MenuTourEndToEnd, SolvedLevelIsStored) { ExpectLevelTwoStored(); }

// The second start walks to the level grid on the same data folder with the same
// frames: only the progress of pack 1 may differ from the first start.
TEST_F(MenuTourEndToEnd, SecondStartShowsTheProgress) {
  double t = 0;
  std::string script = "# title, pack list and pack 1 again\n" + Opening(*map, SecondShots(), &t);
  script += ScriptLine(t + 0.1, "quit");
  RunResult second = Run(script, "again");
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  ExpectLevelTwoStored();
  std::vector<std::string> expected = {"Navigation event TITLE shows TitleView",
                                       "Navigation event CHOOSE_PACK shows PackView",
                                       "Navigation event CHOOSE_LEVEL shows LevelView"};
  EXPECT_EQ(NavigationLines(second.stderrText), expected) << second.stderrText;
  // Opening the pack logs the level it reached.
  EXPECT_NE(second.stderrText.find("] Level 2\n"), std::string::npos) << second.stderrText;

  struct Compared {
    const char* what;
    fs::path before, after;
    PixelBox box;
    bool changes;
  };
  const Compared table[] = {
      {"progress text of pack 1", Shot("packs"), Shot("packs-again"), map->packOneProgress, true},
      {"progress text of pack 2", Shot("packs"), Shot("packs-again"), map->packTwoProgress, false},
      {"level 2 button (unlocked)", Shot("levels"), Shot("levels-again"), map->levelTwo, true},
      {"level 3 button", Shot("levels"), Shot("levels-again"), map->levelThree, false},
  };
  for (const Compared& c : table) {
    int differing = game_run::DifferingPixels(game_run::LoadPicture(c.before), game_run::LoadPicture(c.after), c.box);
    ASSERT_GE(differing, 0) << c.what << ": screenshots missing";
    if (c.changes)
      EXPECT_GT(differing, 20) << c.what;
    else
      EXPECT_EQ(differing, 0) << c.what;
  }
}

// The pack list fills its texts from the store: on the store the game left, pack 1
// reads level 2 and an untouched pack level 1.
TEST_F(MenuTourEndToEnd, PackListTextsReadTheStoredProgress) {
  fs::path copy = dir / "store-copy";
  fs::create_directories(copy);
  for (const auto& entry : fs::directory_iterator(DataDir()))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), copy / entry.path().filename());
  engine::Log log;
  log.toStderr = false;
  InProcessGame game(platform_desktop::OpenSqlitePreferences(copy / "prefs.db", log));
  game.Wait(0.5);
  game.Tap(map->play);
  game.Wait(kSettle);
  ASSERT_EQ(game.View(), "PackView");
  Corvane::UIController* ui = game.Menus();
  ASSERT_NE(ui, nullptr);
  ASSERT_GE(ui->packLevels.size(), 2u);
  EXPECT_EQ(ui->packLevels[0].levelText->text->text, "LEVEL 2/160");
  EXPECT_EQ(ui->packLevels[1].levelText->text->text, "LEVEL 1/160");
}

}  // namespace
