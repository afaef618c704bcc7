// What refusing a hostile 1 MiB text costs each reader of outside JSON: an object of
// 1 MiB of members, nesting 1 MiB deep, a text just past 1 MiB, and a 1 MiB list that
// keeps to every limit. Every reader goes through the bounded JSON front; the level
// reader is one for both shapes, measured here on each.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "lines/level/level_file.h"
#include "lines/rules/board_resume.h"
#include "light/level_text.h"
#include "state/level_marks.h"
#include "state/report.h"
#include "sudoku/records.h"

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

std::string ManyMembers() {
  std::string text = "{";
  for (int n = 0; text.size() < kMiB - 16; ++n) text += (n ? ",\"" : "\"") + std::to_string(n) + "\":[]";
  return text + "}";
}

// A list that keeps to every limit: read to its end (or to the first entry a reader
// refuses).
std::string LongList() {
  std::string text = "{\"Items\":[";
  while (text.size() < kMiB - 32) text += "{\"i\":1,\"v\":2},";
  return text + "{\"i\":1,\"v\":2}]}";
}

const std::vector<std::string>& Attacks() {
  static const std::vector<std::string> attacks = {
      ManyMembers(), std::string(kMiB / 2, '[') + std::string(kMiB / 2, ']'), "[" + std::string(kMiB, ' ') + "]",
      LongList()};
  return attacks;
}

using ReadFn = std::function<bool(const std::string&)>;

const std::vector<std::pair<const char*, ReadFn>>& Readers() {
  static const Sudoku::Records records(81);
  static const std::vector<std::pair<const char*, ReadFn>> readers = {
      {"square_level", [](const std::string& t) { std::string r; return !!Corvane::Pipeway::ReadLevelText(t, 1, 5, 6, &r); }},
      {"hex_level", [](const std::string& t) { std::string r; return !!Corvane::Pipeway::ReadLevelText(t, 10, 5, 5, &r); }},
      {"light_level", [](const std::string& t) { std::string r; return !!Corvane::Gridlamp::ReadLevelText(t, 5, 5, &r); }},
      {"board_in_progress", [](const std::string& t) { std::string r; return !!Corvane::Pipeway::ReadBoardInProgress(t, 5, 6, &r); }},
      {"sudoku_saved_game", [](const std::string& t) { std::string r; return !!Sudoku::ReadRecords(t, &r); }},
      {"sudoku_moves", [](const std::string& t) { std::string r; return !!Sudoku::ReadActions(t, records, &r); }},
      {"report", [](const std::string& t) { return !!Corvane::iReport::FromJson(t); }},
      {"level_marks", [](const std::string& t) { return Corvane::ReadLevelMarks(t, false, 160, 1).damaged; }},
  };
  return readers;
}

const char* kAttackNames[] = {"members", "nesting", "past_1MiB", "long_list"};

void BM_RefuseAt1MiB(benchmark::State& state, const ReadFn& read, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(read(text));
}

// One benchmark per reader and attack.
const bool kRegistered = [] {
  for (const auto& [name, read] : Readers())
    for (std::size_t a = 0; a < Attacks().size(); ++a) {
      auto* bench = benchmark::RegisterBenchmark((std::string("BM_RefuseAt1MiB/") + name + "/" + kAttackNames[a]).c_str(),
                                                 BM_RefuseAt1MiB, read, Attacks()[a]);
      bench->Unit(benchmark::kMillisecond);
    }
  return true;
}();

}  // namespace
