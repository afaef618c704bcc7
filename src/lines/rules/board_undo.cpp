// Strokes as values: every drag, tap, hint and restart is recorded with what the player
// held as it began. Undo puts back the board the history starts from and plays the
// strokes again through the rules, all but the one taken back; redo plays that one
// again. One snapshot is kept, of the board the history starts from.
#include <algorithm>
#include <utility>

#include "lines/rules/line_board.h"

namespace Corvane::Pipeway {

namespace {

// Strokes that ride along with the steps of undo (taps that took nothing up, say) are
// kept so the board is played again exactly; past this many the oldest step goes.
constexpr std::size_t kMaxStrokesInReach = 1024;

// The same lines drawn, whichever empty lines either table lists.
bool SameLines(const LineTable& a, const LineTable& b) {
  auto covered = [](const LineTable& one, const LineTable& other) {
    for (const auto& [key, cells] : one)
      if (!cells.empty() && (!other.contains(key) || other.at(key) != cells)) return false;
    return true;
  };
  return covered(a, b) && covered(b, a);
}

}  // namespace

LineBoard::Snapshot LineBoard::Capture() const {
  return {model.tiles, model.UserLines, drag, numberTile, numberLine, numberTouch, numberHint};
}

void LineBoard::Restore(const Snapshot& snapshot) {
  // Same cells in the same order: copied in place, so the grid's pointers (and the
  // drag's) stay valid.
  if (snapshot.tiles.size() != model.tiles.size()) return;
  std::copy(snapshot.tiles.begin(), snapshot.tiles.end(), model.tiles.begin());
  model.UserLines = snapshot.userLines;
  drag = snapshot.drag;
  numberTile = snapshot.numberTile;
  numberLine = snapshot.numberLine;
  numberTouch = snapshot.numberTouch;
  numberHint = snapshot.numberHint;
  complete = false;
}

StrokeStart LineBoard::CurrentStart() const {
  return {drag.currentLineIndex, drag.lastTileClass ? drag.lastTileClass->Position() : GridPos::Null(),
          drag._aiLastDirection, numberTouch, numberHint};
}

bool LineBoard::ApplyStart(const StrokeStart& start) {
  if (start.line != -1 && !model.UserLines.contains(start.line)) return false;
  Tile* end = nullptr;
  if (start.end != GridPos::Null() && !(end = TileAt(start.end))) return false;
  const int directions = static_cast<int>(model.geometry->Directions().size());
  if (start.assistDirection < -1 || start.assistDirection >= directions) return false;
  if (start.hints < 0 || start.hints > static_cast<int>(model.TrueLines.size()) || start.moves < 0) return false;
  drag.currentLineIndex = start.line;
  drag.lastTileClass = end;
  drag._aiLastDirection = start.assistDirection;
  drag.processTileClass = nullptr;
  drag.currentPosition = model.geometry->NullPosition();
  drag.completeLine = false;
  drag.tempLines.clear();
  drag.tempLineOwners.clear();
  numberTouch = start.moves;
  numberHint = start.hints;
  return true;
}

bool LineBoard::PlayQuietly(const Stroke& stroke) {
  if (!ApplyStart(stroke.start)) return false;
  const Events live = std::exchange(events, Events{});
  const bool wasReplaying = std::exchange(replaying_, true);
  switch (stroke.kind) {
    case Stroke::Kind::Drag:
      for (GridPos cell : stroke.cells) InteractTile(cell);
      ReleasePointer();
      break;
    case Stroke::Kind::Hint: Hint(); break;
    case Stroke::Kind::Restart: Refresh(); break;
  }
  replaying_ = wasReplaying;
  events = live;
  return true;
}

void LineBoard::RecordTouch(GridPos position) {
  if (replaying_ || complete) return;
  // A touch that no stroke announced (the pointer went down while input was blocked)
  // still begins one, so nothing reaches the board unrecorded.
  if (!open_) OpenStroke(Stroke::Kind::Drag);
  if (open_ && open_->kind == Stroke::Kind::Drag) open_->cells.push_back(position);
}

void LineBoard::BeginStroke() { OpenStroke(Stroke::Kind::Drag); }

void LineBoard::OpenStroke(Stroke::Kind kind) {
  if (replaying_ || complete) return;
  if (open_) EndStroke();
  if (!start_) {
    start_ = Capture();
    hintsUsed_ = numberHint;
  }
  open_ = Stroke{kind, CurrentStart(), {}};
  openLines_ = model.UserLines;
}

void LineBoard::EndStroke() {
  if (replaying_ || !open_) return;
  Stroke stroke = std::move(*open_);
  open_.reset();
  // A press that reached no cell did nothing.
  if (stroke.kind == Stroke::Kind::Drag && stroke.cells.empty()) return;
  const StrokeStart after = CurrentStart();
  const bool countersZeroed = after.moves != stroke.start.moves || after.hints != stroke.start.hints;
  const bool step = model.UserLines != openLines_ || (stroke.kind == Stroke::Kind::Restart && countersZeroed);
  if (step) redo_.clear();
  Keep({std::move(stroke), step});
  KeepHintsUsed();
}

void LineBoard::Keep(Recorded recorded) {
  // A restart zeroes the hints; otherwise the most shown are remembered.
  hintsUsed_ = recorded.stroke.kind == Stroke::Kind::Restart ? numberHint : std::max(hintsUsed_, numberHint);
  strokes_.push_back(std::move(recorded));
  auto stepsInReach = [this] {
    return static_cast<std::size_t>(std::count_if(strokes_.begin() + static_cast<std::ptrdiff_t>(reachable_),
                                                  strokes_.end(), [](const Recorded& r) { return r.step; }));
  };
  while (stepsInReach() > kUndoDepth || (strokes_.size() - reachable_ > kMaxStrokesInReach && stepsInReach() > 0)) {
    // The oldest step in reach, with what rode along before it, goes out of reach.
    while (!strokes_[reachable_].step) ++reachable_;
    ++reachable_;
  }
  if (reachable_ >= kUndoDepth) FoldUnreachable();
}

void LineBoard::KeepHintsUsed() {
  numberHint = std::max(numberHint, hintsUsed_);
  numberTouch = std::max(numberTouch, numberHint);
  hintsUsed_ = numberHint;
}

bool LineBoard::CanUndo() const {
  if (complete) return false;
  return std::any_of(strokes_.begin() + static_cast<std::ptrdiff_t>(std::min(reachable_, strokes_.size())),
                     strokes_.end(), [](const Recorded& r) { return r.step; });
}

void LineBoard::Rebuild(std::size_t count) {
  Restore(*start_);
  for (std::size_t i = 0; i < count && i < strokes_.size(); ++i) PlayQuietly(strokes_[i].stroke);
}

void LineBoard::FoldUnreachable() {
  if (reachable_ == 0 || !start_) return;
  const Snapshot now = Capture();
  Rebuild(reachable_);
  start_ = Capture();
  strokes_.erase(strokes_.begin(), strokes_.begin() + static_cast<std::ptrdiff_t>(reachable_));
  reachable_ = 0;
  Restore(now);
}

bool LineBoard::Undo() {
  EndStroke();  // a stroke still open is one of those taken back
  if (!CanUndo()) return false;
  std::size_t last = strokes_.size() - 1;
  while (!strokes_[last].step) --last;
  // The step goes with what rode along after it.
  redo_.emplace_back(std::make_move_iterator(strokes_.begin() + static_cast<std::ptrdiff_t>(last)),
                     std::make_move_iterator(strokes_.end()));
  strokes_.erase(strokes_.begin() + static_cast<std::ptrdiff_t>(last), strokes_.end());
  const int lastAssistDirection = drag._aiLastDirection;
  Rebuild(strokes_.size());
  // Nothing is in hand after an undo.
  drag = DragState{};
  drag._aiLastDirection = lastAssistDirection;
  KeepHintsUsed();
  Raise(events.countsChanged);
  return true;
}

bool LineBoard::Redo() {
  EndStroke();  // a stroke still open is a new one: it may leave nothing to redo
  if (!CanRedo()) return false;
  std::vector<Recorded> again = std::move(redo_.back());
  redo_.pop_back();
  for (Recorded& recorded : again) {
    PlayQuietly(recorded.stroke);
    Keep(std::move(recorded));
  }
  KeepHintsUsed();
  Raise(events.countsChanged);
  if (complete) Raise(events.solved);
  return true;
}

void LineBoard::ClearUndo() {
  start_.reset();
  strokes_.clear();
  reachable_ = 0;
  redo_.clear();
  open_.reset();
  hintsUsed_ = 0;
}

StrokeRecord LineBoard::Strokes() const {
  StrokeRecord record;
  if (!start_) {
    record.startLines = model.UserLines;
    record.startMoves = numberTouch;
    record.startHints = numberHint;
    return record;
  }
  record.startLines = start_->userLines;
  record.startMoves = start_->numberTouch;
  record.startHints = start_->numberHint;
  for (const Recorded& recorded : strokes_) record.strokes.push_back(recorded.stroke);
  return record;
}

bool LineBoard::Replay(const LineTable& lines) {
  for (const auto& [key, cells] : lines) {
    if (cells.empty()) continue;
    const Tile* start = TileAt(cells.front());
    if (!start || !start->IsOrigin() || start->StableIndex() != key) return false;
  }
  const Events quiet = std::exchange(events, Events{});
  const bool wasReplaying = std::exchange(replaying_, true);
  for (const auto& [key, cells] : lines) {
    if (cells.empty()) continue;
    drag.processTileClass = nullptr;
    drag.lastTileClass = nullptr;
    drag.currentPosition = nullPosition;
    for (GridPos cell : cells) InteractTile(cell);
    ReleasePointer();
  }
  const bool solved = complete;
  if (solved) {
    complete = false;
    Refresh();
  }
  replaying_ = wasReplaying;
  events = quiet;
  drag = DragState{};
  ClearUndo();
  return !solved;
}

bool LineBoard::ReplayStrokes(const StrokeRecord& record, const LineTable& lines, int moves, int hints,
                              std::string* reason) {
  const Snapshot levelStart = Capture();
  auto refuse = [&](const std::string& why) {
    Restore(levelStart);
    ClearUndo();
    if (reason) *reason = why;
    return false;
  };
  if (!Replay(record.startLines)) return refuse("the lines they start from do not fit the level");
  const int hintCount = static_cast<int>(model.TrueLines.size());
  numberHint = std::min(record.startHints, hintCount);
  numberTouch = std::max(record.startMoves, numberHint);
  start_ = Capture();
  hintsUsed_ = numberHint;
  for (std::size_t i = 0; i < record.strokes.size(); ++i) {
    const Stroke& stroke = record.strokes[i];
    const LineTable before = model.UserLines;
    if (!PlayQuietly(stroke)) return refuse("stroke " + std::to_string(i) + " does not fit the board");
    if (complete) return refuse("stroke " + std::to_string(i) + " solves the board");
    const StrokeStart after = CurrentStart();
    const bool countersZeroed = after.moves != stroke.start.moves || after.hints != stroke.start.hints;
    Keep({stroke, model.UserLines != before || (stroke.kind == Stroke::Kind::Restart && countersZeroed)});
  }
  if (!SameLines(model.UserLines, lines)) return refuse("they do not end with the stored lines");
  // The counters are the stored ones: an undo after the last stroke left them above
  // what the strokes alone count.
  numberHint = std::clamp(hints, numberHint, hintCount);
  numberTouch = std::max(moves, numberHint);
  hintsUsed_ = numberHint;
  drag = DragState{};
  return true;
}

}  // namespace Corvane::Pipeway
