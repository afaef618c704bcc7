// The texts of the level information panel and the counters, with rich-text tags.
#pragma once

#include <functional>
#include <string>

#include "lines/rules/line_board.h"
#include "state/play_state.h"

namespace Corvane::Pipeway {

class BoardTexts {
 public:
  // board and play are the board's own, read as they change.
  BoardTexts(const LineBoard& board, const PlayState& play) : board_(board), play_(play) {}

  std::string modeText;
  std::string packText;
  std::string levelText;
  // On a daily or custom board: what shows in place of the pack ("DAILY 2027-01-03") and
  // of the level (its size); set before the board starts.
  std::string puzzleTitle;
  std::string puzzleSubtitle;
  std::string lineCountText;
  std::string pipeText;
  std::string touchText;
  // Writes modeText, packText and levelText, then the play info.
  void LevelInfo();
  // Writes pipeText, lineCountText and touchText.
  void PlayInfo();

  // For the views (each may be left empty).
  std::function<void()> onLevelInfoChanged;  // modeText, packText, levelText (then play info)
  std::function<void()> onPlayInfoChanged;   // pipeText, lineCountText, touchText

 private:
  const BoardModel& Model() const { return board_.model; }

  const LineBoard& board_;
  const PlayState& play_;
};

}  // namespace Corvane::Pipeway
