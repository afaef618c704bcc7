// A square board in play for the drawing, path-assist and completion tests: levels are
// written to a scratch data folder, the pointer is driven through ctx.input and
// ctx.Step, and the cues played are read back from the silent sound player.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/views/board_flow.h"
#include "lines/view/game_controller.h"
#include "lines/view/board_store.h"
#include "engine/context.h"
#include "state/play_state.h"
#include "shell/sound_controller.h"

namespace Corvane::Pipeway::testing {

using Cells = std::vector<GridPos>;

// A 5 x 6 Bridge level of 6 lines, bridge at (2, 2):
//   line 0 runs down column 2 across the bridge, line 1 along row 2 across it,
//   lines 2 and 3 fill the top corners, lines 4 and 5 the bottom ones.
//      x: 0 1 2 3 4
//   y 0:  2 2 0 3 3
//   y 1:  2 2 0 3 3
//   y 2:  1 1 + 1 1
//   y 3:  4 4 0 5 5
//   y 4:  4 4 0 5 5
//   y 5:  4 4 0 5 5
inline const char* kCrossLevel =
    R"({"lines":"{\"0\":[\"2-0\",\"2-1\",\"2-2\",\"2-3\",\"2-4\",\"2-5\"],)"
    R"(\"1\":[\"0-2\",\"1-2\",\"2-2\",\"3-2\",\"4-2\"],)"
    R"(\"2\":[\"0-0\",\"1-0\",\"1-1\",\"0-1\"],)"
    R"(\"3\":[\"3-0\",\"4-0\",\"4-1\",\"3-1\"],)"
    R"(\"4\":[\"0-3\",\"1-3\",\"1-4\",\"0-4\",\"0-5\",\"1-5\"],)"
    R"(\"5\":[\"3-3\",\"4-3\",\"4-4\",\"3-4\",\"3-5\",\"4-5\"]}","bridge":"2-2"})";

// A 5 x 6 Bridge level with open rows at the top (line 0 snakes through rows 0 to 2)
// and the bridge at (2, 4), crossed by line 1 down and line 2 across.
//      x: 0 1 2 3 4
//   y 0:  0 0 0 0 0
//   y 1:  0 0 0 0 0
//   y 2:  0 0 0 0 0
//   y 3:  3 3 1 4 4
//   y 4:  2 2 + 2 4
//   y 5:  5 5 1 2 2
inline const char* kOpenLevel =
    R"({"lines":"{\"0\":[\"0-0\",\"1-0\",\"2-0\",\"3-0\",\"4-0\",\"4-1\",\"3-1\",\"2-1\",\"1-1\",\"0-1\",)"
    R"(\"0-2\",\"1-2\",\"2-2\",\"3-2\",\"4-2\"],)"
    R"(\"1\":[\"2-3\",\"2-4\",\"2-5\"],)"
    R"(\"2\":[\"0-4\",\"1-4\",\"2-4\",\"3-4\",\"3-5\",\"4-5\"],)"
    R"(\"3\":[\"0-3\",\"1-3\"],)"
    R"(\"4\":[\"3-3\",\"4-3\",\"4-4\"],)"
    R"(\"5\":[\"0-5\",\"1-5\"]}","bridge":"2-4"})";

class PlayBoard : public ::testing::Test {
 protected:
  GameController& Wired(GameController& made) {
    app::views::WireBoardFlow(ctx, made, nullptr);
    return made;
  }

  PlayBoard() {
    static std::atomic<int> counter{0};
    dataRoot_ = std::filesystem::temp_directory_path() /
                ("tangle-play-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dataRoot_);
    ctx.resources = engine::Resources(dataRoot_);
    ctx.log.toStderr = false;
    ctx.screen = {720, 1280};
  }
  ~PlayBoard() override {
    std::error_code ec;
    std::filesystem::remove_all(dataRoot_, ec);
  }

  void WriteLevel(int pack, int level, const std::string& text) {
    std::filesystem::path file = dataRoot_ / "Data" / "1" / std::to_string(pack) / ("lv_" + std::to_string(level));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }

  // Shows a level of pack 2 (a 5 x 6 board) outside endless mode; the following
  // level is the same board, so the step to the next level generates nothing.
  GameController& Play(const std::string& text = kCrossLevel, int level = 1, int pack = 2) {
    WriteLevel(pack, level, text);
    WriteLevel(pack, level + 1, text);
    board.GetNode().SetActive(false);
    board.Start(PlayState{1, pack, level, false});
    return board;
  }

  Tile& At(GridPos cell) { return *board.Model().TileAt(cell); }
  const Cells& Line(int index) { return board.Model().UserLines.at(index); }

  engine::Vec2 ScreenOf(GridPos cell) {
    engine::Vec3 world = board.Layout().ViewAt(cell)->GetNode().WorldPosition();
    return ctx.camera.WorldToScreen({world.x, world.y}, ctx.screen);
  }
  void Frame() { ctx.Step(1.0f / 60.0f); }
  void Press(GridPos cell) {
    ctx.input.BeginFrame();
    ctx.input.PointerDown(ScreenOf(cell));
    Frame();
  }
  void Move(GridPos cell) {
    ctx.input.BeginFrame();
    ctx.input.PointerMove(ScreenOf(cell));
    Frame();
  }
  void Release() {
    ctx.input.BeginFrame();
    ctx.input.PointerUp(ctx.input.screenPosition);
    Frame();
  }
  // Press on the first cell, move over the others, lift the finger.
  void Drag(const Cells& cells) {
    Press(cells.front());
    for (size_t i = 1; i < cells.size(); ++i) Move(cells[i]);
    Release();
  }
  void Tap(GridPos cell) { Drag({cell}); }
  // Lets game time pass in frames.
  void Wait(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) {
      ctx.input.BeginFrame();
      ctx.Step(0.05f);
    }
  }

  int CuesPlayed(const std::string& cue) const {
    const auto& played = static_cast<const engine::NullSoundPlayer&>(*ctx.sound).played;
    int count = 0;
    for (const auto& p : played) count += p.cue == cue ? 1 : 0;
    return count;
  }
  const std::vector<engine::NullSoundPlayer::Played>& Played() const {
    return static_cast<const engine::NullSoundPlayer&>(*ctx.sound).played;
  }

  engine::Context ctx;
  GameController& board = Wired(CreateSquareBoard(ctx));

 private:
  std::filesystem::path dataRoot_;
};

}  // namespace Corvane::Pipeway::testing
