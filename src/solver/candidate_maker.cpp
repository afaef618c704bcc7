/*
 * Turns a seed into a board's text and puzzle: Make reseeds the maker's random source, generates,
 * writes the level text and reads it back as a check, returning nothing if generation or the check
 * fails.
 */
#include "solver/candidate_maker.h"

#include "lines/level/level_file.h"
#include "lines/generator/create_map.h"
#include "solver/board_puzzle.h"

namespace Corvane::Pipeway {

namespace {

uint64_t SplitMix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

}  // namespace

uint64_t CandidateSeed(uint64_t buildSeed, int group, uint64_t index) {
  // Each SplitMix step is one-to-one, so within one build seed and group two different indexes
  // never share a seed.
  return SplitMix(SplitMix(SplitMix(buildSeed) ^ static_cast<uint64_t>(group)) ^ index);
}

CandidateMaker::CandidateMaker(GameMode mode, BoardSize size) : mode_(mode), size_(size) { log_.toStderr = false; }

std::optional<CandidateBoard> CandidateMaker::Make(uint64_t seed) {
  // Reseeding on each call keeps the board from depending on how many were made before.
  random_.Seed(seed);
  GenerationPolicy policy;
  policy.extraBudget = {};
  const GeneratedBoard board = CreateMap(size_.columns, size_.rows, mode_, random_, log_, policy);
  if (!board.ok) return std::nullopt;
  CandidateBoard candidate;
  candidate.text = WriteLevelText(board.lines, board.bridge, ModeNumber(mode_));
  // The board's own strict reader must take the text back.
  std::string reason;
  if (!ReadLevelText(candidate.text, ModeNumber(mode_), size_.columns, size_.rows, &reason)) return std::nullopt;
  candidate.puzzle = PuzzleOfBoard(board, size_, RulesOf(mode_).hexBoard);
  return candidate;
}

}  // namespace Corvane::Pipeway
