/*
 * Tests the square board from level choice to shown tiles, with one engine context, board and
 * board store made anew for each test that uses the shared fixture. A test picks mode, pack and
 * level through Activate, which starts the same board again; the level then comes from a fixture
 * file, from the preferences for endless play, or from the generator when the source cannot be
 * used. The results are read back from the model (lines, free cells, sizes), the layout (tile
 * nodes, camera) and the collected log. Log lines pile up over activations, so a test that checks
 * a second activation clears them first.
 */
#include "lines/view/game_controller.h"
#include "lines/view/board_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "board_invariants.h"
#include "engine/context.h"
#include "shell/canvas_fit.h"
#include "shell/safe_area.h"
#include "state/constant.h"
#include "support/scratch_dir.h"

namespace Corvane::Pipeway {
namespace {

// Reads the whole file as it stands, so the text can be compared byte for byte with a stored
// board. A file that cannot be opened gives an empty string, not a failure.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A board reading levels from the test fixtures, with the log collected.
class BoardTest : public ::testing::Test {
 protected:
  // The members below are initialised before this body runs, so the board already exists when
  // resources and screen are set. That works because the tests start a level only afterwards,
  // through Activate. Messages logged while the board was being made are not in the collected log.
  BoardTest() {
    ctx.resources = engine::Resources(std::string(TANGLE_TEST_FIXTURES) + "/board_square");
    ctx.log.toStderr = false;
    ctx.log.Subscribe([this](engine::LogKind, const std::string& line) { log.push_back(line); });
    ctx.screen = {720, 1280};
  }

