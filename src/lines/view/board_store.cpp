/*
 * Keeps two kinds of text in ctx.prefs: a generated level, and the lines drawn so far on an
 * unsolved board. AddBoardStore ties the writes to the board's events, while reads are plain calls
 * on the store. savedProgress_ mirrors the progress text last written or restored, and
 * SaveBoardInProgress relies on it to skip writes and deletes, so a board is restored before its
 * first stroke is saved.
 */
#include "lines/view/board_store.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/node.h"
#include "lines/level/level_file.h"
#include "lines/rules/board_resume.h"
#include "lines/view/game_controller.h"
#include "state/constant.h"
#include "state/format.h"

namespace Corvane::Pipeway {

std::string StoredMapKey(const PlayState& play) { return Constant::StoredBoardKey(play.GAME_MODE, play.PACK); }

std::optional<std::string> BoardStore::StoredMap(const PlayState& play) const {
  if (!ctx.prefs->HasKey(StoredMapKey(play))) return std::nullopt;
  return ctx.prefs->GetString(StoredMapKey(play));
}

bool BoardStore::HasStoredMap(const PlayState& play) const { return ctx.prefs->HasKey(StoredMapKey(play)); }

void BoardStore::SaveBoardInProgress(const LineBoard& board_, const PlayState& play_) {
  // A solve removes the entry through ForgetSolved; saving a complete board would put it back.
  if (board_.complete) return;
  BoardInProgress progress;
  progress.level = play_.LEVEL;
  progress.moves = board_.numberTouch;
  progress.hints = board_.numberHint;
  progress.lines = board_.model.UserLines;
  progress.strokes = board_.Strokes();
  bool anyLine = false;
  // A line may be present with no cells, so the cells are looked at and not the number of lines.
  // Moves or hints alone do not keep an entry.
  for (const auto& [key, cells] : progress.lines) anyLine = anyLine || !cells.empty();
  const std::string key = BoardInProgressKey(play_);
  if (!anyLine) {
    // An empty savedProgress_ means the entry, if there is one, was not taken up by this store: it
    // may belong to another level of the pack, and so it is left in place.
    if (!savedProgress_.empty()) ctx.prefs->DeleteKey(key);
    savedProgress_.clear();
    return;
  }
  std::string text = WriteBoardInProgress(progress);
  if (text == savedProgress_) return;
  ctx.prefs->SetString(key, text);
  savedProgress_ = std::move(text);
}

// Needs the level built first, since the model's size and TrueLines are used. Tries the strokes,
// which bring back undo, then falls back to the lines alone; savedProgress_ is set only when one
// of them succeeds.
void BoardStore::RestoreBoardInProgress(LineBoard& board_, const PlayState& play_) {
  const BoardModel& model = board_.model;
  savedProgress_.clear();
  const std::string key = BoardInProgressKey(play_);
  if (!ctx.prefs->HasKey(key)) return;
  const std::string text = ctx.prefs->GetString(key);
  std::string reason;
  std::optional<BoardInProgress> progress = ReadBoardInProgress(text, model.COLUMN, model.ROW, &reason);
  if (!progress) {
    ctx.log.Warning("Board in progress " + key + " refused (" + reason + "); starting the level afresh");
    ctx.prefs->DeleteKey(key);
    return;
  }
  // A board kept for another level of the pack waits until a stroke here replaces it.
  if (progress->level != play_.LEVEL) return;
  if (!progress->strokesRefused.empty())
    ctx.log.Warning("Board in progress " + key + ": strokes refused (" + progress->strokesRefused +
                    "); undo starts from the stored lines");
  std::string why;
  // The counters go in with the strokes, so this path sets none itself, unlike the fallback below.
  if (progress->strokes &&
      board_.ReplayStrokes(*progress->strokes, progress->lines, progress->moves, progress->hints, &why)) {
    savedProgress_ = text;
    ctx.log.Info("Board in progress " + key + " restored at level " + std::to_string(play_.LEVEL));
    return;
  }
  if (progress->strokes)
    ctx.log.Warning("Board in progress " + key + ": strokes refused (" + why + "); undo starts from the stored lines");
  if (!board_.Replay(progress->lines)) {
    ctx.log.Warning("Board in progress " + key + " does not fit level " + std::to_string(play_.LEVEL) +
                    "; starting the level afresh");
    ctx.prefs->DeleteKey(key);
    return;
  }
  // Stored counters are held to what the level allows: with 5 true lines, 9 stored hints become 5,
  // and 3 stored moves are then raised to 5. Hints must be set first, as the moves are bounded by
  // them.
  board_.numberHint = std::min(progress->hints, static_cast<int>(model.TrueLines.size()));
  board_.numberTouch = std::max(progress->moves, board_.numberHint);
  savedProgress_ = text;
  ctx.log.Info("Board in progress " + key + " restored at level " + std::to_string(play_.LEVEL));
}

void BoardStore::SaveMap(const BoardModel& model, const PlayState& play) {
  const std::string text = WriteLevelText(model.TrueLines, model.bridgePosition, play.GAME_MODE);
  if (model.Shape().WritesStepLog()) ctx.log.Info("Data json " + text);
  ctx.prefs->SetString(StoredMapKey(play), text);
}

void BoardStore::StoreGenerated(const BoardModel& model, const PlayState& play) {
  if (play.IsPuzzle()) return;  // a daily or custom board is made again from its code
  if (model.Shape().StoresGeneratedLevel(play.IS_INFINITE)) SaveMap(model, play);
}

void BoardStore::DeleteMap(const PlayState& play) { ctx.prefs->DeleteKey(StoredMapKey(play)); }

void BoardStore::ForgetSolved(const PlayState& play) {
  ctx.prefs->DeleteKey(BoardInProgressKey(play));
  // Without this the next level's first save would be compared with the solved board's text.
  savedProgress_.clear();
  if (play.IS_INFINITE) DeleteMap(play);
}

BoardStore& AddBoardStore(GameController& board) {
  BoardStore& store = board.GetNode().AddBehaviour<BoardStore>(board.Context());
  BoardStore* kept = &store;
  GameController* game = &board;
  board.UseStore(kept);
  BoardEvents& events = board.events;
  // The capture moves the earlier hook out before the assignment replaces it, so both run, the
  // store first. A hook assigned after this call must chain in the same way or the store stops
  // hearing the event.
  events.onLevelMade = [kept, game, earlier = std::move(events.onLevelMade)] {
    kept->StoreGenerated(game->Model(), game->Play());
    if (earlier) earlier();
  };
  events.onStrokeEnded = [kept, game, earlier = std::move(events.onStrokeEnded)] {
    kept->SaveBoardInProgress(game->Board(), game->Play());
    if (earlier) earlier();
  };
  events.onBoardSolved = [kept, earlier = std::move(events.onBoardSolved)](const BoardSolved& solved) {
    kept->ForgetSolved(solved.play);
    if (earlier) earlier(solved);
  };
  return store;
}

}  // namespace Corvane::Pipeway
