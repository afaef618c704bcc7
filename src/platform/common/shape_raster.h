// The made-in-code sprite pictures: every shape named in engine/shapes.h rasterised
// into a white picture whose alpha is the shape's coverage, so a tint colours it. Plain
// C++ shared by every front end, so each one shows the same pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform_common {

// Straight (not premultiplied) RGBA, 4 bytes a pixel, rows top to bottom.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::uint8_t AlphaAt(int x, int y) const { return pixels[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

// Every shape name the renderer knows, in the order of engine/shapes.h.
const std::vector<std::string>& ShapeNames();
// Sides of the pictures kept for each shape. The renderer picks the smallest one at
// least as large as the sprite on the screen, so edges stay smooth when shrunk (a
// simple form of mipmapping: plain linear filtering of a much larger picture aliases).
const std::vector<int>& ShapeResolutions();
// Index in ShapeResolutions() of the picture for a sprite `pixels` across. The size is
// taken to whole pixels first, so sprites of one size on a board (whose sizes differ
// only by rounding noise of their turned matrices) all get the same picture.
size_t ResolutionFor(float pixels);
// Share of the picture's side, from each edge, that holds the corners of a shape drawn
// as nine slices (corners kept at their size, edges and middle stretched), so a wide
// "rounded" keeps round corners instead of stretched ones. 0: stretch the whole picture.
float SliceBorder(std::string_view name);
// The shape drawn into a size x size picture, or nothing for an unknown name.
std::optional<RgbaImage> RasteriseShape(std::string_view name, int size);

// Where a shape's unit square lands on the screen: its centre, the screen unit
// vectors of its +x and +y (y up in the shape), and its sides in pixels.
struct ShapeFrame {
  float centreX = 0, centreY = 0;
  float rightX = 1, rightY = 0;
  float upX = 0, upY = -1;
  float width = 1, height = 1;
};
// The screen pixels [x0, x0 + w) x [y0, y0 + h) of the shape laid as `frame` says,
// its coverage worked out at each pixel (the outline soft across one pixel; the
// square's sides too, but cut at pixel centres for line pieces, which meet their
// neighbours there): a turned piece drawn this way lands where the maths puts it,
// to parts of a pixel, instead of on a picture turned and moved to whole pixels.
// Nothing for an unknown name or an empty area.
std::optional<RgbaImage> RasteriseShapeOnScreen(std::string_view name, const ShapeFrame& frame, int x0, int y0, int w,
                                                int h);

// How a picture is laid on the screen in whole quarter turns: mirrored left-right
// first, then turned clockwise (on the screen, y down) by `quarterTurns` x 90 degrees.
struct QuarterTurn {
  int quarterTurns = 0;  // 0..3
  bool mirrored = false;
  int Index() const { return quarterTurns + (mirrored ? 4 : 0); }  // 0..7
  bool operator==(const QuarterTurn&) const = default;
};
// The picture laid that way, pixel for pixel (no resampling): pieces drawn turned
// are then the very pixels of the upright ones, moved.
RgbaImage TurnPicture(const RgbaImage& image, QuarterTurn turn);

}  // namespace platform_common
