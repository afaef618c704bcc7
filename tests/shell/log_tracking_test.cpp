/*
 * Drives the log console through a real context: lines written to ctx.log are counted, filtered,
 * kept in a bounded ring and shown as nodes under a list. The fixture builds the view nodes by
 * hand, and StartOn then picks the device and steps one frame, which is when the console decides
 * whether it runs. After that the tests write lines and compare the kept records, the counters and
 * the listed node names. A line's index is its node name and also the text ShowTrackDetail takes,
 * so the three views can be checked against each other.
 */
#include "shell/log_tracking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/context.h"
#include "engine/node.h"
#include "shell/shell_fakes.h"

namespace Corvane {
namespace {

// A console with every view element, on a device the test names.
class LogTrackingTest : public ::testing::Test {
 protected:
  // One test calls this again on the same ctx, so it must not assume a fresh context: it makes a
  // new Console node and points the handles at it. The subscription below is then added once more
  // and lines reach written more than once, so tests should look for a line there rather than
  // count them.
  void SetUp() override {
    ctx.log.toStderr = false;
    platform = &test::UseRecordingPlatform(ctx);
    root = &ctx.scene.Canvas().AddChild("Console");
    tracking = &root->AddBehaviour<LogTracking>(ctx);
    tracking->testDeviceIDs = {"5C1E8A2F-73B4-4D09-9E6A-0B28F47C13D5", "", "3f15a4177b802f5198ecc198d0bcaae2"};
    // Goes through the addresses of the pointer members, so each view handle ends up on a child of
    // its own with a text to write the count into.
    for (engine::Node** text : {&tracking->numberErrorTxt, &tracking->btnNumberLogTxt, &tracking->btnNumberWarnTxt,
                                &tracking->btnNumberErrorTxt}) {
      *text = &root->AddChild("Count");
      (*text)->text = engine::Text{};
    }
    for (engine::Node** image : {&tracking->btnLogImage, &tracking->btnWarnImage, &tracking->btnErrorImage}) {
      *image = &root->AddChild("Image");
      (*image)->sprite = engine::Sprite{};
    }
    tracking->scrollRect = &root->AddChild("List");
    tracking->popup = &root->AddChild("Popup");
    // Starts hidden, so that an active popup proves ShowTrackDetail accepted the name.
    tracking->popup->SetActive(false);
    tracking->trackDetailTxt = &tracking->popup->AddChild("Detail");
    tracking->trackDetailTxt->text = engine::Text{};
    // Stands in for the line prefab. The child names matter: the tests look up Text, error, warn
    // and log by name, and the icons start hidden so that an active one shows which kind the
    // console chose.
    tracking->lineTemplate = [](engine::Node& list) -> engine::Node& {
      engine::Node& line = list.AddChild("Line");
      line.AddChild("Text").text = engine::Text{};
      for (const char* icon : {"error", "warn", "log"}) line.AddChild(icon).SetActive(false);
      line.SetActive(false);
      return line;
    };
    ctx.log.Subscribe([this](engine::LogKind, const std::string& text) { written.push_back(text); });
  }
  // Both values have to be set before the first Step, because the console settles there whether it
  // collects. A test that writes lines before calling this would not be testing a started console.
  void StartOn(const std::string& deviceId, bool forceOn = false) {
    platform->deviceId = deviceId;
    tracking->forceOn = forceOn;
    ctx.Step(1.0f / 60);
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    // A destroyed line stays among the children until the frame ends, so it is skipped here;
    // otherwise a list rebuilt within one frame would show its old lines too.
    for (const auto& line : tracking->scrollRect->Children())
      if (!line->IsDestroyed()) names.push_back(line->name);
    return names;
  }
  bool WroteId() const {
    // rfind with position 0 can match just at the start, so this is a prefix test.
    return std::any_of(written.begin(), written.end(), [](const std::string& s) { return s.rfind("ID ", 0) == 0; });
  }

