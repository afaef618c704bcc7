// A board in progress comes back where it was the next time its level opens.
#include <gtest/gtest.h>

#include <string>

#include "lines/rules/board_resume.h"
#include "play_fixture.h"

namespace Corvane::Pipeway::testing {
namespace {

const Cells kLine0{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}};
const Cells kLine2Part{{0, 0}, {1, 0}, {1, 1}};
const std::string kKey = "BOARD_IN_PROGRESS_1_2_0";

class Resume : public PlayBoard {
 protected:
  bool Logged(const std::string& part) {
    for (const std::string& line : log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> log;
  int subscription = ctx.log.Subscribe([this](engine::LogKind, const std::string& line) { log.push_back(line); });
};

TEST_F(Resume, LinesAndCountersComeBackWhenTheLevelOpensAgain) {
  Play();
  Drag(kLine0);
  Drag(kLine2Part);
  board.Hint();
  const LineTable lines = board.Model().UserLines;
  const int moves = board.Board().numberTouch;
  ASSERT_TRUE(ctx.prefs->HasKey(kKey));

  Play();  // the same level again, as after a restart of the game
  EXPECT_EQ(board.Model().UserLines, lines);
  EXPECT_EQ(board.Board().numberTouch, moves);
  EXPECT_EQ(board.Board().numberHint, 1);
  EXPECT_EQ(board.Board().numberLine, 1);
  EXPECT_TRUE(At({2, 5}).Active());
  EXPECT_TRUE(board.Layout().ViewAt({1, 1})->Background->ActiveSelf());
  EXPECT_EQ(board.Texts().touchText, std::to_string(moves));
}

TEST_F(Resume, AnotherLevelOfThePackStartsAfreshAndLeavesTheKeptBoard) {
  Play(kCrossLevel, 1);
  Drag(kLine0);
  Play(kCrossLevel, 3);
  EXPECT_TRUE(Line(0).empty());
  Play(kCrossLevel, 1);
  EXPECT_EQ(Line(0), kLine0);
}

TEST_F(Resume, ASolvedBoardIsNotKept) {
  Play();
  Drag(kLine0);
  for (int i = 0; i < 6; ++i) board.Hint();
  ASSERT_TRUE(board.Board().complete);
  EXPECT_FALSE(ctx.prefs->HasKey(kKey));
}

TEST_F(Resume, UndoAfterAResumeTakesBackTheLastLine) {
  Play();
  Drag(kLine0);
  board.Hint();  // line 0 is the first hint: it stays; the hint is taken back below
  Drag(kLine2Part);
  Play();  // the game starts again
  ASSERT_EQ(Line(2), kLine2Part);
  ASSERT_TRUE(board.Board().CanUndo());
  board.Undo();
  EXPECT_TRUE(Line(2).empty());
  EXPECT_EQ(Line(0), kLine0);
  board.Undo();  // the hint: still counted
  board.Undo();
  EXPECT_TRUE(Line(0).empty());
  EXPECT_EQ(board.Board().numberHint, 1);
  EXPECT_FALSE(board.Board().CanUndo());
}

// The strokes are an addition to the kept text: a text without them (as an older game
// wrote it) resumes its lines, and strokes that cannot be read or do not draw the kept
// lines leave the lines alone, with a log line.
TEST_F(Resume, KeptLinesResumeWithoutTheirStrokesWhenTheStrokesCannotServe) {
  const std::string lines = R"("lines":{"0":["2-0","2-1","2-2","2-3","2-4","2-5"],"1":[],"2":[],"3":[],"4":[],"5":[]})";
  const std::string drawLine0 =
      R"({"kind":"drag","line":-1,"assist":-1,"moves":0,"hints":0,"cells":["2-0","2-1","2-2","2-3","2-4","2-5"]})";
  struct Case {
    const char* what;
    std::string strokes;  // the "strokes" member, or none
    bool undoes;
  };
  const Case cases[] = {
      {"older text", "", false},
      {"strokes that draw the lines", R"(,"strokes":[)" + drawLine0 + "]", true},
      {"not a list", R"(,"strokes":{"0":1})", false},
      {"unknown kind", R"(,"strokes":[{"kind":"fly","line":-1,"assist":-1,"moves":0,"hints":0}])", false},
      {"cell off the board", R"(,"strokes":[{"kind":"drag","line":-1,"assist":-1,"moves":0,"hints":0,"cells":["9-9"]}])", false},
      {"hand off the board", R"(,"strokes":[{"kind":"hint","line":0,"end":"7-1","assist":-1,"moves":0,"hints":0}])", false},
      {"strokes that draw other lines", R"(,"strokes":[{"kind":"drag","line":-1,"assist":-1,"moves":0,"hints":0,"cells":["2-0","2-1"]}])", false},
      {"a line in hand that is no line", R"(,"strokes":[{"kind":"drag","line":40,"assist":-1,"moves":0,"hints":0,"cells":["2-0"]}])", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    ctx.prefs->SetString(kKey, R"({"level":1,"moves":1,"hints":0,)" + lines + c.strokes + "}");
    Play();
    EXPECT_EQ(Line(0), kLine0);
    EXPECT_EQ(board.Board().numberTouch, 1);
    EXPECT_EQ(board.Board().CanUndo(), c.undoes);
    EXPECT_EQ(Logged("strokes refused"), !c.undoes && !c.strokes.empty()) << "a log line says why";
    EXPECT_TRUE(ctx.prefs->HasKey(kKey)) << "the kept board stays";
  }
}

TEST_F(Resume, RestartAndUndoToNothingForgetTheKeptBoard) {
  Play();
  Drag(kLine0);
  board.Refresh();
  EXPECT_FALSE(ctx.prefs->HasKey(kKey));
  Drag(kLine0);
  board.Undo();
  EXPECT_FALSE(ctx.prefs->HasKey(kKey));
}

// Damaged or foreign texts are refused with a log line and dropped; the level starts
// afresh.
TEST_F(Resume, ABadKeptBoardIsDroppedWithAReason) {
  const std::string cases[] = {
      "not json",
      R"({"level":1,"moves":2,"hints":0})",                                   // no lines
      R"({"level":"1","moves":2,"hints":0,"lines":{}})",                      // level not a number
      R"({"level":1,"moves":-4,"hints":0,"lines":{}})",                       // negative count
      R"({"level":1,"moves":2,"hints":0,"lines":{"0":["2-0","9-9"]}})",       // off the board
      R"({"level":1,"moves":2,"hints":0,"lines":{"0":["0-0","1-0"]}})",       // not line 0's end point
      R"({"level":1,"moves":2,"hints":0,"lines":{"x":["2-0"]}})",             // key not an index
      std::string(70000, ' '),                                                // too large
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 60));
    log.clear();
    ctx.prefs->SetString(kKey, text);
    Play();
    EXPECT_TRUE(Line(0).empty());
    EXPECT_TRUE(Logged("Board in progress " + kKey)) << "no log line says why";
    EXPECT_FALSE(ctx.prefs->HasKey(kKey));
  }
}

TEST(BoardInProgressText, StrokesThatWouldNotFitAreLeftOut) {
  BoardInProgress board;
  board.level = 1;
  board.lines[0] = {{2, 0}, {2, 1}};
  board.strokes = StrokeRecord{};
  Stroke tap{Stroke::Kind::Drag, {}, {{2, 0}}};
  board.strokes->strokes.assign(5, tap);
  std::string reason;
  auto small = ReadBoardInProgress(WriteBoardInProgress(board), 5, 6, &reason);
  ASSERT_TRUE(small && small->strokes) << reason;
  EXPECT_EQ(small->strokes->strokes.size(), 5u);

  board.strokes->strokes.assign(5000, tap);
  const std::string text = WriteBoardInProgress(board);
  auto large = ReadBoardInProgress(text, 5, 6, &reason);
  ASSERT_TRUE(large) << reason;
  EXPECT_FALSE(large->strokes);
  EXPECT_EQ(large->lines, board.lines);
}

TEST(BoardInProgressText, ReadsBackWhatItWrites) {
  BoardInProgress board;
  board.level = 7;
  board.moves = 3;
  board.hints = 1;
  board.lines[0] = {{2, 0}, {2, 1}};
  board.lines[3] = {};
  board.strokes = StrokeRecord{};
  board.strokes->startLines[0] = {{2, 0}};
  board.strokes->startMoves = 2;
  board.strokes->startHints = 1;
  board.strokes->strokes = {{Stroke::Kind::Drag, {0, {2, 0}, 3, 2, 1}, {{2, 1}, {2, 2}, {2, 1}}},
                            {Stroke::Kind::Hint, {-1, GridPos::Null(), -1, 3, 1}, {}},
                            {Stroke::Kind::Restart, {1, {4, 5}, 0, 4, 2}, {}}};
  std::string reason;
  auto read = ReadBoardInProgress(WriteBoardInProgress(board), 5, 6, &reason);
  ASSERT_TRUE(read) << reason;
  EXPECT_EQ(read->strokes, board.strokes);
  EXPECT_EQ(read->level, 7);
  EXPECT_EQ(read->moves, 3);
  EXPECT_EQ(read->hints, 1);
  EXPECT_EQ(read->lines, board.lines);
}

}  // namespace
}  // namespace Corvane::Pipeway::testing
