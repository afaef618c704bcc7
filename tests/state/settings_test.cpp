/*
 * Exercises the stored settings through a context's preferences, checking both what the accessors
 * return and which keys and texts end up in the store. The fixture replaces the clock with a
 * variable and collects the log lines, so waiting periods and messages can be tested exactly. Many
 * tests write raw values straight into the preferences, to show how absent, wrongly typed or
 * damaged data is read. Later groups build on this fixture for endless mode, version prompts,
 * reports and level marks.
 */
#include "state/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/context.h"
#include "state/constant.h"
#include "state/time_utils.h"

namespace Corvane {
namespace {

using namespace std::chrono;

// A platform whose app version a test chooses.
class VersionPlatform : public engine::Platform {
 public:
  explicit VersionPlatform(std::string version) : version_(std::move(version)) {}
  bool OpenURL(const std::string&) override { return false; }
  void Share(const std::string&) override {}
  std::string DeviceUniqueIdentifier() override { return "device"; }
  std::string PackageIdentifier() const override { return "com.corvane.tanglespan"; }
  std::string AppVersion() const override { return version_; }

 private:
  std::string version_;
};

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    // Log lines go to the subscriber below and are kept off the test output.
    ctx.log.toStderr = false;
    ctx.log.Subscribe([this](engine::LogKind, const std::string& line) { logLines.push_back(line); });
    // The clock returns `now` afresh at each call, so Advance takes effect on the very next read
    // without any waiting.
    settings().clock = [this] { return now; };
  }

  Settings& settings() { return ctx.Get<Settings>(); }
  // Taking a duration of doubles lets callers pass hours, seconds or milliseconds alike; the cast
  // brings the sum back to the clock's own tick.
  void Advance(duration<double> by) { now += duration_cast<system_clock::duration>(by); }
  // Matches the whole line, so spacing and punctuation in the expected texts count.
  bool Logged(const std::string& line) const {
    for (const auto& l : logLines)
      if (l == line) return true;
    return false;
  }
  int CountStartingWith(const std::string& prefix) const {
    int n = 0;
    for (const auto& l : logLines)
      if (l.rfind(prefix, 0) == 0) ++n;
    return n;
  }

  engine::Context ctx;
  // A whole second on purpose: stored timestamps carry no fractions, so the limits tested below
  // fall exactly where the arithmetic puts them.
  system_clock::time_point now = sys_days{2024y / March / 10} + 8h + 30min;
  std::vector<std::string> logLines;
};

TEST_F(SettingsTest, FreshStoreReadsDefaults) {
  EXPECT_EQ(settings().MAP_LEVEL(), 1);
  for (const char* pack : {"1", "7", "15"}) {
    // Mode 99 is no mode of its own; it makes GET_LEVEL use the current game mode.
    EXPECT_EQ(settings().GET_LEVEL(pack, false, 99), 1) << pack;
    EXPECT_EQ(settings().GET_LEVEL(pack, true, 1), 1) << pack;
  }
  EXPECT_FALSE(settings().UNLOCK_INFINITIVE());
  EXPECT_TRUE(settings().SOUND_ENABLE());
  EXPECT_TRUE(settings().MUSIC_ENABLE());
  EXPECT_EQ(settings().LAST_VERSION(), "1.0");
  EXPECT_TRUE(settings().CAN_RATE());
  EXPECT_TRUE(settings().CAN_SYNC_DATA());
  EXPECT_FALSE(settings().MAGIC_ENABLED());
  EXPECT_EQ(settings().MAP_DATA(), "");
  EXPECT_EQ(settings().USER_ACTIONS(), "");
  EXPECT_EQ(settings().DIFFICULT(), 0);
  EXPECT_EQ(settings().TIME_PLAYED(), 0);
  EXPECT_EQ(settings().USED_TOOL(), 0);
}

