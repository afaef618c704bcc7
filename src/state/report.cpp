#include "state/report.h"

#include <limits>

#include "engine/json.h"

namespace Corvane {

namespace {

// Adds one, staying at the largest int instead of overflowing.
int Increment(int value) { return value == std::numeric_limits<int>::max() ? value : value + 1; }

bool ReadMember(const engine::Json& object, const char* name, int& out) {
  auto it = object.find(name);
  if (it == object.end()) return true;
  if (!it->is_number_integer()) return false;
  if (it->is_number_unsigned()) {
    auto value = it->get<uint64_t>();
    if (value > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(value);
    return true;
  }
  auto value = it->get<int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

void iReport::Save(bool badge) {
  p = Increment(p);
  r = Increment(r);
  if (badge) b = Increment(b);
}

std::string iReport::ToJson() const {
  engine::Json object;
  object["p"] = p;
  object["b"] = b;
  object["r"] = r;
  return object.dump();
}

std::optional<iReport> iReport::FromJson(const std::string& text) {
  // Nothing below the members is kept: a deeply nested value would overflow the stack when copied.
  auto object = engine::ParseShallow(text);
  if (!object.is_object()) return std::nullopt;  // also a parse failure (discarded value)
  iReport report;
  if (!ReadMember(object, "p", report.p) || !ReadMember(object, "b", report.b) || !ReadMember(object, "r", report.r))
    return std::nullopt;
  return report;
}

}  // namespace Corvane
