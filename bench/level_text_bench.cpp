// What reading a hostile level text costs as its member count grows: a line object of
// N members (and a key given twice at the end) for a 4 x 5 board: refused as soon as
// it has more members than the board has cells, whatever N is.
#include <benchmark/benchmark.h>

#include <string>

#include "lines/level/level_file.h"

namespace {

std::string ManyKeys(int count) {
  std::string text = "{";
  for (int key = 0; key < count; ++key) text += (key ? ",\"" : "\"") + std::to_string(key) + "\":[]";
  return text + ",\"0\":[]}";
}

void BM_ReadLevelTextManyKeys(benchmark::State& state) {
  const std::string text = ManyKeys(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string reason;
    benchmark::DoNotOptimize(Corvane::Pipeway::ReadLevelText(text, 0, 4, 5, &reason));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadLevelTextManyKeys)->Arg(12000)->Arg(24000)->Arg(48000)->Unit(benchmark::kMicrosecond);

// The member bound lifted to the text's own size (a board of N x 2 cells): what is left
// is the JSON reader's own cost, which grows with the square of N because its ordered
// object looks each new member up among the earlier ones. This is why the bound matters.
void BM_ReadLevelTextManyKeysBigBoard(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string text = ManyKeys(count);
  for (auto _ : state) {
    std::string reason;
    benchmark::DoNotOptimize(Corvane::Pipeway::ReadLevelText(text, 0, count, 2, &reason));
  }
}
BENCHMARK(BM_ReadLevelTextManyKeysBigBoard)->Arg(3000)->Arg(6000)->Arg(12000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A hex level text of N members for the largest hexagon (11 x 9, 79 cells), each
// member's value `value`: with "0" a text of 100,000 members stays under a level file's
// size and is refused at its 80th member; with "[]" it is over the size and refused
// unread. Either way the reason is escaped and the time does not grow with N.
std::string ManyMembers(int count, const char* value) {
  std::string text = "{";
  for (int key = 0; key < count; ++key) text += (key ? ",\"" : "\"") + std::to_string(key) + "\":" + value;
  return text + "}";
}

void ReadHexManyMembers(benchmark::State& state, const char* value) {
  const std::string text = ManyMembers(static_cast<int>(state.range(0)), value);
  std::string reason;
  for (auto _ : state) benchmark::DoNotOptimize(Corvane::Pipeway::ReadLevelText(text, 10, 11, 9, &reason));
  state.SetLabel(std::to_string(text.size()) + " bytes: " + reason);
}
void BM_ReadHexLevelTextManyMembers(benchmark::State& state) { ReadHexManyMembers(state, "0"); }
void BM_ReadHexLevelTextManyMembersOverSize(benchmark::State& state) { ReadHexManyMembers(state, "[]"); }
BENCHMARK(BM_ReadHexLevelTextManyMembers)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadHexLevelTextManyMembersOverSize)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
