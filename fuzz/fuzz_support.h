// Small helpers the fuzz checks share. Each check returns the first problem it finds
// (empty when none), so the fuzz targets can stop on it and the regression tests can
// report it; plus the soundness check of a shown board of either shape.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "lines/view/game_controller.h"

namespace tangle_fuzz {

[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

// The input of a target whose first byte picks what reads the text that follows, up
// to 1 MiB: check(selector, text) returns the first problem found, which stops the run.
template <class Check>
void RunSelected(const uint8_t* data, size_t size, Check check) {
  constexpr size_t kMaxText = size_t{1} << 20;
  if (size == 0 || size > kMaxText + 1) return;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (std::string problem = check(data[0], text); !problem.empty()) Fail(problem);
}

// Returns the message from the enclosing check when the condition does not hold.
#define FUZZ_REQUIRE(condition, message) \
  do {                                   \
    if (!(condition)) return (message);  \
  } while (0)

// Empty when the board holds what every shown board must: keys 0..n-1, chains of
// neighbours (steps of the board's geometry) of at least two cells, Origins the ends,
// every cell on one line except frozen ones (none) and the bridge (two, once across and
// once down), totalTile the number of entries.
inline std::string BoardProblem(const Corvane::Pipeway::GameController& board) {
  using Corvane::GridPos;
  const Corvane::BoardGeometry& geometry = *board.Model().geometry;
  // Which layer of the bridge a step between neighbours crosses.
  auto horizontalStep = [&geometry](GridPos from, GridPos to) {
    return geometry.IsHorizontal(geometry.DirectionOf(to - from));
  };
  std::unordered_map<GridPos, int> uses;
  int horizontal = 0, vertical = 0, entries = 0, expectedKey = 0;
  for (const auto& [key, cells] : board.Model().TrueLines) {
    if (key != expectedKey++) return "line key " + std::to_string(key) + " out of order";
    if (cells.size() < 2) return "line " + std::to_string(key) + " is shorter than 2";
    auto ends = board.Model().Origins.find(key);
    if (ends == board.Model().Origins.end() || ends->second != std::vector<GridPos>{cells.front(), cells.back()})
      return "end points of line " + std::to_string(key) + " differ";
    for (size_t i = 0; i < cells.size(); ++i) {
      ++uses[cells[i]];
      ++entries;
      if (i > 0 && geometry.DirectionOf(cells[i] - cells[i - 1]) < 0)
        return "line " + std::to_string(key) + " is not a chain";
      if (cells[i] == board.Model().bridgePosition) {
        if (i == 0 || i + 1 == cells.size()) return "the bridge is an end point";
        const bool in = horizontalStep(cells[i - 1], cells[i]), out = horizontalStep(cells[i], cells[i + 1]);
        if (in && out) ++horizontal;
        if (!in && !out) ++vertical;
      }
    }
  }
  if (board.Model().bridgePosition != GridPos::Null() && (horizontal != 1 || vertical != 1)) return "bridge not crossed twice";
  for (const auto& [position, tile] : board.Model().ListTileInMap) {
    int expected = tile->IsFreeze() ? 0 : (position == board.Model().bridgePosition ? 2 : 1);
    if (uses[position] != expected)
      return "a cell lies on " + std::to_string(uses[position]) + " lines, " + std::to_string(expected) + " due";
  }
  if (entries != board.Model().totalTile) return "totalTile differs from the entries";
  return {};
}

}  // namespace tangle_fuzz
