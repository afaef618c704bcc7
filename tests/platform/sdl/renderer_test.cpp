#include "platform/sdl/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/context.h"
#include "engine/shapes.h"
#include "platform/sdl/backdrop_layer.h"
#include "platform/sdl/sdl_front_end.h"

namespace platform_sdl {
namespace {

using engine::Vec2;
using engine::Vec3;

// A screenshot file of this run alone: the temporary folder is shared with other
// runs of these tests, which may be drawing their own pictures at the same time.
std::string ShotFile(const std::string& name) {
  return testing::TempDir() + "render_" + std::to_string(getpid()) + "_" + name + ".png";
}

// 10 pixels a unit, layer origin at (100, 200) on the screen.
const LayerView kView{{100, 200}, 10};

engine::Mat4 Transform(Vec3 position, Vec3 rotation, Vec3 scale) {
  return engine::Mat4::Translate(position) * engine::Mat4::RotateEuler(rotation) * engine::Mat4::Scale(scale);
}

struct PlaceCase {
  const char* name;
  engine::Mat4 world;
  Vec2 size;
  Vec2 center;
  float width, height, angle;
  bool flip;
};

class SpritePlacement : public testing::TestWithParam<PlaceCase> {};

TEST_P(SpritePlacement, LandsOnTheScreen) {
  const PlaceCase& c = GetParam();
  ScreenQuad quad = PlaceSprite(c.world, c.size, kView);
  EXPECT_NEAR(quad.center.x, c.center.x, 1e-3f);
  EXPECT_NEAR(quad.center.y, c.center.y, 1e-3f);
  EXPECT_NEAR(quad.width, c.width, 1e-3f);
  EXPECT_NEAR(quad.height, c.height, 1e-3f);
  // Angles compare modulo a full turn.
  EXPECT_NEAR(std::remainder(quad.angle - c.angle, 360.0f), 0, 1e-3f);
  EXPECT_EQ(quad.flipHorizontal, c.flip);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePlacement,
    testing::Values(
        PlaceCase{"Identity", engine::Mat4::Identity(), {1, 1}, {100, 200}, 10, 10, 0, false},
        PlaceCase{"MovedUpIsScreenUp", Transform({2, 3, 0}, {}, {1, 1, 1}), {1, 2}, {120, 170}, 10, 20, 0, false},
        PlaceCase{"Scaled", Transform({}, {}, {2, 3, 1}), {1, 1}, {100, 200}, 20, 30, 0, false},
        // A positive turn about z is counter-clockwise; SDL's angle is clockwise.
        PlaceCase{"TurnedLeft", Transform({}, {0, 0, 90}, {1, 1, 1}), {2, 1}, {100, 200}, 20, 10, -90, false},
        PlaceCase{"MirroredAboutY", Transform({}, {0, 180, 0}, {1, 1, 1}), {2, 1}, {100, 200}, 20, 10, 0, true},
        PlaceCase{"NegativeScaleX", Transform({}, {}, {-1, 1, 1}), {1, 1}, {100, 200}, 10, 10, 0, true},
        PlaceCase{"MirroredAndTurned", Transform({}, {0, 180, 90}, {1, 1, 1}), {1, 1}, {100, 200}, 10, 10, 90, true},
        PlaceCase{"NegativeBothIsATurn", Transform({}, {}, {-1, -1, 1}), {1, 1}, {100, 200}, 10, 10, 180, false}),
    [](const testing::TestParamInfo<PlaceCase>& p) { return p.param.name; });

engine::Node& AddSprite(engine::Node& parent, const char* name, int order) {
  engine::Node& node = parent.AddChild(name);
  node.sprite = engine::Sprite{};
  node.sprite->sortingOrder = order;
  return node;
}

std::vector<std::string> Names(const std::vector<DrawItem>& items) {
  std::vector<std::string> names;
  for (const DrawItem& item : items) names.push_back(item.node->name + (item.isText ? ":text" : ""));
  return names;
}

TEST(GatherDrawItems, TreeOrderStablySortedAndHiddenSkipped) {
  engine::Node root("Root");
  AddSprite(root, "A", 1);
  engine::Node& group = AddSprite(root, "B", 0);
  AddSprite(group, "B1", 1);
  AddSprite(group, "B2", -1);
  AddSprite(root, "Off", 0).SetActive(false);
  AddSprite(AddSprite(root, "Zero", 0), "UnderZero", 5).Parent()->scale = {0, 1, 1};
  engine::Node& both = AddSprite(root, "Both", 0);
  both.text = engine::Text{};
  both.text->sortingOrder = 1;
  EXPECT_EQ(Names(GatherDrawItems(root)),
            (std::vector<std::string>{"B2", "B", "Both", "A", "B1", "Both:text"}));
}

TEST(GatherDrawItems, FlatNodeSkippedButChildThatTurnsBackIsDrawn) {
  engine::Node root("Root");
  engine::Node& flat = AddSprite(root, "Flat", 0);
  flat.rotation = {90, 0, 0};
  AddSprite(flat, "Back", 0).rotation = {-90, 0, 0};
  // The edge-on parent has next to no area (drawn or not, it covers no pixel); its
  // child, turned back flat onto the screen, must still be drawn.
  auto names = Names(GatherDrawItems(root));
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back(), "Back");
}

TEST(GatherDrawItems, GroupAlphaMultipliesDown) {
  engine::Node root("Root");
  engine::Node& outer = AddSprite(root, "Outer", 0);
  outer.canvasGroup = engine::CanvasGroup{0.5f};
  engine::Node& inner = AddSprite(outer, "Inner", 0);
  inner.canvasGroup = engine::CanvasGroup{0.5f};
  inner.position = {1, 2, 0};
  auto items = GatherDrawItems(root);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FLOAT_EQ(items[0].alpha, 0.5f);
  EXPECT_FLOAT_EQ(items[1].alpha, 0.25f);
  EXPECT_EQ(items[1].world.TransformPoint({}), (Vec3{1, 2, 0}));
}

// The whole path offscreen: window, pictures, fonts, drawing and the screenshot.
class OffscreenFrame : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    app = SdlFrontEnd::Create(options, ctx.log);
    ASSERT_TRUE(app);
    ctx.screen = app->DrawableSize();
  }

  // The frame drawn last, saved under `name` and read back as ARGB pixels (the caller
  // frees it); nothing, with the reason as a test failure, when that fails.
  SDL_Surface* Screenshot(const std::string& name) {
    const std::string file = ShotFile(name);
    if (!app->SaveScreenshot(file)) {
      ADD_FAILURE() << "the screenshot " << file << " was not saved";
      return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
      ADD_FAILURE() << IMG_GetError();
      return nullptr;
    }
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return shot;
  }

  SDL_Color PixelAt(SDL_Surface* surface, int x, int y) {
    Uint32 value = static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
    SDL_Color c;
    SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }

  engine::Node& World(const char* name, const char* shape, Vec3 position, Vec2 size, engine::Color tint) {
    engine::Node& node = ctx.scene.World().AddChild(name);
    node.position = position;
    node.sprite = engine::Sprite{shape, tint, size};
    return node;
  }

  // Pixels of the last frame that differ from the same frame drawn whole by a new
  // front end that never drew before (which then takes the place of the old one).
  int PixelsUnlikeAWholeFrame() {
    const std::string changedFile = ShotFile("changed"), wholeFile = ShotFile("whole");
    if (!app->SaveScreenshot(changedFile)) return -1;
    app.reset();
    WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    app = SdlFrontEnd::Create(options, ctx.log);
    if (!app) return -1;
    app->Render(ctx);
    if (!app->SaveScreenshot(wholeFile)) return -1;
    SDL_Surface* changed = IMG_Load(changedFile.c_str());
    SDL_Surface* whole = IMG_Load(wholeFile.c_str());
    int differing = -1;
    if (changed && whole && changed->h * changed->pitch == whole->h * whole->pitch) {
      differing = 0;
      for (int y = 0; y < whole->h; ++y)
        for (int x = 0; x < whole->w; ++x) {
          SDL_Color a = PixelAt(changed, x, y), b = PixelAt(whole, x, y);
          differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    }
    SDL_FreeSurface(changed);
    SDL_FreeSurface(whole);
    return differing;
  }

  engine::Context ctx;
  std::unique_ptr<SdlFrontEnd> app;
};