TEST_F(SettingsTest, ReadsWriteNothingExceptTheFirstReport) {
  settings().MAP_LEVEL();
  settings().CAN_RATE();
  settings().CAN_SYNC_DATA();
  settings().SOUND_ENABLE();
  settings().LAST_VERSION();
  settings().CAN_UPGRADE();
  EXPECT_FALSE(ctx.prefs->HasKey("MAP_LEVEL_KEY_1_1_0"));
  EXPECT_FALSE(ctx.prefs->HasKey("LAST_VERSION_KEY"));
  EXPECT_FALSE(ctx.prefs->HasKey("SOUND_STATE_KEY"));

  // An absent report is the exception: reading it also stores a report of zeros.
  EXPECT_EQ(settings().Report(3), iReport{});
  EXPECT_EQ(ctx.prefs->GetString("REPORT_KEY_3"), R"({"p":0,"b":0,"r":0})");
}

TEST_F(SettingsTest, MapLevelKeyFollowsModePackAndEndlessFlag) {
  ctx.Get<PlayState>().PACK = 3;
  settings().MAP_LEVEL(42);
  // The key is built from mode, pack and the endless flag as 0 or 1: mode 1, pack 3, normal play
  // gives 1_3_0.
  EXPECT_EQ(ctx.prefs->GetInt("MAP_LEVEL_KEY_1_3_0"), 42);
  ctx.Get<PlayState>().IS_INFINITE = true;
  // Switching the flag leads to another key, so the 42 stored above is not seen and the default
  // comes back.
  EXPECT_EQ(settings().MAP_LEVEL(), 1);
  settings().MAP_LEVEL(7);
  EXPECT_EQ(ctx.prefs->GetInt("MAP_LEVEL_KEY_1_3_1"), 7);
  // The writer does not cap: that is the caller's business.
  ctx.Get<PlayState>().IS_INFINITE = false;
  // 161 is one past the last level of a pack and is stored as it is.
  settings().MAP_LEVEL(161);
  EXPECT_EQ(settings().MAP_LEVEL(), 161);
}

TEST_F(SettingsTest, GetLevelWithMode99ReadsTheCurrentModesKey) {
  ctx.Get<PlayState>().PACK = 3;
  settings().MAP_LEVEL(27);
  ctx.Get<PlayState>().IS_INFINITE = true;
  settings().MAP_LEVEL(5);
  // Pack and flag go back to other values before reading, so the results below can only come from
  // the arguments of GET_LEVEL.
  ctx.Get<PlayState>().PACK = 1;
  ctx.Get<PlayState>().IS_INFINITE = false;

  EXPECT_EQ(settings().GET_LEVEL("3", false, 99), 27);
  EXPECT_EQ(settings().GET_LEVEL("3", true, 99), 5);
  EXPECT_EQ(settings().GET_LEVEL("3", false, 1), 27);
  // Another mode keeps its own progress.
  EXPECT_EQ(settings().GET_LEVEL("3", false, 0), 1);
  // Written directly, since the setter would use the current mode and not mode 10.
  ctx.prefs->SetInt("MAP_LEVEL_KEY_10_3_0", 12);
  EXPECT_EQ(settings().GET_LEVEL("3", false, 10), 12);
  // The play state is untouched.
  EXPECT_EQ(ctx.Get<PlayState>().PACK, 1);
  EXPECT_FALSE(ctx.Get<PlayState>().IS_INFINITE);
}

TEST_F(SettingsTest, LevelStoredAsTextReadsAsDefault) {
  // The key holds text where a number is expected. It is not converted, even though it looks like
  // one.
  ctx.prefs->SetString("MAP_LEVEL_KEY_1_1_0", "99");
  EXPECT_EQ(settings().MAP_LEVEL(), 1);
}

class PremiumTest : public SettingsTest {
 protected:
  void SetAllPacks(int level) {
    // The leading 1 is the default game mode and the trailing 0 is normal play, the keys
    // CheckPremium reads for a fresh play state.
    for (int pack = 1; pack <= 15; ++pack) ctx.prefs->SetInt("MAP_LEVEL_KEY_1_" + std::to_string(pack) + "_0", level);
  }
};

