// Filling the free cells with new lines, attaching cells left without free neighbours,
// and lengthening short lines with cells taken from their neighbours. The Bridge road
// and the Classic/Freeze road run the same steps; FillRules::Bridge adds the conditions
// that keep the bridge cell inside its lines, and each road writes its own log texts.
#include <algorithm>

#include "lines/generator/line_generator.h"

namespace Corvane::Pipeway {

namespace {
const std::string kAloneRule(61, '-');
}  // namespace

// Alone cells are repaired because, without frozen cells, PassesTest wants the line cells to add
// up to the whole area plus one, the bridge cell being counted in two lines.
void LineGenerator::BridgeFill() { FillSweeps(FillRules::Bridge, true); }

// In Freeze mode a free cell without free neighbours stays free and becomes frozen.
void LineGenerator::Fill() { FillSweeps(FillRules::Classic, !rules_.frozenCells); }

void LineGenerator::BridgeAlonePosition(GridPos position) { AttachAlonePosition(position, FillRules::Bridge); }
void LineGenerator::AddAlonePosition(GridPos position) { AttachAlonePosition(position, FillRules::Classic); }
void LineGenerator::BridgeLineLength3() { LengthenShortLines(FillRules::Bridge); }
void LineGenerator::LineLength3() { LengthenShortLines(FillRules::Classic); }
void LineGenerator::BridgeLineMoreLength(int lineIndex) { LengthenLine(lineIndex, FillRules::Bridge); }
void LineGenerator::AddPositionToLine(int lineIndex) { LengthenLine(lineIndex, FillRules::Classic); }
bool LineGenerator::BridgeCheckOrigin(int lineIndex, GridPos position) {
  return TakeFromNeighbour(lineIndex, position, FillRules::Bridge);
}
bool LineGenerator::CheckOrigin(int lineIndex, GridPos position) {
  return TakeFromNeighbour(lineIndex, position, FillRules::Classic);
}

// Each sweep first grows new lines from free cells that have a free neighbour, then, if asked,
// attaches the alone ones. A cell that could not be attached stays free and may get another try in
// the next sweep. With at most COLUMN sweeps, cells can still be free on return.
void LineGenerator::FillSweeps(FillRules rules, bool repairAloneCells) {
  for (int sweep = 0; sweep < board_.COLUMN; ++sweep) {
    // FreeCells returns a copy, so the free list may shrink during the loop. A start may lie on a
    // line by its turn, hence the checks of its stamp and of its index in the list.
    for (GridPos start : FreeCells(false)) {
      const CellStamp* stamp = board_.StampAt(start);
      if (stamp && stamp->lineIndex < 0) {
        int index = FreeIndexOf(start);
        if (index >= 0) FindFFLine(LargestKey() + 1, index);
      }
      ShowLine();
    }
    if (repairAloneCells) {
      for (GridPos alone : FreeCells(true)) {
        AttachAlonePosition(alone, rules);
        ShowLine();
      }
    }
    if (board_.ListPositions.empty()) return;
  }
}

// Puts a free cell with no free neighbours on a line. Neighbouring line ends are tried first, then
// cutting a line open; the first change that fits is kept, and with none the cell stays free. The
// caller runs ShowLine afterwards, since the stamps still describe the old lines.
void LineGenerator::AttachAlonePosition(GridPos position, FillRules rules) {
  const bool bridgeRules = rules == FillRules::Bridge;
  const GridPos bridge = board_.bridgePosition;
  auto& lines = board_.GameLines;
  Log("AlonePosition " + PositionLogText(position) + kAloneRule);

  BoardGeometry::Neighbours around{};
  const std::size_t count = geometry_.NeighboursInScanOrder(position, around);
  bool attached = false;

  // An end of a neighbouring line takes the cell, or gives up its end to pair with it.
  for (std::size_t c = 0; c < count && !attached; ++c) {
    const GridPos k = around[c];
    const CellStamp* stamp = board_.StampAt(k);
    if (!stamp || !stamp->IsOrigin()) continue;
    LineTable::Cells* owner = StampedLine(*stamp);
    if (!owner || owner->empty()) continue;
    const int ownerKey = stamp->lineIndex;
    if (!TouchesLine(*owner, k, position)) {
      Log("Origin " + PositionLogText(position) + " " + std::to_string(ownerKey) + " " + PositionLogText(k));
      if (owner->front() == k)
        owner->insert(owner->begin(), position);
      else
        owner->push_back(position);
      attached = true;
    } else if (owner->size() >= 3 && (!bridgeRules || !Adjacent(k, bridge))) {
      Log("Origin " + PositionLogText(position) + " " + std::to_string(ownerKey) + " " + PositionLogText(k));
      // The donor keeps at least two cells: a line of 3 becomes two lines of 2. LengthenShortLines
      // tries to extend such short lines later.
      owner->erase(std::find(owner->begin(), owner->end(), k));
      lines[LargestKey() + 1] = {position, k};
      attached = true;
    }
  }

  // Otherwise split a neighbouring line at the cell next to this one.
  for (std::size_t c = 0; c < count && !attached; ++c) {
    const GridPos k = around[c];
    const CellStamp* stamp = board_.StampAt(k);
    if (!stamp || stamp->IsOrigin()) continue;
    LineTable::Cells* owner = StampedLine(*stamp);
    if (!owner) continue;
    auto found = std::find(owner->begin(), owner->end(), k);
    if (found == owner->end()) continue;
    Log("Connect " + PositionLogText(position) + " " + PositionLogText(k));
    const std::size_t n = owner->size();
    const std::size_t i = static_cast<std::size_t>(found - owner->begin());
    const CellSpan cells(*owner);
    // The line keeps its first i cells, at least three, and the rest follows the position in a new
    // line. With 7 cells and i = 4 it keeps cells 0 to 3 and the new line is position, 4, 5, 6.
    // The bridge test stops cell i - 1, which becomes an end, from being the bridge.
    if (i >= 3 && !TouchesLine(cells.subspan(i), k, position) && (!bridgeRules || bridge != cells[i - 1])) {
      if (!bridgeRules) Log("Connect 3");
      LineTable::Cells split{position};
      split.insert(split.end(), owner->begin() + static_cast<std::ptrdiff_t>(i), owner->end());
      owner->resize(i);
      lines[LargestKey() + 1] = std::move(split);
      attached = true;
    } else if (n - i >= 3 && !TouchesLine(cells.first(i + 1), k, position) &&
               (!bridgeRules || bridge != cells[i + 1])) {
      if (!bridgeRules) Log("Connect 2");
      // The head is copied backwards so that k follows the position. With 5 cells and i = 2 the
      // new line is position, 2, 1, 0 and the old one keeps only cells 3 and 4.
      LineTable::Cells split{position};
      split.insert(split.end(), owner->rend() - static_cast<std::ptrdiff_t>(i + 1), owner->rend());
      owner->erase(owner->begin(), owner->begin() + static_cast<std::ptrdiff_t>(i + 1));
      lines[LargestKey() + 1] = std::move(split);
      attached = true;
    }
  }

  if (attached) TakeFree(position);
}

void LineGenerator::LengthenShortLines(FillRules rules) {
  auto& lines = board_.GameLines;
  // Lines added meanwhile are visited too.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& entry = *(lines.begin() + static_cast<std::ptrdiff_t>(i));
    const int key = entry.first;
    if (!entry.second.empty() && entry.second.size() <= 3) LengthenLine(key, rules);
  }
  ShowLine();
}