testing::AssertionResult IsRgb(SDL_Color c, int r, int g, int b) {
  if (std::abs(c.r - r) <= 2 && std::abs(c.g - g) <= 2 && std::abs(c.b - b) <= 2) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "pixel is " << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

TEST_F(OffscreenFrame, DrawsSpritesAndTextIntoTheScreenshot) {
  ASSERT_EQ(ctx.screen.width, 540);
  ASSERT_EQ(ctx.screen.height, 960);
  ctx.camera.background = engine::Color::FromHex(0x102030);
  // 96 pixels a world unit: the disc is 192 pixels across at the screen centre.
  World("Disc", engine::shapes::kDisc, {0, 0, 0}, {2, 2}, engine::Color::FromHex(0xFF0000));
  World("Bar", engine::shapes::kSquare, {-1.5f, -3, 0}, {2, 1}, engine::Color::FromHex(0x00FF00)).sprite->fillAmount =
      0.5f;
  World("Mirrored", engine::shapes::kHalf, {1.5f, -3, 0}, {2, 2}, engine::Color::FromHex(0x0000FF)).rotation = {0, 180,
                                                                                                                 0};
  engine::Node& label = ctx.scene.Canvas().AddChild("Label");
  label.position = {0, 600, 0};  // 300 pixels above the centre at the default canvas scale
  label.text = engine::Text{"HELLO", 80, engine::Color::FromHex(0xFFFFFF)};

  app->Render(ctx);
  SDL_Surface* shot = Screenshot("frame");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->w, 540);
  EXPECT_EQ(shot->h, 960);

  EXPECT_TRUE(IsRgb(PixelAt(shot, 270, 480), 255, 0, 0));       // disc centre
  EXPECT_TRUE(IsRgb(PixelAt(shot, 270 + 60, 480 - 60), 255, 0, 0));
  EXPECT_TRUE(IsRgb(PixelAt(shot, 270 + 80, 480 - 80), 0x10, 0x20, 0x30));  // outside the round edge
  EXPECT_TRUE(IsRgb(PixelAt(shot, 3, 3), 0x10, 0x20, 0x30));     // corner
  // The bar at fill 0.5 keeps its left half: x 30..126 of 30..222, y 720..816.
  EXPECT_TRUE(IsRgb(PixelAt(shot, 60, 768), 0, 255, 0));
  EXPECT_TRUE(IsRgb(PixelAt(shot, 190, 768), 0x10, 0x20, 0x30));
  // The half piece points right; mirrored about y it points left of its centre (414).
  EXPECT_TRUE(IsRgb(PixelAt(shot, 414 - 60, 768), 0, 0, 255));
  EXPECT_TRUE(IsRgb(PixelAt(shot, 414 + 60, 768), 0x10, 0x20, 0x30));

  // Text: some bright ink around its anchor (270, 180), none far from it.
  int ink = 0, stray = 0;
  for (int y = 140; y < 220; ++y)
    for (int x = 0; x < 540; ++x) {
      bool bright = PixelAt(shot, x, y).r > 200;
      if (bright && x > 150 && x < 390) ++ink;
      if (bright && (x <= 150 || x >= 390)) ++stray;
    }
  EXPECT_GT(ink, 200);
  EXPECT_EQ(stray, 0);
  SDL_FreeSurface(shot);
}

