// The line board's rules of play on plain data, for both shapes: the board's geometry
// and its shape's table (board_model.h) answer where the shapes differ. Drawing lines
// by touch (growing, cutting, giving tails back, crossing the bridge straight), the
// path assist, the commit after each release, the solution test, hints and restart. It reports what
// happened through past-tense callbacks and knows nothing of the scene, the sound or
// the menus.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lines/rules/board_model.h"
#include "lines/rules/drag_state.h"
#include "lines/rules/stroke.h"

namespace engine {
class Log;
}

namespace Corvane::Pipeway {

class LineBoard {
 public:
  static constexpr GridPos nullPosition = GridPos::Null();

  BoardModel model;
  DragState drag;
  int numberHint = 0;
  int numberTouch = 0;
  int numberTile = 0;
  int numberLine = 0;
  bool complete = false;

  // What happened, for whoever shows or records it; each may be left empty.
  struct Events {
    std::function<void()> leaked;                     // a committed line was cut, or a restart cleared lines
    std::function<void(float pitch)> lineFinished;    // a line reached its partner (pitch rises with lines done)
    std::function<void()> countsChanged;              // numberTile, numberLine or numberTouch changed
    std::function<void()> solved;                     // the board is complete
    std::function<void(GridPos tapped)> assistFailed;  // a tapped cell the path assist cannot reach
    std::function<void(const std::vector<GridPos>& route)> assisted;  // cells the path assist added
  };
  Events events;
  // Receives the rules' diagnostic lines; may be null.
  engine::Log* log = nullptr;

  // --- Line drawing (line_drawing.cpp) ---
  // The finger is over the cell at a position.
  void InteractTile(GridPos position);
  void ResetCurrentLine(bool newInteract, int lineIndex);
  void AddPositionToLine(GridPos position);
  void TemporaryReset(Tile& tile);
  void RemoveToIndex(int lineIndex, int positionIndex, bool origin, bool temporaryReset);
  void UnactiveLine(int lineIndex);
  void EndLine();
  void DisplayLine(int lineIndex);
  std::string DirectionKey(GridPos distance1, GridPos distance2) const;
  // The finger was lifted: commit and forget the drag.
  void ReleasePointer();
  // Pitch of the forward cue: higher the more lines are complete.
  float ForwardPitch() const;
  void PlayForward();

  // --- Path assist (path_assist.cpp) ---
  bool AIFindPath();
  std::array<GridPos, 2> aiAbilities(GridPos distance) const;
  bool PositionCanGo(GridPos position);
  void SwapColumn(GridPos currentPosition);
  void AddAIPathToLine();
  // Checks the finished walk cell by cell from its start (see path_assist.cpp).
  bool WalkStillHolds();
  // The column-first walk (column_walk.cpp): y-steps towards the target, then along
  // the column, with its own repair and a shortening of detours.
  bool ColumnFirstFindPath();
  void SwapColumnFirst();
  void CheckCanConnectToPath();

  // --- Commit, solution test, hints and restart (board_rules.cpp) ---
  void UpdateTiles();
  // The solution test; on the hex board it logs what it found once every pair has a line.
  bool CheckComplete() const;
  void Hint();
  void Refresh();
  // A new level: no strokes, nothing in hand, the counters zeroed.
  void ResetPlayState();
  // Forgets the drag in hand and zeroes the counters (a new level or a restart).
  void ForgetHandAndCounters();
  // The result of a solved board: few enough moves (the shape's allowance above the line
  // count) and no hint.
  bool Perfect() const;