TEST_F(PremiumTest, OnePackShortOfTheEndKeepsEndlessModeClosed) {
  SetAllPacks(160);
  ctx.prefs->SetInt("MAP_LEVEL_KEY_1_6_0", 159);

  EXPECT_FALSE(settings().CheckPremium());
  // Levels are logged up to the first pack below 160 only.
  EXPECT_TRUE(Logged("Level 6 159"));
  // The check logs a pack before testing it and stops at the first one below 160: packs 1 to 5
  // pass, pack 6 is logged with 159, and that makes 6 lines.
  EXPECT_EQ(CountStartingWith("Level "), 6);

  // Cleared so that the message below can only come from UnlockInfinitive.
  logLines.clear();
  settings().UnlockInfinitive();
  EXPECT_TRUE(Logged("Not complete!!"));
  EXPECT_FALSE(settings().UNLOCK_INFINITIVE());
  // A refused unlock leaves no key behind, not even a stored 0.
  EXPECT_FALSE(ctx.prefs->HasKey("UNLOCK_INFINITIVE_KEY_1"));
}

TEST_F(PremiumTest, LastPackShortIsFoundAfterLoggingAllOthers) {
  SetAllPacks(160);
  ctx.prefs->SetInt("MAP_LEVEL_KEY_1_15_0", 159);
  EXPECT_FALSE(settings().CheckPremium());
  // The first 14 packs pass and the fifteenth fails after being logged, so all 15 lines appear.
  EXPECT_EQ(CountStartingWith("Level "), 15);
}

TEST_F(PremiumTest, EveryPackThroughOpensEndlessModeOnce) {
  SetAllPacks(160);
  // Endless progress does not count towards the test.
  ctx.prefs->SetInt("MAP_LEVEL_KEY_1_2_1", 3);
  EXPECT_TRUE(settings().CheckPremium());
  settings().UnlockInfinitive();
  EXPECT_TRUE(settings().UNLOCK_INFINITIVE());
  // The unlock is kept per game mode; the last part of the key is the mode.
  EXPECT_EQ(ctx.prefs->GetInt("UNLOCK_INFINITIVE_KEY_1"), 1);

  // With the log emptied, any "Level" line would show that the packs were checked again.
  logLines.clear();
  settings().UnlockInfinitive();  // already open: not checked again
  EXPECT_EQ(CountStartingWith("Level "), 0);
}

TEST_F(PremiumTest, ProgressInAnotherModeDoesNotCount) {
  // These keys belong to mode 0 while the play state is still in mode 1, so the first check finds
  // default levels only.
  for (int pack = 1; pack <= 15; ++pack) ctx.prefs->SetInt("MAP_LEVEL_KEY_0_" + std::to_string(pack) + "_0", 160);
  EXPECT_FALSE(settings().CheckPremium());
  ctx.Get<PlayState>().GAME_MODE = 0;
  EXPECT_TRUE(settings().CheckPremium());
  settings().UnlockInfinitive();
  EXPECT_EQ(ctx.prefs->GetInt("UNLOCK_INFINITIVE_KEY_0"), 1);
  ctx.Get<PlayState>().GAME_MODE = 1;
  // Opening endless mode in mode 0 leaves mode 1 closed.
  EXPECT_FALSE(settings().UNLOCK_INFINITIVE());
}

TEST_F(SettingsTest, UnlockInfinitiveIsTrueOnlyForAStoredOne) {
  // Only exactly 1 means open. A test for "not zero" would wrongly accept 2 and -1.
  for (int stored : {0, 2, -1}) {
    ctx.prefs->SetInt("UNLOCK_INFINITIVE_KEY_1", stored);
    EXPECT_FALSE(settings().UNLOCK_INFINITIVE()) << stored;
  }
  settings().UNLOCK_INFINITIVE(true);
  EXPECT_TRUE(settings().UNLOCK_INFINITIVE());
  settings().UNLOCK_INFINITIVE(false);
  // The fallback of -1 tells a stored 0 from an absent key.
  EXPECT_EQ(ctx.prefs->GetInt("UNLOCK_INFINITIVE_KEY_1", -1), 0);
}

