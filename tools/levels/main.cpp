// tangle-levels: builds, checks and solves the square boards' level files.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "commands.h"

namespace {

// Printed on standard output for help and on stderr after an unknown or absent command. The list
// is kept by hand, so a new command needs a line here as well as a branch in main.
const char* kUsage =
    "usage:\n"
    "  tangle-levels build --mode M --seed S --out DIR [--threads N] [--packs 1-15] [--levels 160]\n"
    "  tangle-levels verify DIR [--mode M] [--threads N]\n"
    "  tangle-levels solve FILE... [--mode M] [--pack P | --size CxR] [--difficulty no]\n"
    "  tangle-levels sudoku-solve [--timer on] < puzzles (81 chars a line, 0 or . empty)\n"
    "  tangle-levels sudoku-make --grade easy|medium|hard|expert|tough --count N --seed S [--puzzles-only yes]\n"
    "  tangle-levels light-generate --size WxH --seed N [--count K]\n"
    "  tangle-levels light-build --seed N --out DIR\n"
    "  tangle-levels daily --date YYYY-MM-DD [--mode M]\n"
    "  tangle-levels make --mode M --size CxR --seed S\n"
    "  tangle-levels code CODE\n";

}  // namespace

// Passes the words after the command name to that command's function and returns its result as the
// exit code.
int main(int argc, char** argv) {
  // Skips the program and command names: with argc 4 the words are argv[2] and argv[3]. With argc
  // 1 or 0 both ends of the range are argv + argc, so the list is empty and nothing past the end
  // is read.
  std::vector<std::string> words(argv + (argc > 1 ? 2 : argc), argv + argc);
  std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "build") return tangle_levels::RunBuild(words);
    if (command == "verify") return tangle_levels::RunVerify(words);
    if (command == "solve") return tangle_levels::RunSolve(words);
    if (command == "sudoku-solve") return tangle_levels::RunSudokuSolve(words);
    if (command == "sudoku-make") return tangle_levels::RunSudokuMake(words);
    if (command == "light-generate") return tangle_levels::RunLightGenerate(words);
    if (command == "light-build") return tangle_levels::RunLightBuild(words);
    if (command == "daily") return tangle_levels::RunDaily(words);
    if (command == "make") return tangle_levels::RunMake(words);
    if (command == "code") return tangle_levels::RunCode(words);
    if (command == "help" || command == "--help" || command == "-h") {
      std::fputs(kUsage, stdout);
      return tangle_levels::kOk;
    }
    // The joined message is a temporary string that lives until the whole call ends, so its
    // c_str() stays valid while fprintf reads it.
    std::fprintf(stderr, "tangle-levels: %s\n%s",
                 command.empty() ? "no command given" : ("unknown command \"" + command + "\"").c_str(), kUsage);
    return tangle_levels::kBadInput;
  } catch (const std::exception& error) {
    // An exception that escapes a command ends here as one line on stderr and the bad input exit
    // code, without the usage text.
    std::fprintf(stderr, "tangle-levels: %s\n", error.what());
    return tangle_levels::kBadInput;
  }
}
