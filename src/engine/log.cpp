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
  if (src != std::string::npos) file = file.substr(src + 1);
  return file + ":" + std::to_string(where.line());
}

void Log::Write(LogKind kind, const std::string& message, Where where) {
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
