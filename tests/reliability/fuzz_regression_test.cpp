// Every input kept from fuzzing (tests/fixtures/reliability/<parser>/) goes through
// the same checks as in the fuzz targets: a crash, a sanitizer report or a broken rule
// found once stays found. Each input runs in a child process, so a crash fails its own
// case and names the input instead of ending the whole program.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "../../fuzz/board_in_progress_check.h"
#include "../../fuzz/level_file_check.h"
#include "../../fuzz/report_check.h"
#include "../../fuzz/verify_check.h"
#include "../../fuzz/version_reply_check.h"
#include "reliability_support.h"

namespace reliability {
namespace {

std::vector<std::string> FixtureFiles(const std::string& parser) {
  std::vector<std::string> files;
  fs::path folder = fs::path(TANGLE_TEST_FIXTURES) / "reliability" / parser;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

std::string Bytes(const std::string& parser, const std::string& name) {
  return ReadFile(fs::path(TANGLE_TEST_FIXTURES) / "reliability" / parser / name);
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

using Check = std::function<std::string(const uint8_t*, size_t)>;

// Runs the check on the input in a child; the problem it found, or how it died (with
// the sanitizer's summary line when there is one).
std::string RunIsolated(const Check& check, const std::string& bytes) {
  ScratchDir dir("isolated");
  const fs::path problemFile = dir / "problem", errorFile = dir / "stderr";
  pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen(errorFile.c_str(), "w", stderr)) _exit(3);
    std::string problem = check(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    std::ofstream(problemFile) << problem;
    std::fflush(stderr);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ReadFile(problemFile);
  std::string how = WIFSIGNALED(status) ? "crashed with signal " + std::to_string(WTERMSIG(status))
                                        : "exited with " + std::to_string(WEXITSTATUS(status));
  std::string errors = ReadFile(errorFile);
  size_t summary = errors.find("SUMMARY:");
  if (summary != std::string::npos) how += ": " + errors.substr(summary, errors.find('\n', summary) - summary);
  return how;
}

struct Parser {
  const char* folder;
  Check check;
};

const Parser kParsers[] = {
    {"board_in_progress", tangle_fuzz::CheckBoardInProgressInput},
    {"level_file", tangle_fuzz::CheckLevelFileInput},
    {"report", tangle_fuzz::CheckReportInput},
    {"version_reply", tangle_fuzz::CheckVersionReplyInput},
    {"verify", tangle_fuzz::CheckVerifyInput},
};

std::vector<std::string> AllFixtures() {
  std::vector<std::string> all;
  for (const Parser& parser : kParsers)
    for (const std::string& name : FixtureFiles(parser.folder)) all.push_back(std::string(parser.folder) + "/" + name);
  return all;
}

class KeptInput : public ::testing::TestWithParam<std::string> {};
TEST_P(KeptInput, PassesTheChecksOfItsParser) {
  std::string folder = GetParam().substr(0, GetParam().find('/'));
  std::string name = GetParam().substr(folder.size() + 1);
  for (const Parser& parser : kParsers) {
    if (folder == parser.folder) {
      EXPECT_EQ(RunIsolated(parser.check, Bytes(folder, name)), "");
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Fuzz, KeptInput, ::testing::ValuesIn(AllFixtures()), TestName);

// Nesting far deeper than any fuzz input, as a stored board (which has no size limit)
// can hold: copying or printing such a value once ran out of stack.
TEST(DeepNesting, AStoredBoardOfDeeplyNestedListsIsRefusedWithoutRunningOutOfStack) {
  const std::string nested = std::string(200000, '[') + std::string(200000, ']');
  for (const auto& [mode, text] : std::vector<std::pair<int, std::string>>{
           {0, "{\"0\":[" + nested + "]}"},
           {1, "{\"bridge\":" + nested + ",\"lines\":\"{}\"}"},
           {2, "{\"0\":" + nested + ",\"1\":[]}"}}) {
    std::string reason;
    EXPECT_FALSE(Corvane::Pipeway::ReadLevelText(text, mode, 5, 6, &reason));
    EXPECT_NE(reason.find("nested too deeply"), std::string::npos) << reason.substr(0, 200);
  }
}

}  // namespace
}  // namespace reliability
