/*
 * Turns rich text into textured quads. Each run of characters is rasterised with stb_truetype into
 * a white picture whose alpha holds the glyph shapes, kept as a texture and tinted by the vertex
 * colour when drawn. Draw first measures the lines, rendering runs through the cache to learn
 * their widths, then places the pictures about the anchor and hands them to the batch. cache_
 * keeps the pictures in order of last use and index_ finds them by text, pixel size and face, so
 * the two must change together.
 */
#include "platform/web/gl_text.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/log.h"
#include "platform/common/rich_text.h"
#include "platform/web/gl_batch.h"

namespace platform_web {

using platform_common::ParseRichText;
using platform_common::RichRun;
using platform_common::SplitLines;

// The font info points into data, so the bytes must stay unchanged for as long as the info is
// used.
struct GlText::Font {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

namespace {

constexpr int kMaxPixels = 1024;  // larger sizes would only make huge textures

// A file that cannot be opened gives an empty vector, which the constructor takes as a missing
// font.
std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The code points of a UTF-8 text; a broken sequence gives U+FFFD.
std::vector<int> CodePoints(std::string_view text) {
  std::vector<int> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits tell the length; 0 marks a byte that cannot start a sequence, such
    // as a stray continuation byte.
    int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask drops the length bits of the lead byte, and each later byte adds six bits: E2 82 AC
    // starts as 2, becomes 0x82 and ends as 0x20AC.
    int point = length == 1 ? c : c & (0x7F >> length);
    bool ok = true;
    for (int k = 1; k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      ok = ok && (next >> 6) == 2;
      point = (point << 6) | (next & 0x3F);
    }
    out.push_back(ok ? point : 0xFFFD);
    // After a broken sequence only one byte is skipped, so a good character right behind it is
    // still read.
    i += ok ? length : 1;
  }
  return out;
}

}  // namespace

size_t GlText::KeyHash::operator()(const Key& k) const {
  return std::hash<std::string>()(k.text) ^
         (static_cast<size_t>(k.pixels) * 31 + static_cast<size_t>(k.face)) * 0x9E3779B97F4A7C15ull;
}

GlText::GlText(const FontPaths& paths, engine::Log& log) : log_(log) {
  // The position in this list becomes the position in fonts_, which FontFor indexes with the
  // face's numeric value; the orders must agree.
  const std::string* files[3] = {&paths.regular, &paths.bold, &paths.icon};
  const char* roles[3] = {"text", "bold text", "icon"};
  for (int i = 0; i < 3; ++i) {
    auto font = std::make_unique<Font>(Font{ReadFile(*files[i])});
    if (font->data.empty() || !stbtt_InitFont(&font->info, font->data.data(), 0)) {
      log_.Warning(std::string("No ") + roles[i] + " font could be read (" + *files[i] + "); using the text font");
      // The empty pointer is still stored below, to keep later faces at their own index and to
      // make FontFor fall back.
      font.reset();
    }
    fonts_.push_back(std::move(font));
  }
}

GlText::~GlText() {
  // Entries without a texture hold 0, which glDeleteTextures ignores.
  for (Entry& entry : cache_) glDeleteTextures(1, &entry.picture.texture);
}

bool GlText::Ready() const { return fonts_[0] != nullptr; }

// Gives the regular font for a face that did not load, and null only when the regular one is
// missing as well.
const GlText::Font* GlText::FontFor(FontFace face) const {
  const Font* font = fonts_[static_cast<int>(face)].get();
  return font ? font : fonts_[0].get();
}

// Whole-pixel metrics as the desktop's font library gives them: ascent and descent
// rounded up, the height between them, the line skip from the font's line gap.
GlText::Metrics GlText::FontMetrics(FontFace face, int pixels) const {
  const Font* font = FontFor(face);
  if (!font || pixels <= 0) return {};
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForMappingEmToPixels(&font->info, static_cast<float>(pixels));
  Metrics m;
  m.ascent = static_cast<int>(std::ceil(ascent * scale));
  m.height = static_cast<int>(std::ceil((ascent - descent) * scale));
  m.lineSkip = static_cast<int>(std::ceil((ascent - descent + gap) * scale));
  return m;
}

// Returns the cached picture, or makes one and stores it at the front. Colour is not part of the
// key, since the pictures are white. Runs that yield no texture are cached too, with their width.
// The reference holds until its entry is evicted.
const GlText::Picture& GlText::Render(const std::string& text, FontFace face, int pixels) {
  Key key{text, pixels, face};
  if (auto found = index_.find(key); found != index_.end()) {
    // Splicing moves the list node without copying it, so the iterator stored in index_ stays
    // valid.
    cache_.splice(cache_.begin(), cache_, found->second);
    return found->second->picture;
  }
  Picture picture;
  if (const Font* font = FontFor(face)) {
    const stbtt_fontinfo& info = font->info;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixels));
    const Metrics m = FontMetrics(face, pixels);
    // Pen positions in whole pixels, as a hinted desktop font advances.
    struct Placed {
      int glyph, pen;
    };
    std::vector<Placed> placed;
    int pen = 0, previous = 0;
    for (int point : CodePoints(text)) {
      int glyph = stbtt_FindGlyphIndex(&info, point);
      // Kerning needs a pair, so it is skipped for the first glyph and after glyph 0, the font's
      // missing-character glyph. Each step is rounded by itself: a kern of -30 units at scale 0.02
      // is -0.6, so the pen moves back 1 pixel.
      if (previous) pen += static_cast<int>(std::lround(stbtt_GetGlyphKernAdvance(&info, previous, glyph) * scale));
      placed.push_back({glyph, pen});
      int advance = 0, bearing = 0;
      stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
      pen += static_cast<int>(std::lround(advance * scale));
      previous = glyph;
    }
    // The width is the sum of the advances, not the extent of the ink, so runs laid side by side
    // keep their spacing.
    picture.width = pen;
    picture.height = m.height;
    if (pen > 0 && m.height > 0) {
      std::vector<std::uint8_t> alpha(static_cast<size_t>(pen) * m.height, 0);
      std::vector<unsigned char> glyphPixels;
      for (const Placed& p : placed) {
        int x0, y0, x1, y1;
        stbtt_GetGlyphBitmapBox(&info, p.glyph, scale, scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        // Glyphs without ink, such as a space, only move the pen.
        if (w <= 0 || h <= 0) continue;
        glyphPixels.assign(static_cast<size_t>(w) * h, 0);
        stbtt_MakeGlyphBitmap(&info, glyphPixels.data(), w, h, w, scale, scale, p.glyph);
        // Overlapping glyphs keep the stronger coverage, as one blended line would.
        for (int y = 0; y < h; ++y) {
          // The glyph box is measured from the baseline with y down: with ascent 30 and y0 = -22,
          // the first row lands on row 8. Ink outside the picture is dropped.
          const int ty = m.ascent + y0 + y;
          if (ty < 0 || ty >= m.height) continue;
          for (int x = 0; x < w; ++x) {
            const int tx = p.pen + x0 + x;
            if (tx < 0 || tx >= pen) continue;
            std::uint8_t& out = alpha[static_cast<size_t>(ty) * pen + tx];
            out = std::max<std::uint8_t>(out, glyphPixels[static_cast<size_t>(y) * w + x]);
          }
        }
      }
      std::vector<std::uint8_t> rgba(alpha.size() * 4, 255);
      for (size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
      picture.texture = MakeTexture(pen, m.height, rgba.data());
    }
  }
  // The key is moved into the list here, so the index has to copy it from the stored entry.
  cache_.push_front({std::move(key), picture});
  index_.emplace(cache_.front().key, cache_.begin());
  if (cache_.size() > kCacheLimit) {
    glDeleteTextures(1, &cache_.back().picture.texture);
    // The index entry goes before the list node, because its key is read from that node.
    index_.erase(cache_.back().key);
    cache_.pop_back();
  }
  return cache_.front().picture;
}

// The anchor is the vertical middle of the whole block, so all lines must be measured before the
// first can be placed.
void GlText::Draw(const TextDraw& text, GlBatch& batch) {
  if (!Ready() || text.color.a <= 0) return;
  // A run's own size replaces the text's size, and both scale alike: 40 units at 1.5 pixels per
  // unit give 60 pixels. Runs that round to 0 or less are skipped in both passes.
  auto pixelsFor = [&](const RichRun& run) {
    float units = run.size ? *run.size : text.fontSize;
    return std::min(static_cast<int>(std::lround(units * text.unitPixels)), kMaxPixels);
  };
  const int basePixels = pixelsFor(RichRun{});
  struct Line {
    std::vector<RichRun> runs;
    int width = 0, ascent = 0, height = 0, lineSkip = 0;
  };
  std::vector<Line> lines;
  for (auto& runs : SplitLines(ParseRichText(text.source))) {
    Line line{std::move(runs)};
    // An empty line still takes the height of the text's own size.
    Metrics base = basePixels > 0 ? FontMetrics(text.face, basePixels) : Metrics{};
    if (line.runs.empty()) line.ascent = base.ascent, line.height = base.height, line.lineSkip = base.lineSkip;
    for (const RichRun& run : line.runs) {
      int pixels = pixelsFor(run);
      if (pixels <= 0) continue;
      Metrics m = FontMetrics(text.face, pixels);
      line.width += Render(run.text, text.face, pixels).width;
      line.ascent = std::max(line.ascent, m.ascent);
      line.height = std::max(line.height, m.height);
      line.lineSkip = std::max(line.lineSkip, m.lineSkip);
    }
    lines.push_back(std::move(line));
  }
  float blockHeight = 0;
  // Each line but the last counts its line skip, the last only its height: three lines with skip
  // 50 and height 48 make 148, so an anchor at y 300 puts the top at 226.
  for (size_t i = 0; i < lines.size(); ++i) blockHeight += i + 1 < lines.size() ? lines[i].lineSkip : lines[i].height;

  const float turn = text.angle * 3.14159265358979323846f / 180.0f;
  const float cosA = std::cos(turn), sinA = std::sin(turn);
  // With y pointing down this turns clockwise: at 90 degrees a point 10 pixels right of the anchor
  // moves to 10 pixels below it.
  auto turned = [&](float x, float y) {
    const float dx = x - text.anchor.x, dy = y - text.anchor.y;
    return engine::Vec2{text.anchor.x + dx * cosA - dy * sinA, text.anchor.y + dx * sinA + dy * cosA};
  };
  float top = text.anchor.y - blockHeight / 2;
  for (const Line& line : lines) {
    float x = text.anchor.x;
    if (text.align == engine::TextAlign::Center) x -= line.width / 2.0f;
    if (text.align == engine::TextAlign::Right) x -= line.width;
    // Whole pixels keep the glyphs as sharp as they were rendered.
    int penX = static_cast<int>(std::lround(x));
    // Runs of different sizes share this baseline, set by the line's tallest ascent; each picture
    // starts its own ascent above it.
    const int baseline = static_cast<int>(std::lround(top)) + line.ascent;
    for (const RichRun& run : line.runs) {
      int pixels = pixelsFor(run);
      if (pixels <= 0) continue;
      const Picture& picture = Render(run.text, text.face, pixels);
      if (picture.texture) {
        engine::Color c = run.color ? *run.color : text.color;
        // A run's colour replaces the text's, but its alpha is still multiplied by the text's, so
        // coloured runs fade along with the rest.
        float alpha = run.color ? run.color->a * text.color.a : text.color.a;
        GlColour colour = ToGlColour(c, alpha);
        const float left = static_cast<float>(penX);
        const float up = static_cast<float>(baseline - FontMetrics(text.face, pixels).ascent);
        const float right = left + picture.width, down = up + picture.height;
        const engine::Vec2 p[4] = {turned(left, up), turned(right, up), turned(right, down), turned(left, down)};
        const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
        GlVertex corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = {p[i].x, p[i].y, us[i], vs[i], colour.r, colour.g, colour.b, colour.a};
        batch.AddQuad(picture.texture, corners);
      }
      // Advances even when there is no texture, to match the width measured in the first pass.
      penX += picture.width;
    }
    top += line.lineSkip;
  }
}

}  // namespace platform_web
