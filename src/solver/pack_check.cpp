#include "solver/pack_check.h"

#include <algorithm>
#include <optional>

#include "board_square/game_controller.h"
#include "engine/context.h"
#include "solver/board_puzzle.h"
#include "solver/difficulty.h"
#include "solver/level_builder.h"
#include "solver/parallel.h"
#include "solver/play_state_guard.h"
#include "state/constant.h"

namespace Corvane::Pipeway {

namespace {

std::vector<int> OneTo(int last) {
  std::vector<int> all;
  for (int i = 1; i <= last; ++i) all.push_back(i);
  return all;
}

// A board that reads its levels from dataDir and remembers why the loader refused one.
class LoadingBoard {
 public:
  explicit LoadingBoard(const std::filesystem::path& dataDir) {
    ctx_.resources = engine::Resources(dataDir);
    ctx_.log.toStderr = false;
    ctx_.log.Subscribe([this](engine::LogKind, const std::string& line) {
      if (line.rfind("Level ", 0) == 0 && reason_.empty()) reason_ = line;
    });
    board_ = &CreateSquareBoard(ctx_);
  }

  // Lays out the board of the current pack.
  void Layout() {
    board_->CheckMapSize();
    board_->RenderMap();
  }

  // Loads the current level; the puzzle when the loader took the file, else nothing.
  std::optional<SquarePuzzle> Load(std::string& reason) {
    reason_.clear();
    board_->generatorStats = {};
    board_->NewMap();
    if (board_->generatorStats.attempts > 0 || board_->generatorStats.shippedLevel ||
        board_->generatorStats.plainBoard) {
      reason = reason_.empty() ? "the loader did not take the file" : reason_;
      return std::nullopt;
    }
    return PuzzleOfBoard(*board_);
  }

  int Columns() const { return board_->COLUMN; }
  int Rows() const { return board_->ROW; }

 private:
  engine::Context ctx_;
  GameController* board_ = nullptr;
  std::string reason_;
};

}  // namespace

std::vector<PackCheck> CheckPacks(const std::filesystem::path& dataDir, const CheckOptions& options) {
  PlayStateGuard guard;
  Constant::GAME_MODE = options.mode;
  Constant::IS_INFINITE = false;
  const std::vector<int> packs = options.packs.empty() ? OneTo(kShippedPacks) : options.packs;
  const std::vector<int> levels = options.levels.empty() ? OneTo(kShippedLevelsPerPack) : options.levels;

  std::vector<PackCheck> result;
  LoadingBoard board(dataDir);
  for (int pack : packs) {
    PackCheck check;
    check.pack = pack;
    Constant::PACK = pack;
    board.Layout();
    check.columns = board.Columns();
    check.rows = board.Rows();
    std::vector<std::optional<SquarePuzzle>> puzzles;
    for (int level : levels) {
      LevelCheck item;
      item.level = level;
      Constant::LEVEL = level;
      const std::filesystem::path file = dataDir / LevelPath(options.mode, pack, level);
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec)) {
        item.missing = true;
        item.reason = "no file " + file.string();
        puzzles.emplace_back();
      } else {
        puzzles.push_back(board.Load(item.reason));
        item.rejected = !puzzles.back().has_value();
      }
      check.levels.push_back(std::move(item));
    }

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
      ++check.files;
      if (item.rejected) {
        ++check.rejected;
        continue;
      }
      const LevelAnalysis& analysis = analyses[i];
      item.solutions = analysis.solutions;
      item.decided = analysis.decided;
      item.difficulty = analysis.difficulty;
      if (!analysis.decided) {
        ++check.undecided;
      } else if (analysis.solutions == 0) {
        ++check.unsolvable;
      } else if (analysis.solutions > 1) {
        ++check.multiple;
      } else {
        ++check.unique;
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
  if (pack.undecided > 0) line += ", " + std::to_string(pack.undecided) + " undecided";
  if (pack.unique > 0)
    line += ", difficulty " + std::to_string(pack.minDifficulty) + ".." + std::to_string(pack.maxDifficulty);
  else
    line += ", difficulty -";
  return line;
}

}  // namespace Corvane::Pipeway
