/*
 * Turns tagged text into styled runs, and runs into lines. ParseRichText drops control characters,
 * then scans for '<', passing the text before a tag to Builder::Append and the tag's body to
 * Builder::ApplyTag. Builder keeps one stack of open colours and one of open sizes, whose tops
 * style whatever is appended next. Text must therefore be appended before the tag that follows it
 * is applied.
 */
#include "platform/common/rich_text.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace platform_common {
namespace {

struct Style {
  std::optional<engine::Color> color;
  std::optional<float> size;
  friend bool operator==(const Style&, const Style&) = default;
};

std::string WithoutControlCharacters(std::string_view source) {
  std::string out;
  out.reserve(source.size());
  // The cast keeps UTF-8 bytes from 0x80 up, which would be negative where char is signed.
  for (char c : source)
    if (static_cast<unsigned char>(c) >= 0x20 || c == '\n') out.push_back(c);
  return out;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

std::optional<engine::Color> ParseHexColor(std::string_view value) {
  if (value.empty() || value[0] != '#') return std::nullopt;
  value.remove_prefix(1);
  if (value.size() != 6 && value.size() != 8) return std::nullopt;
  unsigned bits = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), bits, 16);
  // from_chars stops at the first character that is no hex digit, so the end check is what refuses
  // "#12G456".
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  if (value.size() == 6) return engine::Color::FromHex(bits);
  // The last two digits are alpha: #FF800080 gives colour FF8000 and 128 / 255, about 0.5.
  return engine::Color::FromHex(bits >> 8, (bits & 0xFF) / 255.0f);
}

std::optional<float> ParseSize(std::string_view value) {
  float size = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  if (value.empty() || error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  // from_chars also accepts "nan" and "inf"; the negated comparison catches NaN and isfinite
  // catches infinity.
  if (!(size >= 0) || !std::isfinite(size)) return std::nullopt;
  return size;
}

class Builder {
 public:
  // Applies a tag body (between '<' and '>'); false when it is not a tag we know.
  bool ApplyTag(std::string_view body) {
    if (StartsWithNoCase(body, "color=")) {
      auto color = ParseHexColor(body.substr(6));
      if (!color) return false;
      colors_.push_back(*color);
      return true;
    }
    if (StartsWithNoCase(body, "size=")) {
      auto size = ParseSize(body.substr(5));
      if (!size) return false;
      sizes_.push_back(*size);
      return true;
    }
    if (body.size() == 6 && StartsWithNoCase(body, "/color")) {
      if (!colors_.empty()) colors_.pop_back();
      return true;
    }
    if (body.size() == 5 && StartsWithNoCase(body, "/size")) {
      if (!sizes_.empty()) sizes_.pop_back();
      return true;
    }
    return false;
  }

  void Append(std::string_view text) {
    if (text.empty()) return;
    Style style{colors_.empty() ? std::nullopt : std::optional(colors_.back()),
                sizes_.empty() ? std::nullopt : std::optional(sizes_.back())};
    // Compares with the last run, so a tag that changes nothing, or a pair with no text inside,
    // does not split it.
    if (runs_.empty() || Style{runs_.back().color, runs_.back().size} != style)
      runs_.push_back({std::string(), style.color, style.size});
    runs_.back().text.append(text);
  }

  std::vector<RichRun> Take() { return std::move(runs_); }

 private:
  std::vector<engine::Color> colors_;
  std::vector<float> sizes_;
  std::vector<RichRun> runs_;
};

}  // namespace

std::vector<RichRun> ParseRichText(std::string_view source) {
  const std::string text = WithoutControlCharacters(source);
  Builder builder;
  size_t literalStart = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    size_t close = text.find('>', i + 1);
    size_t nextOpen = text.find('<', i + 1);
    // Another '<' before the '>' makes this one literal: in "a<b<size=5>" the scan passes the
    // first and takes the second as the tag.
    if (close != std::string::npos && (nextOpen == std::string::npos || close < nextOpen)) {
      std::string_view body(text.data() + i + 1, close - i - 1);
      // The text before a tag keeps the style that was in force before it.
      builder.Append(std::string_view(text.data() + literalStart, i - literalStart));
      // If the tag is refused, the next literal stretch starts at its '<', so it is shown and the
      // text before it is not added twice.
      literalStart = i;
      if (builder.ApplyTag(body)) {
        i = literalStart = close + 1;
        continue;
      }
    }
    ++i;  // not a tag: the '<' is shown as it stands
  }
  builder.Append(std::string_view(text).substr(literalStart));
  return builder.Take();
}

std::vector<std::vector<RichRun>> SplitLines(const std::vector<RichRun>& runs) {
  // Starts with one line, so no runs still give one empty line, and "a\n" gives two, the last one
  // empty.
  std::vector<std::vector<RichRun>> lines(1);
  for (const RichRun& run : runs) {
    size_t start = 0;
    while (true) {
      size_t newline = run.text.find('\n', start);
      std::string piece = run.text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
      if (!piece.empty()) lines.back().push_back({std::move(piece), run.color, run.size});
      if (newline == std::string::npos) break;
      lines.emplace_back();
      start = newline + 1;
    }
  }
  return lines;
}

}  // namespace platform_common
