// The light board as the running game holds it: levels obtained from files, the stored
// endless board and the generator; taps through the controller; the next-level steps.
#include <gtest/gtest.h>

#include "engine/context.h"
#include "light/game_controller.h"
#include "state/constant.h"
#include "state/format.h"
#include "state/settings.h"

namespace Corvane::Gridlamp {
namespace {

class LightControllerTest : public ::testing::Test {
 protected:
  engine::Context ctx;
  GameController& board = CreateLightBoard(ctx);

  PlayState Play(int pack, int level, bool endless) { return PlayState(kLightGameMode, pack, level, endless); }
  std::string Key(int pack) { return Format(Constant::MAP_CURRENT_DATA, kLightGameMode, pack); }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) ctx.Step(1.0f / 60);
  }
  // Taps every tile round to its solution, through the controller.
  void SolveByTaps() {
    for (const GridPos& position : board.Board().ListPosition)
      for (int i = 0; i < 4 && !board.Board().TileAt(position)->SameDirection() && !board.Board().complete; ++i)
        board.TapAt(position);
  }
};

TEST_F(LightControllerTest, PackSetsSizeAndName) {
  struct Case {
    int pack;
    bool endless;
    int columns, rows;
    const char* name;
  } cases[] = {{1, false, 4, 5, "VERY EASY"}, {15, false, 8, 10, "EXPERT V"}, {8, true, 7, 8, "HARD"}};
  for (const Case& c : cases) {
    board.Start(Play(c.pack, 1, c.endless));
    EXPECT_EQ(board.Board().COLUMN, c.columns);
    EXPECT_EQ(board.Board().ROW, c.rows);
    EXPECT_EQ(board.packText, c.name);
    EXPECT_EQ(board.Board().totalTile, c.columns * c.rows);
  }
  EXPECT_NE(board.levelText.find("\u221E"), std::string::npos);
}

TEST_F(LightControllerTest, EndlessBoardsAreKeptPerPack) {
  board.Start(Play(2, 1, true));
  const std::string pack2 = ctx.prefs->GetString(Key(2));
  board.Start(Play(3, 1, true));
  ASSERT_TRUE(ctx.prefs->HasKey(Key(2)));
  EXPECT_EQ(ctx.prefs->GetString(Key(2)), pack2);  // pack 3, also 5 wide, kept its own
  EXPECT_TRUE(ctx.prefs->HasKey(Key(3)));
  // Back in pack 2 the same board comes back.
  board.Start(Play(2, 1, true));
  EXPECT_EQ(LevelText(board.Board().Tiles), pack2);
  SolveByTaps();
  ASSERT_TRUE(board.Board().complete);
  EXPECT_FALSE(ctx.prefs->HasKey(Key(2)));
  EXPECT_TRUE(ctx.prefs->HasKey(Key(3)));
}

TEST_F(LightControllerTest, AGeneratedStandInIsNotStoredOutsideEndlessMode) {
  ctx.prefs->SetString(Key(1), "kept");
  board.Start(Play(1, 7, false));  // no level files here: generated
  EXPECT_EQ(board.Board().Tiles.size(), 20u);
  EXPECT_EQ(ctx.prefs->GetString(Key(1)), "kept");
}

TEST_F(LightControllerTest, ABrokenStoredBoardIsReplacedByAGeneratedOne) {
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {
      {"[\"0-0-20-4-1\"]", "rotation 4 and cells missing"},
      {"nonsense", "not JSON"},
  };
  for (const Case& c : cases) {
    ctx.prefs->SetString(Key(1), c.text);
    board.Start(Play(1, 1, true));
    EXPECT_EQ(board.Board().Tiles.size(), 20u) << c.why;
    EXPECT_NE(ctx.prefs->GetString(Key(1)), c.text) << c.why;
    int plants = 0;
    for (const auto& [position, tile] : board.Board().ListTileInMap) plants += tile.IsPowerPlantTile();
    EXPECT_EQ(plants, 1) << c.why;
  }
}

