// The board's stored values: the stored endless board ("MAP_{mode}_{pack}_DATA") and the
// board in progress of a mode and pack. The board reads through it and never writes; the
// writes are this store's answers to what the board reports (a level made, a stroke
// ended, the board solved), wired by the coordinator with AddBoardStore.
#pragma once

#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "lines/rules/line_board.h"
#include "state/play_state.h"

namespace engine {
class Context;
}

namespace Corvane::Pipeway {

class GameController;

// The key of the stored endless board of a play state's mode and pack.
std::string StoredMapKey(const PlayState& play);

// Lives on the board's node, so it goes with the board.
class BoardStore : public engine::Behaviour {
 public:
  explicit BoardStore(engine::Context& context) : ctx(context) {}

  // --- Reads (the board asks) ---
  // The stored endless board's text, or nothing when none is stored.
  std::optional<std::string> StoredMap(const PlayState& play) const;
  bool HasStoredMap(const PlayState& play) const;
  // Puts back the board in progress kept for this level; one that cannot be read or
  // does not fit is removed, with a log line.
  void RestoreBoardInProgress(LineBoard& board, const PlayState& play);

  // --- Writes (answers to the board's events) ---
  void SaveMap(const BoardModel& model, const PlayState& play);
  void DeleteMap(const PlayState& play);
  // A board was made in place of a level: kept always on the square board, only in
  // endless mode on the hex board.
  void StoreGenerated(const BoardModel& model, const PlayState& play);
  // A stroke ended: the board in progress is kept (removed when no line is drawn).
  void SaveBoardInProgress(const LineBoard& board, const PlayState& play);
  // The board was solved: its board in progress goes, and in endless mode the stored
  // board too, so the next level is made anew.
  void ForgetSolved(const PlayState& play);

 private:
  engine::Context& ctx;
  // The text last written for the board in progress, so an unchanged board is not
  // written again.
  std::string savedProgress_;
};

// Makes a store on the board's node and wires it: the board reads through it, and it
// answers the board's events before the hooks set earlier (so a solve is stored before
// the coordinator's progress writes, as ever).
BoardStore& AddBoardStore(GameController& board);

}  // namespace Corvane::Pipeway
