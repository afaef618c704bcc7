// The rotate-to-light game's commands: light-generate prints generated boards in the
// level file format, light-build writes the shipped packs sorted by their fewest taps.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "arguments.h"
#include "commands.h"
#include "engine/random.h"
#include "light/level_text.h"
#include "light/light_board.h"
#include "light/light_rules.h"

namespace tangle_levels {

namespace {

using namespace Corvane::Gridlamp;
using Corvane::BoardSize;
using Corvane::kLevelsPerPack;
using Corvane::kPackCount;

// Both sides of --size must lie in this range. Only light-generate uses it, since light-build
// takes its sizes from LightBoardSize.
constexpr int kMinSide = 2;
constexpr int kMaxSide = 40;


// The random source of one pack's levels: its own stream of the build's seed, so a
// pack can be rebuilt alone and comes out the same.
uint64_t PackSeed(uint64_t seed, int pack) { return seed ^ (0x9E3779B97F4A7C15ULL * static_cast<uint64_t>(pack)); }

}  // namespace

int RunLightGenerate(const std::vector<std::string>& words) {
  std::string error;
  auto args = ParseArguments(words, {"size", "seed", "count"}, &error);
  if (!args) return BadInput(error);
  if (!args->positional.empty()) return BadInput("light-generate takes no word \"" + args->positional.front() + "\"");
  if (!args->Has("size") || !args->Has("seed")) return BadInput("light-generate needs --size WxH and --seed N");
  std::optional<BoardSize> size = ParseBoardSize(args->options.at("size"), kMinSide, kMaxSide);
  if (!size)
    return BadInput("size \"" + args->options.at("size") + "\" is not WxH with sides " + std::to_string(kMinSide) +
                    " to " + std::to_string(kMaxSide));
  std::optional<uint64_t> seed = ParseSeed(args->options.at("seed"));
  if (!seed) return BadInput("seed \"" + args->options.at("seed") + "\" is not a whole number 0 to 2^64-1");
  int64_t count = 1;
  if (args->Has("count")) {
    auto parsed = ParseWhole(args->options.at("count"), 1, 100000);
    if (!parsed) return BadInput("count \"" + args->options.at("count") + "\" is not a number 1 to 100000");
    count = *parsed;
  }
  // Seeded once, outside the loop, so each board carries on from the state the last one left. A
  // source made anew from the same seed inside the loop would start each board from the same
  // point.
  engine::Random random(*seed);
  int regrown = 0;
  for (int64_t i = 0; i < count; ++i) {
    LightGeneratorStats stats;
    std::printf("%s\n", GenerateLevelText(size->columns, size->rows, random, &stats).c_str());
    if (stats.attempts > 1) ++regrown;
  }
  // The summary goes to stderr, so redirected standard output holds only the boards.
  std::fprintf(stderr, "%lld boards, %d grown more than once\n", static_cast<long long>(count), regrown);
  return kOk;
}

// Fills each pack with distinct boards, sorts them and writes them as DIR/<pack>/lv_1 upwards. A
// failure returns at once and leaves the packs already written on disk.
int RunLightBuild(const std::vector<std::string>& words) {
  std::string error;
  auto args = ParseArguments(words, {"seed", "out"}, &error);
  if (!args) return BadInput(error);
  if (!args->positional.empty()) return BadInput("light-build takes no word \"" + args->positional.front() + "\"");
  if (!args->Has("seed") || !args->Has("out")) return BadInput("light-build needs --seed N and --out DIR");
  std::optional<uint64_t> seed = ParseSeed(args->options.at("seed"));
  if (!seed) return BadInput("seed \"" + args->options.at("seed") + "\" is not a whole number 0 to 2^64-1");
  if (!UsableOutFolder(args->options.at("out"), &error)) return BadInput(error);
  const std::filesystem::path out = args->options.at("out");

  for (int pack = 1; pack <= kPackCount; ++pack) {
    BoardSize size;
    LightBoardSize(pack, size);
    // A fresh source per pack keeps the draws spent on one pack, duplicates included, from
    // shifting the boards of the next.
    engine::Random random(PackSeed(*seed, pack));
    struct Level {
      int taps;
      std::string text;
    };
    std::vector<Level> levels;
    std::set<std::string> seen;
    int regrown = 0;
    // Counts accepted boards, not tries, so the pack's size must allow at least kLevelsPerPack
    // different boards for the loop to end.
    while (static_cast<int>(levels.size()) < kLevelsPerPack) {
      LightGeneratorStats stats;
      std::string text = GenerateLevelText(size.columns, size.rows, random, &stats);
      if (stats.attempts > 1) ++regrown;
      // Reading the text back gives the cells that MinimumTaps needs and proves that the reader
      // accepts what will be written.
      auto cells = ReadLevelText(text, size.columns, size.rows);
      if (!cells) return BadInput("pack " + std::to_string(pack) + ": the generator made a board its reader refuses");
      // A repeated text is dropped before its taps are counted. Its regrowth is already in the
      // tally, so regrown can include boards that are not in the pack. The set keeps its own copy,
      // which leaves text free to be moved below.
      if (!seen.insert(text).second) continue;
      levels.push_back({MinimumTaps(*cells), std::move(text)});
    }
    // Stable, so boards with equal taps keep the order they were generated in: taps 5, 3, 5 become
    // 3, then the first 5, then the second.
    std::stable_sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) { return a.taps < b.taps; });
    const std::filesystem::path folder = out / std::to_string(pack);
    std::error_code made;
    // The error code form does not throw on failure. A folder that could not be made shows up
    // below, when the first file in it fails to open.
    std::filesystem::create_directories(folder, made);
    for (int i = 0; i < kLevelsPerPack; ++i) {
      std::ofstream file(folder / ("lv_" + std::to_string(i + 1)), std::ios::binary | std::ios::trunc);
      file << levels[static_cast<std::size_t>(i)].text;
      if (!file) return BadInput("cannot write " + (folder / ("lv_" + std::to_string(i + 1))).string());
    }
    // After the sort the first and last levels hold the lowest and highest taps.
    std::printf("pack %d (%d x %d): fewest taps %d to %d, %d boards grown more than once\n", pack, size.columns,
                size.rows, levels.front().taps, levels.back().taps, regrown);
  }
  return kOk;
}

}  // namespace tangle_levels
