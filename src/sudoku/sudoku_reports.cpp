/*
 * Keeps one JSON report per difficulty in the preferences, under a key formatted from REPORT_KEY.
 * Report only reads, while SaveReport updates the stored text and then saves the preferences.
 */
#include "sudoku/sudoku_reports.h"

#include "engine/context.h"
#include "engine/log.h"
#include "state/format.h"

namespace Sudoku {

Corvane::iReport SudokuReports::Report(int difficult) const {
  std::string text = ctx_.prefs->GetString(Corvane::Format(REPORT_KEY, difficult), "");
  // An absent key reads as the empty default, so it gives a zero report without a warning.
  if (text.empty()) return {};
  auto report = Corvane::iReport::FromJson(text);
  if (!report) {
    ctx_.log.Warning("Unreadable Sudoku report " + std::to_string(difficult) + ", starting from zero: " + text);
    return {};
  }
  return *report;
}

// Read-merge-write of that one report, so a board another game counted stays counted.
void SudokuReports::SaveReport(int difficult, bool badge) {
  const std::string key = Corvane::Format(REPORT_KEY, difficult);
  // The callback works from the stored text it is handed, not from an earlier Report result;
  // missing, empty or unreadable text leaves `report` at zero before the board is added.
  const std::string json = ctx_.prefs->UpdateString(key, [this, difficult, badge](const std::optional<std::string>& stored) {
    Corvane::iReport report;
    if (stored && !stored->empty()) {
      if (auto read = Corvane::iReport::FromJson(*stored)) report = *read;
      else ctx_.log.Warning("Unreadable Sudoku report " + std::to_string(difficult) + ", starting from zero: " + engine::Printable(*stored));
    }
    report.Save(badge);
    return report.ToJson();
  });
  ctx_.log.Info("Save report " + json);
  ctx_.prefs->Save();
}

}  // namespace Sudoku
