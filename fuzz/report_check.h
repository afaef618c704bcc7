// The play-report reader under any stored text: iReport::FromJson directly and
// Settings::Report / SaveReport on a store that holds the text.
//
// Checks: a report that reads back is written and read again unchanged; a text that
// does not read counts as a zero report and stays stored as it was until SaveReport,
// which then stores a readable report one board further on.
#pragma once

#include <cstdint>
#include <string>

#include "engine/context.h"
#include "fuzz_support.h"
#include "state/report.h"
#include "state/settings.h"

namespace tangle_fuzz {

inline std::string CheckReportInput(const uint8_t* data, size_t size) {
  using namespace Corvane;
  if (size > 1024 * 1024) return {};
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::optional<iReport> parsed = iReport::FromJson(text);
  if (parsed) {
    std::optional<iReport> again = iReport::FromJson(parsed->ToJson());
    FUZZ_REQUIRE(again && *again == *parsed, "a written report reads back differently");
  }

  engine::Context ctx;
  ctx.log.toStderr = false;
  Settings& settings = ctx.Get<Settings>();
  const std::string key = "REPORT_KEY_2";
  ctx.prefs->SetString(key, text);

  iReport read = settings.Report(2);
  if (text.empty()) {
    FUZZ_REQUIRE(read == iReport{}, "an empty text gives a non-zero report");
  } else if (parsed) {
    FUZZ_REQUIRE(read == *parsed, "Settings reads another report than the parser");
  } else {
    FUZZ_REQUIRE(read == iReport{}, "an unreadable report is not counted as zero");
    FUZZ_REQUIRE(ctx.prefs->GetString(key, "") == text, "an unreadable report was rewritten on reading");
  }

  settings.SaveReport(2, (size & 1) != 0);
  std::optional<iReport> saved = iReport::FromJson(ctx.prefs->GetString(key, ""));
  FUZZ_REQUIRE(saved.has_value(), "SaveReport stored an unreadable report");
  iReport expected = read;
  expected.Save((size & 1) != 0);
  FUZZ_REQUIRE(*saved == expected, "SaveReport did not add exactly one board");
  return {};
}

}  // namespace tangle_fuzz
