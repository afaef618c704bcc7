// Puts the play state (mode, pack, level, endless flag) back when it goes out of
// scope: the board and the generator read these globals, so the tools set them while
// they work and must leave them as they found them.
#pragma once

#include "state/constant.h"

namespace Corvane::Pipeway {

class PlayStateGuard {
 public:
  PlayStateGuard()
      : mode_(Constant::GAME_MODE), pack_(Constant::PACK), level_(Constant::LEVEL), infinite_(Constant::IS_INFINITE) {}
  ~PlayStateGuard() {
    Constant::GAME_MODE = mode_;
    Constant::PACK = pack_;
    Constant::LEVEL = level_;
    Constant::IS_INFINITE = infinite_;
  }
  PlayStateGuard(const PlayStateGuard&) = delete;
  PlayStateGuard& operator=(const PlayStateGuard&) = delete;

 private:
  int mode_;
  int pack_;
  int level_;
  bool infinite_;
};

// Packs and levels of the shipped data.
constexpr int kShippedPacks = 15;
constexpr int kShippedLevelsPerPack = 160;

}  // namespace Corvane::Pipeway
