#include "platform/web/local_storage_preferences.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/log.h"
#include "platform/web/web_bridge.h"

namespace platform_web {
namespace {

constexpr char kIntTag = 'i', kFloatTag = 'f', kStringTag = 's';

// A null from the bridge becomes nullopt, which keeps a missing entry apart from an empty text.
// The text is copied before its malloc memory is freed.
std::optional<std::string> ReadEntry(const std::string& key) {
  char* raw = tangle_storage_get(key.c_str());
  if (!raw) return std::nullopt;
  std::string value(raw);
  std::free(raw);
  return value;
}

class LocalStoragePreferences final : public engine::PreferenceStore {
 public:
  LocalStoragePreferences(engine::Log& log, std::function<void()> onDamaged)
      : log_(log), onDamaged_(std::move(onDamaged)) {}

  // True for an entry of any type, even one the typed getters would turn down.
  bool HasKey(const std::string& key) override { return Entry(key).has_value(); }

  int GetInt(const std::string& key, int defaultValue) override {
    std::optional<std::string> text = Typed(key, kIntTag);
    int value = 0;
    if (!text) return defaultValue;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be one int: "12x" stops before the end, while "" and 3000000000, which
    // is beyond int's range, give an error.
    if (error != std::errc() || end != text->data() + text->size()) return Malformed(key, defaultValue);
    return value;
  }

  float GetFloat(const std::string& key, float defaultValue) override {
    std::optional<std::string> text = Typed(key, kFloatTag);
    if (!text) return defaultValue;
    char* end = nullptr;
    float value = std::strtof(text->c_str(), &end);
    // An empty text needs its own test: strtof stops at once on the terminating zero and returns
    // 0, which would pass for a good parse. "inf" and "nan" do parse, so isfinite turns them down.
    if (text->empty() || *end != '\0' || !std::isfinite(value)) return Malformed(key, defaultValue);
    return value;
  }

  std::string GetString(const std::string& key, const std::string& defaultValue) override {
    std::optional<std::string> text = Typed(key, kStringTag);
    return text ? *text : defaultValue;
  }

  void SetInt(const std::string& key, int value) override { Write(key, std::string("i:") + std::to_string(value)); }
  void SetFloat(const std::string& key, float value) override {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "f:%.9g", static_cast<double>(value));  // 9 digits read back the same float
    Write(key, buffer);
  }
  void SetString(const std::string& key, const std::string& value) override { Write(key, "s:" + value); }

  void DeleteKey(const std::string& key) override {
    if (tangle_storage_remove(key.c_str())) return (void)memory_.erase(key);
    memory_[key] = std::nullopt;
    ReportRefused();
  }

  void DeleteAll() override {
    memory_.clear();
    cleared_ = !tangle_storage_clear();
    if (cleared_) ReportRefused();
  }

  // Every write is already in localStorage.
  void Save() override {}

 private:
  // The stored text: what this run wrote when the browser refused it, else what
  // localStorage holds now, so another tab's progress is seen at the next read.
  std::optional<std::string> Entry(const std::string& key) {
    if (auto it = memory_.find(key); it != memory_.end()) return it->second;
    // After a refused DeleteAll every value that exists was written since, so is in memory.
    if (cleared_) return std::nullopt;
    return ReadEntry(key);
  }

  // The value without its tag when it has the wanted type.
  std::optional<std::string> Typed(const std::string& key, char tag) {
    std::optional<std::string> entry = Entry(key);
    if (!entry) return std::nullopt;
    // The shortest good entry is a tag and a colon: "s:" is an empty string.
    if (entry->size() < 2 || (*entry)[1] != ':' || ((*entry)[0] != kIntTag && (*entry)[0] != kFloatTag &&
                                                    (*entry)[0] != kStringTag)) {
      Report(key, "holds no typed value");
      return std::nullopt;
    }
    if ((*entry)[0] != tag) return std::nullopt;  // another type: the caller's default
    return entry->substr(2);
  }

  template <class T>
  T Malformed(const std::string& key, T defaultValue) {
    Report(key, "holds a number that does not parse");
    return defaultValue;
  }

  // A damaged entry is removed, so the default it reads as is what stays stored.
  void Report(const std::string& key, const char* what) {
    if (!reported_.insert(key).second) return;
    log_.Warning("stored setting " + key + " " + what + "; it was reset to its default");
    if (!memory_.count(key)) tangle_storage_remove(key.c_str());
    if (onDamaged_) onDamaged_();
  }

  void Write(const std::string& key, const std::string& entry) {
    if (tangle_storage_set(key.c_str(), entry.c_str())) return (void)memory_.erase(key);
    memory_[key] = entry;
    ReportRefused();
  }

  void ReportRefused() {
    if (refusedOnce_) return;
    refusedOnce_ = true;
    log_.Warning("the browser refused to store settings (private mode or full storage): progress is kept only until the page closes");
  }

  engine::Log& log_;
  std::function<void()> onDamaged_;
  // This run's writes and deletions (nullopt) that the browser refused, so reads agree
  // with writes even then.
  std::map<std::string, std::optional<std::string>> memory_;
  std::set<std::string> reported_;
  bool cleared_ = false;
  bool refusedOnce_ = false;
};

}  // namespace

std::unique_ptr<engine::PreferenceStore> MakeLocalStoragePreferences(engine::Log& log,
                                                                     std::function<void()> onDamaged) {
  return std::make_unique<LocalStoragePreferences>(log, std::move(onDamaged));
}

}  // namespace platform_web