TEST_F(SettingsTest, SwitchesAreStoredInverted) {
  settings().SOUND_ENABLE(false);
  settings().MUSIC_ENABLE(false);
  // 1 means switched off and 0 means on, the reverse of the accessor's argument. Code that touches
  // these keys directly must keep to that.
  EXPECT_EQ(ctx.prefs->GetInt("SOUND_STATE_KEY"), 1);
  EXPECT_EQ(ctx.prefs->GetInt("MUSIC_STATE_KEY"), 1);
  EXPECT_FALSE(settings().SOUND_ENABLE());
  EXPECT_FALSE(settings().MUSIC_ENABLE());
  settings().SOUND_ENABLE(true);
  EXPECT_EQ(ctx.prefs->GetInt("SOUND_STATE_KEY", -1), 0);
  EXPECT_TRUE(settings().SOUND_ENABLE());
  EXPECT_FALSE(settings().MUSIC_ENABLE());
}

TEST_F(SettingsTest, SafeBackgroundReadsTrueWhateverIsStored) {
  settings().SAFE_BACKGROUND(false);
  EXPECT_EQ(ctx.prefs->GetInt("SAFE_BACKGROUND_KEY"), 1);
  // The stored 1 would mean false by the inverted rule, yet the reader returns true; only the
  // writer uses the key.
  EXPECT_TRUE(settings().SAFE_BACKGROUND());
  settings().SAFE_BACKGROUND(true);
  EXPECT_EQ(ctx.prefs->GetInt("SAFE_BACKGROUND_KEY", -1), 0);
}

// ---- timed prompts ----

TEST_F(SettingsTest, RatePromptWaitsTwelveHoursAfterShowing) {
  settings().SHOW_RATE(true);
  EXPECT_EQ(ctx.prefs->GetString("SHOW_RATE_TIME_KEY"), "03/10/2024 08:30:00");
  EXPECT_FALSE(settings().CAN_RATE());
  // One second short of the limit is still refused, and the next second, at exactly 12 hours, is
  // accepted: the limit itself counts as passed.
  Advance(12h - 1s);
  EXPECT_FALSE(settings().CAN_RATE());
  Advance(1s);
  EXPECT_TRUE(settings().CAN_RATE());
  // The last number is the hours since the stored time.
  EXPECT_TRUE(Logged("Can rate False 03/10/2024 08:30:00 | 12"));
}

TEST_F(SettingsTest, WritingCanRateEitherWayEndsRatePrompts) {
  for (bool value : {false, true}) {
    // Starts each round with an empty store, so the second value is not judged by what the first
    // one left.
    ctx.prefs->DeleteAll();
    settings().CAN_RATE(value);
    EXPECT_EQ(ctx.prefs->GetString("RATED_KEY"), value ? "True" : "False");
    // Waits far longer than the 12 hours, to show that the stored answer decides and not the time.
    Advance(24h * 400);
    EXPECT_FALSE(settings().CAN_RATE()) << value;
  }
}

TEST_F(SettingsTest, VersionSyncIsDueOnceADayHasPassed) {
  EXPECT_TRUE(settings().CAN_SYNC_DATA());
  // With nothing stored the logged time is empty, and the sync counts as due.
  EXPECT_TRUE(Logged("Sym time "));
  settings().CAN_SYNC_DATA(false);  // any value stores now
  EXPECT_FALSE(settings().CAN_SYNC_DATA());
  // Half a second short of 24 hours must not be rounded up to a full day.
  Advance(24h - 500ms);  // fractions of a day count
  EXPECT_FALSE(settings().CAN_SYNC_DATA());
  Advance(500ms);
  EXPECT_TRUE(settings().CAN_SYNC_DATA());
  EXPECT_TRUE(Logged("Sym time 03/10/2024 08:30:00"));
}

TEST_F(SettingsTest, UnreadableTimestampCountsAsLongPast) {
  // Only month/day/year with two-digit parts and a 24-hour time can be read. The last text fails
  // for its missing zeros and its AM.
  for (const char* stored : {"10.03.2024 08:30:00", "garbage", "3/10/2024 8:30:00 AM"}) {
    ctx.prefs->SetString("SHOW_RATE_TIME_KEY", stored);
    ctx.prefs->SetString("CAN_SYNC_DATA_KEY", stored);
    EXPECT_TRUE(settings().CAN_RATE()) << stored;
    EXPECT_TRUE(settings().CAN_SYNC_DATA()) << stored;
  }
  // A timestamp stored as a number reads as absent.
  ctx.prefs->SetInt("SHOW_RATE_TIME_KEY", 5);
  EXPECT_TRUE(settings().CAN_RATE());
}

