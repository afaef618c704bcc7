// The tangle-levels program itself: bad input gets a message and a non-zero exit,
// never a crash; solve prints the count and a picture.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "scratch_folder.h"
#include "state/play_state.h"

namespace Corvane::Pipeway {
namespace {

using testing::ScratchFolder;

// exitCode keeps -1 when no pipe could be made, a value no finished child can report: an exit
// gives 0 to 255 and a signal gives 128 plus its number.
struct ToolRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Starts the tool without a shell and collects what it prints.
ToolRun RunTool(const std::vector<std::string>& args) {
  ToolRun run;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return run;
  pid_t child = fork();
  if (child == 0) {
    // Both streams go into the same pipe, so a test finds a message whichever stream the tool
    // chose for it.
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    // Descriptors 1 and 2 now refer to the pipe, so the two originals can go. A write end left
    // open here would be inherited by the tool.
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    std::vector<char*> argv;
    std::string binary = TANGLE_LEVELS_BINARY;
    argv.push_back(binary.data());
    // execv takes pointers to mutable characters, which the const args cannot give. The copies are
    // complete before the first data() is taken and are not resized afterwards, so the pointers
    // stay valid up to the call.
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    // execv finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers inherited
    // from the test process, which would otherwise run or be printed a second time; 127 is the
    // code shells use for a command that cannot be run.
    _exit(127);
  }
  // The parent has to drop its own write end before reading: read returns 0 only once every write
  // end is closed, so the loop below would otherwise wait forever.
  close(pipeEnds[1]);
  char buffer[4096];
  // The pipe is drained before waitpid. A tool that prints more than the pipe holds would block on
  // writing while the parent waited for it to end.
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A crash becomes 128 plus the signal number, for example 139 for signal 11, so it cannot pass
  // for the codes 0, 1 or 2 that the tests expect.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

class LevelsTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so a build without the tool reports
    // skipped tests and not failed ones.
    if (std::string(TANGLE_LEVELS_BINARY).empty() || access(TANGLE_LEVELS_BINARY, X_OK) != 0)
      GTEST_SKIP() << "tangle-levels is not built";
  }
};

TEST_F(LevelsTool, BadInputGetsAMessageAndExitCodeTwo) {
  ScratchFolder scratch("tool_bad");
  scratch.Write("not_a_level", "hello");
  // The value of "lines" is itself a text holding JSON. Here it is an object without a single
  // line, so the file parses but is no playable level.
  scratch.Write("Data/1/1/lv_1", "{\"lines\":\"{}\",\"bridge\":\"1-1\"}");
  const std::string dir = scratch.Path().string();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{}, "no command"},
      {{"frobnicate"}, "unknown command"},
      {{"verify", dir + "/absent"}, "no folder"},
      {{"verify", dir, "--mode", "0"}, "no level folder"},
      {{"verify", dir, "--mode", "12"}, "no game mode"},
      {{"verify", dir, "--mode", "x"}, "not a number"},
      {{"verify", dir, "--speed", "1"}, "unknown option"},
      {{"verify"}, "needs one folder"},
      {{"solve", dir + "/absent"}, "no file"},
      {{"solve", dir}, "is not a file"},
      {{"solve", dir + "/not_a_level"}, "is not a level"},
      {{"solve", dir + "/Data/1/1/lv_1"}, "is not a level"},
      {{"solve", dir + "/not_a_level", "--pack", "16"}, "not a pack number"},
      {{"build", "--seed", "1"}, "needs --out"},
      {{"build", "--out", dir}, "needs --seed"},
      {{"build", "--seed", "-4", "--out", dir}, "not a whole number"},
      {{"build", "--seed", "1", "--out", dir, "--mode", "7"}, "no game mode"},
      {{"build", "--seed", "1", "--out", dir, "--packs", "0-3"}, "not pack numbers"},
      {{"build", "--seed"}, "needs a value"},
      {{"solve", dir + "/not_a_level", "--pack", "2", "--size", "5x6"}, "--pack P or --size CxR, not both"},
      // An unusable --out folder: the same code and words from every command.
      {{"build", "--seed", "1", "--out", dir + "/not_a_level"}, "--out \"" + dir + "/not_a_level\" cannot be used"},
      {{"light-build", "--seed", "1", "--out", dir + "/not_a_level"},
       "--out \"" + dir + "/not_a_level\" cannot be used"},
      {{"build", "--seed", "1", "--out", dir + "/not_a_level/below"},
       "--out \"" + dir + "/not_a_level/below\" cannot be used"},
      {{"light-build", "--seed", "1", "--out", dir + "/not_a_level/below"},
       "--out \"" + dir + "/not_a_level/below\" cannot be used"},
  };
  for (const Case& c : cases) {
    ToolRun run = RunTool(c.args);
    // front() on an empty vector is undefined, and the first case passes no arguments at all.
    std::string shown = c.args.empty() ? "(none)" : c.args.front();
    // Code 2 stands for input the tool could not use; the verify test below expects 1 for a folder
    // that was read and found wanting.
    EXPECT_EQ(run.exitCode, 2) << shown << ": " << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << shown << ": " << run.output;
  }
}

