// Text drawing with SDL2_ttf: rich-text runs laid side by side on each line, each run
// rendered at its real pixel size so it stays crisp, with a bounded cache of the
// rendered pictures so changing texts (counters, timers) do not pile up textures.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"
#include "platform/sdl/font_finder.h"
#include "platform/common/rich_text.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
typedef struct _TTF_Font TTF_Font;

namespace engine {
class Log;
}

namespace platform_sdl {

using platform_common::RichRun;

enum class FontFace { Regular = 0, Bold = 1, Icon = 2 };

// One text to draw, already placed on the screen.
struct TextDraw {
  std::string_view source;   // may hold rich-text tags and '\n'
  engine::Vec2 anchor;       // screen pixels: the text block's vertical middle
  float unitPixels = 1;      // screen pixels per unit of font size (layer scale x node scale)
  float fontSize = 40;       // in units; <size=N> runs are N units
  engine::Color color;       // alpha already multiplied by the group alpha
  engine::TextAlign align = engine::TextAlign::Center;  // where the anchor lies on each line
  FontFace face = FontFace::Regular;
  float angle = 0;           // degrees clockwise on the screen, turned about the anchor
};

class TextRenderer {
 public:
  static constexpr size_t kCacheLimit = 512;  // rendered runs kept
  static constexpr size_t kFontLimit = 24;    // open (face, pixel size) fonts kept

  // Opens the font files; Ready() is false when the text font could not be read.
  TextRenderer(SDL_Renderer* renderer, const FontFiles& files, engine::Log& log);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool Ready() const { return !fontData_[0].empty(); }
  void Draw(const TextDraw& text);
  // The screen pixels Draw would touch (empty when none); false when they cannot be
  // told (turned text).
  bool Bounds(const TextDraw& text, SDL_Rect& bounds);
  size_t CachedRuns() const { return cache_.size(); }

 private:
  struct Metrics {
    int ascent = 0, height = 0, lineSkip = 0;
  };
  struct Picture {
    SDL_Texture* texture = nullptr;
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

  TTF_Font* Font(FontFace face, int pixels);
  Metrics FontMetrics(FontFace face, int pixels);
  const Picture& Render(const std::string& text, FontFace face, int pixels);
  // The text's runs line by line, parsed once while it is in use.
  const std::vector<std::vector<RichRun>>& Parsed(std::string_view source);
  // Lays the text out and calls visit(run, picture, screen rectangle) for each picture.
  template <class Visit>
  void Layout(const TextDraw& text, Visit&& visit);

  SDL_Renderer* renderer_;
  engine::Log& log_;
  std::vector<char> fontData_[3];  // file bytes; the open fonts read from them
  // Open fonts, most recently used first.
  std::list<std::pair<std::pair<FontFace, int>, TTF_Font*>> fonts_;
  // Rendered runs, most recently used first, and their index.
  std::list<Entry> cache_;
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
  std::map<std::string, std::vector<std::vector<RichRun>>, std::less<>> parsed_;
  struct LineMetrics {
    const std::vector<RichRun>* runs = nullptr;
    int width = 0, ascent = 0, height = 0, lineSkip = 0;
  };
  std::vector<LineMetrics> lines_;  // Layout's, kept for its storage
  Key lookup_{{}, 0, FontFace::Regular};  // Render's, kept for its storage
};

}  // namespace platform_sdl