// Sets up the store before the first read, because that read fixes the value for this Settings
// object.
TEST_F(SettingsTest, LastVersionIsCachedAfterTheFirstRead) {
  ctx.prefs->SetString("LAST_VERSION_KEY", "1.4");
  EXPECT_EQ(settings().LAST_VERSION(), "1.4");
  // A change made past the accessor goes unnoticed; the cached 1.4 is still returned.
  ctx.prefs->SetString("LAST_VERSION_KEY", "9.9");
  EXPECT_EQ(settings().LAST_VERSION(), "1.4");
  // The setter renews both the cache and the store, so the two agree again.
  settings().LAST_VERSION("2.0");
  EXPECT_EQ(settings().LAST_VERSION(), "2.0");
  EXPECT_EQ(ctx.prefs->GetString("LAST_VERSION_KEY"), "2.0");
}

struct UpgradeCase {
  // The version being offered, stored through LAST_VERSION; appVersion is the one that is running.
  const char* lastVersion;
  const char* appVersion;
  // Writes the prompt's timestamp just before the question, so the waiting period has not passed.
  bool shownJustNow;
  bool expected;
};

class UpgradeTest : public SettingsTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeTest, UpgradeIsOfferedOnlyForANewerVersion) {
  const UpgradeCase& c = GetParam();
  // The platform has to be in place before CAN_UPGRADE reads the running version from it.
  ctx.platform = std::make_unique<VersionPlatform>(c.appVersion);
  settings().LAST_VERSION(c.lastVersion);
  if (c.shownJustNow) settings().CAN_UPGRADE(true);
  EXPECT_EQ(settings().CAN_UPGRADE(), c.expected);
}

// Versions are compared part by part as numbers, so 1.10 beats 1.9 because 10 > 9. When the shared
// parts are equal, the longer version is newer: 1.2.0 beats 1.2, while 1.0 does not beat 1.0.0.
// Text that is no version on either side never leads to an offer, and neither does 99999999999,
// which is too large for a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Versions, UpgradeTest,
                         ::testing::Values(UpgradeCase{"1.2", "1.2", false, false},       // equal is not newer
                                           UpgradeCase{"1.3", "1.2", false, true},        // newer, never shown
                                           UpgradeCase{"1.3", "1.2", true, false},        // shown just now
                                           UpgradeCase{"1.1", "1.2", false, false},       // older
                                           UpgradeCase{"1.2.0", "1.2", false, true},      // more parts is newer
                                           UpgradeCase{"1.10", "1.9", false, true},       // numbers, not text
                                           UpgradeCase{"1.0", "1.0.0", false, false},     // the default vs the build
                                           UpgradeCase{"v1.3", "1.2", false, false},      // not a version
                                           UpgradeCase{"1.3", "", false, false},          // no app version
                                           UpgradeCase{"99999999999.0", "1.2", false, false}));

TEST_F(SettingsTest, UpgradePromptWaitsTwelveHoursAndLogsTheComparison) {
  ctx.platform = std::make_unique<VersionPlatform>("1.2");
  settings().LAST_VERSION("1.3");
  // The value passed does not matter; writing stores the current time in either case.
  settings().CAN_UPGRADE(false);
  EXPECT_EQ(ctx.prefs->GetString("SHOW_UPGRADE_TIME_KEY"), "03/10/2024 08:30:00");
  Advance(6h);
  EXPECT_FALSE(settings().CAN_UPGRADE());
  // The trailing 6 is the hours since the prompt was last shown, and the two spaces after
  // "version" are part of the line.
  EXPECT_TRUE(Logged("Last version  1 1.3 1.2 | 03/10/2024 08:30:00 | 6"));
  Advance(6h);
  EXPECT_TRUE(settings().CAN_UPGRADE());
}

// ---- reports ----

