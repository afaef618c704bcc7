/*
 * Gathers textured triangles in screen pixels and sends them to WebGL in as few draws as their
 * order allows. Start builds the shader program and buffers once; after that each frame runs
 * Begin, some calls to Add or AddQuad, then End. Add appends to shared vertex and index lists, and
 * Flush uploads and draws them when the texture changes, the vertex limit is near or the frame
 * ends. Triangles are drawn in the order they were added, so later ones cover earlier ones.
 */
#include "platform/web/gl_batch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/log.h"

namespace platform_web {
namespace {

// Maps pixels to clip space and turns y over, since GL's y runs upwards. On a 540 x 960 screen,
// (0, 0) becomes (-1, 1) and (540, 960) becomes (1, -1).
const char* kVertexShader = R"(#version 300 es
uniform vec2 screen;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = uv;
  vColour = colour;
  gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
in vec2 vUv;
in vec4 vColour;
out vec4 outColour;
void main() { outColour = texture(picture, vUv) * vColour; }
)";

// Indices are 16 bits; a batch flushes before it would pass this many vertices.
constexpr size_t kMaxVertices = 65000;

// Clamps first, so a channel of 1.2 gives 255 instead of wrapping round; 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

// Returns 0 after logging the compiler's message and deleting the shader, so the caller has
// nothing to free for a failed one.
GLuint Compile(GLenum kind, const char* source, engine::Log& log) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[512] = {};
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    log.Error(std::string("WebGL shader failed: ") + text);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// The alpha comes from the argument and colour.a is ignored, so the caller multiplies the two
// beforehand if it wants both.
GlColour ToGlColour(const engine::Color& colour, float alpha) {
  return {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(alpha)};
}

GLuint MakeTexture(int width, int height, const std::uint8_t* rgba) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  if (!texture) return 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // GL's default minifying filter expects mipmaps, and without them the texture would sample as
  // black; plain linear filtering needs only the one level uploaded here.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

GlBatch::~GlBatch() {
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  if (program_) glDeleteProgram(program_);
}

bool GlBatch::Start(engine::Log& log) {
  GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader, log);
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader, log);
  if (!vertex || !fragment) return false;
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // GL keeps a deleted shader alive while it is attached to a program, so from here on program_
  // alone holds both.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    log.Error("WebGL shader program failed to link");
    return false;
  }
  screenUniform_ = glGetUniformLocation(program_, "screen");

  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  // The vertex array remembers the index buffer and, through the attribute pointers below, the
  // vertex buffer they read from. It does not remember the GL_ARRAY_BUFFER binding itself, which
  // Flush uploads through, so that binding has to stay in place between frames.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const GLsizei stride = sizeof(GlVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, u)));
  glEnableVertexAttribArray(2);
  // GL_TRUE scales the bytes 0..255 to 0..1 for the shader, so 128 arrives as about 0.502.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GlVertex, r)));
  return true;
}

void GlBatch::Begin(engine::ScreenSize canvas, engine::ScreenSize screen, engine::ScreenSize offset,
                    const engine::Color& background) {
  drawCalls_ = 0;
  glViewport(0, 0, canvas.width, canvas.height);
  glClearColor(background.r, background.g, background.b, 1);
  // The viewport does not limit a clear, so the margins around the safe area get the background
  // too.
  glClear(GL_COLOR_BUFFER_BIT);
  // GL counts rows from the bottom.
  glViewport(offset.width, canvas.height - offset.height - screen.height, screen.width, screen.height);
  glUseProgram(program_);
  glUniform2f(screenUniform_, static_cast<float>(screen.width), static_cast<float>(screen.height));
  glBindVertexArray(vertexArray_);
  glEnable(GL_BLEND);
  // Straight alpha into an opaque canvas: the colour blends, the alpha stays 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glActiveTexture(GL_TEXTURE0);
  // No real texture is 0, so the first Add of the frame always takes its own texture. Vertices
  // still waiting are not dropped here; the End of the frame before must have drawn them.
  texture_ = 0;
}

void GlBatch::Add(GLuint texture, const std::vector<GlVertex>& vertices, const std::vector<std::uint16_t>& indices) {
  if (!texture || vertices.empty()) return;
  if (texture != texture_ || vertices_.size() + vertices.size() > kMaxVertices) {
    Flush();
    texture_ = texture;
  }
  // Read after the possible Flush, so it is 0 for a new batch. The indices count from the shape's
  // own first vertex and are moved up by it: with 8 vertices waiting, a quad's 0, 1, 2, 0, 2, 3
  // become 8, 9, 10, 8, 10, 11.
  const auto base = static_cast<std::uint16_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (std::uint16_t i : indices) indices_.push_back(static_cast<std::uint16_t>(base + i));
}

void GlBatch::AddQuad(GLuint texture, const GlVertex corners[4]) {
  static const std::vector<std::uint16_t> kQuad = {0, 1, 2, 0, 2, 3};
  Add(texture, std::vector<GlVertex>(corners, corners + 4), kQuad);
}

void GlBatch::End() { Flush(); }

void GlBatch::Flush() {
  if (indices_.empty()) return;
  // Bound again for every draw, because MakeTexture may have bound a new picture while this batch
  // was being gathered.
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GlVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint16_t)),
               indices_.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
  ++drawCalls_;
  // Clearing keeps the vectors' storage, so later batches seldom allocate.
  vertices_.clear();
  indices_.clear();
}

}  // namespace platform_web
