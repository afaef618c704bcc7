/*
 * Turns the words of a command line into checked values. ParseArguments first splits the words
 * into positional ones and named options; the other parsers then read single option values, mostly
 * through ParseWhole, which refuses text it cannot read to the end. A refusal comes back as an
 * empty optional or false. Functions with an error parameter write to it without a null check when
 * they refuse, so callers must pass a real string.
 */
#include "arguments.h"

#include <fstream>
#include <sstream>

namespace tangle_levels {

std::optional<Arguments> ParseArguments(const std::vector<std::string>& words, const std::set<std::string>& allowed,
                                        std::string* error) {
  Arguments args;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Only a leading "--" marks an option, so "-5" counts as a positional word.
    if (word.rfind("--", 0) != 0) {
      args.positional.push_back(word);
      continue;
    }
    std::string name = word.substr(2);
    if (!allowed.count(name)) {
      *error = "unknown option " + word;
      return std::nullopt;
    }
    if (i + 1 >= words.size()) {
      *error = "option " + word + " needs a value";
      return std::nullopt;
    }
    if (args.Has(name)) {
      *error = "option " + word + " is given twice";
      return std::nullopt;
    }
    // The increment consumes the value as it stands, so a value that itself begins with "--" is
    // not read as an option.
    args.options[name] = words[++i];
  }
  return args;
}

std::optional<int64_t> ParseWhole(const std::string& text, int64_t lowest, int64_t highest) {
  // At most 18 characters, sign included, keep the value below 10^18, which fits int64_t, so the
  // loop below needs no overflow check.
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::size_t start = text[0] == '-' ? 1 : 0;
  // A lone "-" has no digits after the sign and is refused.
  if (start == text.size()) return std::nullopt;
  int64_t value = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  if (start == 1) value = -value;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

std::optional<uint64_t> ParseSeed(const std::string& text) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    uint64_t next = value * 10 + static_cast<uint64_t>(c - '0');
    // Unsigned arithmetic wraps, and dividing back exposes it: the last digit of
    // 18446744073709551616 wraps next to 0, and 0 / 10 differs from 1844674407370955161.
    if (next / 10 != value) return std::nullopt;  // overflow
    value = next;
  }
  return value;
}

std::optional<Corvane::BoardSize> ParseBoardSize(const std::string& text, int64_t lowest, int64_t highest) {
  // Splits at the first x only: "10x13" gives 10 and 13, while "6x7x8" leaves "7x8" for the rows,
  // which ParseWhole refuses.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return std::nullopt;
  const auto columns = ParseWhole(text.substr(0, x), lowest, highest);
  const auto rows = ParseWhole(text.substr(x + 1), lowest, highest);
  if (!columns || !rows) return std::nullopt;
  return Corvane::BoardSize{static_cast<int>(*columns), static_cast<int>(*rows)};
}

std::optional<int> ParseMode(const std::string& text, std::string* error) {
  std::optional<int64_t> mode = ParseWhole(text, -1000000, 1000000);
  if (!mode) {
    *error = "mode \"" + text + "\" is not a number";
    return std::nullopt;
  }
  // The hex modes 10 and 11 pass as well as the square ones; the gap between 2 and 10 is why this
  // is a list and not a range.
  if (*mode == 0 || *mode == 1 || *mode == 2 || *mode == 10 || *mode == 11) return static_cast<int>(*mode);
  *error = "mode " + text + " is no game mode (0 Classic, 1 Bridge, 2 Freeze, 10 Hexagon, 11 Hexa Freeze)";
  return std::nullopt;
}

// The mode is stored before the threads are checked, so a false return can leave mode already
// changed; callers should drop both values then.
bool ReadModeAndThreads(const Arguments& args, int& mode, int& threads, std::string* error) {
  if (args.Has("mode")) {
    std::optional<int> parsed = ParseMode(args.options.at("mode"), error);
    if (!parsed) return false;
    mode = *parsed;
  }
  if (args.Has("threads")) {
    std::optional<int64_t> parsed = ParseWhole(args.options.at("threads"), 1, 256);
    if (!parsed) {
      *error = "threads \"" + args.options.at("threads") + "\" is not a number 1 to 256";
      return false;
    }
    threads = static_cast<int>(*parsed);
  }
  return true;
}

std::optional<std::vector<int>> ParsePacks(const std::string& text, std::string* error) {
  std::vector<int> packs;
  std::stringstream parts(text);
  std::string part;
  // Each comma-separated part is a number or a range, so "2,5-7" gives 2, 5, 6, 7. Order and
  // repeats are kept as typed. Empty text yields no part at all and is caught by the check after
  // the loop.
  while (std::getline(parts, part, ',')) {
    std::size_t dash = part.find('-');
    std::optional<int64_t> from = ParseWhole(part.substr(0, dash), 1, 15);
    // Without a dash the part is a range of one pack. A reversed range such as "7-5" is refused
    // below.
    std::optional<int64_t> to = dash == std::string::npos ? from : ParseWhole(part.substr(dash + 1), 1, 15);
    if (!from || !to || *to < *from) {
      *error = "packs \"" + text + "\" are not pack numbers 1 to 15 (for example 3, 2,5 or 11-15)";
      return std::nullopt;
    }
    for (int64_t p = *from; p <= *to; ++p) packs.push_back(static_cast<int>(p));
  }
  if (packs.empty()) {
    *error = "no pack given";
    return std::nullopt;
  }
  return packs;
}

bool UsableOutFolder(const std::string& folder, std::string* error) {
  namespace fs = std::filesystem;
  auto refuse = [&](const std::string& why) {
    *error = "--out \"" + folder + "\" cannot be used: " + why;
    return false;
  };
  if (folder.empty()) return refuse("no folder named");
  std::error_code ec;
  fs::create_directories(folder, ec);
  // create_directories also returns false for a folder that already exists, so its result is not
  // used and this check decides.
  if (!fs::is_directory(folder, ec)) return refuse(ec ? ec.message() : "it is not a folder");
  // Writing a probe file is the one sure test (permissions, read-only mounts, full disks).
  const fs::path probe = fs::path(folder) / ".tangle-levels-probe";
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    out << "probe";
    // The few bytes may sit in the stream's buffer until flushed, so only now does a failed write
    // show. A failed open is caught here too, as the stream is then already in a failed state.
    if (!out.flush()) {
      fs::remove(probe, ec);
      return refuse("files cannot be written in it");
    }
  }
  // The block above has closed the stream by now, since some platforms refuse to remove an open
  // file.
  fs::remove(probe, ec);
  return true;
}

}  // namespace tangle_levels
