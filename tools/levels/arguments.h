// Command line of tangle-levels: positional words and "--name value" options.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "state/board_types.h"

namespace tangle_levels {

struct Arguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;  // name without the dashes -> value

  bool Has(const std::string& name) const { return options.count(name) > 0; }
};

// Splits argv (after the command word); every option takes a value. Unknown options,
// a missing value or an option given twice set *error.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& words, const std::set<std::string>& allowed,
                                        std::string* error);

// Whole decimal numbers only (no sign unless allowed, no spaces, no trailing text).
std::optional<int64_t> ParseWhole(const std::string& text, int64_t lowest, int64_t highest);
std::optional<uint64_t> ParseSeed(const std::string& text);

// "CxR" (or "CXR"), both sides whole numbers from lowest to highest.
std::optional<Corvane::BoardSize> ParseBoardSize(const std::string& text, int64_t lowest, int64_t highest);

// The square modes the tool handles: 0 Classic, 1 Bridge, 2 Freeze. Sets *error for
// any other text.
std::optional<int> ParseMode(const std::string& text, std::string* error);

// Reads the optional --mode and --threads shared by build and verify into the given
// values, which keep their defaults when the option is absent. False with *error set
// for a bad value.
bool ReadModeAndThreads(const Arguments& args, int& mode, int& threads, std::string* error);

// "3" or "2,5,7" or "11-15": pack numbers 1 to 15.
std::optional<std::vector<int>> ParsePacks(const std::string& text, std::string* error);

// Makes the --out folder when missing and checks that files can be written in it, so
// every command refuses an unusable one the same way (exit 2, this message) before
// any work. False with *error set.
bool UsableOutFolder(const std::string& folder, std::string* error);

}  // namespace tangle_levels
