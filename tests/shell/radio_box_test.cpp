/*
 * Presses options of a radio group and checks that only the latest one is marked and that its
 * number is reported. An option's number is its node name, and its child "selected" is the mark,
 * shown by being active. The fixture records the reported numbers and counts warnings, and Marked
 * joins the names of the marked options, so two marks at once would show as a longer string.
 */
#include "shell/radio_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/node.h"

namespace Corvane {
namespace {

// A group of options "0", "1", "2" with their marks, and one child that is not an option.
class RadioBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.log.toStderr = false;
    ctx.log.Subscribe([this](engine::LogKind kind, const std::string&) { warnings += kind == engine::LogKind::Warning; });
    group = &ctx.scene.Canvas().AddChild("Group");
    radio = &group->AddBehaviour<RadioBox>(ctx);
    radio->onChanged = [this](int n) { chosen.push_back(n); };
    engine::Node& radios = group->AddChild("radios");
    for (const char* name : {"0", "1", "2"}) radios.AddChild(name).AddChild("selected").SetActive(false);
    // The group had no children when the radio was attached, so this first step comes only after
    // the options exist.
    ctx.Step(1.0f / 60);
  }
  engine::Node& Option(const char* name) { return *group->Find("radios")->Find(name); }
  std::string Marked() {
    std::string marked;
    for (const auto& option : group->Find("radios")->Children())
      if (option->Find("selected") && option->Find("selected")->ActiveSelf()) marked += option->name;
    return marked;
  }

  engine::Context ctx;
  engine::Node* group = nullptr;
  RadioBox* radio = nullptr;
  std::vector<int> chosen;
  int warnings = 0;
};

TEST_F(RadioBoxTest, OnlyTheOptionPressedLastIsMarked) {
  struct Case {
    const char* pressed;
    const char* marked;
  };
  // The last two presses hit the same option: it keeps its mark and is reported again.
  const Case presses[] = {{"1", "1"}, {"2", "2"}, {"0", "0"}, {"0", "0"}};
  for (const Case& c : presses) {
    radio->ChangeHLColor(Option(c.pressed));
    EXPECT_EQ(Marked(), c.marked) << "after pressing " << c.pressed;
  }
  EXPECT_EQ(chosen, (std::vector<int>{1, 2, 0, 0}));
}

TEST_F(RadioBoxTest, APressedObjectWhoseNameIsNoNumberChangesNothing) {
  radio->ChangeHLColor(Option("1"));
  // The whole name must be a number that fits an int: "1x" has a tail, " 2" a leading space, and
  // 99999999999 is too large.
  for (const char* name : {"", "Caption", "1x", " 2", "99999999999"}) {
    engine::Node stray(name);
    radio->ChangeHLColor(stray);
    EXPECT_EQ(Marked(), "1") << name;
  }
  EXPECT_EQ(chosen, (std::vector<int>{1}));
}

TEST_F(RadioBoxTest, SelectMarksTheOptionOfANumber) {
  EXPECT_TRUE(radio->Select(2));
  EXPECT_EQ(Marked(), "2");
  // A number without an option returns false and leaves the earlier mark in place.
  EXPECT_FALSE(radio->Select(7));
  EXPECT_EQ(Marked(), "2");
  EXPECT_TRUE(chosen.empty());  // the start state is not a choice of the player
}

TEST_F(RadioBoxTest, MissingChildrenAreReportedNotFollowed) {
  Option("1").Find("selected")->Destroy();
  ctx.Step(1.0f / 60);
  radio->ChangeHLColor(Option("2"));
  radio->ChangeHLColor(Option("1"));  // no mark to show; the others are still cleared
  EXPECT_EQ(Marked(), "");
  EXPECT_GT(warnings, 0);

  // A group without "radios" has nothing to mark; a press must leave its list empty.
  engine::Node& bare = ctx.scene.Canvas().AddChild("Bare");
  RadioBox& empty = bare.AddBehaviour<RadioBox>(ctx);
  ctx.Step(1.0f / 60);
  engine::Node option("0");
  empty.ChangeHLColor(option);
  EXPECT_TRUE(empty._radios.empty());
}

}  // namespace
}  // namespace Corvane