// Extends the line from its back, then from its front, until it has more than three cells or no
// neighbour can give. The line must not be empty. ShowLine runs after each step because the next
// choice reads the stamps.
void LineGenerator::LengthenLine(int lineIndex, FillRules rules) {
  auto& lines = board_.GameLines;
  for (int n = 0; n < 4 && lines.at(lineIndex).size() <= 3; ++n) {
    if (!TakeFromNeighbour(lineIndex, lines.at(lineIndex).back(), rules)) break;
    ShowLine();
  }
  for (int n = 0; n < 4 && lines.at(lineIndex).size() <= 3; ++n) {
    if (!TakeFromNeighbour(lineIndex, lines.at(lineIndex).front(), rules)) break;
    ShowLine();
  }
}

// Extends the line at its end `position` with one end cell of a neighbouring line or, failing
// that, a whole end part. Cells move between existing lines and no key is added, so the references
// into the table hold.
bool LineGenerator::TakeFromNeighbour(int lineIndex, GridPos position, FillRules rules) {
  const bool bridgeRules = rules == FillRules::Bridge;
  const GridPos bridge = board_.bridgePosition;
  auto& line = board_.GameLines.at(lineIndex);
  const GridPos q = position;

  std::array<GridPos, BoardGeometry::kMaxDirections> around{};
  std::array<const CellStamp*, BoardGeometry::kMaxDirections> candidates{};
  std::size_t count = 0;
  {
    BoardGeometry::Neighbours all{};
    const std::size_t total = geometry_.NeighboursInScanOrder(q, all);
    for (std::size_t c = 0; c < total; ++c) {
      const CellStamp* stamp = board_.StampAt(all[c]);
      if (!stamp || stamp->lineIndex == lineIndex) continue;
      around[count] = all[c];
      candidates[count++] = stamp;
    }
  }

  // Take the end cell of a long neighbouring line.
  for (std::size_t c = 0; c < count; ++c) {
    const GridPos k = around[c];
    const CellStamp& stamp = *candidates[c];
    if (!stamp.IsOrigin()) continue;
    LineTable::Cells* owner = StampedLine(stamp);
    if (!owner) continue;
    // A donor of 5 cells keeps 4, so it does not become a short line itself.
    if (owner->size() >= 5 && !TouchesLine(line, q, k) && (!bridgeRules || !Adjacent(k, bridge))) {
      if (bridgeRules)
        Log("Origin 2 " + PositionLogText(q) + " " + PositionLogText(k) + " " + std::to_string(stamp.lineIndex));
      auto at = std::find(owner->begin(), owner->end(), k);
      if (at != owner->end()) owner->erase(at);
      if (line.front() == q)
        line.insert(line.begin(), k);
      else
        line.push_back(k);
      return true;
    }
  }

  // Take the part of a neighbouring line beyond the cell next to q.
  for (std::size_t c = 0; c < count; ++c) {
    const GridPos k = around[c];
    const CellStamp& stamp = *candidates[c];
    if (stamp.IsOrigin()) continue;
    if (!bridgeRules)
      Log("Connect " + PositionLogText(q) + " " + PositionLogText(k) + " " + std::to_string(stamp.lineIndex));
    if (stamp.lineIndex < 0) continue;
    if (bridgeRules && Adjacent(k, bridge)) continue;
    if (bridgeRules)
      Log("Connect 2 " + PositionLogText(q) + " " + PositionLogText(k) + " " + std::to_string(stamp.lineIndex));
    LineTable::Cells* owner = StampedLine(stamp);
    if (!owner) continue;
    auto found = std::find(owner->begin(), owner->end(), k);
    if (found == owner->end()) continue;
    const std::size_t n = owner->size();
    const std::size_t i = static_cast<std::size_t>(found - owner->begin());
    const CellSpan cells(*owner);
    if (i >= 3 && !LinesTouch(cells.subspan(i), line)) {
      LineTable::Cells tail(owner->begin() + static_cast<std::ptrdiff_t>(i), owner->end());
      owner->resize(i);
      // The line is turned if needed so that q comes last and k lands right behind it: q, a with
      // the tail k, m becomes a, q, k, m.
      if (line.front() == q) std::reverse(line.begin(), line.end());
      line.insert(line.end(), tail.begin(), tail.end());
      return true;
    }
    // The other side of the cut, tried when the first does not fit. With 6 cells and i = 2 the
    // line gets cells 2, 1, 0 and the donor keeps 3, 4, 5.
    if (n - i >= 3 && !LinesTouch(cells.first(i + 1), line)) {
      LineTable::Cells head(owner->rend() - static_cast<std::ptrdiff_t>(i + 1), owner->rend());
      owner->erase(owner->begin(), owner->begin() + static_cast<std::ptrdiff_t>(i + 1));
      if (line.front() == q) std::reverse(line.begin(), line.end());
      line.insert(line.end(), head.begin(), head.end());
      return true;
    }
  }
  return false;
}

}  // namespace Corvane::Pipeway
