#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/navigator.h"
#include "play_fixture.h"
#include "state/format.h"
#include "state/settings.h"

namespace Corvane::Pipeway::testing {
namespace {

const std::string kSep = std::string("<color=#ffffff86>/<size=34") + "\x03\x03" + ">";
const std::string kEnd = "</size></color>";

// The solution of kCrossLevel, one drag per line.
const std::vector<Cells> kSolution{
    {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}},
    {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}},
    {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
    {{3, 0}, {4, 0}, {4, 1}, {3, 1}},
    {{0, 3}, {1, 3}, {1, 4}, {0, 4}, {0, 5}, {1, 5}},
    {{3, 3}, {4, 3}, {4, 4}, {3, 4}, {3, 5}, {4, 5}},
};

class Completion : public PlayBoard {
 protected:
  Settings& settings() { return ctx.Get<Settings>(); }
  // Draws lines first..5 of the solution, one drag each.
  void Solve(size_t first = 0) {
    for (size_t i = first; i < kSolution.size(); ++i) Drag(kSolution[i]);
  }
};

TEST_F(Completion, CountersAndTextsFollowEachRelease) {
  Play();
  EXPECT_EQ(board.Model().totalTile, 31);
  EXPECT_EQ(board.Texts().pipeText, "0" + kSep + "30" + kEnd);
  EXPECT_EQ(board.Texts().lineCountText, "0" + kSep + "6" + kEnd);
  Drag(kSolution[0]);
  EXPECT_EQ(board.Texts().pipeText, "6" + kSep + "30" + kEnd);
  EXPECT_EQ(board.Texts().lineCountText, "1" + kSep + "6" + kEnd);
  EXPECT_EQ(board.Texts().touchText, "1");
  Solve(1);
  EXPECT_TRUE(board.Board().complete);
  EXPECT_EQ(board.Board().numberTile, 31);
  // The bridge cell is one cell: the counter of a 5 x 6 board reads 30 at most.
  EXPECT_EQ(board.Texts().pipeText, "30" + kSep + "30" + kEnd);
  EXPECT_EQ(board.Texts().lineCountText, "6" + kSep + "6" + kEnd);
}

TEST_F(Completion, LevelTextsShowModePackAndLevel) {
  board.Start(PlayState{1, 14, 1234, false});
  board.Texts().LevelInfo();
  EXPECT_EQ(board.Texts().modeText, "BRIDGE");
  EXPECT_EQ(board.Texts().packText, "EXPERT IV");
  EXPECT_EQ(board.Texts().levelText, "1,234" + kSep + "160" + kEnd);
  board.Start(PlayState{1, 14, 1234, true});
  board.Texts().LevelInfo();
  EXPECT_EQ(board.Texts().packText, "EXPERT");
  EXPECT_EQ(board.Texts().levelText, "1,234" + kSep + "\u221E" + kEnd);
}

TEST_F(Completion, EveryPairJoinedWithEmptyCellsIsNotSolved) {
  Play();
  for (size_t i = 0; i < kSolution.size(); ++i)
    if (i != 4) Drag(kSolution[i]);
  Drag({{0, 3}, {0, 4}, {0, 5}, {1, 5}});  // joined the short way: (1, 3) and (1, 4) stay empty
  EXPECT_EQ(board.Board().numberLine, 6);
  EXPECT_FALSE(board.Board().CheckComplete());
  EXPECT_FALSE(board.Board().complete);
  EXPECT_EQ(CuesPlayed("complete"), 0);
}

TEST_F(Completion, AVerticalLineUnderTheHorizontalOneIsNoLeak) {
  Play();
  Drag(kSolution[1]);
  Drag({{2, 0}, {2, 1}, {2, 2}, {2, 3}});
  EXPECT_EQ(CuesPlayed("leak"), 0);
  EXPECT_EQ(Line(1), kSolution[1]);
  EXPECT_EQ(board.Board().numberTile, 9);  // the bridge counts once per line on it
}

struct ResultCase {
  std::string name;
  int moves;
  int hints;
  std::string message;
  bool badge;
};
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class Results : public Completion, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(Results, FollowMovesAndHints) {
  const ResultCase& c = GetParam();
  std::vector<std::string> logged;
  ctx.log.Subscribe([&logged](engine::LogKind, const std::string& text) { logged.push_back(text); });
  Play();
  bool solvedHook = false;
  board.Completion().onSolved = [&](bool perfect) { solvedHook = perfect; };
  for (int h = 0; h < c.hints; ++h) board.Hint();
  for (size_t i = static_cast<size_t>(c.hints); i + 1 < kSolution.size(); ++i) Drag(kSolution[i]);
  board.Board().numberTouch = c.moves - 1;  // the moves made so far, as if some lines were redrawn
  Drag(kSolution.back());
  ASSERT_TRUE(board.Board().complete);
  EXPECT_EQ(board.Board().numberTouch, c.moves);
  Wait(0.1);
  EXPECT_FALSE(board.Completion().completePanelOpen);
  Wait(0.15);
  EXPECT_TRUE(board.Completion().completePanelOpen);
  EXPECT_EQ(board.Completion().completeMessageTxt, c.message);
  EXPECT_EQ(board.Completion().completeBadge, c.badge);
  EXPECT_EQ(solvedHook, c.badge);
  // The result names the pack and its difficulty; the hex board's drawing lines stay off.
  EXPECT_EQ(std::count(logged.begin(), logged.end(), "Count 2 0"), 1);
  EXPECT_TRUE(std::none_of(logged.begin(), logged.end(),
                           [](const std::string& line) { return line.rfind("INteract tile ", 0) == 0; }));
  // The level grid's mark for level 1: solved, and "Perfect" with the badge.
  EXPECT_EQ(settings().LEVEL_MARKS()[0], c.badge ? Settings::kLevelPerfect : Settings::kLevelSolved);
  iReport report = settings().Report(0);  // pack 2 plays the EASY reports
  EXPECT_EQ(report.p, 1);
  EXPECT_EQ(report.b, c.badge ? 1 : 0);
  Wait(2.3);
  EXPECT_FALSE(board.Board().complete);
  EXPECT_FALSE(board.Completion().completePanelOpen);
  EXPECT_EQ(ctx.Get<PlayState>().LEVEL, 2);
  EXPECT_EQ(settings().MAP_LEVEL(), 2);
}

INSTANTIATE_TEST_SUITE_P(SixLines, Results,
                         ::testing::Values(ResultCase{"EightMoves", 8, 0, "Perfect", true},
                                           ResultCase{"NineMoves", 9, 0, "Good", false},
                                           ResultCase{"AnyHint", 2, 1, "Good", false}),
                         [](const ::testing::TestParamInfo<ResultCase>& param) { return param.param.name; });

TEST_F(Completion, SolvingLevel160StoresItAndGoesBackToThePacks) {
  for (int pack = 1; pack <= 15; ++pack)
    if (pack != 2) ctx.prefs->SetInt(Format(Settings::MAP_LEVEL_KEY, 1, pack, 0), 160);
  engine::Node& packs = ctx.scene.Canvas().AddChild("Packs");
  engine::Navigator& navigator = ctx.Get<engine::Navigator>();
  navigator.AddView("packs", packs);
  navigator.Bind("CHOOSE_PACK", "packs");
  int backToPacks = 0;
  Play(kCrossLevel, 160);
  board.events.onPackFinished = [&, flow = board.events.onPackFinished](const PlayState& play) {
    flow(play);
    ++backToPacks;
    board.GetNode().SetActive(false);  // the app leaves the board for the pack choice
  };
  Solve();
  ASSERT_TRUE(board.Board().complete);
  EXPECT_EQ(ctx.Get<PlayState>().LEVEL, 161);
  EXPECT_EQ(settings().MAP_LEVEL(), 160);
  Wait(2.6);
  EXPECT_EQ(backToPacks, 1);
  EXPECT_EQ(navigator.Current(), "packs");
  EXPECT_TRUE(settings().UNLOCK_INFINITIVE());  // every pack has now reached 160
  EXPECT_TRUE(board.Board().complete);                  // no level was loaded into the hidden board
}

TEST_F(Completion, EndlessProgressKeepsRisingAndTheStoredBoardIsDeleted) {
  ctx.prefs->SetString("MAP_1_2_DATA", kCrossLevel);
  ctx.Get<PlayState>() = PlayState{1, 2, 200, true};
  board.Start(ctx.Get<PlayState>());
  ASSERT_EQ(StoredMapKey(board.Play()), "MAP_1_2_DATA");
  ASSERT_EQ(board.Model().totalLine, 6);
  EXPECT_EQ(board.Texts().levelText, "200" + kSep + "\u221E" + kEnd);
  Solve();
  ASSERT_TRUE(board.Board().complete);
  EXPECT_EQ(settings().MAP_LEVEL(), 201);
  EXPECT_FALSE(ctx.prefs->HasKey(StoredMapKey(board.Play())));
  EXPECT_TRUE(ctx.prefs->HasKey(Settings::SHOW_RATE_TIME_KEY));  // the rate prompt was offered
}

// Counting endless levels stops at the highest level instead of overflowing, also for
// a level above it that was handed in.
class TheHighestLevel : public Completion, public ::testing::WithParamInterface<int32_t> {};

TEST_P(TheHighestLevel, IsWhereEndlessProgressStops) {
  ctx.prefs->SetString("MAP_1_2_DATA", kCrossLevel);
  ctx.Get<PlayState>() = PlayState{1, 2, GetParam(), true};
  board.Start(ctx.Get<PlayState>());
  ASSERT_EQ(board.Model().totalLine, 6);
  Solve();
  ASSERT_TRUE(board.Board().complete);
  EXPECT_EQ(ctx.Get<PlayState>().LEVEL, kMaxLevel);
  EXPECT_EQ(settings().MAP_LEVEL(), kMaxLevel);
}

INSTANTIATE_TEST_SUITE_P(Completion, TheHighestLevel,
                         ::testing::Values(kMaxLevel - 1, kMaxLevel, std::numeric_limits<int32_t>::max()));

// Leaving the board before the result shows, or after it and before the next level.
class LeavingDuringTheWait : public Completion, public ::testing::WithParamInterface<double> {};

TEST_P(LeavingDuringTheWait, StopsTheContinuation) {
  const double leaveAfter = GetParam();
  const bool resultShown = leaveAfter > 0.2;
  Play();
  Solve();
  ASSERT_TRUE(board.Board().complete);
  Wait(leaveAfter);
  board.GetNode().SetActive(false);
  Wait(3.0);
  EXPECT_EQ(ctx.scheduler.Pending(), 0u);
  EXPECT_EQ(board.Completion().completePanelOpen, resultShown);
  EXPECT_EQ(settings().Report(0).p, resultShown ? 1 : 0);
  EXPECT_TRUE(board.Board().complete);  // no level was loaded into the hidden board
  EXPECT_EQ(ctx.Get<PlayState>().LEVEL, 2);
  // Shown again, the board starts the level it is given.
  board.Start(ctx.Get<PlayState>());
  EXPECT_FALSE(board.Board().complete);
  EXPECT_FALSE(board.Completion().completePanelOpen);
  EXPECT_TRUE(Line(0).empty());
}

INSTANTIATE_TEST_SUITE_P(Completion, LeavingDuringTheWait, ::testing::Values(0.1, 1.0));

TEST_F(Completion, HintShowsTheNextSolutionLineAndCutsWhatLiesInItsWay) {
  Play();
  Drag({{0, 3}, {1, 3}, {2, 3}, {2, 4}});  // line 4 across line 0's way
  board.Hint();
  EXPECT_EQ(Line(0), kSolution[0]);
  EXPECT_EQ(Line(4), (Cells{{0, 3}}));
  EXPECT_EQ(board.Board().numberHint, 1);
  EXPECT_EQ(board.Board().numberTouch, 2);
  EXPECT_EQ(board.Board().numberLine, 1);
  // The second hint crosses the bridge sideways and leaves line 0 alone.
  board.Hint();
  EXPECT_EQ(Line(0), kSolution[0]);
  EXPECT_EQ(Line(1), kSolution[1]);
  EXPECT_EQ(board.Board().numberLine, 2);
  EXPECT_EQ(Played().back().cue, "line");
}

TEST_F(Completion, AHintAcrossTheBridgeLeavesTheVerticalLineThere) {
  // kCrossLevel with its first two lines swapped: line 0 crosses the bridge sideways.
  const std::string level =
      R"({"lines":"{\"0\":[\"0-2\",\"1-2\",\"2-2\",\"3-2\",\"4-2\"],)"
      R"(\"1\":[\"2-0\",\"2-1\",\"2-2\",\"2-3\",\"2-4\",\"2-5\"],)"
      R"(\"2\":[\"0-0\",\"1-0\",\"1-1\",\"0-1\"],)"
      R"(\"3\":[\"3-0\",\"4-0\",\"4-1\",\"3-1\"],)"
      R"(\"4\":[\"0-3\",\"1-3\",\"1-4\",\"0-4\",\"0-5\",\"1-5\"],)"
      R"(\"5\":[\"3-3\",\"4-3\",\"4-4\",\"3-4\",\"3-5\",\"4-5\"]}","bridge":"2-2"})";
  Play(level);
  ASSERT_EQ(board.Model().TrueLines.at(0), kSolution[1]);
  Drag(kSolution[0]);  // the vertical line, now line 1
  board.Hint();
  EXPECT_EQ(Line(0), kSolution[1]);
  EXPECT_EQ(Line(1), kSolution[0]);
  EXPECT_EQ(board.Board().numberLine, 2);
  EXPECT_EQ(CuesPlayed("leak"), 0);
}

