/*
 * Turns pack and level numbers into one tally per pack, in three passes over the pack's levels.
 * The first pass loads the puzzles one after another on the calling thread, the second analyses
 * them on the worker threads, and the third adds up the counters in level order. The passes share
 * only an index: entry i of the level list, the puzzles and the analyses is the same level.
 * PackSummary then turns a finished tally into text and computes nothing new.
 */
#include "solver/pack_check.h"

#include <algorithm>
#include <optional>

#include "lines/shape/board_shape.h"
#include "lines/level/level_file.h"
#include "lines/shape/pack_board_size.h"
#include "engine/resources.h"
#include "solver/board_puzzle.h"
#include "solver/difficulty.h"
#include "solver/parallel.h"
#include "state/play_state.h"

namespace Corvane::Pipeway {

namespace {

// Counts from 1 up to and including last, so 3 gives 1, 2, 3; a last below 1 gives an empty list.
std::vector<int> OneTo(int last) {
  std::vector<int> all;
  for (int i = 1; i <= last; ++i) all.push_back(i);
  return all;
}

// Reads a level the way the board does when it starts one: the resource text, then the
// board's strict reader for the pack's size. The puzzle when the reader took the file;
// else nothing, with the reason in the words of the board's log line.
std::optional<SquarePuzzle> LoadLevel(const engine::Resources& resources, int mode, int pack, int level,
                                      std::string& reason) {
  const std::string path = LevelFilePath(mode, pack, level);
  const BoardSize size = BoardSizeOf(RulesOf(mode), pack);
  std::optional<std::string> text = resources.ReadText(path);
  if (!text) {
    reason = "Level " + path + " not found; generating a board";
    return std::nullopt;
  }
  std::string why;
  std::optional<LevelData> read = ReadLevelText(*text, mode, size.columns, size.rows, &why);
  if (!read) {
    reason = "Level " + path + " refused (" + why + "); generating a board";
    return std::nullopt;
  }
  return PuzzleOfLevel(*read, size, RulesOf(mode).hexBoard);
}

}  // namespace

std::vector<PackCheck> CheckPacks(const std::filesystem::path& dataDir, const CheckOptions& options) {
  // Lists given by the caller are used as they stand: their order is the order of the results, and
  // a number named twice is checked and counted twice.
  const std::vector<int> packs = options.packs.empty() ? OneTo(kPackCount) : options.packs;
  const std::vector<int> levels = options.levels.empty() ? OneTo(kLevelsPerPack) : options.levels;
  const engine::Resources resources(dataDir);

  std::vector<PackCheck> result;
  for (int pack : packs) {
    PackCheck check;
    check.pack = pack;
    const BoardSize size = BoardSizeOf(RulesOf(options.mode), pack);
    check.columns = size.columns;
    check.rows = size.rows;
    std::vector<std::optional<SquarePuzzle>> puzzles;
    for (int level : levels) {
      LevelCheck item;
      item.level = level;
      const std::filesystem::path file = dataDir / LevelFilePath(options.mode, pack, level);
      // With an error code the file test returns false instead of throwing, so a path that can't
      // be examined counts as missing and the run goes on.
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec)) {
        item.missing = true;
        item.reason = "no file " + file.string();
        // The empty entry keeps the puzzles in step with the level list; without it, later levels
        // would get their neighbour's analysis.
        puzzles.emplace_back();
      } else {
        puzzles.push_back(LoadLevel(resources, options.mode, pack, level, item.reason));
        item.rejected = !puzzles.back().has_value();
      }
      check.levels.push_back(std::move(item));
    }

    // Sized before the threads start, so each call writes only its own element and needs no lock.
    std::vector<LevelAnalysis> analyses(puzzles.size());
    ParallelFor(puzzles.size(), options.threads, [&](std::size_t i, int) {
      if (puzzles[i]) analyses[i] = AnalyseLevel(*puzzles[i]);
    });

    bool anyUnique = false;
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
      LevelCheck& item = check.levels[i];
      if (item.missing) {
        ++check.missing;
        continue;
      }
      // Counts rejected files too, so files plus missing equals the number of levels asked for.
      ++check.files;
      if (item.rejected) {
        ++check.rejected;
        continue;
      }
      const LevelAnalysis& analysis = analyses[i];
      item.solutions = analysis.solutions;
      item.difficulty = analysis.difficulty;
      if (analysis.solutions == 0) {
        ++check.unsolvable;
      } else if (analysis.solutions > 1) {
        ++check.multiple;
      } else {
        ++check.unique;
        // The first unique level sets both bounds, because a minimum starting from the field's 0
        // would stay there. Difficulties 7, 4, 9 give 7..7, then 4..7, then 4..9.
        check.minDifficulty = anyUnique ? std::min(check.minDifficulty, item.difficulty) : item.difficulty;
        check.maxDifficulty = anyUnique ? std::max(check.maxDifficulty, item.difficulty) : item.difficulty;
        anyUnique = true;
      }
    }
    result.push_back(std::move(check));
  }
  return result;
}

std::string PackSummary(const PackCheck& pack) {
  std::string line = "pack " + std::to_string(pack.pack) + " (" + std::to_string(pack.columns) + " x " +
                     std::to_string(pack.rows) + "): " + std::to_string(pack.files) + " files, " +
                     std::to_string(pack.unique) + " unique, " + std::to_string(pack.multiple) + " multiple, " +
                     std::to_string(pack.unsolvable) + " unsolvable, " + std::to_string(pack.rejected) +
                     " rejected by the loader";
  if (pack.missing > 0) line += ", " + std::to_string(pack.missing) + " missing";
  // With no unique level both bounds are still 0, and the dash keeps that from reading as a
  // measured difficulty.
  if (pack.unique > 0)
    line += ", difficulty " + std::to_string(pack.minDifficulty) + ".." + std::to_string(pack.maxDifficulty);
  else
    line += ", difficulty -";
  return line;
}

}  // namespace Corvane::Pipeway