TEST_F(LevelsTool, VerifyFailsOnAFolderWithAProblem) {
  ScratchFolder scratch("tool_verify");
  scratch.Write("Data/1/1/lv_1", "{\"lines\":\"{}\",\"bridge\":\"1-1\"}");
  ToolRun run = RunTool({"verify", scratch.Path().string(), "--mode", "1"});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("1 rejected by the loader"), std::string::npos) << run.output;
  // A pack has 160 levels. The one file present is rejected and not counted as missing, which
  // leaves 160 - 1 = 159.
  EXPECT_NE(run.output.find("159 missing"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("PROBLEMS"), std::string::npos) << run.output;
}

TEST_F(LevelsTool, SolvePrintsTheCountAndThePicture) {
  ScratchFolder scratch("tool_solve");
  // A 4 x 5 Bridge board: four rows and a column crossing the bridge at (1, 2).
  scratch.Write("level",
                "{\"lines\":\"{\\\"0\\\":[\\\"0-0\\\",\\\"1-0\\\",\\\"2-0\\\",\\\"3-0\\\"],"
                "\\\"1\\\":[\\\"0-1\\\",\\\"1-1\\\",\\\"2-1\\\",\\\"3-1\\\"],"
                "\\\"2\\\":[\\\"0-2\\\",\\\"1-2\\\",\\\"2-2\\\",\\\"3-2\\\"],"
                "\\\"3\\\":[\\\"0-3\\\",\\\"0-4\\\",\\\"1-4\\\",\\\"1-3\\\",\\\"2-3\\\",\\\"3-3\\\",\\\"3-4\\\",\\\"2-4\\\"]}\","
                "\"bridge\":\"1-2\"}");
  ToolRun run = RunTool({"solve", (scratch.Path() / "level").string()});
  // The bridge lies inside only one line, so the board's reader refuses the file.
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("lies on 1 line"), std::string::npos) << run.output;

  ToolRun shipped = RunTool({"solve", std::string(TANGLE_DATA_DIR) + "/" + LevelFilePath(1, 1, 1)});
  EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
  EXPECT_NE(shipped.output.find("4 x 5"), std::string::npos) << shipped.output;
  // The newline belongs to the search text: without it "solutions: 10" would match too.
  EXPECT_NE(shipped.output.find("solutions: 1\n"), std::string::npos) << shipped.output;
  EXPECT_NE(shipped.output.find('+'), std::string::npos) << shipped.output;

  // Several files in one run: each is solved and printed; a bad one among them is
  // reported, the others still solved, and the exit code tells of the bad one.
  const std::string second = std::string(TANGLE_DATA_DIR) + "/" + LevelFilePath(1, 1, 2);
  // The absent file stands in the middle, so the second board is printed only if the run goes on
  // after the failure.
  ToolRun several = RunTool({"solve", std::string(TANGLE_DATA_DIR) + "/" + LevelFilePath(1, 1, 1),
                             (scratch.Path() / "absent").string(), second});
  EXPECT_EQ(several.exitCode, 2) << several.output;
  EXPECT_NE(several.output.find("no file"), std::string::npos) << several.output;
  const size_t first = several.output.find("solutions: 1\n");
  // This must stop the test: npos + 1 wraps to 0, and the next search would then start from the
  // beginning of the output.
  ASSERT_NE(first, std::string::npos) << several.output;
  EXPECT_NE(several.output.find("solutions: 1\n", first + 1), std::string::npos) << several.output;
  EXPECT_NE(several.output.find(second), std::string::npos) << several.output;
}

}  // namespace
}  // namespace Corvane::Pipeway
