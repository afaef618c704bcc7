#include "daily/unique_board.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/log.h"
#include "engine/random.h"
#include "lines/generator/create_map.h"
#include "lines/generator/line_generator.h"
#include "lines/level/level_file.h"
#include "lines/shape/board_shape.h"
#include "solver/board_puzzle.h"

namespace Corvane::Daily {

namespace {

using Pipeway::SolverResult;
using Pipeway::SquarePuzzle;
using Line = std::vector<GridPos>;

// Generated boards tried per seed, splits and merge tries per board: enough for every
// size a code allows, and a bound on the time a player waits.
constexpr int kAttempts = 8;
constexpr int kMaxSplits = 40;
constexpr int kMaxMergeTries = 40;
// One colour per line: as many lines as the generator accepts.
constexpr auto kMaxLines = static_cast<std::size_t>(Pipeway::AcceptanceLimits{}.maxLines);

// An edge between two neighbouring cells, the same whichever way it is walked.
using Edge = std::pair<GridPos, GridPos>;
Edge EdgeOf(GridPos a, GridPos b) { return GridPosLess{}(a, b) ? Edge{a, b} : Edge{b, a}; }
struct EdgeLess {
  bool operator()(const Edge& a, const Edge& b) const {
    if (a.first != b.first) return GridPosLess{}(a.first, b.first);
    return GridPosLess{}(a.second, b.second);
  }
};

class Maker {
 public:
  Maker(GameMode mode, BoardSize size, uint64_t seed)
      : mode_(mode), size_(size), random_(seed), geometry_(Pipeway::MakeBoardGeometry(RulesOf(mode), size.columns, size.rows)) {
    log_.toStderr = false;
  }

  std::optional<UniqueBoard> Make() {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      ++made_.attempts;
      Pipeway::GenerationPolicy policy;
      policy.extraBudget = {};  // a fixed number of tries: the result never depends on speed
      const Pipeway::GeneratedBoard board = Pipeway::CreateMap(size_.columns, size_.rows, mode_, random_, log_, policy);
      if (!board.ok) continue;
      lines_.clear();
      for (const auto& [key, cells] : board.lines)
        if (!cells.empty()) lines_.push_back(cells);
      bridge_ = board.bridge;
      frozen_ = board.free;
      if (!SplitUntilUnique() || !MergeWhileUnique() || lines_.size() > kMaxLines) continue;
      return Finish();
    }
    return std::nullopt;
  }

 private:
  SolverResult Count() {
    ++made_.counts;
    SquarePuzzle puzzle;
    puzzle.columns = size_.columns;
    puzzle.rows = size_.rows;
    for (const Line& line : lines_) puzzle.ends.push_back({line.front(), line.back()});
    puzzle.bridge = bridge_;
    puzzle.frozen = frozen_;
    puzzle.hexBoard = RulesOf(mode_).hexBoard;
    Pipeway::SolverOptions options;
    options.maxSolutions = 2;
    return Pipeway::SolveSquare(puzzle, options);
  }
  static bool Unique(const SolverResult& result) { return result.error.empty() && result.complete && result.solutions == 1; }

  bool TouchesBridge(GridPos a, GridPos b) const { return a == bridge_ || b == bridge_; }

  // While a second solution exists, split the intended solution where that one differs.
  bool SplitUntilUnique() {
    for (int split = 0; split <= kMaxSplits; ++split) {
      const SolverResult result = Count();
      if (!result.error.empty() || result.solutions == 0) return false;
      if (Unique(result)) return true;
      std::set<Edge, EdgeLess> otherEdges;
      for (const Line& path : result.firstSolution)
        for (std::size_t i = 1; i < path.size(); ++i) otherEdges.insert(EdgeOf(path[i - 1], path[i]));
      if (!SplitOnce(otherEdges) && !SplitOnce({})) return false;
    }
    return false;
  }

