// The light levels outside the game: what `tangle-levels light-generate` prints and the
// shipped packs can all be finished, and each pack runs from easy to hard.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "light_fixture.h"
#include "light/level_text.h"

namespace Corvane::Gridlamp {
namespace {

struct ToolRun {
  // Stays -1 when the pipe can't be made, a value no finished child gives, since exits and signals
  // both come out as 0 or more.
  int exitCode = -1;
  std::string output;  // stdout only
};

// Starts the tool without a shell and collects its standard output.
ToolRun RunTool(std::vector<std::string> args) {
  ToolRun run;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return run;
  pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    if (int quiet = open("/dev/null", O_WRONLY); quiet >= 0) dup2(quiet, STDERR_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    std::string binary = TANGLE_LEVELS_BINARY;
    // The pointers refer into binary and args, so both strings must stay unchanged until execv has
    // taken them; execv also needs the closing null.
    std::vector<char*> argv{binary.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    // Reached only when execv fails. _exit ends the child without running the exit handlers or
    // flushing the stdio buffers it copied from the test process.
    _exit(127);
  }
  // The parent has to give up its own write end first: read reports the end of output only when no
  // write end is open.
  close(pipeEnds[1]);
  char buffer[4096];
  // The pipe is drained before the wait, since a child with more output than the pipe holds would
  // block in its write and never exit.
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A signal's number is put above 128, as shells do: signal 9 gives 137.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

// Reads a level for a board of the size and checks that turning every tile to its
// solution lights it all.
void ExpectSolvable(const std::string& text, BoardSize size, const std::string& what) {
  std::string reason;
  auto cells = ReadLevelText(text, size.columns, size.rows, &reason);
  ASSERT_TRUE(cells) << what << ": " << reason;
  LightBoard board = testing::MakeBoard(size.columns, size.rows, *cells);
  testing::TurnAllToTarget(board);
  board.CheckConnection();
  EXPECT_TRUE(board.complete) << what;
}

TEST(LightLevelsTool, EveryPrintedBoardCanBeFinished) {
  if (std::string(TANGLE_LEVELS_BINARY).empty() || access(TANGLE_LEVELS_BINARY, X_OK) != 0)
    GTEST_SKIP() << "tangle-levels is not built";
  // 13 columns bring two-digit column numbers, 10 to 12, into the printed cells.
  for (BoardSize size : {BoardSize{4, 5}, BoardSize{8, 10}, BoardSize{2, 2}, BoardSize{13, 3}}) {
    const std::string name = std::to_string(size.columns) + "x" + std::to_string(size.rows);
    ToolRun run = RunTool({"light-generate", "--size", name, "--seed", "42", "--count", "25"});
    ASSERT_EQ(run.exitCode, 0) << name;
    std::istringstream lines(run.output);
    int count = 0;
    // count goes up after each line, so it names the line from 0 in a failure and ends as the
    // number of lines.
    for (std::string line; std::getline(lines, line); ++count) ExpectSolvable(line, size, name + " line " + std::to_string(count));
    EXPECT_EQ(count, 25);
  }
  EXPECT_EQ(RunTool({"light-generate", "--size", "4x5", "--seed", "3"}).output,
            RunTool({"light-generate", "--size", "4x5", "--seed", "3"}).output);
  // Exit code 2 is expected for a board one column wide, a missing seed, a negative seed and a
  // count of zero.
  for (std::vector<std::string> bad : {std::vector<std::string>{"light-generate", "--size", "1x5", "--seed", "1"},
                                       {"light-generate", "--size", "4x5"},
                                       {"light-generate", "--size", "4x5", "--seed", "-2"},
                                       {"light-generate", "--size", "4x5", "--seed", "1", "--count", "0"}})
    EXPECT_EQ(RunTool(bad).exitCode, 2) << bad[2];
}

TEST(LightShippedLevels, EveryPackIsWholeSolvableAndSortedByTaps) {
  const std::filesystem::path root = std::filesystem::path(TANGLE_DATA_DIR) / "Data" / std::to_string(kLightGameMode);
  for (int pack = 1; pack <= kPackCount; ++pack) {
    BoardSize size;
    ASSERT_TRUE(LightBoardSize(pack, size));
    // Starts over with each pack: the order holds within a pack, where an equal count may follow
    // but a smaller one may not.
    int lastTaps = 0;
    for (int level = 1; level <= kLevelsPerPack; ++level) {
      const std::filesystem::path file = root / std::to_string(pack) / ("lv_" + std::to_string(level));
      std::ifstream in(file, std::ios::binary);
      ASSERT_TRUE(in) << file;
      std::stringstream text;
      text << in.rdbuf();
      auto cells = ReadLevelText(text.str(), size.columns, size.rows);
      ASSERT_TRUE(cells) << file;
      const int taps = MinimumTaps(*cells);
      EXPECT_GE(taps, lastTaps) << file;
      lastTaps = taps;
      ExpectSolvable(text.str(), size, file.string());
    }
  }
}

// Taps turn one way only, so a tile one step past its target needs three. The counts add up over
// the cells: in the last case 2 to 3 is one tap and 3 to 1, by way of 0, is two.
TEST(LightLevelText, MinimumTapsCountsQuarterTurnsAndHalfTurnedStraights) {
  EXPECT_EQ(MinimumTaps({{0, 0, 2, 1, 0}}), 3);   // corner: three quarter turns round to 0
  EXPECT_EQ(MinimumTaps({{0, 0, 1, 3, 1}}), 0);   // straight half a turn off: solved
  EXPECT_EQ(MinimumTaps({{0, 0, 21, 0, 1}}), 1);  // straight a quarter off
  EXPECT_EQ(MinimumTaps({{0, 0, 10, 2, 3}, {1, 0, 3, 3, 1}}), 1 + 2);
}

}  // namespace
}  // namespace Corvane::Gridlamp
