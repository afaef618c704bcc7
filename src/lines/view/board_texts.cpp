// The level texts and counters above the board.
#include "lines/view/board_texts.h"

#include <algorithm>
#include <string>

#include "state/constant.h"
#include "state/format.h"

namespace Corvane::Pipeway {

namespace {

// The separator between a count and its total: a smaller, half-transparent "/".
const std::string kSeparator = std::string("<color=#ffffff86>/<size=34") + "\x03\x03" + ">";
const std::string kSeparatorEnd = "</size></color>";

}  // namespace

// The cell count is capped at the total shown: 27 filled tiles on a board of 25 shown cells read
// as 25 of 25.
void BoardTexts::PlayInfo() {
  const int cells = Model().ShownCellTotal();
  pipeText = std::to_string(std::min(board_.numberTile, cells)) + kSeparator + std::to_string(cells) + kSeparatorEnd;
  lineCountText = std::to_string(board_.numberLine) + kSeparator + std::to_string(Model().totalLine) + kSeparatorEnd;
  touchText = std::to_string(board_.numberTouch);
  if (onPlayInfoChanged) onPlayInfoChanged();
}

void BoardTexts::LevelInfo() {
  modeText = Constant::ModeName(play_.GAME_MODE);
  packText = Constant::PackName(play_.PACK);
  // Only the name's first word stays in endless mode; a name with no space is kept whole, as find
  // then gives npos.
  if (play_.IS_INFINITE) packText = packText.substr(0, packText.find(' '));
  levelText = GroupedNumber(play_.LEVEL) + kSeparator + (play_.IS_INFINITE ? "\u221E" : std::to_string(kLevelsPerPack)) +
              kSeparatorEnd;
  // Replaces the pack and level texts just built; modeText stays.
  if (play_.IsPuzzle()) {
    packText = puzzleTitle;
    levelText = puzzleSubtitle;
  }
  // Runs before PlayInfo, so a listener here still sees the previous counters.
  if (onLevelInfoChanged) onLevelInfoChanged();
  PlayInfo();
}

}  // namespace Corvane::Pipeway
