// Prints, as JSON, where the browser test presses on a screen of the given size: the
// title's play button, the first pack card, the first level button, the boxes of the
// level 2 and 3 buttons, the GOT IT button of the tip that level 1 of pack 1 opens
// with, that level's solution as one drag per line, and the settings button with its
// VIBRATION, SHARE and PRIVACY POLICY rows (laid out as on a phone that can vibrate, as the test's
// touch phone can), and the pack list's back arrow with half its collider's side.
// The positions are read from the game's own views, laid out in-process the way the
// desktop's menu tour test reads them, so both front ends are pressed by the same rules.
// Usage: web_tour_map WIDTH HEIGHT DATA_DIR
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/loop_control.h"
#include "app/options.h"
#include "app/popup_views/popup_views.h"
#include "app/scene_builder.h"
#include "daily/puzzle_code.h"
#include "lines/view/game_controller.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/platform.h"
#include "engine/ui.h"
#include "shell/ui_controller.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kSettle = 0.6;  // the views slide in over 0.25 s

// A phone's platform, as far as the layout asks: it can vibrate (the settings then
// have a vibration row); it opens and shares nothing.
class PhonePlatform : public engine::Platform {
 public:
  bool OpenURL(const std::string&) override { return false; }
  void Share(const std::string&) override {}
  std::string DeviceUniqueIdentifier() override { return "tour"; }
  std::string PackageIdentifier() const override { return "tour"; }
  std::string AppVersion() const override { return ""; }
  bool CanVibrate() const override { return true; }
};

class InProcessGame {
 public:
  InProcessGame(engine::ScreenSize screen, const std::string& data, const app::Options& options = {}) {
    ctx_.platform = std::make_unique<PhonePlatform>();
    ctx_.log.toStderr = false;
    ctx_.screen = screen;
    ctx_.resources = engine::Resources(data);
    app::BuildScene(ctx_, options);
  }
  void Wait(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) Frame(nullptr, false);
  }
  void Tap(engine::Vec2 p) {
    Frame(&p, true);
    Frame(&p, false);
  }
  const std::string& View() { return ctx_.Get<engine::Navigator>().Current(); }
  engine::Node* Node(const std::string& path) { return ctx_.scene.Canvas().FindPath(path); }
  std::optional<engine::Vec2> Pixel(const std::string& path) {
    engine::Node* node = ctx_.scene.Canvas().FindPath(path);
    if (!node) return std::nullopt;
    engine::Vec3 at = node->WorldPosition();
    return ctx_.canvas.CanvasToScreen({at.x, at.y}, ctx_.screen);
  }
  bool TipOpen() {
    engine::Node* tip = ctx_.scene.Canvas().FindPath(std::string(app::kPopupLayerName) + "/" + app::kTipPopupName);
    auto* popup = tip ? tip->GetBehaviour<engine::Popup>() : nullptr;
    return popup && popup->IsOpen();
  }
  // Half the side of a square of canvas units, in pixels.
  float HalfPixels(float units) const { return units * ctx_.canvas.scaleFactor / 2; }
  Corvane::Pipeway::GameController* Board() {
    engine::Node* menus = ctx_.scene.Canvas().Find("Menus");
    auto* ui = menus ? menus->GetBehaviour<Corvane::UIController>() : nullptr;
    return ui && ui->gameRect ? ui->gameRect->GetBehaviour<Corvane::Pipeway::GameController>() : nullptr;
  }
  engine::Vec2 CellPixel(Corvane::GridPos cell) {
    engine::Vec3 world = Board()->Layout().ViewAt(cell)->GetNode().WorldPosition();
    return ctx_.camera.WorldToScreen({world.x, world.y}, ctx_.screen);
  }

 private:
  void Frame(const engine::Vec2* p, bool down) {
    ctx_.input.BeginFrame();
    if (p && down) ctx_.input.PointerDown(*p);
    if (p && !down) ctx_.input.PointerUp(*p);
    ctx_.Get<app::LoopControl>().RunFrameHooks(ctx_);
    engine::DispatchUi(ctx_);
    ctx_.Step(static_cast<float>(kFrame));
  }
  engine::Context ctx_;
};

std::string Point(engine::Vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "[%.1f, %.1f]", p.x, p.y);
  return text;
}

// The code of the board whose SHARE the browser test presses.
constexpr const char* kSharedCode = "B-6x7-00042";

