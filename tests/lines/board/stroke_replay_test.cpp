// Strokes as values, on both shapes: a recorded list of strokes played again through the
// rules gives the board it gave when it was played, whether it is played again by undo
// and redo or on a fresh board from its stored record.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "lines/level/level_file.h"
#include "lines/shape/hex_geometry.h"
#include "play_fixture.h"

namespace Corvane::Pipeway::testing {
namespace {

// One straight line per y on a 7 x 7 hex board (pack 4 of mode 10).
std::string HexRowsLevel() {
  LineTable lines;
  for (GridPos cell : HexGeometry(7, 7).Cells()) lines[static_cast<int>(cell.y)].push_back(cell);
  return WriteLevelText(lines, GridPos::Null(), 10);
}

struct Shape {
  const char* name;
  int mode;
  int pack;
  std::string level;
};

std::ostream& operator<<(std::ostream& out, const Shape& shape) { return out << shape.name; }

// Everything the rules and the view read from a board, as text, so two boards compare
// in one line and a difference shows where it is.
std::string Picture(const LineBoard& board) {
  std::ostringstream out;
  auto color = [&out](engine::Color c) { out << ' ' << c.r << '/' << c.g << '/' << c.b; };
  for (const Tile& tile : board.model.tiles) {
    out << tile.Position() << ' ' << static_cast<int>(tile.Type()) << tile.Active() << tile.BridgeActive() << ' '
        << tile.LineIndex() << ' ' << tile.BridgeIndex() << ' ' << tile.StableIndex() << ' ' << tile.StableBIndex()
        << ' ' << tile.Connect() << ' ' << tile.BridgeConnect() << ' ' << tile.PieceTurn() << tile.BridgePieceTurn();
    for (int line : {tile.CircleLine(), tile.PieceLine(), tile.BridgePieceLine(), tile.FillLine(), tile.BridgeFillLine()})
      color(Tile::ColorOf(line));
    out << '\n';
  }
  for (const auto& [key, cells] : board.model.UserLines) {
    out << "line " << key << ':';
    for (GridPos cell : cells) out << ' ' << cell;
    out << '\n';
  }
  out << "tiles " << board.numberTile << " lines " << board.numberLine << " moves " << board.numberTouch << " hints "
      << board.numberHint << '\n';
  return out.str();
}

class StrokeReplay : public PlayBoard, public ::testing::WithParamInterface<Shape> {
 protected:
  // A board of the shape with its level shown, new each call.
  LineBoard& NewGame() {
    const Shape& shape = GetParam();
    const std::filesystem::path file = ctx.resources.DataRoot() / LevelFilePath(shape.mode, shape.pack, 1);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << shape.level;
    GameController& game = shape.mode >= 10 ? CreateHexBoard(ctx) : CreateSquareBoard(ctx);
    game.Start(PlayState{shape.mode, shape.pack, 1, false});
    return game.Board();
  }

  // Random drags and taps over neighbouring cells, a few hints and restarts, played as
  // the controller plays them.
  static void PlayRandomStrokes(LineBoard& rules, unsigned seed, int count) {
    std::mt19937 random(seed);
    const auto& directions = rules.model.geometry->Directions();
    for (int i = 0; i < count && !rules.complete; ++i) {
      const unsigned pick = random() % 100;
      if (pick < 4 && rules.numberHint + 2 < rules.model.totalLine) {
        rules.Hint();
        continue;
      }
      if (pick < 6) {
        rules.Refresh();
        continue;
      }
      GridPos cell = rules.model.tiles[random() % rules.model.tiles.size()].Position();
      rules.BeginStroke();
      rules.InteractTile(cell);
      for (unsigned steps = random() % 8; steps > 0 && !rules.drag.completeLine; --steps) {
        const GridPos next = cell + directions[random() % directions.size()];
        if (!rules.model.TileAt(next)) continue;
        cell = next;
        rules.InteractTile(cell);
      }
      rules.ReleasePointer();
      rules.EndStroke();
    }
  }
};

TEST_P(StrokeReplay, UndoneAndPlayedAgainGivesTheSameBoard) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    LineBoard& rules = NewGame();
    PlayRandomStrokes(rules, seed, 60);
    if (rules.complete) continue;
    const std::string played = Picture(rules);
    int taken = 0;
    while (rules.Undo()) ++taken;
    ASSERT_GT(taken, 0);
    for (int i = 0; i < taken; ++i) ASSERT_TRUE(rules.Redo()) << "redo " << i;
    EXPECT_FALSE(rules.CanRedo());
    EXPECT_EQ(Picture(rules), played);
  }
}

