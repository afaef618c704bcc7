// Textured triangles in screen pixels on WebGL 2: one shader (texture times the
// vertex colour, straight alpha), vertices gathered until the texture changes.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "engine/camera.h"
#include "engine/math.h"

namespace engine {
class Log;
}

namespace platform_web {

struct GlVertex {
  float x, y;  // screen pixels, origin top-left
  float u, v;  // texture point, origin top-left
  std::uint8_t r, g, b, a;
};

struct GlColour {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};
GlColour ToGlColour(const engine::Color& colour, float alpha);

// A straight-alpha RGBA picture as a linear-filtered texture; 0 when it fails.
GLuint MakeTexture(int width, int height, const std::uint8_t* rgba);

class GlBatch {
 public:
  GlBatch() = default;
  ~GlBatch();
  GlBatch(const GlBatch&) = delete;
  GlBatch& operator=(const GlBatch&) = delete;

  // Compiles the shader and makes the buffers; false (with a log line) when it fails.
  bool Start(engine::Log& log);
  // Clears the whole canvas (canvas pixels) with the background, then draws into the
  // area of `screen`'s size whose top-left corner is `offset` pixels in (the safe area).
  void Begin(engine::ScreenSize canvas, engine::ScreenSize screen, engine::ScreenSize offset,
             const engine::Color& background);
  void Add(GLuint texture, const std::vector<GlVertex>& vertices, const std::vector<std::uint16_t>& indices);
  // A quad from four corners in the order top-left, top-right, bottom-right, bottom-left.
  void AddQuad(GLuint texture, const GlVertex corners[4]);
  void End();
  int DrawCalls() const { return drawCalls_; }

 private:
  void Flush();

  GLuint program_ = 0, vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  GLint screenUniform_ = -1;
  GLuint texture_ = 0;
  std::vector<GlVertex> vertices_;
  std::vector<std::uint16_t> indices_;
  int drawCalls_ = 0;
};

}  // namespace platform_web