// A wide rounded bar keeps round corners of the short side's size (nine slices),
// also when turned a quarter.
TEST_F(OffscreenFrame, StretchedRoundedKeepsItsCornersWhenTurned) {
  ctx.camera.background = engine::Color::FromHex(0x000000);
  World("Bar", engine::shapes::kRounded, {0, 0, 0}, {4, 1}, engine::Color::FromHex(0xFFFFFF)).rotation = {0, 0, 90};
  app->Render(ctx);
  SDL_Surface* shot = Screenshot("sliced");
  ASSERT_TRUE(shot);
  // Upright on the screen now: 96 pixels wide, 384 tall, corner radius 0.22 x 96.
  const int left = 270 - 48, top = 480 - 192;
  struct Probe {
    int x, y;
    bool white;
  } probes[] = {{270, 480, true},          {left + 3, 480, true},      {270, top + 3, true},
                {left + 2, top + 2, false}, {left + 93, top + 2, false}, {left + 2, top + 381, false},
                {left + 21, top + 21, true}, {left + 75, top + 363, true}, {270 + 60, 480, false}};
  for (const Probe& p : probes)
    EXPECT_TRUE(IsRgb(PixelAt(shot, p.x, p.y), p.white ? 255 : 0, p.white ? 255 : 0, p.white ? 255 : 0))
        << p.x << "," << p.y;
  SDL_FreeSurface(shot);
}