TEST_F(Completion, HintRedrawsEarlierHintsAndDropsAStaleHand) {
  Play();
  board.Hint();
  Drag({{2, 0}, {2, 1}});  // the player shortens the hinted line and keeps it in hand
  EXPECT_EQ(Line(0), (Cells{{2, 0}, {2, 1}}));
  board.Hint();
  EXPECT_EQ(Line(0), kSolution[0]);
  EXPECT_EQ(board.Drag().lastTileClass, nullptr);
  Tap({1, 1});  // beside the old hand, but no line is in hand: nothing happens
  EXPECT_EQ(Line(0), kSolution[0]);
  EXPECT_TRUE(Line(2).empty());
}

TEST_F(Completion, HintFinishingTheLineInHandEmptiesTheHand) {
  Play();
  Tap({2, 5});  // line 0 taken up at its far end point
  board.Hint();
  EXPECT_EQ(Line(0), kSolution[0]);
  EXPECT_EQ(board.Drag().lastTileClass, nullptr);
  Tap({3, 5});  // beside that end point: the finished line does not grow
  EXPECT_EQ(Line(0), kSolution[0]);
}

TEST_F(Completion, HintOnceEveryLineIsShownChangesNothing) {
  Play();
  board.Board().numberHint = board.Model().totalLine;  // every line already shown
  board.Board().numberTouch = 3;
  size_t cues = Played().size();
  board.Hint();
  EXPECT_EQ(board.Board().numberHint, 6);
  EXPECT_EQ(board.Board().numberTouch, 3);
  EXPECT_EQ(Played().size(), cues);
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(Line(k).empty()) << k;

  board.Board().numberHint = 0;
  for (int k = 0; k < 6; ++k) board.Hint();
  ASSERT_TRUE(board.Board().complete);
  board.Hint();  // solved: the hint changes nothing and never reads past the table
  EXPECT_EQ(board.Board().numberHint, 6);
}

TEST_F(Completion, RefreshClearsTheLinesAndCounters) {
  Play();
  Drag(kSolution[0]);
  Drag(kSolution[2]);
  board.Hint();
  board.Refresh();
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(Line(k).empty()) << k;
  EXPECT_EQ(board.Board().numberTouch, 0);
  EXPECT_EQ(board.Board().numberHint, 0);
  EXPECT_EQ(board.Drag().currentLineIndex, -1);
  EXPECT_EQ(board.Drag().lastTileClass, nullptr);
  EXPECT_EQ(board.Texts().pipeText, "0" + kSep + "30" + kEnd);
  EXPECT_EQ(Played().back().cue, "leak");
  EXPECT_TRUE(At({2, 0}).IsOrigin());
  EXPECT_EQ(At({2, 0}).LineIndex(), 0);
  EXPECT_FALSE(At({2, 1}).Active());
  Solve();
  EXPECT_TRUE(board.Board().complete);
}

}  // namespace
}  // namespace Corvane::Pipeway::testing