  // Declared first and so destroyed last; the raw pointers below refer to objects set up through
  // it and own nothing.
  engine::Context ctx;
  test::RecordingPlatform* platform = nullptr;
  engine::Node* root = nullptr;
  LogTracking* tracking = nullptr;
  std::vector<std::string> written;
};

TEST_F(LogTrackingTest, RunsOnlyOnListedDevicesOrWhenAskedFor) {
  struct Case {
    const char* device;
    bool forceOn;
    bool runs;
    bool idLogged;
  };
  const Case cases[] = {
      {"3f15a4177b802f5198ecc198d0bcaae2", false, true, true},
      {"0123456789abcdef0123456789abcdef", false, false, false},  // not listed
      {"", false, false, false},                                  // the list's empty entry never matches
      {"0123456789abcdef0123456789abcdef", true, true, false},    // --log-console: the id stays unlogged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    // The console for this round must be new, since the decision to run is made at its first
    // frame. The old one is destroyed, written is emptied so an earlier id line cannot count, and
    // SetUp builds the next.
    TearDown();
    ctx.scene.Canvas().Find("Console")->Destroy();
    written.clear();
    SetUp();
    StartOn(c.device, c.forceOn);
    ctx.log.Info("after start");
    EXPECT_EQ(root->ActiveSelf(), c.runs);
    EXPECT_EQ(tracking->Collecting(), c.runs);
    // Just the line written after the start is kept: on the listed device the id line was logged
    // as well, yet the size is still 1.
    EXPECT_EQ(tracking->logs.size(), c.runs ? 1u : 0u);
    EXPECT_EQ(WroteId(), c.idLogged);
  }
}

TEST_F(LogTrackingTest, CountsKindsAndFiltersRebuildTheListInArrivalOrder) {
  // Forced on with an empty device id, so the remaining tests do not depend on the device list.
  StartOn("", true);
  ctx.log.Error("e");
  ctx.log.Warning("w");
  ctx.log.Info("i1");
  ctx.log.Exception("x");
  ctx.log.Write(engine::LogKind::Assertion, "a");
  ctx.log.Info("i2");
  EXPECT_EQ(tracking->numberError, 1);
  EXPECT_EQ(tracking->numberWarning, 1);
  EXPECT_EQ(tracking->numberLog, 2);
  EXPECT_EQ(tracking->btnNumberLogTxt->text->text, "2");
  EXPECT_EQ(tracking->numberErrorTxt->text->text, "1");
  EXPECT_TRUE(Listed().empty());  // lines join only on ShowLog (or with showFull)

  tracking->ShowLog();
  // The exception (3) and the assertion (4) took indexes but no filter lists them.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"0", "1", "2", "5"}));
  EXPECT_TRUE(tracking->scrollRect->Find("0")->Find("error")->ActiveSelf());
  EXPECT_FALSE(tracking->scrollRect->Find("0")->Find("log")->ActiveSelf());
  EXPECT_EQ(tracking->scrollRect->Find("2")->Find("Text")->text->text, "i1");

  // The filters work on the kept records, not on the nodes: with warnings off, index 1 goes; with
  // all three off, the list is empty; with warnings back on, 1 returns although its node had been
  // removed.
  tracking->ToggleWarning();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"0", "2", "5"}));
  EXPECT_LT(tracking->btnWarnImage->sprite->tint.r, 1);  // greyed
  tracking->ToggleError();
  tracking->ToggleInfo();
  EXPECT_TRUE(Listed().empty());
  tracking->ToggleWarning();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"1"}));
  EXPECT_EQ(tracking->btnWarnImage->sprite->tint.r, 1);  // white again
}

TEST_F(LogTrackingTest, ShowFullAppendsNewLinesAsTheyArrive) {
  StartOn("", true);
  tracking->ShowFull(true);
  ctx.log.Info("one");
  ctx.log.Exception("not listed by kind, still appended");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"0", "1"}));
}

TEST_F(LogTrackingTest, APressedLineShowsWhereItWasWrittenAndBadNamesAreIgnored) {
  StartOn("", true);
  ctx.log.Info("first");
  // Holds the line number of the Warning call, so that call must stay directly below with nothing
  // put between them.
  int line = __LINE__ + 1;
  ctx.log.Warning("second");
  // Covers no number, trailing and leading characters, a negative index, an index not reached yet
  // and one too large for a 32-bit int.
  for (const char* bad : {"", "x", "1x", " 1", "-1", "99", "99999999999"}) {
    SCOPED_TRACE(bad);
    tracking->ShowTrackDetail(bad);
    EXPECT_FALSE(tracking->popup->ActiveSelf());
  }
  tracking->ShowTrackDetail("1");
  EXPECT_TRUE(tracking->popup->ActiveSelf());
  EXPECT_TRUE(tracking->trackDetailTxt->text->text.ends_with("log_tracking_test.cpp:" + std::to_string(line)))
      << tracking->trackDetailTxt->text->text;
}

