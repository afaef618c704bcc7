// Tangle Span: parses the command line and runs the game.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/program/game_loop.h"
#include "app/options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string program = argc > 0 ? argv[0] : "tangle-span";
  app::ParsedCommandLine parsed = app::ParseOptions(args);
  switch (parsed.outcome) {
    case app::ParsedCommandLine::Outcome::Help:
      std::fputs(app::UsageText(program).c_str(), stdout);
      return 0;
    case app::ParsedCommandLine::Outcome::Error:
      std::fprintf(stderr, "%s: %s\n", program.c_str(), parsed.error.c_str());
      return parsed.ExitCode();
    case app::ParsedCommandLine::Outcome::Run:
      break;
  }
  // The binary's path as started, not /proc/self/exe, which not every system has.
  return app::RunGame(parsed.options, program);
}
