// Daily and custom boards in the running game (built in-process, no window): a day's
// board opens on the board of its shape and plays its own level, keeps its board in
// progress under its code, stores its result under DAILY_KEY_{mode} and nothing of the
// packs; a code that makes no board is refused and the title stays.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/options.h"
#include "app/scene_builder.h"
#include "app/title_view.h"
#include "app/views/daily_calendar_view.h"
#include "app/views/menus.h"
#include "app/views/puzzle_boards.h"
#include "daily/daily_board.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "lines/rules/board_resume.h"
#include "lines/view/game_controller.h"
#include "shell/popup_hub.h"
#include "state/constant.h"
#include "state/settings.h"

namespace app {
namespace {

using Corvane::Daily::Date;
using Corvane::Daily::DayResult;
using Corvane::Pipeway::GameController;

// Starts the whole scene in memory through Started, then plays it without pointer input: DrawLines
// draws on the board and Press calls a button's listener. Game time passes only through Steps, so
// a test steps after opening, solving or leaving a board before it checks which view is current.
// Results are read from the navigator, the board's model and the preference store. The tests cover
// daily boards and their clock first, then the calendar that opens them, and last the card that
// makes custom boards.
constexpr Date kMonday{2027, 1, 4};  // a 5 x 6 board: quick to make

// Frames are 1/60 s, so 60 * 4 frames are four seconds of game time.
void Steps(engine::Context& ctx, int frames) {
  for (int i = 0; i < frames; ++i) ctx.Step(1.0f / 60);
}

// Needs the scene to be built. It finds the node while it is inactive too, which the checks made
// after leaving a board rely on.
GameController& SquareBoard(engine::Context& ctx) {
  return *ctx.scene.World().Find("GameController")->GetBehaviour<GameController>();
}

// Draws each line of the solution as a player's drag, with the board's stroke events.
void DrawLines(GameController& game, int count) {
  // A copy, so the loop does not depend on the model that the strokes are changing.
  const Corvane::LineTable solution = game.Model().TrueLines;
  int drawn = 0;
  for (const auto& [key, cells] : solution) {
    // A count of 1 draws the first line in the table's order; a count equal to the table's size
    // draws them all.
    if (drawn++ == count) break;
    game.Board().BeginStroke();
    for (const Corvane::GridPos cell : cells) game.Board().InteractTile(cell);
    game.Board().ReleasePointer();
    game.Board().EndStroke();
    // The strokes go straight to the board, so the event is raised by hand, and only when a
    // listener is set.
    if (game.events.onStrokeEnded) game.events.onStrokeEnded();
  }
}

struct Started {
  engine::Context ctx;
  explicit Started(Options options, std::unique_ptr<engine::PreferenceStore> store = nullptr) {
    // Has to happen before BuildScene, so that the scene starts from the values an earlier run
    // left. Without a store the context keeps its own.
    if (store) ctx.prefs = std::move(store);
    ctx.log.toStderr = false;
    ctx.screen = {540, 960};
    ctx.Get<Corvane::iPopup>();
    BuildScene(ctx, options);
    Steps(ctx, 30);
  }
};

Options DailyOptions(const Date& date) {
  Options options;
  options.daily = date;
  return options;
}

TEST(PuzzleBoard, ADailyBoardPlaysItsOwnLevelAndKeepsItsProgressUnderItsCode) {
  Started run(DailyOptions(kMonday));
  engine::Context& ctx = run.ctx;
  GameController& game = SquareBoard(ctx);
  // Bridge is the mode the game starts in when the options name none; its number, 1, is also the
  // one in DAILY_KEY_1.
  const Corvane::Daily::PuzzleCode code = Corvane::Daily::DailyCode(kMonday, Corvane::GameMode::Bridge);
  // Made a second time from the code alone, so equal lines below show that the code settles the
  // board.
  const std::optional<Corvane::Daily::UniqueBoard> made = Corvane::Daily::BoardOfCode(code);
  ASSERT_TRUE(made);

  EXPECT_EQ(ctx.Get<engine::Navigator>().Current(), views::kBoardViewName);
  EXPECT_EQ(game.Play().PUZZLE, Corvane::Daily::WriteCode(code));
  EXPECT_EQ(game.Model().COLUMN, code.size.columns);
  EXPECT_EQ(game.Model().ROW, code.size.rows);
  EXPECT_EQ(game.Model().TrueLines, made->lines);
  EXPECT_EQ(game.Texts().packText, "DAILY 2027-01-04");

  DrawLines(game, 1);
  const std::string key = Corvane::Pipeway::BoardInProgressKey(game.Play());
  EXPECT_EQ(key, "BOARD_IN_PROGRESS_PUZZLE_" + Corvane::Daily::WriteCode(code));
  EXPECT_TRUE(ctx.prefs->HasKey(key));
  // The context's PlayState is the one for pack play, apart from game.Play(). Neither of its keys
  // may appear when a daily board is saved.
  EXPECT_FALSE(ctx.prefs->HasKey(Corvane::Pipeway::BoardInProgressKey(ctx.Get<Corvane::PlayState>())));
  EXPECT_FALSE(ctx.prefs->HasKey(Corvane::Constant::StoredBoardKey(1, ctx.Get<Corvane::PlayState>().PACK)));

  // Opened again, the board comes back as it was left, and undo takes the line back.
  ctx.Get<views::PuzzleBoards>().Leave();
  Steps(ctx, 30);
  ASSERT_TRUE(ctx.Get<views::PuzzleBoards>().OpenDaily(kMonday, 1));
  Steps(ctx, 5);
  EXPECT_TRUE(game.Board().CanUndo());
  int drawnLines = 0;
  // The table can hold entries with no cells, so only lines that have some are counted.
  for (const auto& [k, cells] : game.Model().UserLines) drawnLines += cells.empty() ? 0 : 1;
  EXPECT_EQ(drawnLines, 1);
}

TEST(PuzzleBoard, SolvingADailyBoardStoresItsResultAndNothingOfThePacks) {
  Started run(DailyOptions(kMonday));
  engine::Context& ctx = run.ctx;
  Corvane::Settings& settings = ctx.Get<Corvane::Settings>();
  // Taken before the solve and compared at the end, to show that pack progress did not move.
  const int levelBefore = settings.MAP_LEVEL();
  const std::string marksBefore = settings.LEVEL_MARKS();
  // A stored day with a damaged neighbour: the readable day is kept.
  ctx.prefs->SetString("DAILY_KEY_1", R"({"2027-01-02":{"seconds":50,"moves":9,"hints":0,"perfect":true},"2027-01-03":7})");
  GameController& game = SquareBoard(ctx);
  Steps(ctx, 120);  // two seconds on the clock
  // Copied while the daily board is still in play, because its key is needed after the player has
  // been taken off it.
  const Corvane::PlayState played = game.Play();
  DrawLines(game, static_cast<int>(game.Model().TrueLines.size()));
  ASSERT_TRUE(game.Board().complete);
  Steps(ctx, 60 * 4);

  int dropped = 0;
  const Corvane::Daily::DailyResults stored =
      Corvane::Daily::ReadDailyResults(ctx.prefs->GetString("DAILY_KEY_1"), &dropped);
  // The damaged entry for 2027-01-03 was left out when the result was written, so reading the
  // store again drops nothing and finds two days.
  EXPECT_EQ(dropped, 0);
  ASSERT_EQ(stored.size(), 2u);
  const DayResult& day = stored.at("2027-01-04");
  // DrawLines makes one stroke per line, so moves equals the number of lines.
  EXPECT_EQ(day.moves, static_cast<int>(game.Model().TrueLines.size()));
  EXPECT_EQ(day.hints, 0);
  EXPECT_TRUE(day.perfect);
  // Two seconds were stepped after the half second in Started; the range leaves room for rounding.
  EXPECT_GE(day.seconds, 1);
  EXPECT_LE(day.seconds, 3);
  EXPECT_EQ(stored.at("2027-01-02").seconds, 50);
  // The 2nd and the 4th are stored but the 3rd is not, so the run ending on the 4th is one day
  // long.
  EXPECT_EQ(Corvane::Daily::CurrentStreak(stored, kMonday), 1);

  EXPECT_EQ(settings.MAP_LEVEL(), levelBefore);
  EXPECT_EQ(settings.LEVEL_MARKS(), marksBefore);
  EXPECT_FALSE(ctx.prefs->HasKey(Corvane::Pipeway::BoardInProgressKey(played)));
  // After the card the player is taken off the board.
  EXPECT_NE(ctx.Get<engine::Navigator>().Current(), views::kBoardViewName);
  EXPECT_FALSE(game.GetNode().ActiveSelf());
}

// Quit with a line drawn, the next run puts the board and its clock back; solved, the
// clock is forgotten.
TEST(PuzzleBoard, TheClockGoesOnInTheNextRunUntilTheBoardIsSolved) {
  // Declared outside the block so the preferences outlive the first run's context.
  std::unique_ptr<engine::PreferenceStore> store;
  const std::string key =
      "PUZZLE_CLOCK_" + Corvane::Daily::WriteCode(Corvane::Daily::DailyCode(kMonday, Corvane::GameMode::Bridge));
  {
    Started first(DailyOptions(kMonday));
    Steps(first.ctx, 60 * 3);
    DrawLines(SquareBoard(first.ctx), 1);
    store = std::move(first.ctx.prefs);
    // The old store has been moved out, so the first context gets an empty one to hold until it is
    // destroyed.
    first.ctx.prefs = engine::MakeMemoryPreferences();
  }
  ASSERT_TRUE(store->HasKey(key));
  EXPECT_NEAR(store->GetInt(key), 3, 1);
  Started second(DailyOptions(kMonday), std::move(store));
  engine::Context& ctx = second.ctx;
  EXPECT_GE(ctx.Get<views::PuzzleBoards>().seconds, 2.0);
  GameController& game = SquareBoard(ctx);
  EXPECT_TRUE(game.Board().CanUndo());
  // Takes back the line restored from the first run, so the whole solution is drawn on an empty
  // board.
  game.Undo();
  DrawLines(game, static_cast<int>(game.Model().TrueLines.size()));
  ASSERT_TRUE(game.Board().complete);
  Steps(ctx, 60 * 4);
  EXPECT_FALSE(ctx.prefs->HasKey(key));
  // The second run steps only about half a second before the solve, so two seconds or more must
  // include the first run's time.
  EXPECT_GE(Corvane::Daily::ReadDailyResults(ctx.prefs->GetString("DAILY_KEY_1")).at("2027-01-04").seconds, 2);
}

TEST(PuzzleBoard, TheClockStandsStillUnderAPopupAndInAMinimisedWindow) {
  Started run(DailyOptions(kMonday));
  engine::Context& ctx = run.ctx;
  views::PuzzleBoards& puzzle = ctx.Get<views::PuzzleBoards>();
  const double before = puzzle.seconds;
  // Set by hand in place of opening a popup: the clock stops while the board's input is blocked.
  SquareBoard(ctx).inputBlocked = true;
  Steps(ctx, 60);
  // Compared exactly, since not even one frame may be added; the running case below allows 0.05 s,
  // or three frames.
  EXPECT_DOUBLE_EQ(puzzle.seconds, before);
  SquareBoard(ctx).inputBlocked = false;
  Steps(ctx, 60);
  EXPECT_NEAR(puzzle.seconds, before + 1.0, 0.05);
  // A minimised window: an empty screen.
  ctx.screen = {0, 0};
  Steps(ctx, 60);
  EXPECT_NEAR(puzzle.seconds, before + 1.0, 0.05);
}

TEST(PuzzleBoard, ACodeThatMakesNoBoardIsRefusedAndTheTitleStays) {
  Started run(Options{});
  engine::Context& ctx = run.ctx;
  // A size no code allows: no board can be made of it.
  Corvane::Daily::PuzzleCode code{Corvane::GameMode::Bridge, {3, 3}, 7};
  // Open reports the refusal by returning false, and the steps after it would let any wrongly
  // started change of view show.
  EXPECT_FALSE(ctx.Get<views::PuzzleBoards>().Open(code));
  Steps(ctx, 5);
  EXPECT_EQ(ctx.Get<engine::Navigator>().Current(), kTitleViewName);
  EXPECT_FALSE(ctx.Get<views::PuzzleBoards>().playing);
}

TEST(ClockText, MinutesAndSeconds) {
  struct Case {
    int seconds;
    const char* text;
  };
  // 3599 is the last second before an hour. 6000 gives 100 minutes, so there is no hours field and
  // minutes may take three digits. A negative time reads as zero.
  for (const Case& c : {Case{0, "00:00"}, Case{59, "00:59"}, Case{60, "01:00"}, Case{3599, "59:59"},
                        Case{6000, "100:00"}, Case{-5, "00:00"}})
    EXPECT_EQ(views::ClockText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// Day nodes are named by their date; the result is null when the calendar has no node for it.
engine::Node* CalendarDay(engine::Context& ctx, const std::string& date) {
  return ctx.scene.Canvas().FindPath(std::string(views::kDailyViewName) + "/Body/Days/" + date);
}

// Calls the first listener directly, so neither position nor interactable is consulted. A failed
// ASSERT leaves only this helper and the test goes on.
void Press(engine::Context& ctx, const std::string& path) {
  engine::Node* node = ctx.scene.Canvas().FindPath(path);
  ASSERT_NE(node, nullptr) << path;
  node->button->onClick[0](*node);
}

TEST(DailyCalendar, MarksSolvedDaysRingsTodayAndPlaysOnlyTheLastThirtyDays) {
  Options options;
  // A fixed today keeps the marks, streaks and playable days independent of the real date.
  options.today = Date{2027, 1, 3};
  Started run(options);
  engine::Context& ctx = run.ctx;
  const std::string solved = R"({"seconds":40,"moves":9,"hints":0,"perfect":true})";
  ctx.prefs->SetString("DAILY_KEY_1", "{\"2026-12-20\":" + solved + ",\"2026-12-21\":" + solved + ",\"2026-12-22\":" +
                                          solved + ",\"2027-01-02\":" + solved + ",\"2027-01-03\":" + solved + "}");
  Press(ctx, "TitleView/Daily");
  Steps(ctx, 40);
  ASSERT_EQ(ctx.Get<engine::Navigator>().Current(), views::kDailyViewName);
  // December 20 to 22 is the best run, three days; January 2 and 3 are the current one, two days.
  // The escaped bytes are a middle dot in UTF-8.
  EXPECT_EQ(ctx.scene.Canvas().FindPath("DailyView/Body/Streak")->text->text, "STREAK 2  \xC2\xB7  BEST 3");
  EXPECT_EQ(ctx.scene.Canvas().FindPath("DailyView/Body/Month")->text->text, "JANUARY 2027");

  struct DayCase {
    const char* date;
    bool solved, today, playable;
  };
  // An ASSERT needs a function returning void, which this lambda is; a missing day ends only its
  // own check.
  auto check = [&ctx](const DayCase& c) {
    engine::Node* day = CalendarDay(ctx, c.date);
    ASSERT_NE(day, nullptr) << c.date;
    // The marks are child nodes that exist only on days that have them, so presence is tested, not
    // activity.
    EXPECT_EQ(day->Find("Solved") != nullptr, c.solved) << c.date;
    EXPECT_EQ(day->Find("Today") != nullptr, c.today) << c.date;
    EXPECT_EQ(day->button->interactable, c.playable) << c.date;
  };
  for (const DayCase& c : {DayCase{"2027-01-03", true, true, true}, DayCase{"2027-01-02", true, false, true},
                           DayCase{"2027-01-01", false, false, true}, DayCase{"2027-01-04", false, false, false}})
    check(c);
  // The month before: 30 days back from today is 2026-12-05 (playable), a day more is not.
  Press(ctx, "DailyView/Body/Earlier");
  Steps(ctx, 2);
  EXPECT_EQ(ctx.scene.Canvas().FindPath("DailyView/Body/Month")->text->text, "DECEMBER 2026");
  // The thirty days include today: January 1 to 3 are three, December 5 to 31 are twenty-seven.
  // December 4 is therefore the first day out, while a solved day inside the range can be played
  // again.
  for (const DayCase& c : {DayCase{"2026-12-05", false, false, true}, DayCase{"2026-12-04", false, false, false},
                           DayCase{"2026-12-21", true, false, true}})
    check(c);
  // No month after today's.
  Press(ctx, "DailyView/Body/Later");
  // The first press returned to January; this second one must not go on to February.
  Press(ctx, "DailyView/Body/Later");
  EXPECT_EQ(ctx.scene.Canvas().FindPath("DailyView/Body/Month")->text->text, "JANUARY 2027");

  // A playable day opens its board; Back from it returns to the calendar.
  Press(ctx, "DailyView/Body/Days/2027-01-01");
  Steps(ctx, 30);
  ASSERT_EQ(ctx.Get<engine::Navigator>().Current(), views::kBoardViewName);
  EXPECT_EQ(SquareBoard(ctx).Play().PUZZLE,
            Corvane::Daily::WriteCode(Corvane::Daily::DailyCode({2027, 1, 1}, Corvane::GameMode::Bridge)));
  ctx.Get<views::PuzzleBoards>().Leave();
  Steps(ctx, 30);
  // Leave goes back to where the board was opened from, here the calendar; a custom board returns
  // to the pack list.
  EXPECT_EQ(ctx.Get<engine::Navigator>().Current(), views::kDailyViewName);
  EXPECT_FALSE(SquareBoard(ctx).GetNode().ActiveSelf());
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST(CustomCard, MakesAUniqueBoardOfTheChosenSizeAndShowsItsCode) {
  Started run(Options{});
  engine::Context& ctx = run.ctx;
  const std::string card = std::string(views::kPackViewName) + "/Scroll/List/Custom";
  // Sizes run from 5 to the largest a code allows for the mode in play.
  const Corvane::BoardSize largest = Corvane::Daily::LargestSize(Corvane::GameMode::Bridge);
  // Each choice is a node named by its number, so a size is offered exactly when its node exists.
  EXPECT_NE(ctx.scene.Canvas().FindPath(card + "/Columns/radios/" + std::to_string(largest.columns)), nullptr);
  EXPECT_EQ(ctx.scene.Canvas().FindPath(card + "/Columns/radios/" + std::to_string(largest.columns + 1)), nullptr);
  EXPECT_NE(ctx.scene.Canvas().FindPath(card + "/Rows/radios/5"), nullptr);
  EXPECT_EQ(ctx.scene.Canvas().FindPath(card + "/Rows/radios/4"), nullptr);

  Press(ctx, card + "/Columns/radios/6");
  Press(ctx, card + "/Rows/radios/8");
  EXPECT_TRUE(ctx.scene.Canvas().FindPath(card + "/Rows/radios/8/selected")->ActiveSelf());
  // Choosing 8 must select that row count alone; its neighbour stands for the choices left
  // unselected.
  EXPECT_FALSE(ctx.scene.Canvas().FindPath(card + "/Rows/radios/9/selected")->ActiveSelf());
  Press(ctx, card + "/Make");
  Steps(ctx, 30);

  ASSERT_EQ(ctx.Get<engine::Navigator>().Current(), views::kBoardViewName);
  GameController& game = SquareBoard(ctx);
  std::string why;
  // The board's code is read back instead of being fixed here, so the test holds for whichever
  // board the card makes.
  const std::optional<Corvane::Daily::PuzzleCode> code = Corvane::Daily::ReadCode(game.Play().PUZZLE, &why);
  ASSERT_TRUE(code) << why;
  // Columns come first, then rows. The extra parentheses keep the macro from splitting its
  // argument at the comma inside the braces.
  EXPECT_EQ(code->size, (Corvane::BoardSize{6, 8}));
  EXPECT_EQ(game.Model().COLUMN, 6);
  EXPECT_EQ(game.Model().ROW, 8);
  EXPECT_EQ(game.Model().TrueLines, Corvane::Daily::BoardOfCode(*code)->lines);
  EXPECT_EQ(game.Texts().packText, "CUSTOM");
  engine::Node* shown = ctx.scene.Canvas().FindPath(std::string(views::kBoardViewName) + "/Bottom/Code");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_EQ(shown->text->text, game.Play().PUZZLE);
  // Back from a custom board goes to the pack list, and the code leaves with the board.
  ctx.Get<views::PuzzleBoards>().Leave();
  Steps(ctx, 30);
  EXPECT_EQ(ctx.Get<engine::Navigator>().Current(), views::kPackViewName);
}

}  // namespace
}  // namespace app
