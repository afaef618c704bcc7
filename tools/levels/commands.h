// The tool's commands. Each takes the words after the command name, prints to stdout
// (problems to stderr) and returns the exit code.
#pragma once

#include <string>
#include <vector>

namespace tangle_levels {

int RunBuild(const std::vector<std::string>& words);
int RunVerify(const std::vector<std::string>& words);
int RunSolve(const std::vector<std::string>& words);
int RunSudokuSolve(const std::vector<std::string>& words);
int RunSudokuMake(const std::vector<std::string>& words);
int RunLightGenerate(const std::vector<std::string>& words);
int RunLightBuild(const std::vector<std::string>& words);
int RunDaily(const std::vector<std::string>& words);
int RunMake(const std::vector<std::string>& words);
int RunCode(const std::vector<std::string>& words);

// Exit codes.
constexpr int kOk = 0;
constexpr int kFailed = 1;    // the check found problems
constexpr int kBadInput = 2;  // the command line or an input could not be used

int BadInput(const std::string& message);

}  // namespace tangle_levels