TEST_F(OffscreenFrame, ScreenshotBeforeAnyFrameFails) {
  ctx.log.toStderr = false;
  EXPECT_FALSE(app->SaveScreenshot(ShotFile("never_drawn")));
}

TEST_F(OffscreenFrame, UnknownShapeLogsOnceAndDrawsASquare) {
  int warnings = 0;
  ctx.log.toStderr = false;
  ctx.log.Subscribe([&](engine::LogKind kind, const std::string& message) {
    if (kind == engine::LogKind::Warning && message.find("no-such-picture") != std::string::npos) ++warnings;
  });
  World("Odd", "no-such-picture", {0, 0, 0}, {2, 2}, engine::Color::FromHex(0xFFFFFF));
  app->Render(ctx);
  app->Render(ctx);
  EXPECT_EQ(warnings, 1);
  SDL_Surface* shot = Screenshot("unknown_shape");
  ASSERT_TRUE(shot);
  EXPECT_TRUE(IsRgb(PixelAt(shot, 270 + 90, 480 - 90), 255, 255, 255));  // a square's corner
  SDL_FreeSurface(shot);
}


struct PieceRowCase {
  const char* name;
  float scale;  // world units of one cell pitch: the pieces are 96 x this x 1.03 pixels across
  Vec3 offset;  // parts of a pixel, so the pieces' edges fall between pixels
};

class LinePieces : public OffscreenFrame, public testing::WithParamInterface<PieceRowCase> {
 protected:
  // A piece as the board draws one: a holder turned by whole quarters, the picture
  // turned in it, so the matrix carries the float noise of real turns.
  void Piece(engine::Node& board, const char* shape, int column, int row, float holderTurn, Vec3 pictureTurn) {
    engine::Node& holder = board.AddChild("Holder");
    holder.position = {static_cast<float>(column), static_cast<float>(-row), 0};
    holder.rotation = {0, 0, holderTurn};
    holder.scale = {1.03f, 1.03f, 1};  // reaching a little into the neighbour, as on the board
    engine::Node& piece = holder.AddChild(shape);
    piece.rotation = pictureTurn;
    piece.sprite = engine::Sprite{shape, engine::Color::FromHex(0xFFFFFF), {1, 1}};
  }
};

