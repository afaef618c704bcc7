// Builds the shipped level packs of one square mode. For each group of packs that
// share a board size it makes candidate boards with the game's own generator, keeps
// those that pass the generator's acceptance test and have exactly one solution (and
// are not a repeat of a kept board), measures their difficulty, orders them from
// easiest to hardest and deals them out: the group's first pack gets the easiest 160,
// its last pack the hardest. The files are the board's own level text; their paths are
// LevelFilePath's, below outDir.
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

#include "state/play_state.h"

namespace Corvane::Pipeway {

struct BuildOptions {
  int mode = 1;                  // 0 Classic, 1 Bridge, 2 Freeze
  uint64_t seed = 1;
  std::filesystem::path outDir;  // files go to outDir/Data/<mode>/<pack>/lv_<level>
  int threads = 1;
  int levelsPerPack = kLevelsPerPack;
  std::vector<int> packs;        // empty: every pack, 1 to kPackCount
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

// Every worker gets its own candidate maker with the mode and board size as values.
BuildResult BuildLevels(const BuildOptions& options);

// Median and maximum of a list (0 for an empty list).
double Median(std::vector<double> values);
double Maximum(const std::vector<double>& values);

}  // namespace Corvane::Pipeway