TEST_F(SettingsTest, SaveReportCountsBoardsAndBadges) {
  settings().SaveReport(2, true);
  settings().SaveReport(2, true);
  // Each save raises p and r by one, and b only when the second argument is true. Two saves with
  // true give 2, 2, 2; the save with false below gives 3, 2, 3.
  EXPECT_EQ(ctx.prefs->GetString("REPORT_KEY_2"), R"({"p":2,"b":2,"r":2})");
  settings().SaveReport(2, false);
  EXPECT_EQ(ctx.prefs->GetString("REPORT_KEY_2"), R"({"p":3,"b":2,"r":3})");
  EXPECT_TRUE(Logged(R"(Save report ... {"p":3,"b":2,"r":3})"));
  EXPECT_EQ(settings().Report(2), (iReport{3, 2, 3}));
  // Other difficulties are separate.
  EXPECT_EQ(settings().Report(1), iReport{});
}

TEST_F(SettingsTest, UnreadableReportReadsAsZeroUntilTheNextSave) {
  // Four ways to be unreadable: broken JSON, a number given as text, an array in place of an
  // object, and a fraction.
  for (const char* stored : {"{not json", R"({"p":"3","b":1,"r":1})", "[1,2,3]", R"({"p":1.5})"}) {
    ctx.prefs->SetString("REPORT_KEY_0", stored);
    EXPECT_EQ(settings().Report(0), iReport{}) << stored;
    // Reading does not repair the text; it stays until a save replaces it.
    EXPECT_EQ(ctx.prefs->GetString("REPORT_KEY_0"), stored);  // left as it is
    settings().SaveReport(0, true);
    // The save counts up from zero, so nothing of the unreadable text is carried over, not even
    // its valid fields.
    EXPECT_EQ(ctx.prefs->GetString("REPORT_KEY_0"), R"({"p":1,"b":1,"r":1})") << stored;
  }
}

TEST_F(SettingsTest, ReportStoredAsNumberIsReplacedByAZeroReport) {
  // A number under this key reads as no text at all, so it is handled like an absent report and
  // overwritten on reading, unlike the unreadable texts above.
  ctx.prefs->SetInt("REPORT_KEY_1", 7);
  EXPECT_EQ(settings().Report(1), iReport{});
  EXPECT_EQ(ctx.prefs->GetString("REPORT_KEY_1"), R"({"p":0,"b":0,"r":0})");
}

// ---- Sudoku keys ----

TEST_F(SettingsTest, SudokuValuesRoundTrip) {
  settings().MAGIC_ENABLED(true);
  settings().MAP_DATA(R"({"Items":[]})");
  settings().USER_ACTIONS(R"({"Items":[1]})");
  settings().DIFFICULT(3);
  settings().TIME_PLAYED(754);
  settings().USED_TOOL(1);
  EXPECT_TRUE(settings().MAGIC_ENABLED());
  EXPECT_EQ(settings().MAP_DATA(), R"({"Items":[]})");
  EXPECT_EQ(settings().USER_ACTIONS(), R"({"Items":[1]})");
  EXPECT_TRUE(Logged(R"(Save user actions {"Items":[1]})"));
  EXPECT_EQ(settings().DIFFICULT(), 3);
  EXPECT_EQ(settings().TIME_PLAYED(), 754);
  EXPECT_EQ(settings().USED_TOOL(), 1);
  ctx.prefs->SetInt("MAGIC_ENABLED_KEY", 2);
  // As with the endless switch, only a stored 1 counts as true.
  EXPECT_FALSE(settings().MAGIC_ENABLED());
}

TEST_F(SettingsTest, OneInstancePerContext) {
  EXPECT_EQ(&ctx.Get<Settings>(), &settings());
  engine::Context other;
  // Written in the other context only; this one must still read its default.
  other.Get<Settings>().MAP_LEVEL(9);
  EXPECT_EQ(settings().MAP_LEVEL(), 1);
}

