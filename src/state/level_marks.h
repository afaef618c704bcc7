// The marks text of a pack: one character per level, '0' open, '1' solved, '2' solved
// "Perfect". Reading keeps every mark that can be read, so a damaged text never costs
// the levels it still shows; merging keeps the better mark of each level, so a second
// writer's marks are never taken back.
#pragma once

#include <optional>
#include <string>

namespace Corvane {

struct LevelMarksReading {
  std::string marks;      // always `levels` characters
  bool damaged = false;   // the stored text was not a clean marks text
  std::string problem;    // what was wrong, for the log line
};

// `stored`: the text under the key (nullopt when absent); `wrongType`: the key holds a
// value of another type. Levels below `levelReached` (the pack's stored level: the
// level after the last one solved) count at least as solved.
LevelMarksReading ReadLevelMarks(const std::optional<std::string>& stored, bool wrongType, int levels,
                                 int levelReached);

// Level by level the better of two clean marks texts of the same length.
std::string MergeLevelMarks(const std::string& a, const std::string& b);

}  // namespace Corvane
