// Engine log: five kinds of entries, subscribers, and stderr output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>
#if __has_include(<source_location>)
#include <source_location>
#endif

namespace engine {

// Where a log line was written. The standard library's own where it has one; else the
// same two answers from the compiler's builtins (gcc and clang both have them), which
// fill in the caller's file and line as default arguments do.
#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
class SourceLocation {
 public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          std::uint_least32_t line = __builtin_LINE()) noexcept {
    return SourceLocation(file, line);
  }
  constexpr SourceLocation() noexcept = default;
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr std::uint_least32_t line() const noexcept { return line_; }

 private:
  constexpr SourceLocation(const char* file, std::uint_least32_t line) noexcept : file_(file), line_(line) {}
  const char* file_ = "";
  std::uint_least32_t line_ = 0;
};
#endif

enum class LogKind { Error = 0, Assertion = 1, Warning = 2, Information = 3, Exception = 4 };

const char* LogKindName(LogKind kind);

// Where a log line was written: the source file (from its "src/" folder on) and line.
std::string SourceOf(const SourceLocation& where);

// Outside text (a level file, a script, a stored value, a server reply) as a log line
// may quote it: printable ASCII as it is, every other byte as \xNN, cut after maxBytes
// with the full size added. Such text must not write control codes to a terminal or a
// huge line to the log.
inline constexpr std::size_t kQuotedTextBytes = 200;
std::string Printable(std::string_view text, std::size_t maxBytes = kQuotedTextBytes);

// A log line as it is written: printable ASCII and well-formed UTF-8 text as they are,
// every control byte (C0, DEL, C1) and every byte of broken UTF-8 as \xNN; cut after
// maxBytes with the full size added.
inline constexpr std::size_t kLogLineBytes = 4096;
std::string EscapedLogText(std::string_view text, std::size_t maxBytes = kLogLineBytes);

class Log {
 public:
  using Subscriber = std::function<void(LogKind, const std::string&)>;
  // Hears where each entry was written as well.
  using Where = SourceLocation;
  using SourceSubscriber = std::function<void(LogKind, const std::string&, const Where&)>;

  // Entries from warnings up (error, assertion, warning, exception) go to stderr;
  // with verbose set, information entries too. Subscribers and stderr get the line
  // escaped and cut by EscapedLogText.
  bool verbose = false;
  bool toStderr = true;

  Log() = default;
  // A log is moved only while it is made (before anyone writes to it from elsewhere).
  Log(Log&& other) noexcept
      : verbose(other.verbose), toStderr(other.toStderr), subscribers_(std::move(other.subscribers_)),
        nextId_(other.nextId_) {}
  Log& operator=(Log&&) = delete;

  // `where` defaults to the caller's own file and line. Any thread may write; each
  // subscriber hears the line on the thread that wrote it. Control bytes are escaped here.
  void Write(LogKind kind, const std::string& rawMessage, Where where = Where::current());
  void Info(const std::string& message, Where where = Where::current()) { Write(LogKind::Information, message, where); }
  void Warning(const std::string& message, Where where = Where::current()) { Write(LogKind::Warning, message, where); }
  void Error(const std::string& message, Where where = Where::current()) { Write(LogKind::Error, message, where); }
  void Exception(const std::string& message, Where where = Where::current()) { Write(LogKind::Exception, message, where); }

  // Returns an id for Unsubscribe.
  int Subscribe(Subscriber fn);
  int Subscribe(SourceSubscriber fn);
  void Unsubscribe(int id);

 private:
  std::mutex mutex_;  // guards the subscriber list against a write from another thread
  std::vector<std::pair<int, SourceSubscriber>> subscribers_;
  int nextId_ = 1;
};

}  // namespace engine
