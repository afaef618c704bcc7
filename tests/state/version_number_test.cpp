/*
 * Checks that VersionNumber reads two to four parts separated by dots, compares them as numbers
 * and writes them back.
 */
#include "state/version_number.h"

#include <gtest/gtest.h>

namespace Corvane {
namespace {

TEST(VersionNumberTest, ParsesTwoToFourParts) {
  struct Case {
    const char* text;
    bool valid;
  };
  // Signs and blanks are refused, and a part must fit an int: 2147483647 passes, 2147483648 does
  // not.
  const Case cases[] = {
      {"1.0", true},        {"1.2.3", true},     {"1.2.3.4", true},  {"0.0", true},      {"2147483647.0", true},
      {"1", false},         {"1.2.3.4.5", false}, {"", false},       {"1..2", false},    {"1.", false},
      {".1", false},        {"-1.0", false},     {"+1.0", false},    {"1.0 ", false},    {"v1.0", false},
      {"1.a", false},       {"2147483648.0", false},
  };
  for (const Case& c : cases) EXPECT_EQ(VersionNumber::Parse(c.text).has_value(), c.valid) << c.text;
}

TEST(VersionNumberTest, KeepsThePartsGiven) {
  auto v = VersionNumber::Parse("4.07.0");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->major, 4);
  EXPECT_EQ(v->minor, 7);
  EXPECT_EQ(v->build, 0);
  // A part not given is -1, which ToString leaves out, while the given 0 of the build is written.
  EXPECT_EQ(v->revision, -1);
  EXPECT_EQ(v->ToString(), "4.7.0");
}

TEST(VersionNumberTest, ComparesPartByPartAndMissingIsLowest) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // With the missing build at -1, 1.0 comes before 1.0.0, whose build is 0. Leading zeros do not
  // count, so 1.01 equals 1.1.
  const Case cases[] = {
      {"1.2", "1.2", 0},     {"1.3", "1.2", 1},       {"1.2", "1.3", -1},     {"1.10", "1.9", 1},
      {"2.0", "1.99", 1},    {"1.0", "1.0.0", -1},    {"1.0.0", "1.0", 1},    {"1.0.0", "1.0.0.0", -1},
      {"1.2.3.4", "1.2.3.4", 0}, {"1.2.3.5", "1.2.3.4", 1}, {"1.01", "1.1", 0},
  };
  for (const Case& c : cases) {
    auto a = VersionNumber::Parse(c.a);
    auto b = VersionNumber::Parse(c.b);
    ASSERT_TRUE(a && b) << c.a << " " << c.b;
    EXPECT_EQ(a->CompareTo(*b), c.expected) << c.a << " vs " << c.b;
  }
}

}  // namespace
}  // namespace Corvane