  // Splits the longest line that has an edge outside `avoid` (and not at the bridge), at
  // its such edge nearest its middle; both halves keep at least two cells.
  bool SplitOnce(const std::set<Edge, EdgeLess>& avoid) {
    std::size_t bestLine = lines_.size(), bestEdge = 0, bestLength = 0;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
      const Line& line = lines_[l];
      if (line.size() < 4 || line.size() <= bestLength) continue;
      std::size_t chosen = 0, distance = line.size();
      for (std::size_t e = 2; e + 1 < line.size(); ++e) {  // edge (e-1, e): halves of e and size-e cells
        if (TouchesBridge(line[e - 1], line[e]) || avoid.count(EdgeOf(line[e - 1], line[e]))) continue;
        const std::size_t fromMiddle = e > line.size() / 2 ? e - line.size() / 2 : line.size() / 2 - e;
        if (fromMiddle < distance) chosen = e, distance = fromMiddle;
      }
      if (chosen == 0) continue;
      bestLine = l, bestEdge = chosen, bestLength = line.size();
    }
    if (bestLine == lines_.size()) return false;
    Line tail(lines_[bestLine].begin() + static_cast<std::ptrdiff_t>(bestEdge), lines_[bestLine].end());
    lines_[bestLine].resize(bestEdge);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(bestLine) + 1, std::move(tail));
    return true;
  }

  // Joins two lines whose ends are neighbours, in a seeded order, keeping each merge that
  // leaves the board unique; stops when a whole round keeps none or the tries run out.
  bool MergeWhileUnique() {
    int tries = 0;
    for (bool merged = true; merged && tries < kMaxMergeTries;) {
      merged = false;
      std::vector<std::pair<std::size_t, std::size_t>> pairs;  // (line a, line b), a < b
      for (std::size_t a = 0; a < lines_.size(); ++a)
        for (std::size_t b = a + 1; b < lines_.size(); ++b)
          if (JoinOf(lines_[a], lines_[b])) pairs.push_back({a, b});
      for (std::size_t i = pairs.size(); i > 1; --i)  // Fisher-Yates on whole numbers
        std::swap(pairs[i - 1], pairs[static_cast<std::size_t>(random_.Range(0, static_cast<int>(i)))]);
      for (const auto& [a, b] : pairs) {
        if (tries++ >= kMaxMergeTries) break;
        const std::vector<Line> before = lines_;
        lines_[a] = *JoinOf(lines_[a], lines_[b]);
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(b));
        if (Unique(Count())) {
          merged = true;
          break;  // the ends changed: look for pairs again
        }
        lines_ = before;
      }
    }
    return true;
  }

  // The two lines as one, end to end, when an end of one is beside an end of the other
  // and at most one of them crosses the bridge.
  std::optional<Line> JoinOf(const Line& a, const Line& b) const {
    const bool aBridge = std::find(a.begin(), a.end(), bridge_) != a.end();
    const bool bBridge = std::find(b.begin(), b.end(), bridge_) != b.end();
    if (bridge_ != GridPos::Null() && aBridge && bBridge) return std::nullopt;
    for (bool aReversed : {false, true})
      for (bool bReversed : {false, true}) {
        Line first = a, second = b;
        if (aReversed) std::reverse(first.begin(), first.end());
        if (bReversed) std::reverse(second.begin(), second.end());
        if (!geometry_->AreNeighbours(first.back(), second.front())) continue;
        first.insert(first.end(), second.begin(), second.end());
        return first;
      }
    return std::nullopt;
  }

  std::optional<UniqueBoard> Finish() {
    UniqueBoard board = made_;
    for (std::size_t i = 0; i < lines_.size(); ++i) board.lines[static_cast<int>(i)] = lines_[i];
    board.bridge = bridge_;
    board.frozen = frozen_;
    board.text = Pipeway::WriteLevelText(board.lines, bridge_, ModeNumber(mode_));
    // The board's own strict reader must take it back, as it takes a shipped level.
    std::string reason;
    if (!Pipeway::ReadLevelText(board.text, ModeNumber(mode_), size_.columns, size_.rows, &reason))
      return std::nullopt;
    return board;
  }

  GameMode mode_;
  BoardSize size_;
  engine::Random random_;
  engine::Log log_;
  std::shared_ptr<const BoardGeometry> geometry_;
  std::vector<Line> lines_;
  GridPos bridge_ = GridPos::Null();
  std::vector<GridPos> frozen_;
  UniqueBoard made_;
};

}  // namespace

std::optional<UniqueBoard> MakeUniqueBoard(GameMode mode, BoardSize size, uint64_t seed) {
  return Maker(mode, size, engine::MixSeed(seed)).Make();
}

}  // namespace Corvane::Daily