TEST_P(StrokeReplay, AStoredRecordPlaysBackTheSameBoardsOnAFreshOne) {
  // 150 strokes take some boards past the undo limit, so their record starts later.
  for (auto [seed, count] : {std::pair{11u, 40}, {12u, 90}, {13u, 150}, {14u, 150}}) {
    SCOPED_TRACE(seed);
    LineBoard& played = NewGame();
    PlayRandomStrokes(played, seed, count);
    if (played.complete) continue;
    const StrokeRecord record = played.Strokes();
    LineBoard& fresh = NewGame();
    std::string reason;
    ASSERT_TRUE(fresh.ReplayStrokes(record, played.model.UserLines, played.numberTouch, played.numberHint, &reason))
        << reason;
    // The board a record starts from is put back from its lines, so only a record from
    // the level's start gives the very same cells.
    const bool fromLevelStart = record.startLines == NewGame().model.UserLines;
    auto same = [&] {
      if (fromLevelStart) return Picture(fresh) == Picture(played);
      return fresh.model.UserLines == played.model.UserLines && fresh.numberTouch == played.numberTouch;
    };
    EXPECT_TRUE(same()) << Picture(fresh) << "\n---\n" << Picture(played);
    // Undo on the put-back board steps back through the same boards as on the first.
    for (int step = 0; played.CanUndo(); ++step) {
      SCOPED_TRACE(step);
      ASSERT_TRUE(played.Undo());
      ASSERT_TRUE(fresh.Undo());
      ASSERT_TRUE(same());
    }
    EXPECT_FALSE(fresh.CanUndo());
  }
}

// Stored strokes are outside input: any list of them (hands that are no hand, cells in
// any order) is played or refused, and a refused one leaves the level's start.
TEST_P(StrokeReplay, AnyStoredStrokesArePlayedOrRefusedWithTheLevelStartKept) {
  LineBoard* game = &NewGame();
  const std::string levelStart = Picture(*game);
  const int cells = static_cast<int>(game->model.tiles.size());
  const int directions = static_cast<int>(game->model.geometry->Directions().size());
  std::mt19937 random(99);
  auto anyCell = [&] { return game->model.tiles[random() % game->model.tiles.size()].Position(); };
  int refused = 0;
  for (int round = 0; round < 200; ++round) {
    StrokeRecord record;
    for (int i = static_cast<int>(random() % 6); i >= 0; --i) {
      Stroke stroke;
      stroke.kind = static_cast<Stroke::Kind>(random() % 3);
      stroke.start = {static_cast<int>(random() % (game->model.totalLine + 1)) - 1,
                      random() % 2 ? anyCell() : GridPos::Null(), static_cast<int>(random() % (directions + 1)) - 1,
                      static_cast<int>(random() % 5), static_cast<int>(random() % 3)};
      if (stroke.kind == Stroke::Kind::Drag)
        for (int c = 1 + static_cast<int>(random() % (cells / 2)); c > 0; --c) stroke.cells.push_back(anyCell());
      record.strokes.push_back(stroke);
    }
    std::string reason;
    // Lines the strokes are unlikely to draw: most records are refused.
    if (game->ReplayStrokes(record, {}, 0, 0, &reason)) {
      game = &NewGame();  // played: the next record starts on a fresh board
      continue;
    }
    ++refused;
    EXPECT_FALSE(reason.empty());
    ASSERT_EQ(Picture(*game), levelStart) << "round " << round << ": " << reason;
    EXPECT_FALSE(game->CanUndo());
  }
  EXPECT_GT(refused, 100);
}

INSTANTIATE_TEST_SUITE_P(BothShapes, StrokeReplay,
                         ::testing::Values(Shape{"square", 1, 2, kCrossLevel}, Shape{"hex", 10, 4, HexRowsLevel()}),
                         [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace Corvane::Pipeway::testing
