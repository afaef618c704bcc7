// The end point symbols: one symbol per line colour, told apart by shape in the pictures
// the renderer makes of them, dark or light enough on every disc also for colour-blind
// eyes, and carried by both end points of every line on the boards of every mode as the
// setting says.
#include "lines/view/end_point_symbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "lines/view/board_store.h"
#include "lines/view/game_controller.h"
#include "lines/rules/tile.h"
#include "lines/view/tile_view.h"
#include "engine/context.h"
#include "platform/common/shape_raster.h"
#include "platform/common/symbol_shapes.h"
#include "state/game_mode.h"
#include "state/settings.h"

namespace Corvane::Pipeway {
namespace {

constexpr int kColours = static_cast<int>(ColorList::TileDarkColors.size());

TEST(EndPointSymbols, EveryColourIndexHasItsOwnSymbolAndLinesPastTwelveRepeatThem) {
  std::set<std::string> seen;
  for (int i = 0; i < kColours; ++i) {
    const char* symbol = EndPointSymbol(i);
    ASSERT_NE(symbol, nullptr) << i;
    EXPECT_TRUE(seen.insert(symbol).second) << "colour " << i << " shares " << symbol;
    // Line colours repeat every twelve lines; so do the symbols.
    EXPECT_STREQ(EndPointSymbol(i + kColours), symbol) << i;
  }
  EXPECT_EQ(EndPointSymbol(-1), nullptr);
}

// The coverage of a shape drawn 32 pixels across, as inside/outside per pixel.
std::vector<bool> Mask(const char* shape) {
  std::vector<bool> inside;
  auto image = platform_common::RasteriseShape(shape, 32);
  if (!image) return inside;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) inside.push_back(image->AlphaAt(x, y) >= 128);
  return inside;
}

// Pixels of mask `a` with no pixel of mask `b` at most one pixel away: what a change of
// size or a shift by one pixel cannot explain.
int PixelsOutside(const std::vector<bool>& a, const std::vector<bool>& b) {
  auto at = [](const std::vector<bool>& mask, int x, int y) {
    return x >= 0 && y >= 0 && x < 32 && y < 32 && mask[static_cast<std::size_t>(y) * 32 + x];
  };
  int outside = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if (!at(a, x, y)) continue;
      bool near = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) near = near || at(b, x + dx, y + dy);
      outside += near ? 0 : 1;
    }
  return outside;
}

TEST(EndPointSymbols, TheSymbolsPicturesDifferInShapeAtThirtyTwoPixels) {
  std::vector<std::vector<bool>> masks;
  for (const char* symbol : EndPointSymbolTable()) {
    masks.push_back(Mask(symbol));
    ASSERT_EQ(masks.back().size(), 32u * 32u) << symbol << " is not a picture the renderer makes";
    const auto covered = std::count(masks.back().begin(), masks.back().end(), true);
    // Big enough to read on a small board.
    EXPECT_GT(covered, 32 * 32 / 5) << symbol;
  }
  // Any two symbols differ by more than an outline a pixel wide: at least 20 pixels of
  // one lie two or more pixels away from the other (a filled circle and a square
  // differ by their corners, the ring and the disc by the hole).
  for (std::size_t a = 0; a < masks.size(); ++a)
    for (std::size_t b = a + 1; b < masks.size(); ++b)
      EXPECT_GE(PixelsOutside(masks[a], masks[b]) + PixelsOutside(masks[b], masks[a]), 20)
          << EndPointSymbolTable()[a] << " and " << EndPointSymbolTable()[b];
}

TEST(EndPointSymbols, EverySymbolShapeIsInTheTable) {
  std::set<std::string> table(EndPointSymbolTable().begin(), EndPointSymbolTable().end());
  for (const platform_common::SymbolShape& shape : platform_common::SymbolShapes())
    EXPECT_EQ(table.count(shape.name), 1u) << shape.name;
  EXPECT_EQ(platform_common::SymbolShapes().size(), table.size());
}

// ---- contrast, also as colour-blind eyes see it ----

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToSrgb(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

using Matrix = std::array<std::array<float, 3>, 3>;
// Full dichromacy in linear RGB (Machado, Oliveira and Fernandes, 2009); none: the
// colours as they are.
struct Vision {
  const char* name;
  Matrix matrix;
};
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f},
                     {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia", {{{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f},
                       {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia", {{{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f},
                     {0.004733f, 0.691367f, 0.303900f}}}},
};

