/*
 * Turns typed game values into entries of the preference store and back. Getters pass the default
 * an absent key stands for, and plain setters replace the value through WriteInt or WriteString.
 * Keys for levels, marks and the endless unlock are built from the play state at the moment of the
 * call, so a change of mode or pack redirects the same method to another entry. Level reached,
 * marks and reports can also be merged with what is stored, through UpdateInt or UpdateString
 * followed by Save. The timed prompts store a timestamp text and compare its age with a threshold.
 */
#include "state/settings.h"

#include "engine/context.h"
#include <algorithm>

#include "state/constant.h"
#include "state/format.h"
#include "state/game_mode.h"
#include "state/level_marks.h"
#include "state/time_utils.h"
#include "state/version_number.h"

namespace Corvane {

// Texts, because GET_LEVEL takes the pack as text for the middle part of the level key.
const std::array<std::string, 15> Settings::_mapToPremiums = {"1", "2",  "3",  "4",  "5",  "6",  "7", "8",
                                                              "9", "10", "11", "12", "13", "14", "15"};

namespace {
constexpr double kHoursPerDay = 24.0;
// Shared by the upgrade and the rate prompt, so changing it moves both.
constexpr double kPromptPauseHours = 12.0;
// GET_LEVEL replaces this number with the current mode, so a real mode must not be numbered 99.
constexpr int kCurrentModeMarker = 99;
}  // namespace

// play_ is a reference, so later changes of mode, pack or endless flag are seen without rebuilding
// Settings.
Settings::Settings(engine::Context& ctx) : ctx_(ctx), play_(ctx.Get<PlayState>()) {}

// ctx_.prefs is dereferenced at every call, so it must be set before the first value is read or
// written.
engine::PreferenceStore& Settings::Prefs() const { return *ctx_.prefs; }

const PlayState& Settings::Play() const { return play_; }

// Replaces the value without looking at the stored one; values that have to be merged go through
// UpdateInt or UpdateString instead.
void Settings::WriteInt(const std::string& key, int value) {
  Prefs().SetInt(key, value);
  Prefs().Save();
}

void Settings::WriteString(const std::string& key, const std::string& value) {
  Prefs().SetString(key, value);
  Prefs().Save();
}

std::string Settings::NowText() const { return TimeUtils::ToTimestampText(clock()); }

// The difference is counted in seconds with fractions: 45000 seconds give 12.5 hours. A stored
// time later than the clock gives a negative number, which holds a prompt back.
double Settings::HoursSince(const std::string& storedText) const {
  return TimeUtils::TimeDifference(storedText, clock()).count() / 3600.0;
}

// ---- progress ----

bool Settings::UNLOCK_INFINITIVE() const {
  return Prefs().GetInt(Format(UNLOCK_INFINITIVE_KEY, Play().GAME_MODE), 0) == 1;
}

void Settings::UNLOCK_INFINITIVE(bool value) {
  WriteInt(Format(UNLOCK_INFINITIVE_KEY, Play().GAME_MODE), value ? 1 : 0);
}

// A stored level outside 1 to kMaxLevel (a damaged or edited store) is refused and
// read as level 1, so no level count starts where moving on would overflow.
int Settings::ReadLevel(const std::string& key) const {
  // An absent key reads as 1 by the default and so passes the range check without a warning. A
  // refused value is not repaired here, so each further read warns again until a new level is
  // written.
  const int stored = Prefs().GetInt(key, 1);
  if (stored >= 1 && stored <= kMaxLevel) return stored;
  ctx_.log.Warning("Stored level " + std::to_string(stored) + " of " + key + " is outside 1 to " +
                   std::to_string(kMaxLevel) + "; read as 1");
  return 1;
}

int Settings::MAP_LEVEL() const {
  return ReadLevel(Format(MAP_LEVEL_KEY, Play().GAME_MODE, Play().PACK, Play().IS_INFINITE ? 1 : 0));
}

// Stores the value as given, even when it is lower than the stored level; ReachLevel is the way to
// raise only.
void Settings::MAP_LEVEL(int value) {
  WriteInt(Format(MAP_LEVEL_KEY, Play().GAME_MODE, Play().PACK, Play().IS_INFINITE ? 1 : 0), value);
}

// With 40 stored, reaching 25 leaves 40 and reaching 41 stores 41. With 0 stored, reaching 5
// stores 5, as 0 is outside the range.
void Settings::ReachLevel(int level) {
  const std::string key = Format(MAP_LEVEL_KEY, Play().GAME_MODE, Play().PACK, Play().IS_INFINITE ? 1 : 0);
  Prefs().UpdateInt(key, [level](std::optional<int> stored) {
    // A stored level outside 1 to kMaxLevel is damaged and read as 1, so it gives way.
    const bool usable = stored && *stored >= 1 && *stored <= kMaxLevel;
    return usable ? std::max(*stored, level) : level;
  });
  Prefs().Save();
}

int Settings::GET_LEVEL(const std::string& map_type, bool infinite, int mod) const {
  int mode = mod == kCurrentModeMarker ? Play().GAME_MODE : mod;
  return ReadLevel(Format(MAP_LEVEL_KEY, mode, map_type, infinite ? 1 : 0));
}

// Only levels outside endless mode count, hence the false. The walk ends at the first pack that
// falls short: with packs 1 to 3 played through and pack 4 at level 12, it reads four levels and
// returns false.
bool Settings::CheckPremium() const {
  for (const std::string& pack : _mapToPremiums) {
    int level = GET_LEVEL(pack, false, Play().GAME_MODE);
    ctx_.log.Info("Level " + pack + " " + std::to_string(level));
    if (level < LEVELS_PER_PACK) return false;
  }
  return true;
}

// Once the unlock is stored it is no longer derived from the levels, so a level that later reads
// lower does not close endless mode again.
void Settings::UnlockInfinitive() {
  if (UNLOCK_INFINITIVE()) return;
  if (CheckPremium()) {
    UNLOCK_INFINITIVE(true);
    return;
  }
  ctx_.log.Info("Not complete!!");
}

// ---- timed prompts ----

bool Settings::CAN_SYNC_DATA() const {
  // An absent stamp reads as an empty text, which counts as very long ago, so the first sync is
  // due at once.
  std::string stored = Prefs().GetString(CAN_SYNC_DATA_KEY, "");
  ctx_.log.Info("Sym time " + engine::Printable(stored));
  return HoursSince(stored) / kHoursPerDay >= 1.0;
}

std::string Settings::TipShownKey(int mode) {
  // Bridge keeps the key of the time when it had the only tip, so its tip stays seen.
  return mode == ModeNumber(GameMode::Bridge) ? std::string(TIP_SHOWN_KEY) : Format(TIP_SHOWN_MODE_KEY, mode);
}
bool Settings::TIP_SHOWN(int mode) const { return Prefs().GetInt(TipShownKey(mode), 0) == 1; }
void Settings::TIP_SHOWN(int mode, bool value) { WriteInt(TipShownKey(mode), value ? 1 : 0); }

bool Settings::END_POINT_SYMBOLS() const {
  // Reading with two different defaults tells a stored whole number from a value of
  // another type, which gives back whichever default was asked for.
  const int stored = Prefs().GetInt(END_POINT_SYMBOLS_KEY, -1);
  // A stored text gives -1 and then -2, so it is reported. A stored whole number -1 gives -1 both
  // times and falls through to the plain comparison below, which reads it as off without a
  // warning.
  if (stored == -1 && Prefs().HasKey(END_POINT_SYMBOLS_KEY) && Prefs().GetInt(END_POINT_SYMBOLS_KEY, -2) == -2) {
    ctx_.log.Warning(std::string(END_POINT_SYMBOLS_KEY) + " is not a whole number: " +
                     engine::Printable(Prefs().GetString(END_POINT_SYMBOLS_KEY, "")) + "; symbols read as off");
    return false;
  }
  return stored == 1;
}
void Settings::END_POINT_SYMBOLS(bool value) { WriteInt(END_POINT_SYMBOLS_KEY, value ? 1 : 0); }

// The level after the last solved one, outside endless mode, in the current mode and pack.
int Settings::PackLevelReached() const { return PackLevelReached(Play().PACK); }
int Settings::PackLevelReached(int pack) const {
  return ReadLevel(Format(MAP_LEVEL_KEY, Play().GAME_MODE, pack, 0));
}

// The pack serves only to name the key in the warning, so it must be the one the stored text was
// read from. An absent text with wrongType set means the key holds something other than a text.
LevelMarksReading Settings::ReadMarks(const std::optional<std::string>& stored, bool wrongType, int levelReached,
                                      int pack) const {
  LevelMarksReading reading = ReadLevelMarks(stored, wrongType, kLevelsPerPack, levelReached);
  if (reading.damaged)
    ctx_.log.Warning("Level marks under " + Format(LEVEL_MARKS_KEY, Play().GAME_MODE, pack) + " are damaged (" +
                     reading.problem + "): the readable marks are kept, the rest read as open: " +
                     engine::Printable(stored.value_or("")));
  return reading;
}

std::string Settings::LEVEL_MARKS() const { return LEVEL_MARKS(Play().PACK); }

std::string Settings::LEVEL_MARKS(int pack) const {
  const std::string key = Format(LEVEL_MARKS_KEY, Play().GAME_MODE, pack);
  std::optional<std::string> stored;
  bool wrongType = false;
  if (Prefs().HasKey(key)) {
    // Two defaults tell a stored text from a value of another type.
    std::string text = Prefs().GetString(key, "");
    // A stored empty text gives "" for both defaults and stays a text. A value of another type
    // gives "" and then "x", so it sets wrongType. An absent key leaves both unset.
    if (!text.empty() || Prefs().GetString(key, "x") != "x") stored = std::move(text);
    else wrongType = true;
  }
  return ReadMarks(stored, wrongType, PackLevelReached(pack), pack).marks;
}

// Read-merge-write of the pack's marks alone: a mark another game stored in between is
// kept, and a damaged text is replaced only by what could be read of it plus this mark.
void Settings::MarkLevel(int level, bool perfect) {
  // The level is used as an index below, so anything outside the pack is dropped before it can
  // reach the marks.
  if (level < 1 || level > kLevelsPerPack) return;
  const std::string key = Format(LEVEL_MARKS_KEY, Play().GAME_MODE, Play().PACK);
  const bool wrongType = Prefs().HasKey(key) && Prefs().GetString(key, "") == "" && Prefs().GetString(key, "x") == "x";
  const int levelReached = PackLevelReached();
  // By value: a write the file refused is kept and merged again at the next change.
  Prefs().UpdateString(key, [this, wrongType, levelReached, level, perfect](const std::optional<std::string>& stored) {
    // The wrong type was found before the update, so it counts only if no text is handed in here.
    std::string marks = ReadMarks(stored, wrongType && !stored, levelReached, Play().PACK).marks;
    char& mark = marks[static_cast<std::size_t>(level - 1)];
    // The marks are ordered characters, '0' < '1' < '2', so the larger one wins: solving a perfect
    // level again without a perfect result keeps '2'. Level 5 is the character at index 4.
    mark = std::max(mark, perfect ? kLevelPerfect : kLevelSolved);
    return marks;
  });
  Prefs().Save();
}

// The argument is ignored: false stores the current time just as true does.
void Settings::CAN_SYNC_DATA(bool) { WriteString(CAN_SYNC_DATA_KEY, NowText()); }

std::string Settings::LAST_VERSION() {
  // An empty cache means not read yet. Once filled, it hides changes made to the store elsewhere
  // until the setter runs.
  if (_lastVersion.empty()) _lastVersion = Prefs().GetString(LAST_VERSION_KEY, "1.0");
  return _lastVersion;
}

void Settings::LAST_VERSION(const std::string& value) {
  _lastVersion = value;
  WriteString(LAST_VERSION_KEY, value);
}

bool Settings::CAN_UPGRADE() {
  std::string lastVersion = LAST_VERSION();
  std::string appVersion = ctx_.platform ? ctx_.platform->AppVersion() : std::string();
  auto last = VersionNumber::Parse(lastVersion);
  auto app = VersionNumber::Parse(appVersion);
  // Without a platform the app version is an empty text, which does not parse, so no upgrade is
  // offered.
  if (!last || !app) {
    ctx_.log.Warning("Version number not readable, no upgrade offered: '" + engine::Printable(lastVersion) + "' '" + appVersion + "'");
    return false;
  }
  int comparison = last->CompareTo(*app);
  std::string stored = Prefs().GetString(SHOW_UPGRADE_TIME_KEY, "");
  double hours = HoursSince(stored);
  ctx_.log.Info("Last version  " + std::to_string(comparison) + " " + engine::Printable(lastVersion) + " " + appVersion +
                " | " + engine::Printable(stored) + " | " + FormatArgText(hours));
  // Known 1.3 against app 1.2 compares as 1 and goes on to the pause check; equal or lower ends
  // here. The hours are worked out earlier so that the log line shows both conditions.
  if (comparison <= 0) return false;
  return hours >= kPromptPauseHours;
}

void Settings::CAN_UPGRADE(bool) { WriteString(SHOW_UPGRADE_TIME_KEY, NowText()); }

bool Settings::CAN_RATE() const {
  // Only the presence of the key counts, so the stored text "False" ends the prompts as well.
  bool rated = Prefs().HasKey(RATED_KEY);
  std::string stored = Prefs().GetString(SHOW_RATE_TIME_KEY, "");
  double hours = HoursSince(stored);
  ctx_.log.Info(std::string("Can rate ") + (rated ? "True" : "False") + " " + engine::Printable(stored) + " | " +
                FormatArgText(hours));
  if (rated) return false;
  return hours >= kPromptPauseHours;
}

void Settings::CAN_RATE(bool value) { WriteString(RATED_KEY, value ? "True" : "False"); }

void Settings::SHOW_RATE(bool) { WriteString(SHOW_RATE_TIME_KEY, NowText()); }

// ---- reports ----

iReport Settings::Report(int difficult) {
  std::string key = Format(REPORT_KEY, difficult);
  std::string stored = Prefs().GetString(key, "");
  // A stored empty text is treated like an absent one, so this read may write and flush.
  if (stored.empty()) {
    iReport fresh;
    WriteString(key, fresh.ToJson());
    return fresh;
  }
  if (auto report = iReport::FromJson(stored)) return *report;
  // Kept as it is until the next SaveReport replaces it.
  ctx_.log.Warning("Report under " + key + " is not readable, counted as empty: " + engine::Printable(stored));
  return iReport{};
}

// Read-merge-write of that one report: a board another game counted in between stays
// counted.
void Settings::SaveReport(int difficult, bool badge) {
  const std::string key = Format(REPORT_KEY, difficult);
  // From p 4, b 2, r 4 a badge board makes p 5, b 3, r 5. An absent, empty or unreadable report
  // starts from zeros, so the same board makes 1, 1, 1.
  const std::string json = Prefs().UpdateString(key, [this, key, badge](const std::optional<std::string>& stored) {
    iReport report;
    if (stored && !stored->empty()) {
      if (auto read = iReport::FromJson(*stored)) report = *read;
      else
        ctx_.log.Warning("Report under " + key + " is not readable, counted as empty: " + engine::Printable(*stored));
    }
    report.Save(badge);
    return report.ToJson();
  });
  ctx_.log.Info("Save report ... " + json);
  Prefs().Save();
}

// ---- switches (stored inverted: 0 = on) ----

bool Settings::SOUND_ENABLE() const { return Prefs().GetInt(SOUND_STATE_KEY, 0) == 0; }
// On is stored as 0, the number an absent key reads as, so sound is on until it is switched off.
void Settings::SOUND_ENABLE(bool value) { WriteInt(SOUND_STATE_KEY, value ? 0 : 1); }
bool Settings::MUSIC_ENABLE() const { return Prefs().GetInt(MUSIC_STATE_KEY, 0) == 0; }
void Settings::MUSIC_ENABLE(bool value) { WriteInt(MUSIC_STATE_KEY, value ? 0 : 1); }
bool Settings::SAFE_BACKGROUND() const { return true; }
void Settings::SAFE_BACKGROUND(bool value) { WriteInt(SAFE_BACKGROUND_KEY, value ? 0 : 1); }

// ---- Sudoku ----

bool Settings::MAGIC_ENABLED() const { return Prefs().GetInt(MAGIC_ENABLED_KEY, 0) == 1; }
// Not inverted like the switches above: an absent key reads as off.
void Settings::MAGIC_ENABLED(bool value) { WriteInt(MAGIC_ENABLED_KEY, value ? 1 : 0); }
std::string Settings::MAP_DATA() const { return Prefs().GetString(MAP_DATA_KEY, ""); }
void Settings::MAP_DATA(const std::string& value) { WriteString(MAP_DATA_KEY, value); }
std::string Settings::USER_ACTIONS() const { return Prefs().GetString(USER_ACTIONS_KEY, ""); }
void Settings::USER_ACTIONS(const std::string& value) {
  ctx_.log.Info("Save user actions " + engine::Printable(value));
  WriteString(USER_ACTIONS_KEY, value);
}
int Settings::DIFFICULT() const { return Prefs().GetInt(DIFFICULT_KEY, 0); }
void Settings::DIFFICULT(int value) { WriteInt(DIFFICULT_KEY, value); }
int Settings::TIME_PLAYED() const { return Prefs().GetInt(TIME_PLAYED_KEY, 0); }
void Settings::TIME_PLAYED(int value) { WriteInt(TIME_PLAYED_KEY, value); }
int Settings::USED_TOOL() const { return Prefs().GetInt(USED_TOOL_KEY, 0); }
void Settings::USED_TOOL(int value) { WriteInt(USED_TOOL_KEY, value); }

// ---- Stored endless boards ----

bool Settings::HasStoredBoard(int mode, int pack) const { return Prefs().HasKey(Constant::StoredBoardKey(mode, pack)); }

std::optional<std::string> Settings::StoredBoard(int mode, int pack) const {
  const std::string key = Constant::StoredBoardKey(mode, pack);
  // Checked first so that an absent board differs from one stored as an empty text.
  if (!Prefs().HasKey(key)) return std::nullopt;
  return Prefs().GetString(key);
}

void Settings::StoredBoard(int mode, int pack, const std::string& text) {
  WriteString(Constant::StoredBoardKey(mode, pack), text);
}

void Settings::DeleteStoredBoard(int mode, int pack) {
  Prefs().DeleteKey(Constant::StoredBoardKey(mode, pack));
  // Deleting bypasses the Write helpers, so it needs its own flush.
  Prefs().Save();
}

}  // namespace Corvane
