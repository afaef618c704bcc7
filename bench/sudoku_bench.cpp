// The Sudoku solver on the game's 44 stored puzzles and on two hard sets of our own
// making (each puzzle proved to have one solution, the smallest solution kept), and
// one whole new game: puzzle choice with its acceptance test, the board shown and
// saved.
//   sudoku_tough_puzzles.txt   3000 minimal puzzles that singles cannot solve
//                              (tangle-levels sudoku-make --grade tough, seeds 201-203)
//   sudoku_expert_puzzles.txt  1000 puzzles of the Expert grade, the ones that take
//                              our solver the most guesses (--grade expert, seeds 102-103)
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/context.h"
#include "platform/desktop/sqlite_preferences.h"
#include "sudoku/data.h"
#include "sudoku/game.h"
#include "sudoku/solver.h"

namespace {

std::vector<Sudoku::Grid> StoredPuzzles() {
  std::vector<Sudoku::Grid> grids;
  for (auto difficult : {Sudoku::Difficult::Easy, Sudoku::Difficult::Medium, Sudoku::Difficult::Hard,
                         Sudoku::Difficult::Expert}) {
    for (const std::string& entry : Sudoku::Data::ListOf(difficult)) {
      grids.push_back(*Sudoku::ParseGrid(entry.substr(0, 81)));
    }
  }
  return grids;
}

std::vector<Sudoku::Grid> PuzzleFile(const char* name) {
  std::vector<Sudoku::Grid> grids;
  std::ifstream in(std::string(TANGLE_BENCH_DIR) + "/" + name);
  for (std::string line; std::getline(in, line);) {
    if (auto grid = Sudoku::ParseGrid(line)) grids.push_back(*grid);
  }
  return grids;
}

// One iteration solves every puzzle of the set once.
void SolveSet(benchmark::State& state, const std::vector<Sudoku::Grid>& puzzles) {
  if (puzzles.empty()) {
    state.SkipWithError("no puzzles");
    return;
  }
  Sudoku::Solver solver;
  for (auto _ : state) {
    for (const auto& puzzle : puzzles) {
      solver.Solve(puzzle);
      benchmark::DoNotOptimize(solver.SolutionCount());
    }
  }
  state.counters["per_puzzle"] = benchmark::Counter(static_cast<double>(puzzles.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(puzzles.size()));
}

void BM_SudokuSolveStored(benchmark::State& state) {
  static const auto puzzles = StoredPuzzles();
  SolveSet(state, puzzles);
}
BENCHMARK(BM_SudokuSolveStored)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SudokuSolveToughSet(benchmark::State& state) {
  static const auto puzzles = PuzzleFile("sudoku_tough_puzzles.txt");
  SolveSet(state, puzzles);
}
BENCHMARK(BM_SudokuSolveToughSet)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SudokuSolveExpertSet(benchmark::State& state) {
  static const auto puzzles = PuzzleFile("sudoku_expert_puzzles.txt");
  SolveSet(state, puzzles);
}
BENCHMARK(BM_SudokuSolveExpertSet)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A new game at each difficulty, in the in-memory store (the SQLite store's writes
// are timed by the settings benchmark).
void BM_SudokuNewGame(benchmark::State& state) {
  engine::Context ctx;
  ctx.log.toStderr = false;
  Sudoku::Game game(ctx);
  game.Start();
  int difficult = static_cast<int>(state.range(0));
  for (auto _ : state) game.Replay(difficult);
}
BENCHMARK(BM_SudokuNewGame)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same in the SQLite store the game uses, where each of the new game's writes is
// its own committed transaction.
void BM_SudokuNewGameSqlite(benchmark::State& state) {
  auto file = std::filesystem::temp_directory_path() / ("sudoku_bench_" + std::to_string(getpid()) + ".db");
  {
    engine::Context ctx;
    ctx.log.toStderr = false;
    ctx.prefs = platform_desktop::OpenSqlitePreferences(file, ctx.log);
    Sudoku::Game game(ctx);
    game.Start();
    for (auto _ : state) game.Replay(Sudoku::Game::NextPuzzleAtStoredDifficulty);
  }
  std::error_code ec;
  for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + end, ec);
}
BENCHMARK(BM_SudokuNewGameSqlite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
