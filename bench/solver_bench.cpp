// The exact line solver per board: the shipped Bridge packs per board size, the
// shipped Hexagon packs per board size, and
// generated boards of 9 x 11 to 20 x 20 (bench/boards, every square mode; the 25 x 25
// and 30 x 30 boards take minutes per group and are timed by bench/sat_side_by_side.py). One
// iteration settles every board of the group once; the counters give the per-board
// median, 99th percentile and maximum in milliseconds of processor time. The difficulty measure (the
// count and the local-rules search, as the level build runs it) is timed on the
// shipped 8 x 10 packs, on the generated boards and on a sample of the shipped
// Hexagon packs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lines/shape/hex_board_size.h"
#include "lines/level/level_file.h"
#include "solver/board_puzzle.h"
#include "solver/difficulty.h"
#include "solver/square_solver.h"

namespace {

using Corvane::GridPos;
using Corvane::Pipeway::SquarePuzzle;

const std::filesystem::path kData = TANGLE_SOURCE_DATA_DIR;

// A level text read for its end points, bridge and frozen cells: each bracketed list
// of "x-y" cells is a line, in order; a "bridge" member names the bridge. This reads
// only what the solver needs, so the benchmark does not lean on the board's reader.
SquarePuzzle ReadPuzzle(const std::filesystem::path& file, int columns, int rows) {
  std::ifstream in(file);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  SquarePuzzle puzzle{columns, rows, {}, GridPos::Null(), {}};
  std::set<std::pair<int, int>> covered;
  auto cellAt = [&](size_t& i) {
    int x = 0, y = 0;
    while (i < text.size() && isdigit(static_cast<unsigned char>(text[i]))) x = x * 10 + (text[i++] - '0');
    ++i;  // '-'
    while (i < text.size() && isdigit(static_cast<unsigned char>(text[i]))) y = y * 10 + (text[i++] - '0');
    return GridPos{static_cast<float>(x), static_cast<float>(y)};
  };
  size_t bridgeAt = text.find("\"bridge\":\"");
  for (size_t i = 0; i < text.size() && i < bridgeAt; ++i) {
    if (text[i] != '[') continue;
    std::vector<GridPos> line;
    for (; i < text.size() && text[i] != ']'; ++i)
      if (isdigit(static_cast<unsigned char>(text[i])) && text[i - 1] == '"') line.push_back(cellAt(i));
    if (line.size() < 2) continue;
    puzzle.ends.push_back({line.front(), line.back()});
    for (GridPos p : line) covered.insert({static_cast<int>(p.x), static_cast<int>(p.y)});
  }
  if (bridgeAt != std::string::npos) {
    size_t i = bridgeAt + 10;
    puzzle.bridge = cellAt(i);
  }
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x)
      if (!covered.count({x, y}) && puzzle.bridge != GridPos{static_cast<float>(x), static_cast<float>(y)})
        puzzle.frozen.push_back({static_cast<float>(x), static_cast<float>(y)});
  return puzzle;
}

std::vector<SquarePuzzle> ShippedBoards(std::vector<int> packs, int columns, int rows) {
  std::vector<SquarePuzzle> boards;
  for (int pack : packs)
    for (int level = 1; level <= 160; ++level) {
      auto file = kData / "Data" / "1" / std::to_string(pack) / ("lv_" + std::to_string(level));
      if (std::filesystem::exists(file)) boards.push_back(ReadPuzzle(file, columns, rows));
    }
  return boards;
}

std::vector<SquarePuzzle> GeneratedBoards(int columns, int rows) {
  std::vector<SquarePuzzle> boards;
  auto folder = kData.parent_path() / "bench" / "boards" / (std::to_string(columns) + "x" + std::to_string(rows));
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) boards.push_back(ReadPuzzle(file, columns, rows));
  return boards;
}

double Quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  auto index = static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// The calling thread's processor time in milliseconds: per-board figures that hold on
// a busy machine, where wall time also counts the waits for a core.
double ThreadMillis() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Times fn on every board per iteration and reports per-board figures.
template <class Fn>
void PerBoard(benchmark::State& state, const std::vector<SquarePuzzle>& boards, Fn fn) {
  std::vector<double> millis;
  for (auto _ : state)
    for (const SquarePuzzle& board : boards) {
      double start = ThreadMillis();
      benchmark::DoNotOptimize(fn(board));
      millis.push_back(ThreadMillis() - start);
    }
  if (millis.empty()) return;
  state.counters["boards"] = static_cast<double>(boards.size());
  state.counters["median_ms"] = Quantile(millis, 0.5);
  state.counters["p99_ms"] = Quantile(millis, 0.99);
  state.counters["max_ms"] = *std::max_element(millis.begin(), millis.end());
}

int Count(const SquarePuzzle& board) { return Corvane::Pipeway::SolveSquare(board).solutions; }
int Difficulty(const SquarePuzzle& board) { return Corvane::Pipeway::AnalyseLevel(board).difficulty; }

struct Shipped {
  int columns, rows;
  std::vector<int> packs;
};
const Shipped kShipped[] = {{4, 5, {1}}, {5, 6, {2, 3}}, {6, 7, {4, 5, 6}}, {7, 8, {7, 8, 9, 10}},
                            {8, 10, {11, 12, 13, 14, 15}}};