engine::Color Seen(const Matrix& m, engine::Color c) {
  const float in[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
  float out[3];
  for (int row = 0; row < 3; ++row) out[row] = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
  return {ToSrgb(out[0]), ToSrgb(out[1]), ToSrgb(out[2]), c.a};
}

TEST(EndPointSymbols, EverySymbolStandsOutFromItsDiscForNormalAndColourBlindEyes) {
  // 3:1 is the least contrast asked of the parts of a picture that carry meaning.
  constexpr float kLeast = 3.0f;
  for (const Vision& vision : kVisions)
    for (int i = 0; i < kColours; ++i) {
      const engine::Color disc = ColorList::LineColor(i);
      const engine::Color symbol = SymbolTintOn(disc);
      EXPECT_GE(ContrastRatio(Seen(vision.matrix, symbol), Seen(vision.matrix, disc)), kLeast)
          << vision.name << ", colour " << i;
    }
}

TEST(EndPointSymbols, ContrastRatioRunsFromOneToTwentyOne) {
  const engine::Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
  EXPECT_NEAR(ContrastRatio(black, white), 21.0f, 0.01f);
  EXPECT_NEAR(ContrastRatio(white, black), 21.0f, 0.01f);
  EXPECT_NEAR(ContrastRatio(white, white), 1.0f, 0.001f);
}

// ---- the setting ----

TEST(EndPointSymbols, TheSettingStartsFromTheStoreAndAWrongTypeReadsAsOff) {
  struct Case {
    const char* stored;  // "" for nothing stored
    bool on;
    bool warned;
  };
  const Case cases[] = {{"", false, false}, {"int 1", true, false}, {"int 0", false, false},
                        {"int 7", false, false}, {"string 1", false, true}, {"float 1", false, true}};
  for (const Case& c : cases) {
    engine::Context ctx;
    ctx.log.toStderr = false;
    const std::string stored = c.stored, key = Settings::END_POINT_SYMBOLS_KEY;
    if (stored == "int 1") ctx.prefs->SetInt(key, 1);
    if (stored == "int 0") ctx.prefs->SetInt(key, 0);
    if (stored == "int 7") ctx.prefs->SetInt(key, 7);
    if (stored == "string 1") ctx.prefs->SetString(key, "1");
    if (stored == "float 1") ctx.prefs->SetFloat(key, 1.0f);
    bool warned = false;
    ctx.log.Subscribe([&](engine::LogKind kind, const std::string& message) {
      warned = warned || (kind == engine::LogKind::Warning && message.find(key) != std::string::npos);
    });
    EXPECT_EQ(ctx.Get<EndPointSymbolSetting>().on, c.on) << stored;
    EXPECT_EQ(warned, c.warned) << stored;
  }
}

TEST(EndPointSymbols, TheSettingIsStoredAsAWholeNumber) {
  engine::Context ctx;
  ctx.log.toStderr = false;
  Settings& settings = ctx.Get<Settings>();
  settings.END_POINT_SYMBOLS(true);
  EXPECT_EQ(ctx.prefs->GetInt(Settings::END_POINT_SYMBOLS_KEY, -1), 1);
  EXPECT_TRUE(settings.END_POINT_SYMBOLS());
  settings.END_POINT_SYMBOLS(false);
  EXPECT_EQ(ctx.prefs->GetInt(Settings::END_POINT_SYMBOLS_KEY, -1), 0);
  EXPECT_FALSE(settings.END_POINT_SYMBOLS());
}

// ---- on the boards ----

struct BoardCase {
  GameMode mode;
  bool hex;
};

class SymbolsOnBoard : public ::testing::TestWithParam<BoardCase> {
 protected:
  SymbolsOnBoard() {
    ctx.log.toStderr = false;
    ctx.screen = {540, 960};
    ctx.resources = engine::Resources(TANGLE_DATA_DIR);
  }
  GameController& Start() {
    GameController& board = GetParam().hex ? CreateHexBoard(ctx) : CreateSquareBoard(ctx);
    Corvane::Pipeway::AddBoardStore(board);
    // Pack 1 level 1 of the shipped levels where the mode has them, a made board else.
    board.Start(PlayState{ModeNumber(GetParam().mode), 1, 1, false});
    Frame();
    return board;
  }
  void Frame() { ctx.Step(1.0f / 60.0f); }

  engine::Context ctx;
};

TEST_P(SymbolsOnBoard, BothEndPointsOfEveryLineShowItsColoursSymbolWhileTheSettingIsOn) {
  GameController& board = Start();
  const LineTable& origins = board.Model().Origins;
  ASSERT_FALSE(origins.empty());
  auto symbolOf = [&](GridPos cell) -> engine::Node* {
    TileView* view = board.Layout().ViewAt(cell);
    return view ? view->Symbol : nullptr;
  };
  // Off by default: no symbol shows.
  for (const auto& [line, ends] : origins)
    for (GridPos end : ends) {
      ASSERT_NE(symbolOf(end), nullptr);
      EXPECT_FALSE(symbolOf(end)->ActiveInHierarchy()) << "line " << line;
    }

  // Switched on while the board is open: shown from the next frame.
  ctx.Get<EndPointSymbolSetting>().on = true;
  Frame();
  for (const auto& [line, ends] : origins) {
    ASSERT_EQ(ends.size(), 2u);
    for (GridPos end : ends) {
      engine::Node* symbol = symbolOf(end);
      EXPECT_TRUE(symbol->ActiveInHierarchy()) << "line " << line;
      EXPECT_EQ(symbol->sprite->shape, EndPointSymbol(line)) << "line " << line;
      EXPECT_EQ(symbol->sprite->tint, SymbolTintOn(ColorList::LineColor(line))) << "line " << line;
    }
  }
  // Cells that are not end points show none.
  int shown = 0;
  for (const Tile& tile : board.Model().tiles)
    if (TileView* view = board.Layout().ViewAt(tile.Position()); view && view->Symbol->ActiveInHierarchy()) ++shown;
  EXPECT_EQ(shown, static_cast<int>(origins.size() * 2));

  ctx.Get<EndPointSymbolSetting>().on = false;
  Frame();
  for (const auto& [line, ends] : origins)
    for (GridPos end : ends) EXPECT_FALSE(symbolOf(end)->ActiveInHierarchy()) << "line " << line;
}

INSTANTIATE_TEST_SUITE_P(EveryMode, SymbolsOnBoard,
                         ::testing::Values(BoardCase{GameMode::Classic, false}, BoardCase{GameMode::Bridge, false},
                                           BoardCase{GameMode::Freeze, false}, BoardCase{GameMode::Hexagon, true}),
                         [](const auto& mode) { return "Mode" + std::to_string(ModeNumber(mode.param.mode)); });

}  // namespace
}  // namespace Corvane::Pipeway
