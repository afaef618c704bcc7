/*
 * Checks how text with colour and size tags becomes runs of styled text, and how those runs are
 * split into lines. ParseRichText is driven by a table in which each source stands beside the
 * exact runs it must give. SplitLines is then fed with the parser's own output, so its tests cover
 * both steps in the order in which they are used.
 */
#include "platform/common/rich_text.h"

#include <gtest/gtest.h>

namespace platform_common {
namespace {

using engine::Color;

// The last two digits of an eight-digit colour are its alpha: 0x86 is 134, so 134/255 here matches
// `#ffffff86` in the sources below.
const Color kWhiteHalf = Color::FromHex(0xFFFFFF, 0x86 / 255.0f);
const Color kRed = Color::FromHex(0xFF0000);
const Color kGreen = Color::FromHex(0x00FF00);

struct ParseCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  std::string source;
  // Each run is its text, colour and size, where {} means that no tag sets the value.
  std::vector<RichRun> expected;
};

class RichTextParse : public testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesRuns) {
  const ParseCase& c = GetParam();
  // Compares whole lists, so where runs are cut counts too: `ab` in one run is not equal to `a`
  // and `b` in two.
  EXPECT_EQ(ParseRichText(c.source), c.expected);
}

// The counter separator the game writes: an unclosed colour, then a size tag with two
// U+0003 characters before its '>'.
const std::string kSeparatorText = "12<color=#ffffff86>/<size=34\x03\x03>160</size></color>";

// A well-formed tag takes no room in the text, while a malformed or unknown one stays in it letter
// by letter. Closing a tag brings back the value that was in force before it, and colour and size
// do so independently: in StacksAreSeparate `</size>` ends the 10 but leaves `b` red.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    testing::Values(
        ParseCase{"Plain", "hello", {{"hello", {}, {}}}},
        ParseCase{"Empty", "", {}},
        ParseCase{"OnlyTags", "<size=3></size>", {}},
        ParseCase{"Color6", "a<color=#FF0000>b</color>c", {{"a", {}, {}}, {"b", kRed, {}}, {"c", {}, {}}}},
        ParseCase{"Color8LowerCase", "<color=#ffffff86>x", {{"x", kWhiteHalf, {}}}},
        ParseCase{"SizeDecimal", "<size=12.5>x</size>", {{"x", {}, 12.5f}}},
        ParseCase{"CounterSeparator", kSeparatorText,
                  {{"12", {}, {}}, {"/", kWhiteHalf, {}}, {"160", kWhiteHalf, 34.0f}}},
        ParseCase{"NestedColorsPop", "<color=#FF0000>r<color=#00FF00>g</color>r</color>",
                  {{"r", kRed, {}}, {"g", kGreen, {}}, {"r", kRed, {}}}},
        ParseCase{"StacksAreSeparate", "<size=10><color=#FF0000>a</size>b</color>",
                  {{"a", kRed, 10.0f}, {"b", kRed, {}}}},
        ParseCase{"UnmatchedCloseDropped", "a</color></size>b", {{"ab", {}, {}}}},
        ParseCase{"UnknownTagLiteral", "<b>x</b>", {{"<b>x</b>", {}, {}}}},
        ParseCase{"ShortColorLiteral", "<color=#FFF>x", {{"<color=#FFF>x", {}, {}}}},
        ParseCase{"BadHexLiteral", "<color=#GG0000>x", {{"<color=#GG0000>x", {}, {}}}},
        ParseCase{"NegativeSizeLiteral", "<size=-4>x", {{"<size=-4>x", {}, {}}}},
        ParseCase{"SizeWithUnitLiteral", "<size=4px>x", {{"<size=4px>x", {}, {}}}},
        ParseCase{"UnclosedBracketLiteral", "a<size=3", {{"a<size=3", {}, {}}}},
        ParseCase{"LessThanBeforeTag", "1 < 2 <size=5>x", {{"1 < 2 ", {}, {}}, {"x", {}, 5.0f}}},
        ParseCase{"ControlCharactersDropped", "a\x01\tb\r\nc", {{"ab\nc", {}, {}}}},
        ParseCase{"Utf8Kept", "\xE2\x88\x9E<size=2>\xE2\x88\x9E", {{"\xE2\x88\x9E", {}, {}}, {"\xE2\x88\x9E", {}, 2.0f}}}),
    [](const testing::TestParamInfo<ParseCase>& p) { return p.param.name; });

TEST(RichTextSplitLines, BreaksRunsAtNewlines) {
  auto lines = SplitLines(ParseRichText("a<color=#FF0000>b\nc\n\n</color>d"));
  // Three newlines make four lines. The two in a row leave an empty one between `c` and `d`, and
  // the red carries over the first newline to `c`.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], (std::vector<RichRun>{{"a", {}, {}}, {"b", kRed, {}}}));
  EXPECT_EQ(lines[1], (std::vector<RichRun>{{"c", kRed, {}}}));
  EXPECT_TRUE(lines[2].empty());
  EXPECT_EQ(lines[3], (std::vector<RichRun>{{"d", {}, {}}}));
}

TEST(RichTextSplitLines, EmptyTextIsOneEmptyLine) {
  auto lines = SplitLines(ParseRichText(""));
  // The parser gives no runs for empty text, yet the split still gives one line.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].empty());
}

}  // namespace
}  // namespace platform_common
