// Candidate boards for the shipped packs, made by the game's own generator on a board
// of its own (one engine context each, so several makers can run on separate threads).
// The generator's fixed attempt count is used without its extra time budget, so a seed
// always gives the same board, however busy the machine is.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "solver/square_solver.h"

namespace engine {
class Context;
}

namespace Corvane::Pipeway {

class GameController;

struct CandidateBoard {
  std::string text;     // the level text as the board stores it (SaveMap)
  SquarePuzzle puzzle;  // end points, bridge and frozen cells of that text
};

// The seed of one candidate: a mix of the build's seed, the pack group and the index.
uint64_t CandidateSeed(uint64_t buildSeed, int group, uint64_t index);

class CandidateMaker {
 public:
  // Reads Constant::GAME_MODE and Constant::PACK for the board size and the level
  // text; the caller sets them before making any maker and leaves them alone while
  // makers run.
  CandidateMaker();
  ~CandidateMaker();
  CandidateMaker(const CandidateMaker&) = delete;
  CandidateMaker& operator=(const CandidateMaker&) = delete;

  // One generated board from this seed, or nothing when the generator found no board
  // that passed its own acceptance test.
  std::optional<CandidateBoard> Make(uint64_t seed);

  int Columns() const;
  int Rows() const;

 private:
  std::unique_ptr<engine::Context> ctx_;
  GameController* board_ = nullptr;
};

}  // namespace Corvane::Pipeway
