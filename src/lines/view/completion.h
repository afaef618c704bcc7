// The result of a solved board and the continuation to the next level: 0.2 s after the
// solve the result shows, 2.3 s later the next level (or, after a pack's last level, the
// coordinator's pack choice).
#pragma once

#include <functional>
#include <string>

#include "lines/rules/line_board.h"
#include "lines/view/board_events.h"
#include "state/play_state.h"

namespace engine {
class Behaviour;
class Context;
}  // namespace engine

namespace Corvane::Pipeway {

class BoardCompletion {
 public:
  // owner: the board's behaviour, which owns the continuation (leaving the board drops
  // it); covered: set while a popup covers the board (the card's wait stands still);
  // nextLevel shows the next level on the board.
  BoardCompletion(engine::Context& context, const engine::Behaviour& owner, const LineBoard& board,
                  const PlayState& play, const BoardEvents& events, const bool& covered,
                  std::function<void()> nextLevel)
      : ctx(context),
        owner_(owner),
        board_(board),
        play_(play),
        events_(events),
        covered_(covered),
        nextLevel_(std::move(nextLevel)) {}

  // The completion drawer: its message, whether the badge shows, whether it is open.
  std::string completeMessageTxt;
  bool completeBadge = false;
  bool completePanelOpen = false;
  void CloseCompletePanel();
  // The continuation after a solved board: result, then the next level.
  void StartNextLevel();
  void ShowResult();
  void GoToNextLevel();

  // For the views (each may be left empty).
  std::function<void(bool perfect)> onSolved;   // open the completion drawer with the result
  std::function<void()> onCompletePanelClosed;  // close the completion drawer

 private:
  bool IsActiveAndEnabled() const;
  void NewMap() { nextLevel_(); }

  engine::Context& ctx;
  const engine::Behaviour& owner_;
  const LineBoard& board_;
  const PlayState& play_;
  const BoardEvents& events_;
  const bool& covered_;
  std::function<void()> nextLevel_;
};

}  // namespace Corvane::Pipeway
