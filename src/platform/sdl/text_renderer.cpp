/*
 * Lays out and draws rich text with SDL_ttf. Layout splits the source into lines of runs through
 * Parsed, measures them, then places each run's picture and hands it to a visitor; Draw and Bounds
 * differ only in that visitor, so both see the same boxes. Render makes a run's picture and Font
 * opens the face at the size it needs. Opened fonts and pictures are kept in lists with the latest
 * used first, and the last one is dropped when a list grows past its limit.
 */
#include "platform/sdl/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/log.h"
#include "platform/common/rich_text.h"

namespace platform_sdl {
namespace {

using platform_common::ParseRichText;
using platform_common::SplitLines;

constexpr int kMaxPixels = 1024;  // larger sizes would only make huge textures

// A file that cannot be opened reads as empty, just like an empty path; the callers take empty
// data to mean that there is no such font.
std::vector<char> ReadFile(const std::string& path) {
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Clamped before scaling, so a channel above 1 stays at 255 instead of wrapping round; 0.5 gives
// 128.
Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

}  // namespace

// Size and face are mixed in so that one text at sizes 20 and 21 does not land on the same hash.
size_t TextRenderer::KeyHash::operator()(const Key& k) const {
  return std::hash<std::string>()(k.text) ^ (static_cast<size_t>(k.pixels) * 31 + static_cast<size_t>(k.face)) * 0x9E3779B97F4A7C15ull;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, const FontFiles& files, engine::Log& log)
    : renderer_(renderer), log_(log) {
  // The order must match the integer values of FontFace, which index fontData_ in Font.
  const std::string* paths[3] = {&files.regular, &files.bold, &files.icon};
  const char* roles[3] = {"text", "bold text", "icon"};
  for (int i = 0; i < 3; ++i) {
    fontData_[i] = ReadFile(*paths[i]);
    if (fontData_[i].empty())
      log_.Warning(std::string("No ") + roles[i] + " font found (" + *paths[i] + "); using the text font");
  }
}

// The fonts read from fontData_ for as long as they are open, so they are closed here, before the
// members are destroyed.
TextRenderer::~TextRenderer() {
  for (auto& entry : cache_) SDL_DestroyTexture(entry.picture.texture);
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* TextRenderer::Font(FontFace face, int pixels) {
  // Done before the lookup, so a missing bold or icon face shares the regular face's open fonts.
  // Without regular data there is nothing to fall back on and the result is null.
  if (fontData_[static_cast<int>(face)].empty()) face = FontFace::Regular;
  for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
    if (it->first == std::pair(face, pixels)) {
      fonts_.splice(fonts_.begin(), fonts_, it);
      return it->second;
    }
  const std::vector<char>& data = fontData_[static_cast<int>(face)];
  if (data.empty()) return nullptr;
  // The font does not copy the data but reads it as glyphs are needed, so fontData_ must not
  // change after this. The 1 makes SDL_ttf free the stream with the font.
  TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1, pixels);
  if (!font) {
    log_.Error(std::string("Font failed to open: ") + TTF_GetError());
    return nullptr;
  }
  fonts_.emplace_front(std::pair(face, pixels), font);
  // Checked after the new font went to the front, so the one closed is the least recently used. A
  // font pointer is therefore good only until a later call of Font.
  if (fonts_.size() > kFontLimit) {
    TTF_CloseFont(fonts_.back().second);
    fonts_.pop_back();
  }
  return font;
}

TextRenderer::Metrics TextRenderer::FontMetrics(FontFace face, int pixels) {
  TTF_Font* font = Font(face, pixels);
  if (!font) return {};
  return {TTF_FontAscent(font), TTF_FontHeight(font), TTF_FontLineSkip(font)};
}

// The reference points into a list entry: it survives reordering, but a later Render may drop the
// entry, so callers use it at once.
const TextRenderer::Picture& TextRenderer::Render(const std::string& text, FontFace face, int pixels) {
  // The looked-up key reuses its storage: no allocation for a text already made.
  lookup_.text.assign(text);
  lookup_.pixels = pixels;
  lookup_.face = face;
  if (auto found = index_.find(lookup_); found != index_.end()) {
    cache_.splice(cache_.begin(), cache_, found->second);
    return found->second->picture;
  }
  Picture picture;
  if (TTF_Font* font = Font(face, pixels)) {
    // White glyphs: colour and alpha come from the texture's modulation, so one
    // picture serves every colour and fade.
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
      picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      picture.width = surface->w;
      picture.height = surface->h;
      SDL_FreeSurface(surface);
      if (picture.texture) {
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);  // for turned text
      }
    } else {
      // Nothing to draw (a run of spaces in some fonts): keep its width for layout.
      TTF_SizeUTF8(font, text.c_str(), &picture.width, &picture.height);
    }
  }
  // Kept even without a texture, so blank text or a missing font is not tried again on each frame.
  cache_.push_front({lookup_, picture});
  index_.emplace(cache_.front().key, cache_.begin());
  if (cache_.size() > kCacheLimit) {
    SDL_DestroyTexture(cache_.back().picture.texture);
    // The index entry is erased while the key in the list can still be read.
    index_.erase(cache_.back().key);
    cache_.pop_back();
  }
  return cache_.front().picture;
}