// A line across the board is made of pieces laid every way: ends, straights drawn
// either way, a corner turned, mirrored pieces. Its edges must run on without a
// step where one piece meets the next: each column across the band (and each row
// across the band going down) is the same pixels in every piece.
TEST_P(LinePieces, MeetWithoutSteps) {
  namespace shapes = engine::shapes;
  const PieceRowCase& c = GetParam();
  ctx.camera.background = engine::Color::FromHex(0x000000);
  engine::Node& board = ctx.scene.World().AddChild("Board");
  board.position = Vec3{-1.5f * c.scale, 1.5f * c.scale, 0} + c.offset * (1 / 96.0f);
  board.scale = {c.scale, c.scale, 1};
  // Row 0, left to right: an end pointing right, a straight, a straight drawn the
  // other way, a mirrored straight, a corner from the left turning down.
  Piece(board, shapes::kHalf, 0, 0, 0, {});
  Piece(board, shapes::kStraight, 1, 0, -90, {0, 0, 90});
  Piece(board, shapes::kStraight, 2, 0, 180, {});
  Piece(board, shapes::kStraight, 3, 0, 0, {0, 180, 0});
  Piece(board, shapes::kCorner, 4, 0, -90, {});
  // Column 4 going down: a straight, a straight mirrored and turned, an end pointing up.
  Piece(board, shapes::kStraight, 4, 1, 0, {0, 0, 90});
  Piece(board, shapes::kStraight, 4, 2, 90, {0, 180, 0});
  Piece(board, shapes::kHalf, 4, 3, 90, {});
  app->Render(ctx);
  app->Render(ctx);  // the second frame draws scaled pictures the other way (stretched once)
  SDL_Surface* shot = Screenshot("line_pieces");
  ASSERT_TRUE(shot);

  const float pitch = 96 * c.scale;
  const engine::Vec2 origin = platform_common::WorldView(ctx.camera, ctx.screen).ToScreen({board.position.x, board.position.y});
  const int reach = static_cast<int>(pitch * 0.35f);  // past the band's edges (0.18 of the piece from its middle)
  // The pixels across the band at a place along it, where no other piece reaches.
  auto across = [&](float along, bool down) {
    std::vector<int> values;
    const int middle = static_cast<int>(down ? origin.x + 4 * pitch : origin.y);
    for (int d = -reach; d <= reach; ++d) {
      int x = down ? middle + d : static_cast<int>(origin.x + along);
      int y = down ? static_cast<int>(origin.y + along) : middle + d;
      values.push_back(PixelAt(shot, x, y).r);
    }
    return values;
  };
  // Along row 0: each piece's middle part (the end and the corner have their straight
  // part on one side only), away from where two pieces overlap (there the soft edge
  // pixels are laid twice).
  const std::vector<int> reference = across(1 * pitch, false);
  ASSERT_EQ(reference.front(), 0);
  ASSERT_EQ(reference[reference.size() / 2], 255);
  for (float at : {0.3f, 0.7f, 2.0f, 2.4f, 3.0f, 3.6f})
    EXPECT_EQ(across(at * pitch, false), reference) << "row 0 at cell " << at;
  const std::vector<int> downward = across(2 * pitch, true);
  for (float at : {0.6f, 1.0f, 1.4f, 2.4f, 2.6f, 2.75f})
    EXPECT_EQ(across(at * pitch, true), downward) << "column 4 at cell " << at;
  SDL_FreeSurface(shot);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LinePieces,
    testing::Values(PieceRowCase{"Small", 0.52f, {0.3f, 0.45f, 0}}, PieceRowCase{"Medium", 0.8f, {0.5f, 0.5f, 0}},
                    PieceRowCase{"Large", 1.27f, {0.7f, 0.15f, 0}}, PieceRowCase{"AtAPictureSide", 64.0f / 96 / 1.03f, {0.25f, 0.6f, 0}}),
    [](const testing::TestParamInfo<PieceRowCase>& p) { return p.param.name; });

