/*
 * Checks text drawing by looking at the pixels it leaves. Each test builds a TextDraw with At,
 * usually white, centred on the point 300,150 and 40 pixels in size, and passes it to
 * DrawAndMeasure, which clears the surface, draws and returns the box of the bright pixels
 * together with a copy of the whole picture. Expectations compare these boxes with the anchor or
 * with each other, with a few pixels of slack for the shapes of the glyphs.
 */
#include "platform/sdl/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/log.h"

namespace platform_sdl {
namespace {

// Draws into a plain surface through SDL's software renderer: no window needed.
class TextDrawing : public testing::Test {
 protected:
  static constexpr int kWidth = 600, kHeight = 300;

  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0);
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    text = std::make_unique<TextRenderer>(renderer, FindGameFonts(), log);
    ASSERT_TRUE(text->Ready());
  }
  void TearDown() override {
    // The text renderer was built on the renderer and after TTF_Init, so it goes before either is
    // shut down.
    text.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
  }

  struct Ink {
    // The box starts inside out, so the first bright pixel sets all four sides. With no bright
    // pixel maxX stays -1 and Height() is -300.
    int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;
    std::vector<Uint32> pixels;
    // maxX is the last inked column, so one is added to reach its right edge: columns 299 to 300
    // have their centre at 300.
    float CentreX() const { return (minX + maxX + 1) / 2.0f; }
    float CentreY() const { return (minY + maxY + 1) / 2.0f; }
    int Height() const { return maxY - minY + 1; }
  };

  // Clears to black, draws, and finds the box of the pixels brighter than a trace.
  Ink DrawAndMeasure(TextDraw draw) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    text->Draw(draw);
    // SDL may queue draw commands; presenting carries them out before the surface is read
    // directly.
    SDL_RenderPresent(renderer);
    Ink ink;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // The pitch is in bytes and may include padding, hence the division by the four bytes of a
        // pixel.
        Uint32 p = static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        ink.pixels.push_back(p);
        // A pixel counts once any channel reaches 64, so faint smoothed edges don't widen the box,
        // though they remain in pixels.
        if ((p & 0xFFFFFF) == 0 || ((p >> 16 & 0xFF) < 64 && (p >> 8 & 0xFF) < 64 && (p & 0xFF) < 64)) continue;
        ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
      }
    return ink;
  }

  static TextDraw At(std::string_view source, engine::TextAlign align = engine::TextAlign::Center) {
    TextDraw draw;
    draw.source = source;
    draw.anchor = {300, 150};
    draw.unitPixels = 0.5f;
    draw.fontSize = 80;  // 40 pixels
    draw.color = engine::Color::FromHex(0xFFFFFF);
    draw.align = align;
    return draw;
  }

  engine::Log log;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextRenderer> text;
};

TEST_F(TextDrawing, AlignmentPlacesEachLineAtTheAnchor) {
  Ink left = DrawAndMeasure(At("HELLO", engine::TextAlign::Left));
  Ink centre = DrawAndMeasure(At("HELLO", engine::TextAlign::Center));
  Ink right = DrawAndMeasure(At("HELLO", engine::TextAlign::Right));
  // Glyph side bearings leave a few pixels between the anchor and the ink.
  EXPECT_GE(left.minX, 300);
  EXPECT_LE(left.minX, 306);
  EXPECT_LE(right.maxX, 300);
  EXPECT_GE(right.maxX, 294);
  EXPECT_NEAR(centre.CentreX(), 300, 3);
  // The block's middle is at the anchor: capitals sit a little above the box centre.
  EXPECT_NEAR(centre.CentreY(), 150, 6);
}

TEST_F(TextDrawing, SizeTagIsInUnitsOfTheFontSize) {
  int plain = DrawAndMeasure(At("H")).Height();
  // 160 units at 0.5 pixels each make 80 pixels, twice the 40 of the plain text.
  int doubled = DrawAndMeasure(At("<size=160>H</size>")).Height();
  EXPECT_NEAR(doubled, 2 * plain, 2);
}

TEST_F(TextDrawing, LinesStackDownwards) {
  Ink one = DrawAndMeasure(At("H"));
  Ink two = DrawAndMeasure(At("H\nH"));
  // Two capitals plus the gap between the lines must be taller than two capitals alone.
  EXPECT_GT(two.Height(), 2 * one.Height());
  EXPECT_NEAR(two.CentreY(), one.CentreY(), 4);  // both blocks centred on the anchor
}

TEST_F(TextDrawing, ControlCharactersInsideATagDrawNothing) {
  Ink tagged = DrawAndMeasure(At("12<size=80\x03\x03>"));
  Ink plain = DrawAndMeasure(At("12"));
  // Comparing whole pictures also shows that the tag takes no width, which would shift the centred
  // "12".
  EXPECT_EQ(tagged.pixels, plain.pixels);
}

TEST_F(TextDrawing, ColourTagOverridesTheTextColour) {
  TextDraw draw = At("<color=#00FF00>I</color>");
  draw.color = engine::Color::FromHex(0xFF0000);
  Ink ink = DrawAndMeasure(draw);
  ASSERT_GE(ink.maxX, 0);
  // The middle of the box of an "I" falls on its stem, away from the blended edges; the mask drops
  // alpha.
  Uint32 middle = ink.pixels[static_cast<int>(ink.CentreY()) * kWidth + static_cast<int>(ink.CentreX())];
  EXPECT_EQ(middle & 0xFFFFFF, 0x00FF00u);
}

TEST_F(TextDrawing, IconFaceDrawsFontAwesomeGlyphs) {
  TextDraw draw = At("\xEF\x85\x84");  // U+F144, the play circle
  draw.face = FontFace::Icon;
  Ink ink = DrawAndMeasure(draw);
  EXPECT_GT(ink.Height(), 25);
  EXPECT_NEAR(ink.CentreX(), 300, 4);
}

TEST_F(TextDrawing, ChangingTextsStayWithinTheCacheBound) {
  // Each number is a new text, so 200 more than the limit are drawn; the cache must end exactly
  // full, neither growing on nor being emptied.
  for (int i = 0; i < static_cast<int>(TextRenderer::kCacheLimit) + 200; ++i) {
    std::string counter = std::to_string(i);
    DrawAndMeasure(At(counter));
  }
  EXPECT_EQ(text->CachedRuns(), TextRenderer::kCacheLimit);
}

}  // namespace
}  // namespace platform_sdl