TEST_F(SettingsTest, LevelMarksKeepPerfect) {
  ctx.Get<PlayState>().PACK = 4;
  // The marks are one character per level of the current pack: '0' open, '1' solved, '2' solved
  // with the badge. An unused pack reads as 160 zeros.
  EXPECT_EQ(settings().LEVEL_MARKS(), std::string(160, '0'));
  settings().MarkLevel(1, true);
  settings().MarkLevel(1, false);  // solved again without the badge: still "Perfect"
  settings().MarkLevel(2, false);
  settings().MarkLevel(160, false);
  // Levels run from 1 to 160. The numbers just outside must neither change a mark nor make the
  // text longer.
  settings().MarkLevel(0, true);    // no such level
  settings().MarkLevel(161, true);
  const std::string marks = settings().LEVEL_MARKS();
  // Level 1 keeps its '2' after the plain solve, level 2 has '1' and level 3 is untouched.
  EXPECT_EQ(marks.substr(0, 3), "210");
  EXPECT_EQ(marks.back(), '1');
  EXPECT_EQ(ctx.prefs->GetString("LEVEL_MARKS_KEY_1_4"), marks);
}

// What can be read of a damaged marks text survives the next solve; what cannot reads
// open with a warning; levels below the pack's level reached read at least solved.
TEST_F(SettingsTest, DamagedLevelMarksKeepEveryReadableMark) {
  ctx.Get<PlayState>().PACK = 4;
  // Reaching level 3 implies that levels 1 and 2 were solved, so every expected text below has at
  // least '1' for them.
  settings().MAP_LEVEL(3);  // levels 1 and 2 were solved
  std::string clean(160, '0');
  // Index and level differ by one: these are the marks of levels 5, 10 and, at the very end, 160,
  // where a text cut short loses its mark.
  clean[4] = '2';
  clean[9] = '1';
  clean[159] = '2';
  std::string badCharacter = clean;
  badCharacter[9] = 'x';
  std::string bareLevels = "11" + std::string(158, '0');  // what a text with no readable mark leaves
  auto with = [](std::string marks, std::initializer_list<int> solved) {
    // The digits are in order as characters, so max raises '0' to '1' and leaves a '2' alone, just
    // as marking a solved level should.
    for (int level : solved) marks[static_cast<std::size_t>(level - 1)] = std::max(marks[level - 1], '1');
    return marks;
  };
  struct Case {
    const char* name;
    std::optional<std::string> text;  // nullopt: an int is stored instead
    std::string expected;              // after level 20 is solved
  };
  // Only the damaged position is lost. The bad character reopens level 10, the short text loses
  // the '2' of level 160, and the surplus character of the long one is dropped. An empty or
  // wrongly typed value keeps no marks and falls back to the level reached.
  const Case cases[] = {
      {"clean", clean, with(clean, {1, 2, 20})},
      {"bad character", badCharacter, with(clean.substr(0, 9) + "0" + clean.substr(10), {1, 2, 20})},
      {"one short", clean.substr(0, 159), with(clean.substr(0, 159) + "0", {1, 2, 20})},
      {"one long", clean + "2", with(clean, {1, 2, 20})},
      {"empty", std::string(), with(bareLevels, {20})},
      {"wrong type", std::nullopt, with(bareLevels, {20})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case overwrites the one before, whichever type that one left in the store.
    if (c.text) ctx.prefs->SetString("LEVEL_MARKS_KEY_1_4", *c.text);
    else ctx.prefs->SetInt("LEVEL_MARKS_KEY_1_4", 5);
    // Dropped so that warnings from the previous case are not counted again.
    logLines.clear();
    settings().MarkLevel(20, false);
    EXPECT_EQ(ctx.prefs->GetString("LEVEL_MARKS_KEY_1_4"), c.expected);
    EXPECT_EQ(settings().LEVEL_MARKS(), c.expected);
    const bool damaged = std::string(c.name) != "clean";
    int warnings = 0;
    for (const std::string& line : logLines) warnings += line.find("LEVEL_MARKS_KEY_1_4 are damaged") != std::string::npos;
    // One warning and not two: MarkLevel has stored a repaired text by the time LEVEL_MARKS reads
    // it again.
    EXPECT_EQ(warnings, damaged ? 1 : 0);
  }
}

}  // namespace
}  // namespace Corvane
