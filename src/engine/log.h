// Engine log: five kinds of entries, subscribers, and stderr output.
#pragma once

#include <cstddef>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogKind { Error = 0, Assertion = 1, Warning = 2, Information = 3, Exception = 4 };

const char* LogKindName(LogKind kind);

// Where a log line was written: the source file (from its "src/" folder on) and line.
std::string SourceOf(const std::source_location& where);

// Outside text (a level file, a script, a stored value, a server reply) as a log line
// may quote it: printable ASCII as it is, every other byte as \xNN, cut after maxBytes
// with the full size added. Such text must not write control codes to a terminal or a
// huge line to the log.
inline constexpr std::size_t kQuotedTextBytes = 200;
std::string Printable(std::string_view text, std::size_t maxBytes = kQuotedTextBytes);

class Log {
 public:
  using Subscriber = std::function<void(LogKind, const std::string&)>;
  // Hears where each entry was written as well.
  using SourceSubscriber = std::function<void(LogKind, const std::string&, const std::source_location&)>;
  using Where = std::source_location;

  // Entries from warnings up (error, assertion, warning, exception) go to stderr;
  // with verbose set, information entries too.
  bool verbose = false;
  bool toStderr = true;

  // `where` defaults to the caller's own file and line.
  void Write(LogKind kind, const std::string& message, Where where = Where::current());
  void Info(const std::string& message, Where where = Where::current()) { Write(LogKind::Information, message, where); }
  void Warning(const std::string& message, Where where = Where::current()) { Write(LogKind::Warning, message, where); }
  void Error(const std::string& message, Where where = Where::current()) { Write(LogKind::Error, message, where); }
  void Exception(const std::string& message, Where where = Where::current()) { Write(LogKind::Exception, message, where); }

  // Returns an id for Unsubscribe.
  int Subscribe(Subscriber fn);
  int Subscribe(SourceSubscriber fn);
  void Unsubscribe(int id);

 private:
  std::vector<std::pair<int, SourceSubscriber>> subscribers_;
  int nextId_ = 1;
};

}  // namespace engine
