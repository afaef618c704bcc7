/*
 * Rebuilds a pack's marks from stored text and merges two such texts. Reading starts with every
 * level open, lays the readable marks over that, then raises open levels below the level reached
 * to solved.
 */
#include "state/level_marks.h"

#include <algorithm>

namespace Corvane {

namespace {
// The characters must rise with the quality of the mark, because MergeLevelMarks picks the better
// one with std::max.
constexpr char kOpen = '0';
constexpr char kSolved = '1';
constexpr char kPerfect = '2';

bool IsMark(char c) { return c == kOpen || c == kSolved || c == kPerfect; }
}  // namespace

LevelMarksReading ReadLevelMarks(const std::optional<std::string>& stored, bool wrongType, int levels,
                                 int levelReached) {
  LevelMarksReading reading;
  reading.marks.assign(static_cast<std::size_t>(levels), kOpen);
  if (wrongType) {
    reading.damaged = true;
    reading.problem = "holds a value that is not a text";
  } else if (stored) {
    const std::string& text = *stored;
    int unreadable = 0;
    // A short text leaves the remaining levels open; the surplus of a long one is ignored, though
    // both count as damage.
    const std::size_t readable = std::min(text.size(), reading.marks.size());
    for (std::size_t i = 0; i < readable; ++i) {
      if (IsMark(text[i])) reading.marks[i] = text[i];
      else ++unreadable;
    }
    if (unreadable > 0) reading.problem = std::to_string(unreadable) + " unreadable characters";
    if (text.size() != reading.marks.size()) {
      if (!reading.problem.empty()) reading.problem += ", ";
      reading.problem += std::to_string(text.size()) + " characters where " + std::to_string(levels) + " belong";
    }
    reading.damaged = !reading.problem.empty();
  }
  // Each level opens only when the one before is solved.
  const int solvedBelow = std::clamp(levelReached - 1, 0, levels);
  // With 160 levels, a level reached of 161 covers all of them and 1 or less covers none. Only
  // open marks change, so a perfect one survives.
  for (int i = 0; i < solvedBelow; ++i)
    if (reading.marks[static_cast<std::size_t>(i)] == kOpen) reading.marks[static_cast<std::size_t>(i)] = kSolved;
  return reading;
}

std::string MergeLevelMarks(const std::string& a, const std::string& b) {
  std::string merged = a;
  // The result has the length of a; anything b holds beyond that is dropped.
  for (std::size_t i = 0; i < merged.size() && i < b.size(); ++i) merged[i] = std::max(merged[i], b[i]);
  return merged;
}

}  // namespace Corvane
