// The game's persistent values: progress per mode and pack, the endless-mode unlock,
// play reports, the sound switches, the timing of the rate, upgrade and sync prompts,
// and the keys of the Sudoku game. Everything lives in the context's preference store
// and is read on every access (only the last version is cached); every write is
// flushed at once so a value survives the app being killed right after it was set.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "state/level_marks.h"
#include "state/play_state.h"
#include "state/report.h"

namespace engine {
class Context;
class PreferenceStore;
}  // namespace engine

namespace Corvane {

class Settings {
 public:
  explicit Settings(engine::Context& ctx);

  // Source of the current UTC time for the timed prompts; tests replace it.
  std::function<std::chrono::system_clock::time_point()> clock = [] { return std::chrono::system_clock::now(); };

  // Key formats.
  static constexpr const char* UNLOCK_INFINITIVE_KEY = "UNLOCK_INFINITIVE_KEY_{0}";
  static constexpr const char* MAP_LEVEL_KEY = "MAP_LEVEL_KEY_{0}_{1}_{2}";
  static constexpr const char* REPORT_KEY = "REPORT_KEY_{0}";
  static constexpr const char* SOUND_STATE_KEY = "SOUND_STATE_KEY";
  static constexpr const char* MUSIC_STATE_KEY = "MUSIC_STATE_KEY";
  static constexpr const char* SAFE_BACKGROUND_KEY = "SAFE_BACKGROUND_KEY";
  static constexpr const char* CAN_SYNC_DATA_KEY = "CAN_SYNC_DATA_KEY";
  static constexpr const char* LAST_VERSION_KEY = "LAST_VERSION_KEY";
  static constexpr const char* SHOW_UPGRADE_TIME_KEY = "SHOW_UPGRADE_TIME_KEY";
  static constexpr const char* RATED_KEY = "RATED_KEY";
  static constexpr const char* SHOW_RATE_TIME_KEY = "SHOW_RATE_TIME_KEY";
  static constexpr const char* MAGIC_ENABLED_KEY = "MAGIC_ENABLED_KEY";
  static constexpr const char* MAP_DATA_KEY = "MAP_DATA_KEY";
  static constexpr const char* USER_ACTIONS_KEY = "USER_ACTIONS_KEY";
  static constexpr const char* DIFFICULT_KEY = "DIFFICULT_KEY";
  static constexpr const char* TIME_PLAYED_KEY = "TIME_PLAYED_KEY";
  static constexpr const char* USED_TOOL_KEY = "USED_TOOL_KEY";
  // Which levels of a pack were solved, and which "Perfect": {0} = GAME_MODE, {1} = PACK.
  static constexpr const char* LEVEL_MARKS_KEY = "LEVEL_MARKS_KEY_{0}_{1}";
  // 1 once the first-time tip was shown: Bridge's (the first tip there was), and every
  // other mode's under its own key, {0} = GAME_MODE.
  static constexpr const char* TIP_SHOWN_KEY = "TIP_SHOWN_KEY";
  static constexpr const char* TIP_SHOWN_MODE_KEY = "TIP_SHOWN_KEY_{0}";
  // 1 while line end points carry their colour's symbol (int; absent reads as off).
  static constexpr const char* END_POINT_SYMBOLS_KEY = "END_POINT_SYMBOLS_KEY";
  static constexpr char kLevelOpen = '0';
  static constexpr char kLevelSolved = '1';
  static constexpr char kLevelPerfect = '2';

  // The pack numbers as texts, in the order the progress test walks them.
  static const std::array<std::string, 15> _mapToPremiums;
  // The level a pack must reach (the level after its last one) to count as played through.
  static constexpr int LEVELS_PER_PACK = kLevelsPerPack;

  // Endless mode is open for the current GAME_MODE (of the context's play state).
  bool UNLOCK_INFINITIVE() const;
  void UNLOCK_INFINITIVE(bool value);

  // Level reached in the current GAME_MODE, PACK and endless flag; 1 when absent or
  // outside 1 to kMaxLevel.
  int MAP_LEVEL() const;
  void MAP_LEVEL(int value);
  // Raises the level reached of the current pack to `level` unless it is higher already:
  // one read-merge-write of that key, so a level another game reached is never lowered.
  void ReachLevel(int level);

  // Level reached in any pack (map_type: the pack number as text) without touching the
  // play state; mod 99 stands for the current GAME_MODE.
  int GET_LEVEL(const std::string& map_type, bool infinite, int mod) const;

