/*
 * Makes the level files of one game mode, one group of equally sized packs after another, and
 * stops at the first failure. BuildLevels checks the options and forms the groups; for each one
 * CollectGroup has workers make and analyse candidates, then filters them in index order into a
 * list of kept boards. That list is sorted by difficulty, cut into one slice per pack and written
 * out. Files already written stay on disk when a later step fails.
 */
#include "solver/level_builder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include "lines/shape/board_shape.h"
#include "lines/level/level_file.h"
#include "lines/shape/pack_board_size.h"
#include "solver/candidate_maker.h"
#include "solver/difficulty.h"
#include "solver/parallel.h"
#include "state/game_mode.h"

namespace Corvane::Pipeway {

namespace {

// A group gives up after this many candidates per level it needs.
constexpr int kCandidatesPerLevel = 40;

using Clock = std::chrono::steady_clock;

double MillisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Group {
  BoardSize size;
  std::vector<int> packs;
};

// One candidate's outcome, computed on a worker thread.
struct Outcome {
  // Empty when the maker found no board; the analysis then keeps its defaults and must not be
  // read.
  std::optional<CandidateBoard> board;
  LevelAnalysis analysis;
  bool matchesGenerator = false;
  double generateMillis = 0;
};

struct Kept {
  std::string text;
  int difficulty = 0;
  uint64_t localGuesses = 0;
  uint64_t localNodes = 0;
  std::size_t index = 0;
};

// The puzzle without its line order: the set of end-point pairs and the bridge.
using PuzzleKey = std::tuple<std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>>, int, int>;

// Swaps each pair so that its smaller (y, x) end comes first, then sorts the pairs, so neither
// line order nor end order matters. A pair from (y 3, x 0) to (y 0, x 2) becomes ((0, 2), (3, 0)).
PuzzleKey KeyOf(const SquarePuzzle& puzzle) {
  std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> ends;
  for (auto [a, b] : puzzle.ends) {
    std::pair<int, int> first{static_cast<int>(a.y), static_cast<int>(a.x)};
    std::pair<int, int> second{static_cast<int>(b.y), static_cast<int>(b.x)};
    if (second < first) std::swap(first, second);
    ends.push_back({first, second});
  }
  std::sort(ends.begin(), ends.end());
  return {ends, static_cast<int>(puzzle.bridge.x), static_cast<int>(puzzle.bridge.y)};
}

// Whether the solver's only solution is the line set the generator laid.
bool SameAsGenerator(const std::string& text, int mode, int columns, int rows,
                     const std::vector<std::vector<GridPos>>& solution) {
  std::optional<LevelData> level = ReadLevelText(text, mode, columns, rows, nullptr);
  // The equal sizes checked here keep solution[k++] below in bounds. Paths are then compared cell
  // by cell in line order, so the same path listed from its other end counts as different.
  if (!level || level->lines.size() != solution.size()) return false;
  std::size_t k = 0;
  for (const auto& [key, cells] : level->lines)
    if (cells != solution[k++]) return false;
  return true;
}

Outcome MakeOutcome(CandidateMaker& maker, uint64_t seed, int mode) {
  Outcome outcome;
  Clock::time_point start = Clock::now();
  outcome.board = maker.Make(seed);
  outcome.generateMillis = MillisSince(start);
  if (!outcome.board) return outcome;
  outcome.analysis = AnalyseLevel(outcome.board->puzzle);
  // With two or more solutions the first one found may rightly differ from the generator's, so the
  // comparison means something only for a unique board.
  if (outcome.analysis.solutions == 1)
    outcome.matchesGenerator =
        SameAsGenerator(outcome.board->text, mode, maker.Columns(), maker.Rows(), outcome.analysis.firstSolution);
  return outcome;
}

bool WriteFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create the folder " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  // Binary mode keeps the line ends of the text as they are on every platform, and truncation
  // replaces an older file.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a write that fails only then still shows in the test below.
  out.close();
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

// Collects the group's boards: unique, new, in candidate order.
std::vector<Kept> CollectGroup(const Group& group, GameMode mode, const BuildOptions& options, SizeStats& stats,
                               std::string& error) {
  // With 160 levels per pack and 3 packs, need is 480 and limit is 480 * 40 = 19200 candidates.
  const std::size_t need = static_cast<std::size_t>(options.levelsPerPack) * group.packs.size();
  const std::size_t limit = need * kCandidatesPerLevel;
  const int workers = std::max(1, options.threads);
  // One maker per worker, picked by worker number in make, so workers with different numbers do
  // not share a maker.
  std::vector<std::unique_ptr<CandidateMaker>> makers;
  for (int w = 0; w < workers; ++w) makers.push_back(std::make_unique<CandidateMaker>(mode, group.size));

  std::vector<Kept> kept;
  std::set<PuzzleKey> seen;
  // Candidates are made on the workers and taken in index order until the group is full.
  auto make = [&](std::size_t i, int worker) {
    // The seed depends on the first pack asked for, so leaving that pack out of options.packs can
    // change the boards of the group's other packs.
    const uint64_t seed = CandidateSeed(options.seed, group.packs.front(), i);
    return MakeOutcome(*makers[static_cast<std::size_t>(worker)], seed, ModeNumber(mode));
  };
  // Returns true to go on and false once the group is full. Candidates split into notGenerated,
  // unsolvable, multiple and unique; mismatched and repeats are parts of unique. So 100 candidates
  // with 10 not generated, 50 multiple and 40 unique, of which 1 is mismatched and 3 are repeats,
  // leave 36 kept. It changes stats, seen and kept without a lock, so calls must not overlap.
  auto take = [&](std::size_t i, Outcome&& outcome) {
    ++stats.candidates;
    stats.generateMillis += outcome.generateMillis;
    if (!outcome.board) {
      ++stats.notGenerated;
      return true;
    }
    const LevelAnalysis& analysis = outcome.analysis;
    stats.solveMillis.push_back(analysis.fullMillis);
    if (analysis.solutions == 0) {
      ++stats.unsolvable;
      return true;
    }
    if (analysis.solutions > 1) {
      ++stats.multiple;
      return true;
    }
    ++stats.unique;
    stats.rateMillis.push_back(analysis.localMillis);
    if (!outcome.matchesGenerator) {
      ++stats.mismatched;
      return true;
    }
    // Only boards that passed the tests above enter seen, so a rejected board cannot make a later
    // one count as a repeat.
    if (!seen.insert(KeyOf(outcome.board->puzzle)).second) {
      ++stats.repeats;
      return true;
    }
    kept.push_back({std::move(outcome.board->text), analysis.difficulty, analysis.localGuesses,
                    analysis.localNodes, i});
    return kept.size() < need;
  };
  ParallelInOrder(limit, workers, make, take);
  if (kept.size() < need)
    error = "only " + std::to_string(kept.size()) + " of " + std::to_string(need) + " unique " +
            std::to_string(group.size.columns) + " x " + std::to_string(group.size.rows) + " boards in " +
            std::to_string(limit) + " candidates";
  return kept;
}

std::vector<Group> GroupsOf(const std::vector<int>& packs, const GameRules& rules) {
  std::vector<Group> groups;
  for (int pack : packs) {
    const BoardSize size = BoardSizeOf(rules, pack);
    auto same = std::find_if(groups.begin(), groups.end(), [size](const Group& g) { return g.size == size; });
    if (same == groups.end()) {
      groups.push_back({size, {}});
      // push_back invalidates the old end iterator, so same has to be set again before it is used.
      same = groups.end() - 1;
    }
    same->packs.push_back(pack);
  }
  return groups;
}

}  // namespace

// Takes its own copy because nth_element reorders the list. For an even count it returns the upper
// of the two middle values: 3 for {1, 2, 3, 4}.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
  return values[middle];
}

