#include "solver/candidate_maker.h"

#include "board_square/game_controller.h"
#include "board_square/level_file.h"
#include "engine/context.h"
#include "generator_square/square_generator.h"
#include "solver/board_puzzle.h"
#include "state/constant.h"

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
  return SplitMix(SplitMix(SplitMix(buildSeed) ^ static_cast<uint64_t>(group)) ^ index);
}

CandidateMaker::CandidateMaker() : ctx_(std::make_unique<engine::Context>()) {
  ctx_->log.toStderr = false;
  board_ = &CreateSquareBoard(*ctx_);
  board_->CheckMapSize();
  board_->RenderMap();
  board_->ResetTiles();
}

CandidateMaker::~CandidateMaker() = default;

int CandidateMaker::Columns() const { return board_->COLUMN; }
int CandidateMaker::Rows() const { return board_->ROW; }

std::optional<CandidateBoard> CandidateMaker::Make(uint64_t seed) {
  ctx_->random.Seed(seed);
  ctx_->prefs->DeleteKey(board_->StoredMapKey());
  SquareGenerator generator(*board_);
  generator.policy.extraBudget = {};
  generator.CreateMap();
  const auto& stats = board_->generatorStats;
  if (stats.shippedLevel || stats.plainBoard || !ctx_->prefs->HasKey(board_->StoredMapKey())) return std::nullopt;
  CandidateBoard candidate;
  candidate.text = ctx_->prefs->GetString(board_->StoredMapKey());
  // The board's own strict reader must take the text back.
  std::string reason;
  if (!ReadLevelText(candidate.text, Constant::GAME_MODE, board_->COLUMN, board_->ROW, &reason)) return std::nullopt;
  candidate.puzzle = PuzzleOfBoard(*board_);
  return candidate;
}

}  // namespace Corvane::Pipeway
