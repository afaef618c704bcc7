// Checks of a shown square board that every test of loaded or generated boards shares.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unordered_map>

#include "lines/view/game_controller.h"

namespace Corvane::Pipeway::testing {

// Every cell on exactly one line except frozen ones (on none) and the bridge, which
// lies inside two lines, crossed once horizontally and once vertically; consecutive
// cells are neighbours; keys are 0..n-1 in order; Origins holds each line's ends.
inline ::testing::AssertionResult ShownBoardIsSound(const GameController& board) {
  std::unordered_map<GridPos, int> uses;
  int horizontal = 0, vertical = 0, entries = 0, expectedKey = 0;
  for (const auto& [key, cells] : board.Model().TrueLines) {
    if (key != expectedKey++) return ::testing::AssertionFailure() << "line key " << key << " out of order";
    if (cells.size() < 2) return ::testing::AssertionFailure() << "line " << key << " is shorter than 2";
    const auto* ends = board.Model().Origins.find(key) == board.Model().Origins.end() ? nullptr : &board.Model().Origins.at(key);
    if (!ends || *ends != std::vector<GridPos>{cells.front(), cells.back()})
      return ::testing::AssertionFailure() << "end points of line " << key << " differ";
    for (size_t i = 0; i < cells.size(); ++i) {
      ++uses[cells[i]];
      ++entries;
      if (i > 0 && std::fabs(cells[i].x - cells[i - 1].x) + std::fabs(cells[i].y - cells[i - 1].y) != 1.0f)
        return ::testing::AssertionFailure() << "line " << key << " is not a chain at " << cells[i];
      if (cells[i] == board.Model().bridgePosition) {
        if (i == 0 || i + 1 == cells.size())
          return ::testing::AssertionFailure() << "bridge is an end point of line " << key;
        if (cells[i - 1].y == cells[i].y && cells[i + 1].y == cells[i].y) ++horizontal;
        if (cells[i - 1].x == cells[i].x && cells[i + 1].x == cells[i].x) ++vertical;
      }
    }
  }
  if (board.Model().bridgePosition != GridPos::Null() && (horizontal != 1 || vertical != 1))
    return ::testing::AssertionFailure() << "bridge crossed " << horizontal << " times across, " << vertical
                                         << " times down";
  for (const auto& [position, tile] : board.Model().ListTileInMap) {
    bool frozen = tile->IsFreeze();
    int expected = frozen ? 0 : (position == board.Model().bridgePosition ? 2 : 1);
    if (uses[position] != expected)
      return ::testing::AssertionFailure() << "cell " << position << " is on " << uses[position] << " lines";
  }
  if (entries != board.Model().totalTile)
    return ::testing::AssertionFailure() << "totalTile " << board.Model().totalTile << " but " << entries << " entries";
  return ::testing::AssertionSuccess();
}

}  // namespace Corvane::Pipeway::testing
