// The board view: where cells and lines stand, the camera, the cell's pictures after
// the game's events, the conflict mark's return, the tutorial's notices and the
// report texts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/context.h"
#include "game_fixture.h"
#include "shell/theme.h"
#include "sudoku/board_view.h"
#include "sudoku/cell_colors.h"
#include "sudoku/report_texts.h"
#include "sudoku/sudoku_cell.h"
#include "sudoku/tutorial.h"
#include "sudoku/view_layout.h"

namespace {

using engine::Vec3;

// Compares x and y to within 0.0001; z is ignored, so a wrong depth would pass here.
void ExpectNear(Vec3 got, float x, float y) {
  EXPECT_NEAR(got.x, x, 1e-4f);
  EXPECT_NEAR(got.y, y, 1e-4f);
}

TEST(SudokuLayout, CellsStandInBoxesApart) {
  const Vec3 offset{0.5f, 1.0f, 0};
  // The centre cell sits at 0 and a corner is four steps away, one of them across a box border: 3
  // * 1.0 + 1.03 = 4.03. Rows run downwards, so row 0 has the largest y.
  ExpectNear(Sudoku::CellPosition(0, 0, {}), -4.03f, 4.03f);
  ExpectNear(Sudoku::CellPosition(8, 8, {}), 4.03f, -4.03f);
  // The offset is simply added: -4.03 + 0.5 = -3.53 and 4.03 + 1.0 = 5.03.
  ExpectNear(Sudoku::CellPosition(0, 0, offset), -3.53f, 5.03f);
  EXPECT_NEAR(Sudoku::CellPosition(0, 3, {}).x - Sudoku::CellPosition(0, 2, {}).x, 1.03f, 1e-4f);
  EXPECT_NEAR(Sudoku::CellPosition(0, 2, {}).x - Sudoku::CellPosition(0, 1, {}).x, 1.0f, 1e-4f);
  EXPECT_NEAR(Sudoku::CellPosition(3, 0, {}).y - Sudoku::CellPosition(2, 0, {}).y, -1.03f, 1e-4f);
}

TEST(SudokuLayout, GridLinesTakeTheirThicknessAndPlace) {
  std::vector<Sudoku::GridLine> lines = Sudoku::GridLines();
  ASSERT_EQ(lines.size(), 20u);
  struct Case {
    size_t index;
    const char* name;
    float across, thickness;
    bool boxLine;
  };
  const Case cases[] = {
      {0, "Line Ver 0", 4.56f, 0.4f, true},     {3, "Line Hoz 1", 3.53f, 0.1f, false},
      {5, "Line Hoz 2", 2.53f, 0.1f, false},    {6, "Line Ver 3", 1.515f, 0.25f, true},
      {19, "Line Hoz 9", -4.56f, 0.4f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lines[c.index].name, c.name);
    EXPECT_NEAR(lines[c.index].across, c.across, 1e-4f);
    EXPECT_FLOAT_EQ(lines[c.index].thickness, c.thickness);
    EXPECT_EQ(lines[c.index].boxLine, c.boxLine);
  }
}

TEST(SudokuLayout, CameraHalfHeight) {
  const engine::Vec2 reference{1080, 1920};
  EXPECT_NEAR(Sudoku::OrthographicHalfHeight(reference, {1080, 1920}), 8.505f, 1e-4f);
  // Half the size in the same shape: only the ratio of the sides counts, not the pixels.
  EXPECT_NEAR(Sudoku::OrthographicHalfHeight(reference, {540, 960}), 8.505f, 1e-4f);
  // Wider screens keep it; narrower ones see more height so the board fits across.
  EXPECT_NEAR(Sudoku::OrthographicHalfHeight(reference, {1080, 1080}), 8.505f, 1e-4f);
  // Height over width is 2400 / 1080 = 2.222 against the reference's 1.778, and the quotient 1.25
  // scales the half height.
  EXPECT_NEAR(Sudoku::OrthographicHalfHeight(reference, {1080, 2400}), 8.505f * 1.25f, 1e-4f);
  // A canvas with no size: the plain value, not a division by zero.
  EXPECT_NEAR(Sudoku::OrthographicHalfHeight(reference, {0, 0}), 8.505f, 1e-4f);
}

TEST(SudokuLayout, BoardOffsetKeepsItsPlaceFromTheTop) {
  const engine::Vec2 reference{1080, 1920};
  const Vec3 margin{0, 1.05f, 0};
  ExpectNear(Sudoku::BoardOffset(reference, {1080, 1920}, margin, {}), 0, 1.05f);
  // A screen wider than the reference adds nothing and takes nothing away: the margin stays as
  // given.
  ExpectNear(Sudoku::BoardOffset(reference, {1080, 1080}, margin, {}), 0, 1.05f);
  // 9:20: the screen is 4.5 * (20/9 - 16/9) = 2 world units taller than the reference.
  ExpectNear(Sudoku::BoardOffset(reference, {900, 2000}, margin, {}), 0, 3.05f);
  // Safe-area margins give back the room they take.
  ExpectNear(Sudoku::BoardOffset(reference, {900, 2000}, margin, {100, 100}), 0, 3.05f - 1.0f);
}

TEST(SudokuTutorial, NoticeOnlyWhenItExists) {
  struct Case {
    int page, notices, expected;
  };
  // Notices start at page 2, so the index is page - 2 and must fall inside the list: page 4 of 3
  // notices gives 2, while page 5 would give 3 and so returns -1.
  const Case cases[] = {{0, 3, -1}, {1, 3, -1}, {2, 3, 0}, {4, 3, 2}, {5, 3, -1}, {2, 0, -1}, {-1, 3, -1}};
  for (const Case& c : cases) EXPECT_EQ(Sudoku::NoticeOfPage(c.page, c.notices), c.expected) << c.page;
}

TEST(SudokuReportTexts, PlayedAndBadgeShare) {
  struct Case {
    Corvane::iReport report;
    const char* badge;
  };
  // The share is the second number over the third: 2 / 3 gives 66, and 150000 / 120 gives 125,000,
  // as nothing caps it at 100. With a third number of 0 there is no division: the result is 100 if
  // the first is above 0, otherwise dashes.
  const Case cases[] = {
      {{3, 2, 3}, "66<size=34>%</size>"},  // truncated, not rounded
      {{0, 0, 0}, "--"},
      {{4, 0, 0}, "100<size=34>%</size>"},
      {{5, 5, 5}, "100<size=34>%</size>"},
      {{200000, 150000, 120}, "125,000<size=34>%</size>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sudoku::BadgeTimeText(c.report), c.badge);
}

class SudokuViewTest : public ::testing::Test {
 protected:
  SudokuViewTest() {
    ctx.log.toStderr = false;
    // The theme has to be in place before anything reads a Sudoku colour, because later theme
    // changes are not picked up.
    Corvane::UseTangleTheme(ctx.Get<Corvane::iTheme>());
  }
  void Run(double seconds) {
    // Steps are 0.05 s and t gathers rounding error, so a run may last one step longer than asked;
    // timed checks need to leave that much room.
    for (double t = 0; t < seconds; t += 0.05) ctx.Step(0.05f);
  }
  engine::Context ctx;
};

TEST_F(SudokuViewTest, ColoursAreTakenOnceAndKept) {
  Sudoku::SudokuColors& colors = ctx.Get<Sudoku::SudokuColors>();
  engine::Color selected = colors.CellColors(Sudoku::CellColor::SELECTED_COLOR);
  EXPECT_FLOAT_EQ(selected.a, 0.3f);
  EXPECT_EQ(selected.WithAlpha(1), ctx.Get<Corvane::iTheme>().primary.main.background.WithAlpha(1));
  // Changing the theme after the first read must leave the colours already handed out as they
  // were.
  ctx.Get<Corvane::iTheme>().primary.main.background = {0, 1, 0, 1};
  EXPECT_EQ(colors.CellColors(Sudoku::CellColor::SELECTED_COLOR), selected);
  EXPECT_EQ(colors.CellColors(Sudoku::CellColor::UNCONNECT_COLOR), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(colors.CellColors(Sudoku::CellColor::TRANSPARENT), (engine::Color{0, 0, 0, 0}));
}

TEST_F(SudokuViewTest, ConflictMarkReturnsToTheColourBefore) {
  engine::Node& node = ctx.scene.World().AddChild("Cell");
  Sudoku::SudokuCell& cell = node.AddBehaviour<Sudoku::SudokuCell>(ctx);
  cell.Build();
  cell.SetState(Sudoku::CellState::Related, false);
  const engine::Color related = cell.background->sprite->tint;
  cell.SetState(Sudoku::CellState::Conflict, false);
  EXPECT_NE(cell.background->sprite->tint, related);
  // The mark must still show after about 2.3 s and be gone after about 2.65 s, which brackets the
  // 2.6 s for which the game refuses input after a conflict.
  Run(2.3);
  EXPECT_NE(cell.background->sprite->tint, related);
  Run(0.35);
  EXPECT_EQ(cell.background->sprite->tint, related);
}

TEST_F(SudokuViewTest, ConflictBlinkShowsTheCellsOwnDigitAgain) {
  engine::Node& node = ctx.scene.World().AddChild("Cell");
  Sudoku::SudokuCell& cell = node.AddBehaviour<Sudoku::SudokuCell>(ctx);
  cell.Build();
  cell.SetNumber(4, Sudoku::NumberType::Selected);
  Run(0.3);
  cell.conflictState(7);
  // The conflicting digit appears at once, before any frame is stepped.
  EXPECT_EQ(cell.numberRenderer->text->text, "7");
  Run(1.8);
  EXPECT_EQ(cell.numberRenderer->text->text, "4");
  // Alpha gets its own check because the colour comparison below sets it to 1 on both sides and
  // would miss a digit left half faded.
  EXPECT_FLOAT_EQ(cell.numberRenderer->text->color.a, 1);
  EXPECT_EQ(cell.numberRenderer->text->color.WithAlpha(1),
            ctx.Get<Sudoku::SudokuColors>().NumberColors(Sudoku::NumberColor::SELECTED_COLOR).WithAlpha(1));
}

TEST_F(SudokuViewTest, CellsDrawTheGame) {
  // The save comes before Start, which restores the board from it, and the handler is attached
  // before Start too, so that events sent while starting reach the view.
  sudoku_test::SaveGame(ctx, sudoku_test::kPuzzle);
  Sudoku::Game& game = ctx.Get<Sudoku::Game>();
  engine::Node& root = ctx.scene.World().AddChild("Sudoku");
  Sudoku::BoardView& board = root.AddBehaviour<Sudoku::BoardView>(ctx, game);
  board.Layout();
  game.onEvent = [&board](const Sudoku::Event& event) { board.Show(event); };
  game.Start();
  ASSERT_NE(root.FindPath("Pieces/Cell 0-0"), nullptr);
  ASSERT_NE(root.FindPath("Pieces/Line Ver 9"), nullptr);
  EXPECT_EQ(board.CellView(0).numberRenderer->text->text, "9");  // a given
  EXPECT_FALSE(board.CellView(0).canSetNumber);
  EXPECT_EQ(board.CellView(1).numberRenderer->text->text, "");
  game.SelectCell(1);
  game.ChooseNumber(4);
  EXPECT_EQ(board.CellView(1).numberRenderer->text->text, "4");
  // A digit the player wrote leaves the cell writable, unlike the given in cell 0.
  EXPECT_TRUE(board.CellView(1).canSetNumber);
  EXPECT_EQ(board.CellView(1).State(), Sudoku::CellState::Selected);
  EXPECT_EQ(board.CellView(2).State(), Sudoku::CellState::Related);
  // Flag acts on the selected cell, so it has to come before the selection moves to cell 2.
  game.Flag();
  EXPECT_TRUE(board.CellView(1).IsFlag());
  game.SelectCell(2);
  // Notes mode must be on first, or the 6 would be written as the cell's digit.
  game.Note();
  game.ChooseNumber(6);
  // Digit d has its note at index d - 1, so 6 lights notes[5]; the neighbour must stay dark.
  EXPECT_TRUE(board.CellView(2).notes[5]->ActiveSelf());
  EXPECT_FALSE(board.CellView(2).notes[4]->ActiveSelf());
}

}  // namespace