TEST_F(LogTrackingTest, KeepsABoundedRingOfTheNewestLines) {
  StartOn("", true);
  tracking->ShowFull(true);
  // Five lines too many: indexes 0 to 4 are dropped and the oldest one kept is 5.
  const int total = static_cast<int>(LogTracking::kMaxLogs) + 5;
  for (int i = 0; i < total; ++i) ctx.log.Info("line " + std::to_string(i));
  ctx.Step(1.0f / 60);  // dropped lines leave the list at the end of the frame
  EXPECT_EQ(tracking->logs.size(), LogTracking::kMaxLogs);
  EXPECT_EQ(tracking->logs.front().index, 5);
  EXPECT_EQ(tracking->numberLog, total);  // the counters count everything seen
  EXPECT_EQ(Listed().size(), LogTracking::kMaxLogs);
  tracking->ShowTrackDetail("2");  // dropped
  EXPECT_FALSE(tracking->popup->ActiveSelf());
  // (That warning is collected too, so the oldest kept line is now a later one.)
  tracking->ShowTrackDetail(std::to_string(tracking->logs.front().index));
  EXPECT_TRUE(tracking->popup->ActiveSelf());
}

// Lines from another thread join the list on the main thread, in the order written and
// ahead of a line the main thread writes after them, within the same bounded ring.
TEST_F(LogTrackingTest, ShowsLinesLoggedFromAnotherThreadInOrder) {
  StartOn("", true);
  tracking->ShowFull(true);
  // Joining first means both lines are certainly written before the checks, so an empty logs shows
  // they are waiting and not merely late.
  std::thread([this] {
    ctx.log.Info("from a worker");
    ctx.log.Warning("then this");
  }).join();
  EXPECT_TRUE(tracking->logs.empty());  // not before the main thread takes them
  ctx.log.Info("on the main thread");
  ASSERT_EQ(tracking->logs.size(), 3u);
  EXPECT_EQ(tracking->logs[0].logString, "from a worker");
  EXPECT_EQ(tracking->logs[1].logString, "then this");
  EXPECT_EQ(tracking->logs[2].logString, "on the main thread");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(tracking->scrollRect->Find("0")->Find("Text")->text->text, "from a worker");
  EXPECT_TRUE(tracking->scrollRect->Find("1")->Find("warn")->ActiveSelf());

  // A flood from a worker waits no longer than a frame and keeps only the newest lines.
  const int total = static_cast<int>(LogTracking::kMaxLogs) + 7;
  std::thread([this, total] {
    for (int i = 0; i < total; ++i) ctx.log.Info("worker line " + std::to_string(i));
  }).join();
  ctx.Step(1.0f / 60);
  ctx.Step(1.0f / 60);  // dropped lines leave the list at the end of the frame
  ASSERT_EQ(tracking->logs.size(), LogTracking::kMaxLogs);
  EXPECT_EQ(tracking->logs.front().logString, "worker line 7");
  EXPECT_EQ(tracking->logs.back().logString, "worker line " + std::to_string(total - 1));
  EXPECT_EQ(tracking->logs.back().index, 3 + total - 1);
  EXPECT_EQ(tracking->numberLog, 2 + total);
  EXPECT_EQ(tracking->numberWarning, 1);
  EXPECT_EQ(Listed().size(), LogTracking::kMaxLogs);
}

TEST(TestDeviceIdsTest, TheBuildsListHoldsNoEmptyEntry) {
  std::vector<std::string> ids = BuildTestDeviceIDs();
  EXPECT_FALSE(ids.empty());
  EXPECT_TRUE(std::none_of(ids.begin(), ids.end(), [](const std::string& id) { return id.empty(); }));
  // The empty id is refused even when the list holds an equal entry, so a device that reports no
  // id cannot switch the console on.
  EXPECT_FALSE(IsTestDevice("", {""}));
}

}  // namespace
}  // namespace Corvane
