// The line board's rules of play on plain data, for both shapes: the board's geometry
// and its shape's table (board_model.h) answer where the shapes differ. Drawing lines
// by touch (growing, cutting, giving tails back, crossing the bridge straight), the
// path assist, the commit after each release, the solution test, hints and restart. It reports what
// happened through past-tense callbacks and knows nothing of the scene, the sound or
// the menus.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "lines/rules/board_model.h"
#include "lines/rules/drag_state.h"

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
  // The column-first walk (hex_path_search.cpp): y-steps towards the target, then along
  // the column, with its own repair and a shortening of detours.
  bool HexFindPath();
  void SwapHexColumn();
  void CheckCanConnectToPath();

  // --- Commit, solution test, hints and restart (board_rules.cpp) ---
  void UpdateTiles();
  // The solution test; on the hex board it logs what it found once every pair has a line.
  bool CheckComplete() const;
  void Hint();
  void Refresh();
  // Forgets the drag in hand and zeroes the counters: a new level or a restart.
  void ResetPlayState();
  // The result of a solved board: few enough moves (the shape's allowance above the line
  // count) and no hint.
  bool Perfect() const;

  // --- Undo (board_undo.cpp) ---
  // A stroke (a drag, a tap or a hint) begins: Undo goes back to the board as it is now.
  void BeginStroke();
  // The stroke ended; one that changed no line is forgotten.
  void EndStroke();
  // Takes back the last stroke with what it cut. It is no move, and a hint taken back
  // still counts as used. False when there is nothing to take back.
  bool Undo();
  void ClearUndo() { undo_.clear(); }

  // Draws stored lines again through the rules, each from its end point, with no event
  // raised; false (and nothing drawn) when a line does not start at its own end point
  // or the lines would solve the board.
  bool Replay(const LineTable& lines);
  bool CanUndo() const { return !undo_.empty() && !complete; }

 private:
  // The board before a stroke: enough to put it back.
  struct Snapshot {
    std::vector<Tile> tiles;
    LineTable userLines;
    int numberTile = 0;
    int numberLine = 0;
    int numberTouch = 0;
  };
  // Strokes kept for undo; the oldest go first beyond this.
  static constexpr std::size_t kUndoDepth = 64;
  std::vector<Snapshot> undo_;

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
