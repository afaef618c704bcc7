/*
 * Keeps preferences in a map that lives and dies with the store object. A setter replaces a key's
 * value together with its type, and the typed getters share one lookup that checks that type.
 */
#include <map>
#include <variant>

#include "engine/preferences.h"

namespace engine {

namespace {
class MemoryPreferences : public PreferenceStore {
 public:
  bool HasKey(const std::string& key) override { return values_.count(key) > 0; }
  int GetInt(const std::string& key, int def) override { return Get<int>(key, def); }
  float GetFloat(const std::string& key, float def) override { return Get<float>(key, def); }
  std::string GetString(const std::string& key, const std::string& def) override { return Get<std::string>(key, def); }
  void SetInt(const std::string& key, int v) override { values_[key] = v; }
  void SetFloat(const std::string& key, float v) override { values_[key] = v; }
  void SetString(const std::string& key, const std::string& v) override { values_[key] = v; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  void DeleteAll() override { values_.clear(); }
  // Nothing is pending here: setters change the very map the getters read.
  void Save() override {}

 private:
  // Never converts between types: after SetInt with 3, GetFloat on that key returns its default,
  // not 3.0, although HasKey answers true.
  template <class T>
  T Get(const std::string& key, const T& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return def;  // stored with another type
  }
  std::map<std::string, std::variant<int, float, std::string>> values_;
};
}  // namespace

std::unique_ptr<PreferenceStore> MakeMemoryPreferences() { return std::make_unique<MemoryPreferences>(); }

}  // namespace engine
