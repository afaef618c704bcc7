// The page address's query as the game's command-line options: ?level=P:L,
// ?game-mode=N, ?seed=N, ?game=NAME, ?verbose, ?daily=YYYY-MM-DD and ?puzzle=CODE, and nothing else (no folders, no
// scripts: those belong to the desktop).
#pragma once

#include <string>
#include <vector>

#include "app/options.h"

namespace engine {
class Log;
}

namespace platform_web {

// The query's allowed entries as command-line arguments ("--level", "1:2", ...), each
// value percent-decoded; other entries are left out with a log line.
std::vector<std::string> QueryArguments(const std::string& query, engine::Log& log);

// The options of the query; a query the options refuse gives the default options and
// a log line, never a page that does not start.
app::Options OptionsFromQuery(const std::string& query, engine::Log& log);

}  // namespace platform_web
