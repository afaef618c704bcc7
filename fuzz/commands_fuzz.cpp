// The texts a player or a tester types, under any input up to 1 MiB. One selector byte
// picks the reader, the rest is the text:
//   0 a script (--script), with its key names   1 the game's command line, one word a line
//   2 the level tool's options, one word a line  3 the browser address's query (?level=...)
// Checks: no crash, no sanitizer report, no input slower than the run's -timeout; a
// script that parses holds only events in time order of the file's lines.
#include <cstdint>
#include <string>
#include <vector>

#include "../tools/levels/arguments.h"
#include "app/options.h"
#include "app/script.h"
#include "engine/key_names.h"
#include "engine/log.h"
#include "fuzz_support.h"
#include "platform/web/web_options.h"

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start <= text.size() && words.size() < 4096) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

std::string Check(uint8_t selector, const std::string& text) {
  switch (selector % 4) {
    case 0: {
      app::ParsedScript script = app::ParseScript(text, "fuzz");
      if (!script.Ok()) return {};
      int line = 0;
      for (const auto& event : script.events) {
        FUZZ_REQUIRE(event.line > line, "script events out of line order");
        line = event.line;
      }
      for (const std::string& word : Words(text.substr(0, 4096))) (void)engine::KeyFromName(word);
      return {};
    }
    case 1:
      (void)app::ParseOptions(Words(text));
      return {};
    case 2: {
      std::string error;
      (void)tangle_levels::ParseArguments(Words(text), {"mode", "seed", "out", "pack", "size", "packs"}, &error);
      return {};
    }
    default: {
      engine::Log log;
      log.toStderr = false;
      (void)platform_web::OptionsFromQuery(text, log);
      return {};
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tangle_fuzz::RunSelected(data, size, Check);
  return 0;
}
