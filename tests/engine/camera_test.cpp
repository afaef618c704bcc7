/*
 * Checks the conversions between window pixels, with y running down from the top-left corner, and
 * the y-up spaces of the world and the canvas. Fixed points pin down scale, origin and the sign of
 * y, then round trips check that each pair of conversions undoes itself over several window
 * shapes.
 */
#include "engine/camera.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

TEST(CameraTest, ScreenCornersAndCentreMapToTheVisibleWorld) {
  Camera cam;
  cam.orthographicSize = 5;
  cam.position = {1, 2};
  ScreenSize size{540, 960};  // 96 pixels per unit
  ExpectNear(cam.ScreenToWorld({270, 480}, size), {1, 2});
  // The orthographic size is half the visible height, so 960 pixels span 10 units and half the
  // width is 540 / 96 / 2 = 2.8125.
  ExpectNear(cam.ScreenToWorld({0, 0}, size), {1 - 2.8125f, 7});   // top-left: y up in the world
  ExpectNear(cam.ScreenToWorld({540, 960}, size), {1 + 2.8125f, -3});
  ExpectNear(cam.WorldToScreen({1, 7}, size), {270, 0});
  EXPECT_FLOAT_EQ(cam.PixelsPerUnit(size), 96);
}

TEST(CameraTest, RoundTripsOverScreensAndCameras) {
  const ScreenSize sizes[] = {{540, 960}, {1080, 1920}, {1920, 1080}, {333, 777}};
  const Camera cams[] = {Camera{}, [] {
                           Camera c;
                           c.orthographicSize = 7.5f;
                           c.position = {-3, 4.25f};
                           return c;
                         }()};
  const Vec2 points[] = {{0, 0}, {12.5f, 900}, {539, 1}, {-40, 2000}};
  for (const auto& size : sizes)
    for (const auto& cam : cams)
      for (Vec2 p : points) {
        ExpectNear(cam.WorldToScreen(cam.ScreenToWorld(p, size), size), p);
        CanvasSpace canvas;
        // The scale follows the height alone, so a wider window gets a wider canvas.
        canvas.scaleFactor = size.height / CanvasSpace::kReferenceHeight;
        ExpectNear(canvas.CanvasToScreen(canvas.ScreenToCanvas(p, size), size), p);
      }
}

TEST(CanvasSpaceTest, OriginAtTheScreenCentreWithYUp) {
  CanvasSpace canvas;
  canvas.scaleFactor = 0.5f;
  ScreenSize size{540, 960};
  ExpectNear(canvas.ScreenToCanvas({270, 480}, size), {0, 0});
  // At scale 0.5 a pixel is two canvas units: 270 pixels left of the centre gives -540.
  ExpectNear(canvas.ScreenToCanvas({0, 0}, size), {-540, 960});
  ExpectNear(canvas.ScreenToCanvas({540, 960}, size), {540, -960});
  ExpectNear(canvas.Extent(size), {1080, 1920});
}

}  // namespace
}  // namespace engine