// Clearing drops the results handed out before, so a caller may hold only the latest one. It
// happens before the new text goes in, which keeps the returned reference good.
const std::vector<std::vector<RichRun>>& TextRenderer::Parsed(std::string_view source) {
  if (auto found = parsed_.find(source); found != parsed_.end()) return found->second;
  // A bound on texts kept: counters and timers make new ones all the time.
  if (parsed_.size() >= kCacheLimit) parsed_.clear();
  return parsed_.emplace(std::string(source), SplitLines(ParseRichText(source))).first->second;
}

// Works in two passes, since a line's baseline and the block's top are known only once all runs
// are measured. The second pass asks Render again instead of keeping pictures from the first,
// which might have been dropped in between.
template <class Visit>
void TextRenderer::Layout(const TextDraw& text, Visit&& visit) {
  auto pixelsFor = [&](const RichRun& run) {
    float units = run.size ? *run.size : text.fontSize;
    // A size of 20 units at 1.5 pixels per unit gives 30 pixels. A result of 0 or less makes both
    // passes skip the run.
    return std::min(static_cast<int>(std::lround(units * text.unitPixels)), kMaxPixels);
  };
  const int basePixels = pixelsFor(RichRun{});
  const std::vector<std::vector<RichRun>>& parsed = Parsed(text.source);
  std::vector<LineMetrics>& lines = lines_;
  lines.clear();
  for (const auto& runs : parsed) {
    LineMetrics line{&runs};
    // An empty line still takes the height of the text's own size.
    Metrics base = basePixels > 0 ? FontMetrics(text.face, basePixels) : Metrics{};
    if (runs.empty()) line.ascent = base.ascent, line.height = base.height, line.lineSkip = base.lineSkip;
    for (const RichRun& run : runs) {
      int pixels = pixelsFor(run);
      if (pixels <= 0) continue;
      Metrics m = FontMetrics(text.face, pixels);
      line.width += Render(run.text, text.face, pixels).width;
      line.ascent = std::max(line.ascent, m.ascent);
      line.height = std::max(line.height, m.height);
      line.lineSkip = std::max(line.lineSkip, m.lineSkip);
    }
    lines.push_back(line);
  }
  float blockHeight = 0;
  // The last line counts with its height, without the gap below it. Two lines of skip 24 and
  // height 20 make 44, so with the anchor at y 100 the block starts at 78 and its second line at
  // 102.
  for (size_t i = 0; i < lines.size(); ++i) blockHeight += i + 1 < lines.size() ? lines[i].lineSkip : lines[i].height;

  float top = text.anchor.y - blockHeight / 2;
  for (const LineMetrics& line : lines) {
    float x = text.anchor.x;
    if (text.align == engine::TextAlign::Center) x -= line.width / 2.0f;
    if (text.align == engine::TextAlign::Right) x -= line.width;
    // Whole pixels keep the glyphs as sharp as they were rendered.
    int penX = static_cast<int>(std::lround(x));
    const int baseline = static_cast<int>(std::lround(top)) + line.ascent;
    for (const RichRun& run : *line.runs) {
      int pixels = pixelsFor(run);
      if (pixels <= 0) continue;
      const Picture& picture = Render(run.text, text.face, pixels);
      if (picture.texture) {
        // Runs of different sizes share the baseline: in a line of ascent 40, a run of ascent 30
        // starts 10 pixels lower.
        SDL_Rect dst{penX, baseline - FontMetrics(text.face, pixels).ascent, picture.width, picture.height};
        visit(run, picture, dst);
      }
      // Also for a run without a texture, so spaces still move the pen.
      penX += picture.width;
    }
    top += line.lineSkip;
  }
}

void TextRenderer::Draw(const TextDraw& text) {
  if (!Ready() || text.color.a <= 0) return;
  Layout(text, [&](const RichRun& run, const Picture& picture, const SDL_Rect& dst) {
    engine::Color c = run.color ? *run.color : text.color;
    // A run's own colour replaces the text's, but its alpha is multiplied by the text's so that
    // the whole text fades together: 0.5 and 0.5 give 0.25.
    float alpha = run.color ? run.color->a * text.color.a : text.color.a;
    SDL_SetTextureColorMod(picture.texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(picture.texture, ToByte(alpha));
    if (std::fabs(text.angle) < 0.01f) {
      SDL_RenderCopy(renderer_, picture.texture, nullptr, &dst);
    } else {
      // SDL takes the pivot relative to the picture's corner. Measuring it from the shared anchor
      // turns all runs as one block: anchor (200, 100) and corner (150, 90) give (50, 10).
      SDL_Point pivot{static_cast<int>(std::lround(text.anchor.x)) - dst.x,
                      static_cast<int>(std::lround(text.anchor.y)) - dst.y};
      SDL_RenderCopyEx(renderer_, picture.texture, nullptr, &dst, text.angle, &pivot, SDL_FLIP_NONE);
    }
  });
}

// True with an empty rectangle means that nothing is drawn; false means that the box is not known.
bool TextRenderer::Bounds(const TextDraw& text, SDL_Rect& bounds) {
  bounds = SDL_Rect{0, 0, 0, 0};
  if (!Ready() || text.color.a <= 0) return true;
  if (std::fabs(text.angle) >= 0.01f) return false;  // a turned text reaches past its pictures' boxes
  Layout(text, [&](const RichRun&, const Picture&, const SDL_Rect& dst) {
    if (bounds.w <= 0 || bounds.h <= 0)
      bounds = dst;
    else
      SDL_UnionRect(&bounds, &dst, &bounds);
  });
  return true;
}

}  // namespace platform_sdl
