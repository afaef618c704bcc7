#include "engine/log.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace engine {

const char* LogKindName(LogKind kind) {
  switch (kind) {
    case LogKind::Error: return "error";
    case LogKind::Assertion: return "assertion";
    case LogKind::Warning: return "warning";
    case LogKind::Information: return "info";
    case LogKind::Exception: return "exception";
  }
  return "log";
}

std::string Printable(std::string_view text, std::size_t maxBytes) {
  std::string out;
  const std::size_t shown = std::min(text.size(), maxBytes);
  for (std::size_t i = 0; i < shown; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 32 && byte < 127) {
      out += static_cast<char>(byte);
    } else {
      // Backslash, x, two hex digits and the closing zero fill the five bytes exactly; a newline
      // comes out as \x0a.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    }
  }
  if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

std::string SourceOf(const SourceLocation& where) {
  std::string file = where.file_name();
  // Builds name files by absolute path; from the source folder on is what a reader needs.
  size_t src = file.rfind("/src/");
  // The last match counts: /home/src/game/src/engine/log.cpp gives src/engine/log.cpp. A path
  // without one stays whole.
  if (src != std::string::npos) file = file.substr(src + 1);
  return file + ":" + std::to_string(where.line());
}

namespace {

// Length of the well-formed UTF-8 sequence at text[i] that is not a control character
// (U+0080 to U+009F are the C1 controls, which some terminals obey), or 0.
std::size_t SafeSequence(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t size = 0;
  if (lead >= 0xC2 && lead <= 0xDF) size = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) size = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) size = 4;
  if (size == 0 || i + size > text.size()) return 0;
  for (std::size_t k = 1; k < size; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  const unsigned char second = byte(i + 1);
  if (lead == 0xC2 && second < 0xA0) return 0;                      // C1 control
  if (lead == 0xE0 && second < 0xA0) return 0;                      // overlong
  if (lead == 0xED && second >= 0xA0) return 0;                     // surrogate
  if (lead == 0xF0 && second < 0x90) return 0;                      // overlong
  if (lead == 0xF4 && second >= 0x90) return 0;                     // past U+10FFFF
  return size;
}

}  // namespace

std::string EscapedLogText(std::string_view text, std::size_t maxBytes) {
  std::string out;
  const std::size_t shown = std::min(text.size(), maxBytes);
  out.reserve(shown);
  for (std::size_t i = 0; i < shown;) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 32 && byte < 127) {
      out += static_cast<char>(byte);
      ++i;
      continue;
    }
    if (std::size_t size = byte >= 0x80 ? SafeSequence(text, i) : 0; size > 0 && i + size <= shown) {
      out.append(text.substr(i, size));
      i += size;
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
    out += escaped;
    ++i;
  }
  if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

// Every line is escaped here, so no call site can send a control byte to a terminal or
// the log console, and no line grows without bound.
void Log::Write(LogKind kind, const std::string& rawMessage, Where where) {
  const std::string message = EscapedLogText(rawMessage, kLogLineBytes);
  if (toStderr && (verbose || kind != LogKind::Information))
    std::fprintf(stderr, "[%s] %s\n", LogKindName(kind), message.c_str());
  // Copy: a subscriber may unsubscribe while it is called.
  std::vector<std::pair<int, SourceSubscriber>> subs;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    subs = subscribers_;
  }
  for (auto& [id, fn] : subs) fn(kind, message, where);
}

int Log::Subscribe(Subscriber fn) {
  return Subscribe(SourceSubscriber([fn = std::move(fn)](LogKind kind, const std::string& text, const Where&) {
    fn(kind, text);
  }));
}

int Log::Subscribe(SourceSubscriber fn) {
  std::lock_guard<std::mutex> lock(mutex_);
  subscribers_.emplace_back(nextId_, std::move(fn));
  return nextId_++;
}

void Log::Unsubscribe(int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(subscribers_, [id](auto& s) { return s.first == id; });
}

}  // namespace engine