// Two slanted pieces as the hexagon board draws them: from each of two cell centres a
// band to the middle of their shared edge, meeting there end to end. The line they
// make must run straight on through the meeting point: at each column, the middle of
// the band (its coverage's centre) lies on one straight line, and no column inside
// the band is missing coverage (no seam where the two ends meet).
TEST_F(OffscreenFrame, SlantedPiecesMeetOnOneStraightLine) {
  namespace shapes = engine::shapes;
  ctx.camera.background = engine::Color::FromHex(0x000000);
  const float dx = 0.846f, dy = 0.5f, scale = 1.13f;
  const float degrees = std::atan2(dy, dx) * 57.29578f;
  const float length = std::sqrt(dx * dx + dy * dy);  // each band reaches half of it
  engine::Node& board = ctx.scene.World().AddChild("Board");
  board.position = {-0.4f + 0.37f / 96, 0.2f + 0.21f / 96, 0};
  board.scale = {scale, scale, 1};
  for (int cell = 0; cell < 2; ++cell) {
    engine::Node& band = board.AddChild("Band");
    band.position = {dx * static_cast<float>(cell), dy * static_cast<float>(cell), 0};
    band.rotation = {0, 0, cell == 0 ? degrees : degrees + 180};
    band.sprite = engine::Sprite{shapes::kHalf, engine::Color::FromHex(0xFFFFFF), {length, 1}};
  }
  app->Render(ctx);
  app->Render(ctx);
  SDL_Surface* shot = Screenshot("slanted");
  ASSERT_TRUE(shot);

  // The two centres on the screen; the columns between them, away from the round ends.
  const LayerView view = platform_common::WorldView(ctx.camera, ctx.screen);
  const engine::Vec2 a = view.ToScreen({board.position.x, board.position.y});
  const engine::Vec2 b = view.ToScreen({board.position.x + dx * scale, board.position.y + dy * scale});
  const int reach = static_cast<int>(96 * scale * 0.5f);
  double worst = 0;
  for (int x = static_cast<int>(a.x) + reach / 2; x < static_cast<int>(b.x) - reach / 2; ++x) {
    const float t = (static_cast<float>(x) + 0.5f - a.x) / (b.x - a.x);
    const float middle = a.y + t * (b.y - a.y);  // where the line's middle should be
    double sum = 0, weighted = 0;
    for (int y = static_cast<int>(middle) - reach; y <= static_cast<int>(middle) + reach; ++y) {
      const double cover = PixelAt(shot, x, y).r / 255.0;
      sum += cover;
      weighted += cover * (y + 0.5);
    }
    ASSERT_GT(sum, 0) << "column " << x;
    worst = std::max(worst, std::fabs(weighted / sum - middle));
    // Across the band's middle every pixel is fully covered.
    EXPECT_EQ(PixelAt(shot, x, static_cast<int>(middle)).r, 255) << "column " << x;
  }
  EXPECT_LT(worst, 0.15) << "the band's middle strays from the line by " << worst << " px";
  SDL_FreeSurface(shot);
}

// A frame drawn again only where it changed must have the pixels of the same frame drawn
// whole by a renderer that never drew before: sprites that move by parts of a pixel,
// fade, turn (a slanted piece among them) and fill, a picture larger than the screen,
// and texts that move or recolour.
TEST_F(OffscreenFrame, FrameDrawnWhereItChangedEqualsTheWholeFrame) {
  namespace shapes = engine::shapes;
  ctx.camera.background = engine::Color::FromHex(0x0A0F20);
  World("Backdrop", shapes::kSquare, {0, 0, 0}, {40, 40}, engine::Color::FromHex(0x101830));
  engine::Node& light = World("Light", shapes::kGlow, {-1, 2, 0}, {3, 3}, engine::Color::FromHex(0x3050F0, 0.4f));
  engine::Node& dot = World("Dot", shapes::kDisc, {1, -1, 0}, {0.2f, 0.2f}, engine::Color::FromHex(0xC0D0FF, 0.3f));
  engine::Node& card = World("Card", shapes::kRounded, {0, -3, 0}, {3, 1}, engine::Color::FromHex(0x40A060, 0.8f));
  engine::Node& slant = World("Slant", shapes::kHalf, {-1.5f, 0.5f, 0}, {1.4f, 1.4f}, engine::Color::FromHex(0xE07070));
  engine::Node& timer = World("Timer", shapes::kDisc, {1.5f, 3, 0}, {1, 1}, engine::Color::FromHex(0xF0C040));
  timer.sprite->fillMethod = engine::FillMethod::Radial;
  engine::Node& label = ctx.scene.World().AddChild("Label");
  label.text = engine::Text{"Tangle <color=#47C8FF>Span</color>", 0.6f, engine::Color::FromHex(0xFFFFFF)};
  engine::Node& counter = ctx.scene.World().AddChild("Counter");
  counter.position = {0, 1, 0};
  counter.text = engine::Text{"0", 0.5f, engine::Color::FromHex(0xFFFFFF)};

  for (int frame = 0; frame < 12; ++frame) {
    light.position.x = -1 + 0.004f * static_cast<float>(frame * frame);  // still, then a pixel at a time
    dot.sprite->tint.a = 0.3f - 0.02f * static_cast<float>(frame % 4);
    card.rotation.z = static_cast<float>(frame % 3) * 7.0f;
    slant.rotation.z = 20 + 3.0f * static_cast<float>(std::min(frame, 7));  // turns, then rests
    slant.position.y = 0.5f + 0.003f * static_cast<float>(frame);
    timer.sprite->fillAmount = 0.1f + 0.07f * static_cast<float>(frame);
    label.text->color.a = frame < 6 ? 1.0f : 0.6f;
    counter.text->text = std::to_string(frame / 3);
    counter.position.y = frame < 9 ? 1.0f : 1.3f;
    app->Render(ctx);
  }
  EXPECT_EQ(PixelsUnlikeAWholeFrame(), 0);
}