double Maximum(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

BuildResult BuildLevels(const BuildOptions& options) {
  BuildResult result;
  const std::optional<GameMode> mode = GameModeFromNumber(options.mode);
  if (!mode) {
    result.error = "mode " + std::to_string(options.mode) +
                   " is no game mode (0 Classic, 1 Bridge, 2 Freeze, 10 Hexagon, 11 Hexa Freeze)";
    return result;
  }
  std::vector<int> packs = options.packs;
  if (packs.empty())
    for (int pack = 1; pack <= kPackCount; ++pack) packs.push_back(pack);
  // Ascending order gives lower packs the easier slices. A pack named twice would otherwise take
  // two slices, the second overwriting the files of the first.
  std::sort(packs.begin(), packs.end());
  packs.erase(std::unique(packs.begin(), packs.end()), packs.end());
  for (int pack : packs)
    if (pack < 1 || pack > kPackCount) {
      result.error = "pack " + std::to_string(pack) + " does not exist (packs are 1 to " + std::to_string(kPackCount) + ")";
      return result;
    }
  // Zero levels would leave kept empty and kept[from] out of range; a negative number would turn
  // into a huge size in the casts.
  if (options.levelsPerPack < 1) {
    result.error = "a pack needs at least one level";
    return result;
  }
  for (const Group& group : GroupsOf(packs, RulesOf(*mode))) {
    SizeStats stats;
    stats.columns = group.size.columns;
    stats.rows = group.size.rows;
    std::vector<Kept> kept = CollectGroup(group, *mode, options, stats, result.error);
    // Stored before the error test, so the counts of a group that fell short still reach the
    // caller.
    result.sizes.push_back(std::move(stats));
    if (!result.error.empty()) return result;

    // The index differs for each kept board, so no two compare equal and the order is fully
    // settled.
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
      return std::tie(a.difficulty, a.localGuesses, a.localNodes, a.index) <
             std::tie(b.difficulty, b.localGuesses, b.localNodes, b.index);
    });
    for (std::size_t p = 0; p < group.packs.size(); ++p) {
      const int pack = group.packs[p];
      const std::size_t from = p * static_cast<std::size_t>(options.levelsPerPack);
      for (int level = 1; level <= options.levelsPerPack; ++level) {
        // In bounds because CollectGroup reported no error, so kept holds a full slice for each
        // pack. With 160 levels per pack, level 1 of the second pack is kept[160].
        const Kept& board = kept[from + static_cast<std::size_t>(level - 1)];
        if (!WriteFile(options.outDir / LevelFilePath(options.mode, pack, level), board.text, result.error))
          return result;
      }
      result.packs.push_back({pack, group.size.columns, group.size.rows, kept[from].difficulty,
                              kept[from + static_cast<std::size_t>(options.levelsPerPack) - 1].difficulty});
    }
    if (options.progress) {
      const SizeStats& s = result.sizes.back();
      // Names just the first and last pack of the group, so packs 2, 3 and 6 would read as "packs
      // 2-6".
      std::string named = group.packs.size() == 1 ? "pack " + std::to_string(group.packs.front())
                                                  : "packs " + std::to_string(group.packs.front()) + "-" +
                                                        std::to_string(group.packs.back());
      options.progress(named + " (" + std::to_string(group.size.columns) + " x " + std::to_string(group.size.rows) +
                       "): " + std::to_string(kept.size()) + " levels from " + std::to_string(s.candidates) +
                       " candidates");
    }
  }
  return result;
}

}  // namespace Corvane::Pipeway