  // Can be called several times in one test: the node is switched off first, so each start begins
  // from an inactive board. The board object stays the same, while its tiles are replaced.
  GameController& Activate(int mode, int pack, int level, bool endless = false) {
    board.GetNode().SetActive(false);
    board.Start(PlayState{mode, pack, level, endless});
    return board;
  }
  // Matches any part of a line and looks at everything since the start of the test or the last
  // log.clear().
  bool Logged(const std::string& part) const {
    for (const auto& line : log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  // At and ViewOf dereference the lookup unchecked, so a level must be active and the cell on the
  // board. x is the column and y the row, counted from 0.
  Tile& At(float x, float y) { return *board.Model().TileAt({x, y}); }
  TileView& ViewOf(float x, float y) { return *board.Layout().ViewAt({x, y}); }

  // The order of these members matters: the board is made from ctx, and the store is added to the
  // board.
  engine::Context ctx;
  std::vector<std::string> log;
  GameController& board = CreateSquareBoard(ctx);
  BoardStore& store = AddBoardStore(board);
};

TEST_F(BoardTest, StartsInactiveUnderTheWorld) {
  EXPECT_FALSE(board.GetNode().ActiveSelf());
  EXPECT_EQ(board.GetNode().Parent(), &ctx.scene.World());
  // Making the board loads nothing; the tiles come with Start.
  EXPECT_TRUE(board.Model().ListTileInMap.empty());
}

TEST_F(BoardTest, BridgeLevelFileIsShownWithEndPointsAndBridge) {
  Activate(1, 1, 1);
  EXPECT_EQ(board.Model().COLUMN, 4);
  EXPECT_EQ(board.Model().ROW, 5);
  EXPECT_EQ(board.Model().bridgePosition, (GridPos{2, 2}));
  // One more than the 4 x 5 = 20 cells: the bridge cell 2-2 lies on two lines and counts for both.
  EXPECT_EQ(board.Model().totalTile, 21);
  EXPECT_EQ(board.Model().totalLine, 5);
  // ListPositions holds the cells no line uses; here the lines cover the whole grid.
  EXPECT_TRUE(board.Model().ListPositions.empty());
  EXPECT_EQ(board.Model().MapPositions.size(), 20u);
  EXPECT_EQ(board.Model().TrueLines.at(2),
            (std::vector<GridPos>{{0, 1}, {1, 1}, {2, 1}, {2, 2}, {2, 3}, {3, 3}, {3, 4}}));
  EXPECT_TRUE(testing::ShownBoardIsSound(board));
  ASSERT_EQ(board.Model().UserLines.size(), 5u);
  // The player's lines exist from the start, one for each true line, but hold no cells yet.
  for (const auto& [key, cells] : board.Model().UserLines) EXPECT_TRUE(cells.empty()) << key;

  Tile& end = At(3, 0);  // first end point of line 1
  EXPECT_TRUE(end.IsOrigin());
  EXPECT_EQ(end.LineIndex(), 1);
  EXPECT_TRUE(ViewOf(3, 0).Circle->ActiveSelf());
  EXPECT_EQ(ViewOf(3, 0).Circle->sprite->tint, ColorList::LineColor(1));
  EXPECT_TRUE(At(2, 2).IsBridge());
  EXPECT_TRUE(ViewOf(2, 2).Bridge->ActiveSelf());
  EXPECT_EQ(At(1, 0).Type(), TileType::Blank);
  EXPECT_EQ(At(1, 0).LineIndex(), -1);
  EXPECT_FALSE(Logged("refused"));
}

TEST_F(BoardTest, ClassicAndFreezeLevelFilesHaveNoBridge) {
  Activate(0, 1, 1);
  EXPECT_EQ(board.Model().bridgePosition, GridPos::Null());
  EXPECT_EQ(board.Model().totalTile, 20);
  EXPECT_TRUE(testing::ShownBoardIsSound(board));

  Activate(2, 1, 1);
  // 20 cells less the 6 frozen ones.
  EXPECT_EQ(board.Model().totalTile, 14);
  EXPECT_EQ(board.Model().ListPositions.size(), 6u);  // the unlisted cells are frozen
  for (GridPos frozen : board.Model().ListPositions) {
    EXPECT_TRUE(board.Model().TileAt(frozen)->IsFreeze());
    // A frozen tile keeps its node and view but is scaled to nothing, so code that walks the views
    // still finds it.
    EXPECT_EQ(board.Layout().ViewAt(frozen)->GetNode().scale.x, 0.0f);
  }
  EXPECT_TRUE(testing::ShownBoardIsSound(board));
}

TEST_F(BoardTest, RefusedOrMissingLevelIsGenerated) {
  Activate(1, 1, 2);
  EXPECT_TRUE(Logged("Level Data/1/1/lv_2 refused (cell 1-3 is listed twice); generating a board"));
  // Generation may end without a board, so the shown board is checked only when there are lines.
  if (!board.Model().TrueLines.empty()) {
    EXPECT_TRUE(testing::ShownBoardIsSound(board));
  }

  log.clear();
  Activate(1, 1, 9);
  EXPECT_TRUE(Logged("Level Data/1/1/lv_9 not found; generating a board"));
}

TEST_F(BoardTest, StoredBridgeBoardReadsBackToTheSameBoard) {
  Activate(1, 1, 1);
  // Copies, because the next activation replaces the model's tables.
  LineTable lines = board.Model().TrueLines;
  LineTable ends = board.Model().Origins;
  store.SaveMap(board.Model(), board.Play());
  ASSERT_TRUE(ctx.prefs->HasKey("MAP_1_1_DATA"));
  // The stored text has the very form of a level file, so the fixture must stay exactly as SaveMap
  // writes it, spacing and file end included.
  EXPECT_EQ(ctx.prefs->GetString("MAP_1_1_DATA"), ReadFile(std::string(TANGLE_TEST_FIXTURES) +
                                                           "/board_square/Data/1/1/lv_1"));

  // Level 37 finds the board saved under level 1, since the key does not depend on the level. For
  // the same reason DeleteMap below removes it although the current play is level 37.
  Activate(1, 1, 37, true);  // endless: the stored board, not a file
  EXPECT_FALSE(Logged("generating"));
  EXPECT_EQ(board.Model().TrueLines, lines);
  EXPECT_EQ(board.Model().Origins, ends);
  EXPECT_EQ(board.Model().bridgePosition, (GridPos{2, 2}));
  EXPECT_EQ(board.Model().totalTile, 21);
  EXPECT_TRUE(At(2, 2).IsBridge());
  EXPECT_TRUE(testing::ShownBoardIsSound(board));

  store.DeleteMap(board.Play());
  EXPECT_FALSE(ctx.prefs->HasKey("MAP_1_1_DATA"));
}

TEST_F(BoardTest, StoredBoardOfTheWrongKindIsGenerated) {
  // A number where text is expected is refused with a message that names the key, and the board is
  // generated instead.
  ctx.prefs->SetInt("MAP_1_1_DATA", 5);
  Activate(1, 1, 1, true);
  EXPECT_TRUE(Logged("Level stored board MAP_1_1_DATA refused"));
  // Well-formed text this time, with the lines nested as a string, so that only the absent bridge
  // member is left to refuse.
  ctx.prefs->SetString("MAP_1_1_DATA", "{\"lines\":\"{\\\"0\\\":[\\\"0-0\\\"]}\"}");
  log.clear();
  Activate(1, 1, 1, true);
  EXPECT_TRUE(Logged("refused (no \"bridge\" member)"));
}

// A level file that is there but cannot be used is a warning that says why, not an
// information line saying it is not found.
struct UnusableFileCase {
  const char* name;
  // Puts the unusable thing at file, whose parent folder exists but which does not exist itself
  // yet. outside is a good level next to the data folder, for links to point at.
  std::function<void(const std::filesystem::path& file, const std::filesystem::path& outside)> make;
  const char* reason;
};

class UnusableLevelFile : public ::testing::TestWithParam<UnusableFileCase> {};

TEST_P(UnusableLevelFile, IsAWarningWithTheReason) {
  test_support::ScratchDir dir("unusable-level");
  const std::filesystem::path file = dir / "data/Data/1/1/lv_1";
  std::filesystem::create_directories(file.parent_path());
  // A valid level, so a link to it can be refused only for where it leads, not for its content.
  test_support::WriteFile(dir / "outside", ReadFile(std::string(TANGLE_TEST_FIXTURES) + "/board_square/Data/1/1/lv_1"));
  GetParam().make(file, dir / "outside");
  engine::Context ctx;
  ctx.resources = engine::Resources(dir / "data");
  ctx.log.toStderr = false;
  std::vector<std::pair<engine::LogKind, std::string>> lines;
  ctx.log.Subscribe([&lines](engine::LogKind kind, const std::string& line) { lines.emplace_back(kind, line); });
  ctx.screen = {720, 1280};
  GameController& board = CreateSquareBoard(ctx);
  AddBoardStore(board);
  board.Start(PlayState{1, 1, 1, false});
  const std::string expected = std::string("Level Data/1/1/lv_1 refused (") + GetParam().reason + "); generating a board";
  int warnings = 0;
  for (const auto& [kind, line] : lines) {
    EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    // Both the kind and the whole text must match, and the count must be exactly one: an
    // information line with the same words would not count.
    warnings += kind == engine::LogKind::Warning && line == expected ? 1 : 0;
  }
  EXPECT_EQ(warnings, 1) << expected;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableLevelFile,
    ::testing::Values(
        UnusableFileCase{"TooLarge",
                         [](const std::filesystem::path& file, const std::filesystem::path&) {
                           // One byte over the limit, 1048576 + 1, so the test pins the exact
                           // border.
                           test_support::WriteFile(file, std::string(engine::Resources::kMaxTextBytes + 1, ' '));
                         },
                         "it has 1048577 bytes, more than the 1048576 a resource may have"},
        UnusableFileCase{"LinkOutOfTheFolder",
                         [](const std::filesystem::path& file, const std::filesystem::path& outside) {
                           std::filesystem::create_symlink(outside, file);
                         },
                         "it is a link that leads out of the data folder"},
        UnusableFileCase{"Folder",
                         [](const std::filesystem::path& file, const std::filesystem::path&) {
                           std::filesystem::create_directories(file);
                         },
                         "it is not a regular file"},
        UnusableFileCase{"BrokenLink",
                         [](const std::filesystem::path& file, const std::filesystem::path& outside) {
                           // The target's name has "-gone" added, so nothing is there to resolve.
                           std::filesystem::create_symlink(outside.string() + "-gone", file);
                         },
                         "it is a link that leads nowhere"}),
    [](const auto& param) { return std::string(param.param.name); });

struct SizeCase {
  int pack, column, row;
};

TEST_F(BoardTest, BoardSizeFollowsThePack) {
  const SizeCase cases[] = {{1, 4, 5}, {2, 5, 6}, {3, 5, 6}, {4, 6, 7}, {6, 6, 7},  {7, 7, 8},
                            {10, 7, 8}, {11, 8, 10}, {15, 8, 10}, {0, 4, 5}, {16, 4, 5}, {-2, 4, 5}};
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.pack);
    Activate(1, 11, 9);  // an 8 x 10 board first, so a kept size shows
    Activate(1, c.pack, 9);
    // Pack 0 is not out of range here: it has the 4 x 5 size. Packs 16 and -2 leave the 8 x 10 of
    // pack 11 in place.
    int column = c.pack < 0 || c.pack > 15 ? 8 : c.column;  // no size for the pack: kept
    int row = c.pack < 0 || c.pack > 15 ? 10 : c.row;
    EXPECT_EQ(board.Model().COLUMN, column);
    EXPECT_EQ(board.Model().ROW, row);
    EXPECT_EQ(board.Model().ListTileInMap.size(), static_cast<size_t>(column * row));
  }
}

TEST_F(BoardTest, TilesAreCentredRowZeroOnTopAndNamedByRowAndColumn) {
  Activate(1, 1, 1);
  const engine::Node& first = board.Layout().ViewAt({0, 0})->GetNode();
  EXPECT_EQ(first.name, "Tile 0-0");
  // Cells are one unit apart and centred on the node: x = column - 1.5 and y = 2 - row for 4 x 5.
  // Cell 0-0 is thus at (-1.5, 2), and column 3, row 2 at (1.5, 0). The name puts the row first,
  // the GridPos the column.
  EXPECT_EQ(first.position, (engine::Vec3{-1.5f, 2.0f, 0}));
  const engine::Node& cell = board.Layout().ViewAt({3, 2})->GetNode();
  EXPECT_EQ(cell.name, "Tile 2-3");
  EXPECT_EQ(cell.position, (engine::Vec3{1.5f, 0.0f, 0}));
  // The drawn tile reaches 0.41 from its centre, the cell 0.5. The touch at an offset of 0.49
  // further down therefore falls in the gap and must still find the tile.
  EXPECT_EQ(cell.scale, (engine::Vec3{0.82f, 0.82f, 1}));
  // Row-major order of the grid, as the generator relies on it.
  std::vector<GridPos> order;
  for (const auto& [position, tile] : board.Model().ListTileInMap) order.push_back(position);
  EXPECT_EQ(order, board.Model().MapPositions);
  // A touch anywhere in a cell, gap included, finds that cell.
  EXPECT_EQ(ctx.scene.HitTest({1.5f + 0.49f, 0.49f}, engine::Layer::World), &cell);
}

TEST_F(BoardTest, ReactivationReplacesTheTiles) {
  Activate(1, 1, 1);
  engine::Node* old = &board.Layout().ViewAt({0, 0})->GetNode();
  Activate(1, 2, 1);
  EXPECT_TRUE(old->IsDestroyed());
  EXPECT_FALSE(old->ActiveSelf());
  EXPECT_NE(&board.Layout().ViewAt({0, 0})->GetNode(), old);
  // (-2, 2.5) is the centre of cell 0-0 on the new 5 x 6 board and the outer corner of the old 4 x
  // 5 one, so an old tile still taking touches could show up here.
  EXPECT_EQ(ctx.scene.HitTest({-2.0f, 2.5f}, engine::Layer::World), &board.Layout().ViewAt({0, 0})->GetNode());
}

struct CameraCase {
  int width, height, pack;
  float halfHeight;
};

// The half height is 0.975 per column, with at least five columns: 5 gives 4.875 and 8 gives 7.8.
// It is multiplied by k = 0.5625 / (width / height), but by no less than 1. For 1080 x 2340 k is
// 1.21875, so 4.875 becomes about 5.94; for 1536 x 2048 k would be 0.75 and is held at 1.
TEST_F(BoardTest, CameraShowsFiveColumnsOrTheWholeBoardWidth) {
  const CameraCase cases[] = {
      {720, 1280, 1, 4.875f},   // 9:16, four columns shown as five
      {720, 1280, 11, 7.8f},    // 9:16, eight columns
      {720, 1280, 2, 4.875f},   // five columns
      {1536, 2048, 1, 4.875f},  // wider than 9:16: never less than the reference
      {1080, 2340, 1, 4.875f * (0.5625f / (1080.0f / 2340.0f))},  // narrower: grows by k
      {1080, 2340, 11, 7.8f * (0.5625f / (1080.0f / 2340.0f))},
  };
  for (const CameraCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " pack " + std::to_string(c.pack));
    ctx.screen = {c.width, c.height};
    Activate(1, c.pack, 1);
    EXPECT_NEAR(ctx.camera.orthographicSize, c.halfHeight, 1e-4f);
  }
}

TEST_F(BoardTest, NewWindowShapeRefitsTheCamera) {
  ctx.screen = {720, 1280};
  Activate(1, 1, 1);
  ASSERT_NEAR(ctx.camera.orthographicSize, 4.875f, 1e-4f);
  ctx.screen = {1080, 2340};  // the window was made narrower
  // No new activation: a single frame must notice the changed screen.
  ctx.Step(1.0f / 60);
  EXPECT_NEAR(ctx.camera.orthographicSize, 4.875f * (0.5625f / (1080.0f / 2340.0f)), 1e-4f);
}

TEST_F(BoardTest, CameraUsesTheFittedCanvasWhenGiven) {
  iCanvas& canvas = ctx.scene.Canvas().AddBehaviour<iCanvas>(ctx);
  ctx.screen = {1080, 2340};
  canvas.renderUpdate();
  board.Layout().icanvas = &canvas;
  // Screen and canvas now disagree on purpose. The screen alone would give 4.875; the expected
  // 5.94 shows that the factor comes from the canvas.
  ctx.screen = {720, 1280};  // the canvas was fitted for the narrow screen
  Activate(1, 1, 1);
  EXPECT_NEAR(ctx.camera.orthographicSize, 4.875f * (0.5625f / (1080.0f / 2340.0f)), 1e-4f);
}

TEST_F(BoardTest, InformationPanelClearsTheTopMargin) {
  engine::Node& panel = ctx.scene.Canvas().AddChild("Info");
  panel.position = {0, 100, 0};
  board.Layout().infoRectTransform = &panel;
  Activate(1, 1, 1);
  EXPECT_EQ(panel.position, (engine::Vec3{0, 100, 0}));  // no margin: left where it is
  // The margins are read at activation, so they are set before the second one.
  ctx.Get<iSafeArea>().marginTop = 90;
  ctx.Get<iSafeArea>().marginBottom = 30;
  Activate(1, 1, 1);
  EXPECT_EQ(panel.position, (engine::Vec3{0, 690, 0}));
}

TEST_F(BoardTest, PositionAvailableNeedsAFreeCellOnTheBoard) {
  Activate(1, 1, 1);
  // The loaded level had used up all the free cells; resetting gives back all 20.
  board.Model().ResetTiles();  // all cells free again, as at the start of a generation attempt
  EXPECT_EQ(board.Model().ListPositions.size(), 20u);
  EXPECT_TRUE(board.Model().PositionAvailable({3, 4}));
  EXPECT_FALSE(board.Model().PositionAvailable({4, 0}));
  EXPECT_FALSE(board.Model().PositionAvailable({0, -1}));
  // The free list is in row-major order, so its first entry is cell 0-0. The cell is still on the
  // board but no longer free.
  board.Model().ListPositions.erase(board.Model().ListPositions.begin());
  EXPECT_FALSE(board.Model().PositionAvailable({0, 0}));
}

// Lines are numbered by their place in the table, not by key: 4 becomes 0, the empty 7 is dropped
// without using a number, and 2 becomes 1. The end points are the first and last cell of each
// line.
TEST_F(BoardTest, GeneratedLinesAreRenumberedInTableOrder) {
  Activate(1, 1, 1);
  board.Model().ResetTiles();
  LineTable generated;
  generated[4] = {{0, 0}, {1, 0}};
  generated[7] = {};
  generated[2] = {{3, 4}, {3, 3}, {3, 2}};
  // The generator takes the cells it uses out of the free list; the rest freeze.
  std::vector<GridPos> free = board.Model().ListPositions;
  for (GridPos used : {GridPos{0, 0}, GridPos{1, 0}, GridPos{3, 4}, GridPos{3, 3}, GridPos{3, 2}}) std::erase(free, used);
  // The 5 is the number of cells used, 2 + 3. The 15 cells left in free become frozen, 2-2 among
  // them.
  board.Model().ShowGenerated(generated, GridPos::Null(), free, 5);
  EXPECT_EQ(board.Model().TrueLines.keys(), (std::vector<int>{0, 1}));
  EXPECT_EQ(board.Model().TrueLines.at(1), (std::vector<GridPos>{{3, 4}, {3, 3}, {3, 2}}));
  EXPECT_EQ(board.Model().Origins.at(1), (std::vector<GridPos>{{3, 4}, {3, 2}}));
  EXPECT_EQ(At(3, 2).LineIndex(), 1);
  EXPECT_TRUE(At(3, 2).IsOrigin());
  EXPECT_EQ(board.Model().totalLine, 2);
  EXPECT_TRUE(At(2, 2).IsFreeze());
}


// The board finds the cell under the pointer by its layout's arithmetic; it must name
// the very cell the scene's hit test finds, for every point on and around the board,
// with frozen cells untouchable and wherever the board node is placed.
TEST_F(BoardTest, CellUnderAPointMatchesTheSceneHitTest) {
  struct Case {
    int mode, pack, level;
    engine::Vec3 position;
    float scale;
  };
  const Case cases[] = {
      {1, 1, 1, {0, 0, 0}, 1.0f},        // plain 4 x 5 board
      {2, 1, 1, {0, 0, 0}, 1.0f},        // frozen cells
      {1, 1, 1, {0.3f, -0.7f, 0}, 1.1f},  // board node moved and scaled
  };
  for (const Case& c : cases) {
    Activate(c.mode, c.pack, c.level);
    // Moved after the start, so the layout must use the node's present place and scale, not those
    // it had when the tiles were made.
    board.GetNode().position = c.position;
    board.GetNode().scale = {c.scale, c.scale, 1};
    // Half the board plus one unit, so the samples also cover points beside the board, where both
    // answers must be null.
    const float reachX = board.Model().COLUMN * 0.5f * c.scale + 1, reachY = board.Model().ROW * 0.5f * c.scale + 1;
    int onCells = 0;
    // Steps off the cells' edges, where float rounding would make either answer fair.
    for (float x = -reachX + 0.0625f; x < reachX; x += 0.125f)
      for (float y = -reachY + 0.0625f; y < reachY; y += 0.125f) {
        const engine::Vec2 point{x + c.position.x, y + c.position.y};
        engine::Node* hit = ctx.scene.HitTest(point, engine::Layer::World);
        // Anything hit that is not a tile counts as no cell, as does a frozen tile, which has no
        // size to hit.
        TileView* expected = hit && hit->tag == "Tile" ? hit->GetBehaviour<TileView>() : nullptr;
        ASSERT_EQ(board.Layout().TileViewAt(point), expected) << "mode " << c.mode << " at " << point.x << ", " << point.y;
        onCells += expected != nullptr;
      }
    // Guards against a pass in which both sides find nothing at every point.
    EXPECT_GT(onCells, 0);
  }
}

}  // namespace
}  // namespace Corvane::Pipeway