// The same over the backdrop layer: a still backdrop and lights under a dot that fades
// every frame, long enough for the layer to be taken up and made; then a light moves a
// pixel (the layer is mended where it changed) and a node comes (a whole frame over the
// layer); and, each time on a new front end, the lights move far (the layer is made
// again) and the background changes.
TEST_F(OffscreenFrame, FramesOverTheBackdropLayerEqualTheWholeFrame) {
  namespace shapes = engine::shapes;
  ctx.camera.background = engine::Color::FromHex(0x0A0F20);
  World("Backdrop", shapes::kSquare, {0, 0, 0}, {40, 40}, engine::Color::FromHex(0x101830));
  engine::Node& light = World("Light", shapes::kGlow, {-1, 2, 0}, {4, 4}, engine::Color::FromHex(0x3050F0, 0.4f));
  engine::Node& low = World("Low", shapes::kGlow, {1, -2, 0}, {5, 5}, engine::Color::FromHex(0x6B2BC4, 0.3f));
  World("Dimmer", shapes::kSquare, {0, 0, 0}, {40, 40}, engine::Color::FromHex(0x000000, 0.3f));
  engine::Node& dot = World("Dot", shapes::kDisc, {0.5f, 1.5f, 0}, {0.6f, 0.6f}, engine::Color::FromHex(0xC0D0FF, 0.3f));
  auto frames = [&](int from, int to) {
    for (int frame = from; frame < to; ++frame) {
      dot.sprite->tint.a = 0.3f + 0.05f * static_cast<float>(frame % 5);
      app->Render(ctx);
    }
  };
  const int takenUp = 2 * BackdropLayer::kWindow + BackdropLayer::kBands + 4;
  frames(0, takenUp);
  light.position.x += 0.011f;  // about a pixel
  frames(0, 3);
  World("Badge", shapes::kRounded, {0, -1, 0}, {2, 1}, engine::Color::FromHex(0x40A060, 0.8f));
  frames(0, 3);
  EXPECT_EQ(PixelsUnlikeAWholeFrame(), 0) << "mended and copied";
  frames(0, takenUp);
  light.position = {1, 3, 0};
  low.position.y = -1;
  frames(0, 3 * BackdropLayer::kBands);
  EXPECT_EQ(PixelsUnlikeAWholeFrame(), 0) << "made again";
  frames(0, takenUp);
  ctx.camera.background = engine::Color::FromHex(0x200A0F);
  frames(0, 2);
  EXPECT_EQ(PixelsUnlikeAWholeFrame(), 0) << "new background";
}

}  // namespace
}  // namespace platform_sdl
