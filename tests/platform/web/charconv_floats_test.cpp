// The browser build's float conversions held against the desktop's complete library.
#include "platform/web/charconv_floats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Formats value with tangle_charconv or with std::to_chars. Neither ends the text with a zero, so
// the string is cut at the returned end.
template <class T>
std::string Written(T value, bool ours) {
  char buffer[128];
  auto [end, error] = ours ? tangle_charconv::Write(buffer, buffer + sizeof buffer, value)
                           : std::to_chars(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(error, std::errc());
  return std::string(buffer, end);
}

TEST(CharconvFloats, WritesTheShortestTextAsTheStandardDoes) {
  const double doubles[] = {0.0, -0.0, 1.0, 0.1, 0.5, 1.5, -2.25, 100.0, 1e6, 1234567.0, 123456789012.0, 0.0001,
                            0.001, 1e-7, 3.14159265358979, 1.0 / 3, 2e22, 1e300, 5e-324,
                            std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
  for (double v : doubles) EXPECT_EQ(Written(v, true), Written(v, false)) << v;
  // Floats need their own pass because the shortest text depends on the type: 0.1f is "0.1" as a
  // float but 0.10000000149011612 once widened to double.
  const float floats[] = {0.0f, 1.0f, 0.1f, 0.55f, 0.45f, 1.0f / 3, 16777216.0f, 1e-5f, 123.456f, 3e38f};
  for (float v : floats) EXPECT_EQ(Written(v, true), Written(v, false)) << v;
}

TEST(CharconvFloats, ReadsWhatTheStandardReads) {
  // std::from_chars takes no leading plus, space or hex prefix: "+1" and " 1" fail, while "0x10"
  // reads as 0 and stops at the x. "1e400" is out of range.
  const char* texts[] = {"1.5", "-2", "0.25", ".5", "5.", "1e3", "1E-2", "3.25xyz", "0x10", "-0x1",
                         "inf", "-inf", "+1", " 1", "", "-", "abc", "1e400", "-1e400"};
  for (std::string text : texts) {
    double ours = -7, theirs = -7;
    auto a = tangle_charconv::Read(text.data(), text.data() + text.size(), ours);
    auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
    EXPECT_EQ(a.ec, b.ec) << text;
    // Offsets show how much was consumed, such as 4 characters of "3.25xyz".
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << text;
    // Values are compared only where the standard succeeds; after an error only the code and the
    // stopping point must match.
    if (b.ec == std::errc()) {
      EXPECT_EQ(ours, theirs) << text;
    }
    float ourFloat = -7, theirFloat = -7;
    auto c = tangle_charconv::Read(text.data(), text.data() + text.size(), ourFloat);
    auto d = std::from_chars(text.data(), text.data() + text.size(), theirFloat);
    EXPECT_EQ(c.ec, d.ec) << text;
    if (d.ec == std::errc()) {
      EXPECT_EQ(ourFloat, theirFloat) << text;
    }
  }
}

}  // namespace
