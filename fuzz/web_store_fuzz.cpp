// The browser's preference store reading what localStorage holds, under any stored
// entries up to 1 MiB: the input is "key=value" lines standing in for localStorage
// (the bridge's storage functions are replaced here), then every typed read of every
// key. Checks: no crash, no sanitizer report, no slow input; a value written is read
// back as written.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "engine/log.h"
#include "fuzz_support.h"
#include "platform/web/local_storage_preferences.h"

namespace {
std::map<std::string, std::string>& Storage() {
  static std::map<std::string, std::string> storage;
  return storage;
}
}  // namespace

extern "C" {
char* tangle_storage_get(const char* key) {
  auto it = Storage().find(key);
  if (it == Storage().end()) return nullptr;
  char* out = static_cast<char*>(std::malloc(it->second.size() + 1));
  std::memcpy(out, it->second.c_str(), it->second.size() + 1);
  return out;
}
int tangle_storage_set(const char* key, const char* value) {
  Storage()[key] = value;
  return 1;
}
int tangle_storage_remove(const char* key) {
  Storage().erase(key);
  return 1;
}
int tangle_storage_clear() {
  Storage().clear();
  return 1;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (size_t{1} << 20)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Storage().clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const size_t equals = line.find('=');
    // localStorage holds texts without NUL; the bridge hands them over as C strings.
    if (equals != std::string::npos && line.find('\0') == std::string::npos)
      Storage()[line.substr(0, equals)] = line.substr(equals + 1);
    start = end + 1;
  }
  engine::Log log;
  log.toStderr = false;
  auto prefs = platform_web::MakeLocalStoragePreferences(log);
  const auto keys = Storage();
  for (const auto& [key, value] : keys) {
    (void)prefs->HasKey(key);
    (void)prefs->GetInt(key, 7);
    (void)prefs->GetFloat(key, 0.5f);
    (void)prefs->GetString(key, "default");
  }
  prefs->SetInt("fuzz_int", 42);
  prefs->SetString("fuzz_text", "a b");
  if (prefs->GetInt("fuzz_int", 0) != 42 || prefs->GetString("fuzz_text", "") != "a b")
    tangle_fuzz::Fail("a written value reads back differently");
  return 0;
}
