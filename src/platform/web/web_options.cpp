/*
 * Turns the text after the "?" of a page address into app::Options. OptionsFromQuery has
 * QueryArguments split the query at "&", keep the entries whose name is allowed and write them as
 * command-line words, then hands those words to app::ParseOptions. Splitting comes before
 * decoding, so an escaped "&" or "=" inside a value stays part of that value.
 */
#include "platform/web/web_options.h"

#include <array>
#include <string_view>

#include "engine/log.h"

namespace platform_web {
namespace {

constexpr std::array<std::string_view, 7> kAllowed = {"level", "game-mode", "seed", "game", "verbose", "daily", "puzzle"};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "+" is a space and "%3A" a ':'; a broken escape stays as it is.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      // "%2D" gives 2 * 16 + 13 = 45, a '-'. The step of 2 below and the loop's own ++i pass all
      // three characters.
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> QueryArguments(const std::string& query, engine::Log& log) {
  std::string_view rest = query;
  if (!rest.empty() && rest.front() == '?') rest.remove_prefix(1);
  std::vector<std::string> args;
  while (!rest.empty()) {
    size_t end = rest.find('&');
    std::string_view entry = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (entry.empty()) continue;
    size_t equals = entry.find('=');
    std::string name = PercentDecoded(entry.substr(0, equals));
    bool allowed = false;
    for (std::string_view a : kAllowed) allowed = allowed || name == a;
    if (!allowed) {
      log.Warning("the address option \"" + name + "\" is not one the page knows; it is left out");
      continue;
    }
    args.push_back("--" + name);
    // A value is an argument of its own, so spaces in it need no quoting. "verbose" is a bare
    // switch: "?verbose=1" gives just "--verbose".
    if (equals != std::string_view::npos && name != "verbose") args.push_back(PercentDecoded(entry.substr(equals + 1)));
  }
  return args;
}

app::Options OptionsFromQuery(const std::string& query, engine::Log& log) {
  app::ParsedCommandLine parsed = app::ParseOptions(QueryArguments(query, log));
  // The outcome covers the whole list, so one refused option drops the others too.
  if (parsed.outcome != app::ParsedCommandLine::Outcome::Run) {
    log.Warning("the address's options were refused (" + parsed.error + "); the game starts as usual");
    return {};
  }
  return parsed.options;
}

}  // namespace platform_web