TEST_F(LightControllerTest, SolvingShowsTheResultThenTheNextLevel) {
  std::vector<std::string> seen;
  LightSolved last;
  board.onBoardSolved = [&](const LightSolved& s) {
    seen.push_back("solved");
    last = s;
  };
  board.onSolved = [&](bool) { seen.push_back("panel"); };
  board.onResultShown = [&](const LightSolved&) { seen.push_back("result"); };
  board.Start(Play(1, 4, true));
  board.Board().TileAt({0, 0});
  ASSERT_FALSE(board.Board().complete);
  const std::string first = LevelText(board.Board().Tiles);
  SolveByTaps();
  ASSERT_TRUE(board.Board().complete);
  EXPECT_EQ(last.play.LEVEL, 5);
  EXPECT_EQ(board.GlowsInUse(), 19u);  // one glow per cable joint of the tree
  board.TapAt({0, 0});                 // ignored once complete
  Run(0.3f);
  EXPECT_EQ(seen, (std::vector<std::string>{"solved", "panel", "result"}));
  EXPECT_TRUE(board.completePanelOpen);
  EXPECT_EQ(board.completeMessageTxt, last.badge ? "Perfect" : "Good");
  Run(2.4f);
  EXPECT_FALSE(board.completePanelOpen);
  EXPECT_FALSE(board.Board().complete);
  EXPECT_NE(LevelText(board.Board().Tiles), first);
  EXPECT_EQ(board.Play().LEVEL, 5);
}

// A popup over the card (its input blocked) holds the card: after 5 s covered, the card
// is still up, and it runs its remaining time once the popup closes.
TEST_F(LightControllerTest, ACoveredCardWaitsThenRunsItsRemainingTime) {
  board.Start(Play(1, 4, true));
  SolveByTaps();
  ASSERT_TRUE(board.Board().complete);
  Run(0.3f);
  ASSERT_TRUE(board.completePanelOpen);
  board.inputBlocked = true;  // the rate prompt opens over the card
  Run(5.0f);
  EXPECT_TRUE(board.completePanelOpen);
  board.inputBlocked = false;
  Run(2.0f);
  EXPECT_TRUE(board.completePanelOpen) << "the card's remaining time was cut short";
  Run(0.5f);
  EXPECT_FALSE(board.completePanelOpen);
}

// The counter's text as it reads on screen: the markup of the small "/" taken out.
std::string Shown(const std::string& rich) {
  std::string out;
  bool inTag = false;
  for (char c : rich) {
    if (c == '<') inTag = true;
    else if (c == '>') inTag = false;
    else if (!inTag && c != '\x03') out += c;
  }
  return out;
}

// The turns counter reads "turns / allowance": a board with k tiles out of place allows
// k x 1.3 turns for "Perfect", rounded with halves up.
TEST_F(LightControllerTest, TheTurnsCounterShowsTheAllowanceForPerfect) {
  struct Case {
    int outOfPlace;
    const char* before;
    const char* afterOneTurn;
  };
  const Case cases[] = {{7, "0/9", "1/9"}, {10, "0/13", "1/13"}, {5, "0/7", "1/7"}, {3, "0/4", "1/4"}, {1, "0/1", "1/1"}};
  for (const Case& c : cases) {
    board.Start(Play(1, 1, false));
    int turned = 0;
    GridPos first{};
    for (auto& [position, tile] : board.Board().ListTileInMap) {
      const bool out = turned < c.outOfPlace && !tile.IsPowerPlantTile();
      tile.Direction = out ? (tile.TargetDirection + 1) % 4 : tile.TargetDirection;
      if (out && turned++ == 0) first = position;
    }
    board.Board().UpdateInfo();
    board.PlayInfo();
    EXPECT_EQ(Shown(board.rotationText), c.before) << c.outOfPlace;
    board.TapAt(first);
    EXPECT_EQ(Shown(board.rotationText), c.afterOneTurn) << c.outOfPlace;
  }
}

TEST_F(LightControllerTest, LeavingTheBoardDropsTheNextLevelSteps) {
  bool panel = false;
  board.onSolved = [&](bool) { panel = true; };
  board.Start(Play(1, 1, true));
  SolveByTaps();
  board.GetNode().SetActive(false);
  Run(3.0f);
  EXPECT_FALSE(panel);
}

TEST_F(LightControllerTest, BlockedInputAndHintWaitingAreHonoured) {
  board.Start(Play(1, 1, true));
  const GridPos cell = board.Board().ListPosition[3];
  const int before = board.Board().TileAt(cell)->Direction;
  board.inputBlocked = true;
  board.TapAt(cell);
  EXPECT_EQ(board.Board().TileAt(cell)->Direction, before);
  board.inputBlocked = false;
  bool waiting = false;
  board.onHintStateChanged = [&](bool w) { waiting = w; };
  board.Hint();
  EXPECT_TRUE(waiting);
  board.TapAt(cell);
  EXPECT_FALSE(waiting);
  EXPECT_TRUE(board.Board().TileAt(cell)->Hinted);
  EXPECT_TRUE(board.Board().TileAt(cell)->SameDirection());
}

}  // namespace
}  // namespace Corvane::Gridlamp
