/*
 * Pins down how iReport counts saves, writes itself as JSON with the members p, b and r, and reads
 * that text back. FromJson gives an optional, so text it cannot use is told apart from a report of
 * zeros.
 */
#include "state/report.h"

#include <gtest/gtest.h>

#include <climits>

namespace Corvane {
namespace {

TEST(ReportTest, SaveCountsTheBoardAndTheBadge) {
  iReport report;
  report.Save(true);
  // Both saves raise p and r, while b goes up only for true, which gives 2, 1, 2.
  report.Save(false);
  EXPECT_EQ(report, (iReport{2, 1, 2}));
  EXPECT_EQ(report.ToJson(), R"({"p":2,"b":1,"r":2})");
}

TEST(ReportTest, CountsStopAtTheLargestInt) {
  iReport report{INT_MAX, INT_MAX, INT_MAX};
  report.Save(true);
  EXPECT_EQ(report, (iReport{INT_MAX, INT_MAX, INT_MAX}));
}

TEST(ReportTest, ReadsOnlyObjectsOfWholeNumbers) {
  struct Case {
    const char* text;
    bool valid;
    iReport expected;
  };
  // 3000000000 is a whole number but exceeds the int maximum of 2147483647, so it is refused
  // rather than wrapped.
  const Case cases[] = {
      {R"({"p":3,"b":1,"r":3})", true, {3, 1, 3}},
      {R"({"r":3,"p":4,"b":2})", true, {4, 2, 3}},   // member order does not matter
      {R"({"p":3})", true, {3, 0, 0}},               // a missing member counts as 0
      {R"({"p":3,"b":1,"r":3,"x":"extra"})", true, {3, 1, 3}},
      {R"({"p":-2,"b":0,"r":0})", true, {-2, 0, 0}},
      {"", false, {}},
      {"{", false, {}},
      {"null", false, {}},
      {"[1,2,3]", false, {}},
      {"17", false, {}},
      {R"({"p":"3"})", false, {}},
      {R"({"p":1.5})", false, {}},
      {R"({"p":true})", false, {}},
      {R"({"p":null})", false, {}},
      {R"({"p":3000000000})", false, {}},
      {R"({"p":-3000000000})", false, {}},
  };
  for (const Case& c : cases) {
    auto report = iReport::FromJson(c.text);
    EXPECT_EQ(report.has_value(), c.valid) << c.text;
    if (report) {
      EXPECT_EQ(*report, c.expected) << c.text;
    }
  }
}

}  // namespace
}  // namespace Corvane
