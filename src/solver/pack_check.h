// Checks shipped level files the way the game meets them: each file is read with the
// board's own strict reader (ReadLevelText) for its pack's board size, then the exact
// solver counts its solutions and the difficulty measure rates it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Corvane::Pipeway {

struct LevelCheck {
  int level = 0;
  bool missing = false;       // no such file
  bool rejected = false;      // the loader refused it (and would generate a board)
  std::string reason;         // why it was not loaded, in the board's words, for rejected and missing files
  int solutions = 0;          // 0, 1 or 2 ("two or more")
  int difficulty = 0;         // for unique levels
};

struct PackCheck {
  int pack = 0;
  int columns = 0;
  int rows = 0;
  std::vector<LevelCheck> levels;
  int files = 0;
  int unique = 0;
  int multiple = 0;
  int unsolvable = 0;
  int rejected = 0;
  int missing = 0;
  int minDifficulty = 0;      // over the unique levels
  int maxDifficulty = 0;
  bool Sound() const { return missing == 0 && unique == static_cast<int>(levels.size()); }
};

struct CheckOptions {
  int mode = 1;
  std::vector<int> packs;   // empty: 1 to kPackCount
  std::vector<int> levels;  // empty: 1 to kLevelsPerPack
  int threads = 1;          // for the solver; loading stays on the calling thread
};

// Reads dataDir/Data/<mode>/<pack>/lv_<level> (LevelFilePath) for every pack and level
// asked for.
std::vector<PackCheck> CheckPacks(const std::filesystem::path& dataDir, const CheckOptions& options);

// One summary line of a pack.
std::string PackSummary(const PackCheck& pack);

}  // namespace Corvane::Pipeway
