/*
 * Checks how a script of timed input is read and then played back. ParseScript turns text into
 * events, each with a time, an action and the number of its line, and one bad line makes the whole
 * script fail with no events. ScriptPlayer takes the parsed events and, asked with the current
 * time, hands out those that have come due. The line number ties both halves together: errors
 * report it, and the playback tests use it to tell events apart.
 */
#include "app/script.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ScriptParse, ReadsEveryActionAndSkipsCommentsAndBlankLines) {
  ParsedScript script = ParseScript(
      "# a solved level\n"
      "\n"
      "at 0 down 10 20\n"
      "at 0.5   move 11.5 -3   # drag\n"
      "\tat 1 up 12 22\r\n"
      "at 1.25 key escape\n"
      "at 2 screenshot out/my shot.png\n"
      "at 3 quit",
      "s.txt");
  ASSERT_TRUE(script.Ok()) << script.error;
  ASSERT_EQ(script.events.size(), 6u);
  const auto& e = script.events;
  EXPECT_EQ(e[0].action, ScriptAction::Down);
  EXPECT_EQ(e[0].point, (engine::Vec2{10, 20}));
  EXPECT_EQ(e[0].line, 3);
  EXPECT_EQ(e[1].action, ScriptAction::Move);
  EXPECT_DOUBLE_EQ(e[1].at, 0.5);
  EXPECT_EQ(e[1].point, (engine::Vec2{11.5f, -3}));
  EXPECT_EQ(e[2].action, ScriptAction::Up);
  EXPECT_EQ(e[3].action, ScriptAction::Key);
  EXPECT_EQ(e[3].argument, "escape");
  EXPECT_EQ(e[4].action, ScriptAction::Screenshot);
  // The blank inside the name is kept: a screenshot takes the rest of its line as the file, where
  // other actions refuse extra words.
  EXPECT_EQ(e[4].argument, "out/my shot.png");
  EXPECT_EQ(e[5].action, ScriptAction::Quit);
  EXPECT_EQ(e[5].line, 8);
}

// The text is a whole script, the line is where the error must be reported, and the last field is
// a piece of the message.
struct BadLine {
  const char* text;
  int line;
  const char* what;
};

class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, NameFileLineAndProblem) {
  ParsedScript script = ParseScript(GetParam().text, "run.txt");
  EXPECT_FALSE(script.Ok());
  EXPECT_TRUE(script.events.empty());
  std::string prefix = "script run.txt:" + std::to_string(GetParam().line) + ": ";
  // The message has to start with the place; for the jump row that is "script run.txt:2: ".
  EXPECT_EQ(script.error.rfind(prefix, 0), 0u) << script.error;
  EXPECT_NE(script.error.find(GetParam().what), std::string::npos) << script.error;
}

// Common number parsers accept nan and inf, and would read 1.5.2 as 1.5 with a rest, so these rows
// demand stricter checks. In the screenshot row the comment is cut off first, which leaves no file
// name.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrors,
    ::testing::Values(BadLine{"down 1 2", 1, "expected 'at"}, BadLine{"at\n", 1, "missing time"},
                      BadLine{"at soon quit", 1, "bad time 'soon'"}, BadLine{"at -1 quit", 1, "negative"},
                      BadLine{"at nan quit", 1, "bad time"}, BadLine{"at inf quit", 1, "bad time"},
                      BadLine{"at 1", 1, "missing action"}, BadLine{"at 0 quit\nat 1 jump", 2, "unknown action 'jump'"},
                      BadLine{"# c\n\nat 1 down 5", 3, "needs X Y"}, BadLine{"at 1 move 5 y", 1, "bad position"},
                      BadLine{"at 1 up 1 2 3", 1, "unexpected '3'"}, BadLine{"at 1 key", 1, "needs a key"},
                      BadLine{"at 1 key f1", 1, "unknown key 'f1'"}, BadLine{"at 1 screenshot  # x", 1, "needs a file"},
                      BadLine{"at 1 quit now", 1, "unexpected 'now'"}, BadLine{"at 1.5.2 quit", 1, "bad time"}));

TEST(ScriptLoad, MissingFileIsAnError) {
  ParsedScript script = LoadScript("/nonexistent/script.txt");
  EXPECT_FALSE(script.Ok());
  EXPECT_NE(script.error.find("/nonexistent/script.txt"), std::string::npos);
}

// Reduces events to their line numbers, so one comparison checks both which events came and in
// what order.
std::vector<int> Lines(const std::vector<ScriptEvent>& events) {
  std::vector<int> lines;
  for (const auto& e : events) lines.push_back(e.line);
  return lines;
}

TEST(ScriptPlayerTest, HandsOutDueEventsOnceInFileOrder) {
  ParsedScript script = ParseScript(
      "at 0.5 down 1 1\n"  // line 1
      "at 0.2 move 2 2\n"  // line 2: earlier time, later in the file
      "at 0.5 up 3 3\n"    // line 3
      "at 1 quit\n",       // line 4
      "t");
  ASSERT_TRUE(script.Ok());
  ScriptPlayer player(script.events);
  EXPECT_TRUE(player.TakeDue(0.1).empty());
  EXPECT_EQ(Lines(player.TakeDue(0.2)), (std::vector<int>{2}));
  EXPECT_EQ(Lines(player.TakeDue(0.5)), (std::vector<int>{1, 3}));
  EXPECT_TRUE(player.TakeDue(0.6).empty());
  EXPECT_FALSE(player.Finished());
  EXPECT_EQ(Lines(player.TakeDue(5)), (std::vector<int>{4}));
  EXPECT_TRUE(player.Finished());
}

TEST(ScriptPlayerTest, ALateFrameGetsEverythingPassedInFileOrder) {
  ParsedScript script = ParseScript("at 0.3 up 1 1\nat 0.1 down 1 1\nat 0.2 move 2 2\n", "t");
  ScriptPlayer player(script.events);
  EXPECT_EQ(Lines(player.TakeDue(1.0)), (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace app