  // --- Strokes, undo and redo (board_undo.cpp) ---
  // Every drag, tap, hint and restart is recorded as a Stroke from the board the history
  // starts at (the level's start, or the board a resume put back). Undo puts that board
  // back and plays the strokes again through the rules, all but the last one taken back;
  // redo plays the strokes taken back again. Neither is a move, and a hint taken back
  // still counts as used.
  //
  // A drag or tap begins: the cells handed to InteractTile from here on are its cells.
  // Hint and Refresh record themselves.
  void BeginStroke();
  // The drag ended (after ReleasePointer). A stroke that changed no line is no step of
  // undo (a restart is one also when it only zeroed the counters): it is kept to be
  // played again, and taken back with the step before it. A press that reached no cell
  // is forgotten. Any new step clears the redo list.
  void EndStroke();
  // Takes back the last stroke with what it cut. False when there is nothing to take back.
  bool Undo();
  // Plays the last stroke taken back again. False when there is none.
  bool Redo();
  bool CanUndo() const;
  bool CanRedo() const { return !redo_.empty() && !complete; }
  // A new board: no strokes, and the board as it is now is where the history starts.
  void ClearUndo();

  // Draws stored lines again through the rules, each from its end point, with no event
  // raised; false (and nothing drawn) when a line does not start at its own end point
  // or the lines would solve the board. The history starts afresh.
  bool Replay(const LineTable& lines);
  // The strokes from where the history starts, for the stored board.
  StrokeRecord Strokes() const;
  // Puts a stored board back by its strokes: the start lines replayed (as Replay) with
  // their counters, then each stroke played as it was played, and undo can take them
  // back. The strokes must end with the given lines, and the given counters stand (an
  // undo after the last stroke leaves more hints than the strokes count); false (the
  // board left as it was, and a reason) when they do not, or do not fit this board.
  bool ReplayStrokes(const StrokeRecord& record, const LineTable& lines, int moves, int hints, std::string* reason);

 private:
  // The whole board at the point the history starts from.
  struct Snapshot {
    std::vector<Tile> tiles;
    LineTable userLines;
    DragState drag;
    int numberTile = 0;
    int numberLine = 0;
    int numberTouch = 0;
    int numberHint = 0;
  };
  struct Recorded {
    Stroke stroke;
    bool step = false;  // a step of undo (it changed a line); else it only rides along
  };
  // Steps of undo kept; the oldest go first beyond this.
  static constexpr std::size_t kUndoDepth = 64;

  Snapshot Capture() const;
  void Restore(const Snapshot& snapshot);
  StrokeStart CurrentStart() const;
  // Sets what the player held as a stroke began; false when it does not fit the board.
  bool ApplyStart(const StrokeStart& start);
  // Plays one recorded stroke through the rules with no event raised; false when it
  // does not fit the board.
  bool PlayQuietly(const Stroke& stroke);
  void RecordTouch(GridPos position);
  void OpenStroke(Stroke::Kind kind);
  // Adds a stroke played to the history; the oldest steps go out of reach beyond the
  // undo limit.
  void Keep(Recorded recorded);
  // Start again from the snapshot and play the first `count` recorded strokes.
  void Rebuild(std::size_t count);
  // Moves the strokes no undo can reach any more into the start snapshot.
  void FoldUnreachable();
  // A hint taken back still counts as used, and moves are never fewer than hints.
  void KeepHintsUsed();

  std::optional<Snapshot> start_;  // taken when the first stroke begins
  std::vector<Recorded> strokes_;
  std::size_t reachable_ = 0;  // the first of strokes_ undo may take back
  std::vector<std::vector<Recorded>> redo_;  // taken back, the last taken back last
  std::optional<Stroke> open_;  // the stroke under way
  LineTable openLines_;         // the lines as it began
  int hintsUsed_ = 0;           // the most hints shown since the level or a restart
  bool replaying_ = false;      // strokes played again are not recorded again

  Tile* TileAt(GridPos position) const { return model.TileAt(position); }
  // Some shapes write diagnostic lines while drawing (the others only "Remove to
  // index "): whether to write them, and a position as they show it.
  bool DrawingLog() const { return log && model.Shape().WritesStepLog(); }
  static std::string LogText(GridPos position);
  void Raise(const std::function<void()>& event) const {
    if (event) event();
  }
};

}  // namespace Corvane::Pipeway
