// The one front every reader of outside JSON goes through (level files, stored boards,
// the board in progress, the Sudoku game, reports, server replies): the text is refused
// before parsing when it is too large, and while parsing as soon as an object names a
// member twice, has too many members or the nesting goes too deep. The duplicate check
// is one hash set per open object, so the whole front is linear in the text; the member
// cap bounds the ordered object's own linear look-up, which would otherwise make a text
// of many thousand members take seconds.
#pragma once

#include <cstddef>
#include <string>

#include "engine/json.h"

namespace engine {

struct JsonLimits {
  std::size_t maxBytes = std::size_t{1} << 20;  // 1 MiB
  std::size_t maxMembers = 256;                 // per object
  int maxDepth = 32;                            // refused beyond this
};

// Parses `text`, keeping only values up to `keepDepth` levels deep (1: the members of
// the top-level value; deeper ones are dropped while parsing). Returns a discarded
// value, with the reason in *why when given, when the text is not JSON, holds a NUL
// byte or breaks a limit. The reason may quote the text: log it, the log escapes it.
Json ParseBoundedJson(const std::string& text, int keepDepth, std::string* why = nullptr,
                      const JsonLimits& limits = {});

}  // namespace engine
