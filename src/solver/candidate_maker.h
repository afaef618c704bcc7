// Candidate boards for the shipped packs, made by the game's own generator. Each maker
// has its own random source and log, and takes the mode and board size as values, so
// several makers can run on separate threads. The generator's fixed attempt count is
// used without its extra time budget, so a seed always gives the same board, however
// busy the machine is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "lines/shape/pack_board_size.h"
#include "engine/log.h"
#include "engine/random.h"
#include "solver/square_solver.h"
#include "state/game_mode.h"

namespace Corvane::Pipeway {

struct CandidateBoard {
  std::string text;     // the level text as the board stores it (WriteLevelText)
  SquarePuzzle puzzle;  // end points, bridge and frozen cells of that text
};

// The seed of one candidate: a mix of the build's seed, the pack group and the index.
uint64_t CandidateSeed(uint64_t buildSeed, int group, uint64_t index);

class CandidateMaker {
 public:
  CandidateMaker(GameMode mode, BoardSize size);
  CandidateMaker(const CandidateMaker&) = delete;
  CandidateMaker& operator=(const CandidateMaker&) = delete;

  // One generated board from this seed, or nothing when the generator found no board
  // that passed its own acceptance test.
  std::optional<CandidateBoard> Make(uint64_t seed);

  int Columns() const { return size_.columns; }
  int Rows() const { return size_.rows; }

 private:
  GameMode mode_;
  BoardSize size_;
  engine::Random random_;
  engine::Log log_;
};

}  // namespace Corvane::Pipeway
