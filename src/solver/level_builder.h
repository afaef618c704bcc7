// Builds the shipped level packs of one square mode. For each group of packs that
// share a board size it makes candidate boards with the game's own generator, keeps
// those that pass the generator's acceptance test and have exactly one solution (and
// are not a repeat of a kept board), measures their difficulty, orders them from
// easiest to hardest and deals them out: the group's first pack gets the easiest 160,
// its last pack the hardest. The files are the board's own level text.
//
// Candidate i of a group is generated from CandidateSeed(seed, first pack, i) and
// candidates are taken in index order, so the same seed gives the same files for any
// number of threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Corvane::Pipeway {

struct BuildOptions {
  int mode = 1;
  uint64_t seed = 1;
  std::filesystem::path outDir;  // files go to outDir/Data/<mode>/<pack>/lv_<level>
  int threads = 1;
  int levelsPerPack = 160;
  std::vector<int> packs;        // empty: every pack, 1 to 15
  std::function<void(const std::string&)> progress;  // one line per finished group
};

// What the candidates of one board size came to.
struct SizeStats {
  int columns = 0;
  int rows = 0;
  int candidates = 0;         // seeds tried
  int notGenerated = 0;       // the generator found no board that passed its test
  int unique = 0;             // exactly one solution
  int multiple = 0;
  int unsolvable = 0;
  int undecided = 0;          // the search hit its node limit
  int repeats = 0;            // unique, but the same puzzle as a board kept before
  int mismatched = 0;         // unique, but not the generator's own solution (a fault)
  double generateMillis = 0;  // total time in the generator
  std::vector<double> solveMillis;  // the exact search (count up to 2) per generated board
  std::vector<double> rateMillis;   // the difficulty search per unique board
};

struct PackBuild {
  int pack = 0;
  int columns = 0;
  int rows = 0;
  int firstDifficulty = 0;  // of level 1
  int lastDifficulty = 0;   // of the last level
};

struct BuildResult {
  std::string error;  // empty on success
  std::vector<SizeStats> sizes;
  std::vector<PackBuild> packs;
};

// Sets Constant::GAME_MODE and Constant::PACK while it runs and restores them after.
BuildResult BuildLevels(const BuildOptions& options);

// The relative path of a level file: "Data/<mode>/<pack>/lv_<level>".
std::string LevelPath(int mode, int pack, int level);

// Median and maximum of a list (0 for an empty list).
double Median(std::vector<double> values);
double Maximum(const std::vector<double>& values);

}  // namespace Corvane::Pipeway
