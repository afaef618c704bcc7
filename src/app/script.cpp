/*
 * Turns the text of an input script into timed events and hands them out as time passes.
 * LoadScript reads the file and ParseScript cuts it into lines for ParseLine, which takes each
 * line apart word by word. The first bad line ends the parse with an error and no events. A
 * ScriptPlayer then owns the events, and its TakeDue is called with the current time to collect
 * those that are due.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/key_names.h"
#include "engine/log.h"
#include "engine/user_file.h"

namespace app {

namespace {

// Returns a view into the caller's text, not a copy. Stripping '\r' lets files with Windows line
// endings parse, since lines are cut at '\n' only.
std::string_view Trim(std::string_view text) {
  const char* space = " \t\r\n";
  auto first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  auto last = text.find_last_not_of(space);
  return text.substr(first, last - first + 1);
}

// Splits off the next word; returns an empty view when there is none.
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  auto end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  // What remains still starts with its separator; the next call trims it.
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  return word;
}

// Accepts a number only if it uses up the whole text: "1.5" passes, "1.5s" does not. from_chars
// ignores the locale, so the decimal sign is a point everywhere, and it can read "inf" and "nan",
// which the isfinite test turns away.
std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  if (text.empty()) return std::nullopt;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Both members empty means a line with nothing to run; a filled error means the event is not to be
// used.
struct LineResult {
  std::optional<ScriptEvent> event;  // none for blank and comment lines
  std::string error;
};

// For "at 1.5 down 320 480 # tap" the comment is cut first, then the words give time 1.5, action
// Down and point (320, 480), and nothing may be left over.
LineResult ParseLine(std::string_view line) {
  if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::string_view rest = Trim(line);
  if (rest.empty()) return {};

  auto fail = [](std::string message) { return LineResult{std::nullopt, std::move(message)}; };
  std::string_view word = NextWord(rest);
  if (word != "at") return fail("expected 'at SECONDS ACTION', found '" + std::string(word) + "'");
  std::string_view timeText = NextWord(rest);
  auto at = ParseNumber(timeText);
  if (!at) return fail(timeText.empty() ? "missing time after 'at'" : "bad time '" + std::string(timeText) + "'");
  if (*at < 0) return fail("time must not be negative");

  ScriptEvent event;
  event.at = *at;
  std::string action(NextWord(rest));
  if (action.empty()) return fail("missing action after the time");

  if (action == "down" || action == "move" || action == "up") {
    event.action = action == "down" ? ScriptAction::Down : action == "move" ? ScriptAction::Move : ScriptAction::Up;
    std::string_view xText = NextWord(rest);
    std::string_view yText = NextWord(rest);
    auto x = ParseNumber(xText);
    auto y = ParseNumber(yText);
    // ParseNumber gives no value for an empty text too, so missing coordinates are tested first to
    // get their own message.
    if (xText.empty() || yText.empty()) return fail("'" + action + "' needs X Y");
    if (!x || !y) return fail("bad position '" + std::string(xText) + " " + std::string(yText) + "'");
    event.point = {static_cast<float>(*x), static_cast<float>(*y)};
  } else if (action == "key") {
    event.action = ScriptAction::Key;
    std::string_view name = NextWord(rest);
    if (name.empty()) return fail("'key' needs a key name");
    // The name is checked here but stored as text, so an unknown key stops the script at parsing
    // and not halfway through a run.
    if (!engine::KeyFromName(name))
      return fail("unknown key '" + std::string(name) + "' (known: " + engine::KnownKeyNames() + ")");
    event.argument = std::string(name);
  } else if (action == "screenshot") {
    event.action = ScriptAction::Screenshot;
    rest = Trim(rest);  // the path is the rest of the line, so it may hold spaces
    if (rest.empty()) return fail("'screenshot' needs a file path");
    event.argument = std::string(rest);
    // Emptied because the path took it all; otherwise the check for extra words below would reject
    // the path itself.
    rest = {};
  } else if (action == "quit") {
    event.action = ScriptAction::Quit;
  } else {
    return fail("unknown action '" + action + "'");
  }
  // Catches leftovers for all actions at once: "at 2 quit now" fails on 'now'.
  if (auto extra = NextWord(rest); !extra.empty())
    return fail("unexpected '" + std::string(extra) + "' after '" + action + "'");
  return {event, {}};
}

}  // namespace

ParsedScript ParseScript(std::string_view text, const std::string& fileName) {
  ParsedScript script;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    auto newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // A newline at the very end leaves an empty text, so it adds no further line. Blank and
    // comment lines do count, which keeps the numbers in step with an editor's.
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    LineResult parsed = ParseLine(line);
    if (!parsed.error.empty()) {
      // Drops the events of the good lines before this one, so a failed script never comes back
      // half filled.
      script.events.clear();
      // The message quotes the script's own text: escaped, so no control byte reaches a terminal.
      script.error =
          "script " + engine::Printable(fileName) + ":" + std::to_string(lineNumber) + ": " + engine::Printable(parsed.error);
      return script;
    }
    if (parsed.event) {
      parsed.event->line = lineNumber;
      script.events.push_back(std::move(*parsed.event));
    }
  }
  return script;
}

ParsedScript LoadScript(const std::filesystem::path& file) {
  auto failed = [&file](const std::string& why) {
    ParsedScript script;
    script.error = "script " + engine::Printable(file.string()) + ": " + why;
    return script;
  };
  // Only a regular file, up to 1 MiB: a folder would run as an empty script that never
  // ends, /dev/zero or a FIFO would be read for ever.
  std::error_code ec;
  // The overload with an error code does not throw; a path that can't be examined counts as no
  // folder here and goes on to the read below.
  if (std::filesystem::is_directory(file, ec)) return failed("is a folder, not a script file");
  std::string why;
  std::optional<std::string> text = engine::ReadUserFile(file, engine::kUserFileBytes, &why);
  if (!text) return failed(why);
  return ParseScript(*text, file.string());
}

// The sizes come from events_, not from the parameter, which has been moved from by then. This
// relies on events_ being declared before taken_ and remaining_.
ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events)
    : events_(std::move(events)), taken_(events_.size(), false), remaining_(events_.size()) {}

// Events need not be in time order. With times 2 and 1, a call at time 1 returns the second event
// and firstPending_ stays 0; a call at time 2 returns the first and firstPending_ moves to 2.
std::vector<ScriptEvent> ScriptPlayer::TakeDue(double time) {
  std::vector<ScriptEvent> due;
  for (size_t i = firstPending_; i < events_.size(); ++i) {
    // Skips instead of stopping, because an event further down may be due before this one.
    if (taken_[i] || events_[i].at > time) continue;
    taken_[i] = true;
    --remaining_;
    due.push_back(events_[i]);
  }
  while (firstPending_ < events_.size() && taken_[firstPending_]) ++firstPending_;
  return due;
}

}  // namespace app