void BM_CountShipped(benchmark::State& state) {
  const Shipped& size = kShipped[state.range(0)];
  static std::vector<SquarePuzzle> boards[5];
  auto& group = boards[state.range(0)];
  if (group.empty()) group = ShippedBoards(size.packs, size.columns, size.rows);
  state.SetLabel(std::to_string(size.columns) + "x" + std::to_string(size.rows) + " shipped");
  PerBoard(state, group, Count);
}
BENCHMARK(BM_CountShipped)->DenseRange(0, 4)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_DifficultyShipped8x10(benchmark::State& state) {
  static std::vector<SquarePuzzle> boards = ShippedBoards({11, 12, 13, 14, 15}, 8, 10);
  state.SetLabel("8x10 shipped, count and difficulty");
  PerBoard(state, boards, Difficulty);
}
BENCHMARK(BM_DifficultyShipped8x10)->Iterations(1)->Unit(benchmark::kMillisecond);

// The shipped Hexagon packs of one board size, read with the board's own reader (the
// hexagon's cells are not the rectangle's).
// Every `step`th level of each pack.
std::vector<SquarePuzzle> ShippedHexBoards(int firstPack, int lastPack, int step = 1) {
  std::vector<SquarePuzzle> boards;
  for (int pack = firstPack; pack <= lastPack; ++pack) {
    const Corvane::Pipeway::BoardSize size = Corvane::Pipeway::HexBoardSize(pack);
    for (int level = step; level <= 160; level += step) {
      std::ifstream in(kData / "Data" / "10" / std::to_string(pack) / ("lv_" + std::to_string(level)));
      if (!in) continue;
      std::stringstream text;
      text << in.rdbuf();
      std::string why;
      auto read = Corvane::Pipeway::ReadLevelText(text.str(), 10, size.columns, size.rows, &why);
      if (read) boards.push_back(Corvane::Pipeway::PuzzleOfLevel(*read, size, true));
    }
  }
  return boards;
}

// Arguments: first and last pack of one hexagon size.
void BM_CountShippedHex(benchmark::State& state) {
  const auto first = static_cast<int>(state.range(0)), last = static_cast<int>(state.range(1));
  static std::vector<SquarePuzzle> boards[16];
  auto& group = boards[first];
  if (group.empty()) group = ShippedHexBoards(first, last);
  const Corvane::Pipeway::BoardSize size = Corvane::Pipeway::HexBoardSize(first);
  state.SetLabel("hexagon " + std::to_string(size.columns) + "x" + std::to_string(size.rows) + " shipped");
  PerBoard(state, group, Count);
}
BENCHMARK(BM_CountShippedHex)
    ->Args({1, 1})
    ->Args({2, 3})
    ->Args({4, 6})
    ->Args({7, 10})
    ->Args({11, 15})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The difficulty measure on every 8th level of each pack of one hexagon size (most
// 79-cell boards of the last packs run into the search's node limit, 0.1 to 0.3 s
// each). Arguments: first and last pack.
void BM_DifficultyShippedHex(benchmark::State& state) {
  const auto first = static_cast<int>(state.range(0)), last = static_cast<int>(state.range(1));
  const std::vector<SquarePuzzle> boards = ShippedHexBoards(first, last, 8);
  const Corvane::Pipeway::BoardSize size = Corvane::Pipeway::HexBoardSize(first);
  state.SetLabel("hexagon " + std::to_string(size.columns) + "x" + std::to_string(size.rows) +
                 " shipped, count and difficulty");
  PerBoard(state, boards, Difficulty);
}
BENCHMARK(BM_DifficultyShippedHex)->Args({7, 10})->Args({11, 15})->Iterations(1)->Unit(benchmark::kMillisecond);

// One measure on the generated boards of one size (arguments: columns, rows); the
// difficulty is measured on the unique ones, the others are only counted.
void OnGenerated(benchmark::State& state, int (*measure)(const SquarePuzzle&), const std::string& what) {
  auto boards = GeneratedBoards(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)) + " generated" + what);
  PerBoard(state, boards, measure);
}
void BM_CountGenerated(benchmark::State& state) { OnGenerated(state, Count, ""); }
void BM_DifficultyGenerated(benchmark::State& state) { OnGenerated(state, Difficulty, ", count and difficulty"); }
void GeneratedSizes(benchmark::internal::Benchmark* bench) {
  bench->Args({9, 11})->Args({10, 12})->Args({12, 14})->Args({15, 15})->Iterations(1)->Unit(benchmark::kMillisecond);
}
// The count goes on to the larger boards, whose difficulty search mostly stops at its
// node limit.
void CountedSizes(benchmark::internal::Benchmark* bench) {
  GeneratedSizes(bench);
  bench->Args({18, 18})->Args({20, 20})->Args({25, 25})->Args({30, 30});
}
BENCHMARK(BM_CountGenerated)->Apply(CountedSizes);
BENCHMARK(BM_DifficultyGenerated)->Apply(GeneratedSizes);

}  // namespace
