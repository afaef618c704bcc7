/*
 * Checks a folder of built levels for one mode and reports each pack, then the totals. Arguments
 * and folders are tested first, so unusable input returns before a pack is checked. CheckPacks
 * then does the checking, and RunVerify only prints and sums its results. The exit code is kOk
 * when every pack is sound and kFailed otherwise.
 */
#include <cstdio>
#include <filesystem>

#include "arguments.h"
#include "commands.h"
#include "solver/pack_check.h"
#include "solver/parallel.h"

namespace tangle_levels {

namespace {
constexpr int kProblemsShownPerPack = 5;
}

int RunVerify(const std::vector<std::string>& words) {
  using namespace Corvane::Pipeway;
  std::string error;
  auto args = ParseArguments(words, {"mode", "threads"}, &error);
  if (!args) return BadInput(error);
  if (args->positional.size() != 1) return BadInput("verify needs one folder: verify DIR [--mode M]");
  const std::filesystem::path dir = args->positional.front();
  CheckOptions options;
  options.threads = DefaultWorkers();
  if (!ReadModeAndThreads(*args, options.mode, options.threads, &error)) return BadInput(error);
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return BadInput("no folder " + dir.string());
  const std::filesystem::path levels = dir / "Data" / std::to_string(options.mode);
  if (!std::filesystem::is_directory(levels, ec)) return BadInput("no level folder " + levels.string());

  std::vector<PackCheck> packs = CheckPacks(dir, options);
  bool sound = true;
  int files = 0, unique = 0;
  for (const PackCheck& pack : packs) {
    std::printf("%s\n", PackSummary(pack).c_str());
    files += pack.files;
    unique += pack.unique;
    // One unsound pack keeps this false to the end, yet the remaining packs are still printed and
    // counted.
    sound = sound && pack.Sound();
    int shown = 0;
    for (const LevelCheck& level : pack.levels) {
      if (!level.missing && !level.rejected && level.solutions == 1) continue;
      // The sixth problem ends the listing for this pack only; the totals come from the pack's own
      // counts and are not cut.
      if (++shown > kProblemsShownPerPack) break;
      // The order matters: solutions is looked at only for a level that is present and not
      // rejected. A count of 1 was skipped above, so whatever is not 0 here means several.
      std::string what = level.missing    ? level.reason
                         : level.rejected ? "rejected: " + level.reason
                         : level.solutions == 0 ? "no solution"
                                                : "two or more solutions";
      std::printf("  level %d: %s\n", level.level, what.c_str());
    }
  }
  std::printf("%zu packs, %d files, %d unique: %s\n", packs.size(), files, unique, sound ? "ok" : "PROBLEMS");
  return sound ? kOk : kFailed;
}

}  // namespace tangle_levels