int Fail(const std::string& why) {
  std::fprintf(stderr, "web_tour_map: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: web_tour_map WIDTH HEIGHT DATA_DIR");
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  if (width < 100 || height < 100) return Fail("the size must be at least 100 x 100");
  InProcessGame game({width, height}, argv[3]);
  game.Wait(0.5);
  auto play = game.Pixel("TitleView/Play");
  if (!play) return Fail("no play button");
  game.Tap(*play);
  game.Wait(kSettle);
  auto pack = game.Pixel("PackView/Scroll/List/1");
  if (game.View() != "PackView" || !pack) return Fail("pressing play did not show the pack list");
  // The pack list's back arrow and half its collider's side, in pixels.
  auto packBack = game.Pixel("PackView/Header/Back");
  engine::Node* backNode = game.Node("PackView/Header/Back");
  if (!packBack || !backNode || !backNode->collider) return Fail("the pack list has no back arrow");
  const float packBackHalf = game.HalfPixels(backNode->collider->size.x);
  game.Tap(*pack);
  game.Wait(kSettle);
  auto level1 = game.Pixel("LevelView/Pages/Content/Page 1/1");
  auto level2 = game.Pixel("LevelView/Pages/Content/Page 1/2");
  auto level3 = game.Pixel("LevelView/Pages/Content/Page 1/3");
  if (game.View() != "LevelView" || !level1 || !level2 || !level3) return Fail("pressing pack 1 did not show its levels");
  game.Tap(*level1);
  game.Wait(kSettle);
  Corvane::Pipeway::GameController* board = game.Board();
  if (game.View() != "BoardView" || !board || board->Model().TrueLines.empty())
    return Fail("pressing level 1 did not show its board");
  // The first level opens with the tip on how to play; its GOT IT button closes it.
  auto tipOk = game.Pixel(std::string(app::kPopupLayerName) + "/" + app::kTipPopupName + "/Content/Panel/Ok");
  if (!game.TipOpen() || !tipOk) return Fail("level 1 did not open with the tip on how to play");
  game.Tap(*tipOk);
  game.Wait(kSettle);
  if (game.TipOpen()) return Fail("pressing GOT IT did not close the tip");

  // The settings view of a fresh start, with its SHARE and PRIVACY POLICY rows.
  InProcessGame other({width, height}, argv[3]);
  other.Wait(0.5);
  auto settings = other.Pixel("TitleView/Settings");
  if (!settings) return Fail("no settings button");
  other.Tap(*settings);
  other.Wait(kSettle);
  auto share = other.Pixel("SettingsView/List/Share");
  auto privacy = other.Pixel("SettingsView/List/Privacy");
  auto vibration = other.Pixel("SettingsView/List/Vibration");
  if (other.View() != "SettingsView" || !share || !privacy || !vibration)
    return Fail("pressing settings did not show its rows");

  // A custom board opened by its code, with the SHARE button beside the code.
  app::Options puzzleOptions;
  puzzleOptions.puzzle = Corvane::Daily::ReadCode(kSharedCode, nullptr);
  InProcessGame puzzle({width, height}, argv[3], puzzleOptions);
  puzzle.Wait(kSettle);
  auto shareCode = puzzle.Pixel("BoardView/Bottom/ShareCode");
  if (puzzle.View() != "BoardView" || !shareCode) return Fail("the board of a code shows no SHARE beside its code");

  const float half = game.HalfPixels(150);  // a level button is 150 units across
  auto box = [half](engine::Vec2 c) { return Point({c.x - half, c.y - half}) + ", " + Point({c.x + half, c.y + half}); };
  std::string json = "{\n  \"play\": " + Point(*play) + ",\n  \"packOne\": " + Point(*pack) +
                     ",\n  \"levelOne\": " + Point(*level1) + ",\n  \"levelTwoBox\": [" + box(*level2) +
                     "],\n  \"levelThreeBox\": [" + box(*level3) + "],\n  \"tipOk\": " + Point(*tipOk) +
                     ",\n  \"settings\": " + Point(*settings) + ",\n  \"share\": " + Point(*share) +
                     ",\n  \"packBack\": " + Point(*packBack) + ",\n  \"packBackHalf\": " + std::to_string(packBackHalf) +
                     ",\n  \"privacy\": " + Point(*privacy) + ",\n  \"vibration\": " + Point(*vibration) +
                     ",\n  \"shareCode\": " + Point(*shareCode) + ",\n  \"sharedCode\": \"" + kSharedCode + "\"" +
                     ",\n  \"solution\": [";
  bool firstLine = true;
  for (const auto& line : board->Model().TrueLines) {
    json += firstLine ? "\n    [" : ",\n    [";
    firstLine = false;
    bool firstCell = true;
    for (Corvane::GridPos cell : line.second) {
      json += (firstCell ? "" : ", ") + Point(game.CellPixel(cell));
      firstCell = false;
    }
    json += "]";
  }
  json += "\n  ]\n}\n";
  std::fputs(json.c_str(), stdout);
  return 0;
}
