/*
 * Keeps one JSON report per difficulty in the preferences, which are read afresh on each call.
 */
#include "sudoku/sudoku_reports.h"

#include "engine/context.h"
#include "state/format.h"

namespace Sudoku {

Corvane::iReport SudokuReports::Report(int difficult) const {
  std::string text = ctx_.prefs->GetString(Corvane::Format(REPORT_KEY, difficult), "");
  if (text.empty()) return {};
  auto report = Corvane::iReport::FromJson(text);
  if (!report) {
    ctx_.log.Warning("Unreadable Sudoku report " + std::to_string(difficult) + ", starting from zero: " + text);
    return {};
  }
  return *report;
}

void SudokuReports::SaveReport(int difficult, bool badge) {
  // Unreadable stored text comes back as a zero report, so this save overwrites it; the warning
  // logged while reading still holds the old text.
  Corvane::iReport report = Report(difficult);
  report.Save(badge);
  ctx_.log.Info("Save report " + report.ToJson());
  ctx_.prefs->SetString(Corvane::Format(REPORT_KEY, difficult), report.ToJson());
  ctx_.prefs->Save();
}

}  // namespace Sudoku
