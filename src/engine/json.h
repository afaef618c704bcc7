// JSON text: nlohmann's ordered_json keeps members in the order of the text.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;

// Parses outside text keeping only values up to `keepDepth` levels deep (1: the
// members of the top-level value); deeper values are dropped while parsing, so a
// hostile text nested thousands of levels deep never builds a deep tree. Goes through
// the bounded front (bounded_json.h: size, member, duplicate and depth limits); returns
// a discarded value when the text is refused, with the reason in *why when given.
Json ParseShallow(const std::string& text, int keepDepth = 1, std::string* why = nullptr);
}  // namespace engine
