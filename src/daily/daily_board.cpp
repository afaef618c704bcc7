/*
 * Works out a day's code from its date and mode, and makes the board that a code stands for.
 * DailyCode takes the size from the weekday and the seed from the day number; BoardOfCode then
 * needs nothing but the code.
 */
#include "daily/daily_board.h"

#include <array>

#include "engine/random.h"

namespace Corvane::Daily {

namespace {

// Seeds tried for one code before giving up.
constexpr uint64_t kSeedsPerCode = 4;

}  // namespace

BoardSize DailySize(GameMode mode, int weekday) {
  // Monday the easy packs' size, Saturday the largest pack's, Sunday beyond it.
  static constexpr std::array<BoardSize, 7> kSquare{{{5, 6}, {6, 7}, {6, 8}, {7, 8}, {7, 9}, {8, 10}, {9, 12}}};
  static constexpr std::array<BoardSize, 7> kHex{{{5, 5}, {7, 7}, {7, 7}, {9, 9}, {9, 9}, {11, 9}, {11, 11}}};
  // Wraps any weekday into 0 to 6, negative ones too: -1 becomes 6.
  const auto day = static_cast<std::size_t>(((weekday % 7) + 7) % 7);
  return RulesOf(mode).hexBoard ? kHex[day] : kSquare[day];
}

PuzzleCode DailyCode(const Date& date, GameMode mode) {
  PuzzleCode code;
  code.mode = mode;
  code.size = DailySize(mode, Weekday(date));
  const uint64_t day = static_cast<uint64_t>(DayNumber(date));
  // Each day has 64 inputs of its own, so two modes or days never share one while mode numbers
  // stay below 64.
  code.seed = static_cast<uint32_t>(engine::MixSeed(day * 64 + static_cast<uint64_t>(ModeNumber(mode))) % kSeedCount);
  return code;
}

std::optional<UniqueBoard> BoardOfCode(const PuzzleCode& code) {
  if (!SizeFits(code.mode, code.size)) return std::nullopt;
  // The try number fills the low eight bits, so codes never share a generator seed: code seed 5
  // tries 1280 to 1283.
  for (uint64_t k = 0; k < kSeedsPerCode; ++k)
    if (auto board = MakeUniqueBoard(code.mode, code.size, (static_cast<uint64_t>(code.seed) << 8) | k)) return board;
  return std::nullopt;
}

}  // namespace Corvane::Daily
