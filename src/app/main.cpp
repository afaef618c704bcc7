// Tangle Span: parses the command line and runs the game.
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "app/game_loop.h"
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
  // The real file of the binary, so that the data folder next to it is found however
  // the game was started.
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) executable = program;
  return app::RunGame(parsed.options, executable);
}
