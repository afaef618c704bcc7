// Text on WebGL with stb_truetype: the same rich-text runs and line layout as the
// desktop's text renderer, each run rasterised at its real pixel size into a white
// picture (tinted when drawn), with a bounded cache of those pictures.
#pragma once

#include <GLES3/gl3.h>

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"

namespace engine {
class Log;
}

namespace platform_web {

class GlBatch;

enum class FontFace { Regular = 0, Bold = 1, Icon = 2 };

// One text to draw, already placed on the screen.
struct TextDraw {
  std::string_view source;  // may hold rich-text tags and '\n'
  engine::Vec2 anchor;      // screen pixels: the text block's vertical middle
  float unitPixels = 1;     // screen pixels per unit of font size
  float fontSize = 40;
  engine::Color color;      // alpha already multiplied by the group alpha
  engine::TextAlign align = engine::TextAlign::Center;
  FontFace face = FontFace::Regular;
  float angle = 0;          // degrees clockwise on the screen, about the anchor
};

struct FontPaths {
  std::string regular, bold, icon;
};

class GlText {
 public:
  static constexpr size_t kCacheLimit = 512;

  GlText(const FontPaths& paths, engine::Log& log);
  ~GlText();
  GlText(const GlText&) = delete;
  GlText& operator=(const GlText&) = delete;

  bool Ready() const;
  void Draw(const TextDraw& text, GlBatch& batch);

 private:
  struct Font;
  struct Metrics {
    int ascent = 0, height = 0, lineSkip = 0;
  };
  struct Picture {
    GLuint texture = 0;
    int width = 0, height = 0;
  };
  struct Key {
    std::string text;
    int pixels;
    FontFace face;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    Picture picture;
  };

  const Font* FontFor(FontFace face) const;
  Metrics FontMetrics(FontFace face, int pixels) const;
  const Picture& Render(const std::string& text, FontFace face, int pixels);

  engine::Log& log_;
  std::vector<std::unique_ptr<Font>> fonts_;  // regular, bold, icon; null when unreadable
  std::list<Entry> cache_;    // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace platform_web
