// JSON text: nlohmann's ordered_json keeps members in the order of the text.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;

// Parses outside text keeping only values up to `keepDepth` levels deep (1: the
// members of the top-level value); deeper values are dropped while parsing, so a
// hostile text nested thousands of levels deep never builds a deep tree (copying or
// freeing one would exhaust the stack). Returns a discarded value when the text is
// not JSON or holds a NUL byte.
inline Json ParseShallow(const std::string& text, int keepDepth = 1) {
  if (text.find('\0') != std::string::npos) return Json(Json::value_t::discarded);
  return Json::parse(
      text, [keepDepth](int depth, Json::parse_event_t, Json&) { return depth <= keepDepth; },
      /*allow_exceptions=*/false);
}
}  // namespace engine
