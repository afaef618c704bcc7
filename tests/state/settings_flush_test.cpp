// Every write through Settings must be flushed at once, so that a value survives the
// app being killed right after it was set.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/context.h"
#include "state/constant.h"
#include "state/settings.h"

namespace Corvane {
namespace {

// Memory store that records the order of writes and flushes.
class RecordingStore : public engine::PreferenceStore {
 public:
  // Holds the calls in order, with the key but not the value, so a test can see what directly
  // follows a write.
  std::vector<std::string> events;

  // Reads pass straight to inner_ without an event, so they cannot come between a write and its
  // flush in the record.
  bool HasKey(const std::string& key) override { return inner_->HasKey(key); }
  int GetInt(const std::string& key, int def) override { return inner_->GetInt(key, def); }
  float GetFloat(const std::string& key, float def) override { return inner_->GetFloat(key, def); }
  std::string GetString(const std::string& key, const std::string& def) override { return inner_->GetString(key, def); }
  void SetInt(const std::string& key, int v) override { events.push_back("set " + key); inner_->SetInt(key, v); }
  void SetFloat(const std::string& key, float v) override { events.push_back("set " + key); inner_->SetFloat(key, v); }
  void SetString(const std::string& key, const std::string& v) override {
    events.push_back("set " + key); inner_->SetString(key, v);
  }
  void DeleteKey(const std::string& key) override { events.push_back("delete " + key); inner_->DeleteKey(key); }
  void DeleteAll() override { events.push_back("delete all"); inner_->DeleteAll(); }
  // Recorded and not passed on: inner_ already has the values, and the test needs just the moment
  // of the flush.
  void Save() override { events.push_back("save"); }

 private:
  std::unique_ptr<engine::PreferenceStore> inner_ = engine::MakeMemoryPreferences();
};

TEST(SettingsFlushTest, EveryWriteIsFollowedByAFlush) {
  engine::Context ctx;
  ctx.log.toStderr = false;
  auto store = std::make_unique<RecordingStore>();
  // Moving the unique_ptr below hands over the pointer, not the object, so this reference stays
  // valid while ctx owns the store.
  RecordingStore& events = *store;
  ctx.prefs = std::move(store);
  Settings& s = ctx.Get<Settings>();

  // The map sorts by name, so the writes run in that order and not as listed. The two report
  // entries use different difficulties, 5 and 6, so Report(5) still finds nothing stored and has
  // to write its zero report.
  const std::map<std::string, std::function<void()>> writes = {
      {"UNLOCK_INFINITIVE", [&] { s.UNLOCK_INFINITIVE(true); }},
      {"MAP_LEVEL", [&] { s.MAP_LEVEL(4); }},
      {"CAN_SYNC_DATA", [&] { s.CAN_SYNC_DATA(true); }},
      {"LAST_VERSION", [&] { s.LAST_VERSION("1.1"); }},
      {"CAN_UPGRADE", [&] { s.CAN_UPGRADE(true); }},
      {"CAN_RATE", [&] { s.CAN_RATE(true); }},
      {"SHOW_RATE", [&] { s.SHOW_RATE(true); }},
      {"Report (first read)", [&] { s.Report(5); }},
      {"SaveReport", [&] { s.SaveReport(6, true); }},
      {"SOUND_ENABLE", [&] { s.SOUND_ENABLE(false); }},
      {"MUSIC_ENABLE", [&] { s.MUSIC_ENABLE(false); }},
      {"SAFE_BACKGROUND", [&] { s.SAFE_BACKGROUND(false); }},
      {"MAGIC_ENABLED", [&] { s.MAGIC_ENABLED(true); }},
      {"MAP_DATA", [&] { s.MAP_DATA("x"); }},
      {"USER_ACTIONS", [&] { s.USER_ACTIONS("y"); }},
      {"DIFFICULT", [&] { s.DIFFICULT(2); }},
      {"TIME_PLAYED", [&] { s.TIME_PLAYED(10); }},
      {"USED_TOOL", [&] { s.USED_TOOL(1); }},
  };
  for (const auto& [name, write] : writes) {
    events.events.clear();
    write();
    // Calling back() on an empty vector is undefined, so a write that recorded nothing ends the
    // test here.
    ASSERT_FALSE(events.events.empty()) << name << " wrote nothing";
    EXPECT_EQ(events.events.back(), "save") << name;
    for (std::size_t i = 0; i < events.events.size(); ++i) {
      // rfind with position 0 tests for a prefix. A call that sets two keys must flush after both,
      // so set, set, save fails here although its last event is save.
      if (events.events[i].rfind("set ", 0) == 0) {
        ASSERT_LT(i + 1, events.events.size()) << name;
        EXPECT_EQ(events.events[i + 1], "save") << name << ": " << events.events[i];
      }
    }
  }
}

}  // namespace
}  // namespace Corvane
