/*
 * Checks that a coloured square drawn by StretchedPictures gives exactly the pixels SDL produces
 * when it copies an all-white texture tinted with the same colour. Each pass lays the pattern on
 * the target with Restart, sets the clip, draws one way and reads the pixels back, then repeats
 * those steps for the other way. The two readings must agree in every pixel, with no tolerance for
 * rounding.
 */
#include "platform/sdl/stretched_pictures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/log.h"
#include "engine/shapes.h"
#include "platform/sdl/sprite_atlas.h"

namespace platform_sdl {
namespace {

constexpr int kWidth = 256, kHeight = 64;

// A software renderer drawing into a target texture that starts as a pattern holding
// every channel value, opaque and see-through pixels alike.
class SquareFill : public testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface_);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_TRUE(renderer_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    pattern_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    ASSERT_TRUE(target_ && pattern_ && white_);
    std::vector<Uint32> pixels(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // The upper 32 rows are opaque; below them alpha is four times the row, from 128 at row 32
        // to 252 at row 63.
        Uint32 a = y < kHeight / 2 ? 255 : static_cast<Uint32>(y * 4) & 255;
        // Red and blue run through all 256 values across a row, in opposite directions. Green does
        // too, since 7 is odd and steps through every value modulo 256.
        pixels[y * kWidth + x] = a << 24 | static_cast<Uint32>(x) << 16 | static_cast<Uint32>((x * 7 + y * 3) & 255) << 8 |
                                 static_cast<Uint32>(255 - x);
      }
    SDL_UpdateTexture(pattern_, nullptr, pixels.data(), kWidth * 4);
    // Copied without blending, the pattern replaces the target's pixels, alpha included, so
    // nothing of the previous draw shows through.
    SDL_SetTextureBlendMode(pattern_, SDL_BLENDMODE_NONE);
    std::vector<Uint32> white(kWidth * kHeight, 0xFFFFFFFFu);
    SDL_UpdateTexture(white_, nullptr, white.data(), kWidth * 4);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  }
  void TearDown() override {
    // TearDown also runs after a failed ASSERT in SetUp, when some of these pointers may still be
    // null.
    if (renderer_) SDL_SetRenderTarget(renderer_, nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);  // and its textures
    if (surface_) SDL_FreeSurface(surface_);
  }

  void Restart() {
    SDL_SetRenderTarget(renderer_, target_);
    // The clip of the previous pass would keep the pattern from covering the whole target, so
    // callers set theirs after Restart.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, pattern_, nullptr, nullptr);
  }
  std::vector<Uint32> Read() {
    std::vector<Uint32> pixels(kWidth * kHeight);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
    return pixels;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  SDL_Texture* pattern_ = nullptr;
  SDL_Texture* white_ = nullptr;
};

// A square is filled with its colour; the pixels must be those of SDL blending a white
// picture tinted with it, for see-through, faint and opaque colours, inside a clip.
TEST_F(SquareFill, FilledSquareBlendsLikeATintedWhitePicture) {
  const SDL_Color colours[] = {{0, 0, 0, 189}, {255, 255, 255, 1}, {16, 24, 48, 255}, {200, 100, 50, 128},
                               {10, 20, 30, 254}, {255, 0, 128, 0}, {3, 250, 77, 37}};
  const SDL_Rect clip{20, 10, 200, 40};
  engine::Log log;
  log.toStderr = false;
  SpriteAtlas atlas(renderer_, log);
  StretchedPictures pictures(renderer_, atlas);
  for (const SDL_Color c : colours)
    for (const SDL_Rect* clipped : {static_cast<const SDL_Rect*>(nullptr), &clip}) {
      // With a clip the square reaches past the target on every side; without one it lies inside,
      // leaving a border that must stay untouched.
      const SDL_Rect square = clipped ? SDL_Rect{-100, -50, 1000, 1000} : SDL_Rect{5, 3, 240, 58};
      Restart();
      SDL_RenderSetClipRect(renderer_, clipped);
      SDL_SetTextureColorMod(white_, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(white_, c.a);
      SDL_Rect from{0, 0, kWidth, kHeight};
      SDL_Rect to = square;
      // Trimming to the target and giving the source the same size keeps the copy one to one,
      // without scaling: the large square becomes 0,0,256,64.
      SDL_IntersectRect(&square, &from, &to);
      from.w = to.w;
      from.h = to.h;
      SDL_RenderCopy(renderer_, white_, &from, &to);
      const std::vector<Uint32> copied = Read();
      Restart();
      SDL_RenderSetClipRect(renderer_, clipped);
      ASSERT_TRUE(pictures.Draw(nullptr, engine::shapes::kSquare, SDL_Rect{0, 0, 1, 1}, square, c));
      const std::vector<Uint32> filled = Read();
      int differing = 0;
      for (size_t i = 0; i < copied.size(); ++i) differing += copied[i] != filled[i];
      EXPECT_EQ(differing, 0) << "colour " << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a)
                              << (clipped ? " clipped" : "");
    }
}

}  // namespace
}  // namespace platform_sdl
