// The Sudoku scene as the game builds it: the coordinator between the game's events,
// the views, the pause controls and the rate prompt.
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/scene_builder.h"
#include "app/sudoku/sudoku_scene.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "shell/popup_hub.h"
#include "state/settings.h"
#include "sudoku/game.h"
#include "sudoku/game_fixture.h"
#include "sudoku/sudoku_reports.h"

namespace app {
namespace {

using sudoku::kBoardView;
using sudoku::kReportView;
using sudoku::kTitleView;
constexpr int kOpenCell = 1;  // the one empty cell of the board below

// Each test starts from a saved game with a single digit missing, so one move solves the board.
// The save has to come before BuildScene, because the scene is expected to restore that game at
// its start and not to choose a new one.
class SudokuSceneTest : public ::testing::Test {
 protected:
  SudokuSceneTest() {
    ctx.log.toStderr = false;
    ctx.screen = {540, 960};
    sudoku_test::SaveGame(ctx, sudoku_test::AllBut({kOpenCell}));
    Options options;
    options.game = GameKind::Sudoku;
    BuildScene(ctx, options);
    Run(0.5);
  }
  // Steps in sixtieths of a second instead of one long step, so timers and view changes advance
  // frame by frame; Run(0.5) takes about 30 steps.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) ctx.Step(1.0f / 60);
  }
  void Show(const char* view) {
    ctx.Get<engine::Navigator>().Send(view);
    Run(0.5);
  }
  // The solution is held as characters, so subtracting '0' turns '7' into 7. A failed assertion
  // here leaves only this helper, and the calling test goes on.
  void SolveTheBoard() {
    game.SelectCell(kOpenCell);
    game.ChooseNumber(sudoku_test::kSolution[kOpenCell] - '0');
    ASSERT_TRUE(game.IsSolved());
  }
  // A null _ratePopup counts as closed, so this may be asked before there is a prompt.
  bool RatePromptOpen() {
    Corvane::iPopup& hub = ctx.Get<Corvane::iPopup>();
    return hub._ratePopup && hub._ratePopup->IsOpen();
  }

  // Must stay declared before `game`: members are initialised in this order, and the reference is
  // fetched from the context.
  engine::Context ctx;
  Sudoku::Game& game = ctx.Get<Sudoku::Game>();
};

// No frame passes between the solving move and the first wait, so the two waits look half a second
// before and half a second after the delay ends. The last wait outlasts another whole delay, which
// would show a second prompt if one solve could trigger two.
TEST_F(SudokuSceneTest, ASolvedBoardLeadsToOneNextPuzzleAndOneRatePrompt) {
  EXPECT_EQ(game.LastShown(), Sudoku::GameType::Restore);
  Show(kBoardView);
  SolveTheBoard();
  Run(Sudoku::Game::NextPuzzleSeconds - 0.5);
  EXPECT_FALSE(RatePromptOpen());
  Run(1.0);
  EXPECT_EQ(game.LastShown(), Sudoku::GameType::New);
  EXPECT_FALSE(game.IsSolved());
  EXPECT_TRUE(RatePromptOpen());
  EXPECT_EQ(ctx.Get<Sudoku::SudokuReports>().Report(0).p, 1);
  ctx.Get<Corvane::iPopup>()._ratePopup->Close();
  Run(Sudoku::Game::NextPuzzleSeconds + 1);
  EXPECT_FALSE(RatePromptOpen());
  EXPECT_EQ(ctx.Get<Sudoku::SudokuReports>().Report(0).p, 1);
}

// The whole delay passes on the title without effect. Back on the board, the half second inside
// Show gives the final wait its margin.
TEST_F(SudokuSceneTest, AwayFromTheBoardTheNextPuzzleWaits) {
  Show(kBoardView);
  SolveTheBoard();
  Show(kTitleView);
  Run(Sudoku::Game::NextPuzzleSeconds + 1);
  EXPECT_TRUE(game.IsSolved());
  EXPECT_FALSE(RatePromptOpen());
  Show(kBoardView);
  Run(Sudoku::Game::NextPuzzleSeconds);
  EXPECT_FALSE(game.IsSolved());
}

// The icon and overlay are canvas nodes while the cover lies in the world, so pausing has to reach
// both trees. The pointers are fetched once and must stay valid through the pause.
TEST_F(SudokuSceneTest, PauseHidesTheBoardAndSwapsTheIcon) {
  Show(kBoardView);
  engine::Node& canvas = ctx.scene.Canvas();
  engine::Node* icon = canvas.FindPath(std::string(kBoardView) + "/Top/Pause/Glyph");
  engine::Node* overlay = canvas.FindPath(std::string(kBoardView) + "/Top/PauseOverlay");
  engine::Node* cover = ctx.scene.World().FindPath("Sudoku/Pieces/Pause Board");
  ASSERT_TRUE(icon && overlay && cover);
  EXPECT_EQ(icon->text->text, "\xEF\x8A\x8B");  // U+F28B while playing
  EXPECT_FALSE(overlay->ActiveSelf());
  game.Pause(true);
  EXPECT_EQ(icon->text->text, "\xEF\x85\x84");  // U+F144 while paused
  EXPECT_TRUE(overlay->ActiveSelf() && cover->ActiveSelf());
  game.Continue();
  EXPECT_FALSE(overlay->ActiveSelf() || cover->ActiveSelf());
}

// The 0.6 bound is the half second Show spends changing views plus a small margin; a clock still
// running on the report would add over 3 seconds.
TEST_F(SudokuSceneTest, TheClockRunsOnlyOnTheBoard) {
  Show(kBoardView);
  game.SelectCell(kOpenCell);
  Run(2);
  const double onBoard = game.TimePlayed();
  EXPECT_GT(onBoard, 1.5);
  Show(kReportView);
  Run(3);
  EXPECT_LT(game.TimePlayed() - onBoard, 0.6);  // only the frames of the view change
}

}  // namespace
}  // namespace app
