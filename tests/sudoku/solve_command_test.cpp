// tangle-levels sudoku-solve on standard input: one answer line per puzzle, and a bad
// line named by its number with exit code 2.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

// The exit code stays -1 if the pipes cannot be made, which matches neither code the tests expect.
struct CommandRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Reads until end of file or an error, then closes the descriptor, so the caller must not use it
// again.
std::string ReadAllFrom(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(fd);
  return text;
}

// Starts the tool without a shell, feeds it the input and collects both outputs.
CommandRun SolveCommand(const std::string& input) {
  CommandRun run;
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return run;
  pid_t child = fork();
  if (child == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    // The child must drop its copy of in[1] as well, or its standard input would never reach end
    // of file.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    std::string binary = TANGLE_LEVELS_BINARY;
    std::string command = "sudoku-solve";
    char* argv[] = {binary.data(), command.data(), nullptr};
    execv(binary.c_str(), argv);
    // Reached only if execv fails. _exit skips the exit handlers and stream buffers copied from
    // the test process.
    _exit(127);
  }
  // While the parent held these write ends open, reading the outputs would never end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // The inputs are small enough for the pipe, so writing first cannot block.
  ssize_t written = write(in[1], input.data(), input.size());
  EXPECT_EQ(written, static_cast<ssize_t>(input.size()));
  // Gives the tool its end of input.
  close(in[1]);
  run.out = ReadAllFrom(out[0]);
  run.err = ReadAllFrom(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A tool killed by a signal reports 128 plus its number, so signal 11 gives 139.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

class SudokuSolveCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running.
    if (std::string(TANGLE_LEVELS_BINARY).empty() || access(TANGLE_LEVELS_BINARY, X_OK) != 0)
      GTEST_SKIP() << "tangle-levels is not built";
  }
};

const std::string kPuzzle = "900830157503106280100740090000050830301004672200013009002070010000000060034060920";
const std::string kSolution = "946832157573196284128745396469257831351984672287613549692378415815429763734561928";

TEST_F(SudokuSolveCommand, AnswersEachLine) {
  std::string dotted = kPuzzle;
  for (char& ch : dotted) ch = ch == '0' ? '.' : ch;
  std::string repeated = kPuzzle;
  repeated[1] = '9';  // a second 9 in the first row
  // Also covers a line ending in \r\n and a last line with no newline. The 81 zeros have many
  // solutions, hence "2+" and the smallest one; the repeated 9 answers 0.
  CommandRun run = SolveCommand(kPuzzle + "\n" + dotted + "\r\n" + std::string(81, '0') + "\n" + repeated);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "1 " + kSolution + "\n1 " + kSolution + "\n2+ " +
                         "123456789456789123789123456214365897365897214897214365531642978642978531978531642\n0\n");
}

TEST_F(SudokuSolveCommand, BadLineIsNamedAndExitsWithTwo) {
  // The faults are 80 characters, 82 characters, a blank line and a letter in the last place.
  const struct {
    std::string input;
    std::string line;
  } cases[] = {
      {kPuzzle + "\n" + kPuzzle.substr(1) + "\n", "line 2"},
      {kPuzzle + "x\n", "line 1"},
      {"\n", "line 1"},
      {kPuzzle + "\n" + kPuzzle + "\n" + std::string(80, '0') + "a\n", "line 3"},
  };
  for (const auto& test : cases) {
    CommandRun run = SolveCommand(test.input);
    EXPECT_EQ(run.exitCode, 2) << test.line;
    EXPECT_NE(run.err.find(test.line + ":"), std::string::npos) << run.err;
  }
}

}  // namespace