  // The marks of the current mode's and pack's levels in one read: one character per
  // level 1 to 160, kLevelOpen, kLevelSolved or kLevelPerfect. Of a damaged value every
  // readable character keeps its mark (the rest read open, with a warning); levels below
  // the pack's level reached read at least solved.
  std::string LEVEL_MARKS() const;
  // Records a solved level of the current pack; no mark is ever taken back, neither this
  // game's nor one another game stored.
  void MarkLevel(int level, bool perfect);

  // The first-time tip on how to play was shown in this mode (a mode number).
  bool TIP_SHOWN(int mode) const;
  void TIP_SHOWN(int mode, bool value);
  static std::string TipShownKey(int mode);
  // The marks of another pack of the current mode (as LEVEL_MARKS).
  std::string LEVEL_MARKS(int pack) const;

  // Line end points carry symbols as well as colours. A stored value that is not a
  // whole number reads as off, with a warning.
  bool END_POINT_SYMBOLS() const;
  void END_POINT_SYMBOLS(bool value);

  // Every pack has reached level 160 in the current mode.
  bool CheckPremium() const;
  // Opens endless mode once every pack is played through.
  void UnlockInfinitive();

  // A whole day has passed since the last answered version sync. Writing stores now.
  bool CAN_SYNC_DATA() const;
  void CAN_SYNC_DATA(bool value);

  // Newest app version the version service reported ("1.0" when none).
  std::string LAST_VERSION();
  void LAST_VERSION(const std::string& value);

  // A newer version than the app's is known and the upgrade popup was not shown in the
  // last 12 hours. Writing stores now as the time it was shown.
  bool CAN_UPGRADE();
  void CAN_UPGRADE(bool value);

  // The player was never sent to rate and the rate popup was not shown in the last 12
  // hours. Writing either value ends all further rate prompts.
  bool CAN_RATE() const;
  void CAN_RATE(bool value);
  // Stores now as the time the rate popup was shown.
  void SHOW_RATE(bool value);

  // Report of a difficulty; a fresh zero report is stored on first read.
  iReport Report(int difficult);
  // Adds one finished board (with or without badge) to the report of a difficulty.
  void SaveReport(int difficult, bool badge);

  bool SOUND_ENABLE() const;
  void SOUND_ENABLE(bool value);
  bool MUSIC_ENABLE() const;
  void MUSIC_ENABLE(bool value);
  // Always reads true; the written value is kept for the switch only.
  bool SAFE_BACKGROUND() const;
  void SAFE_BACKGROUND(bool value);

  // Sudoku game.
  bool MAGIC_ENABLED() const;
  void MAGIC_ENABLED(bool value);
  std::string MAP_DATA() const;
  void MAP_DATA(const std::string& value);
  std::string USER_ACTIONS() const;
  void USER_ACTIONS(const std::string& value);
  int DIFFICULT() const;
  void DIFFICULT(int value);
  int TIME_PLAYED() const;
  void TIME_PLAYED(int value);
  int USED_TOOL() const;
  void USED_TOOL(int value);

 // --- Stored endless boards, one per mode and pack (the rotate-to-light game) ---
  // Under "MAP_{0}_{1}_DATA" with the mode and the pack number.
  bool HasStoredBoard(int mode, int pack) const;
  std::optional<std::string> StoredBoard(int mode, int pack) const;
  void StoredBoard(int mode, int pack, const std::string& text);
  void DeleteStoredBoard(int mode, int pack);

 private:
  engine::PreferenceStore& Prefs() const;
  // What is being played: the context's play state.
  const PlayState& Play() const;
  void WriteInt(const std::string& key, int value);
  void WriteString(const std::string& key, const std::string& value);
  std::string NowText() const;
  // Hours since a timestamp text (very many when it is empty or unreadable).
  double HoursSince(const std::string& storedText) const;
  // A stored level, refused (read as 1, with a warning) outside 1 to kMaxLevel.
  int ReadLevel(const std::string& key) const;
  int PackLevelReached() const;
  int PackLevelReached(int pack) const;
  // A stored marks text as far as it can be read; a damaged one is logged.
  LevelMarksReading ReadMarks(const std::optional<std::string>& stored, bool wrongType, int levelReached,
                              int pack) const;

  engine::Context& ctx_;
  // The context's play state: it lives as long as the context.
  const PlayState& play_;
  // Cached LAST_VERSION; empty until first read or written. (A name with two leading
  // underscores is reserved in C++, hence one.)
  std::string _lastVersion;
};

}  // namespace Corvane
