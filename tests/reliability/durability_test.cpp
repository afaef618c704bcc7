// Progress survives the game being killed at any moment: a child process writes
// through Settings (or generates and stores endless boards) on the real SQLite store,
// reports each write that returned through a pipe, and is killed with SIGKILL at a
// random point; the parent then opens the store and finds every reported value.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "lines/view/board_store.h"
#include "lines/view/game_controller.h"
#include "lines/level/level_file.h"
#include "reliability_support.h"
#include "state/constant.h"
#include "state/settings.h"

namespace reliability {
namespace {

using Corvane::Constant;
using Corvane::iReport;
using Corvane::Settings;

constexpr int kKillRounds = 40;
constexpr int kReportDifficulty = 2;

// The writes of the progress child, numbered from 0 across all rounds: write j is of
// kind j % 3 in step j / 3 — the level reached, a solved board in the report, the
// sound switch.
struct Progress {
  int level = 1;  // MAP_LEVEL, 1 when never written
  iReport report;
  bool sound = true;
  bool operator==(const Progress&) const = default;
};

void ApplyWrite(Progress& progress, int write) {
  int step = write / 3;
  switch (write % 3) {
    case 0: progress.level = step + 2; break;
    case 1: progress.report.Save(step % 2 == 0); break;
    default: progress.sound = step % 2 == 1; break;
  }
}

Progress AfterWrites(int count) {
  Progress progress;
  for (int j = 0; j < count; ++j) ApplyWrite(progress, j);
  return progress;
}

void DoWrite(Settings& settings, int write) {
  int step = write / 3;
  switch (write % 3) {
    case 0: settings.MAP_LEVEL(step + 2); break;
    case 1: settings.SaveReport(kReportDifficulty, step % 2 == 0); break;
    default: settings.SOUND_ENABLE(step % 2 == 1); break;
  }
}

Progress ReadProgress(const fs::path& store) {
  StoreContext opened(store);
  Settings& settings = opened.ctx.Get<Settings>();
  Progress progress;
  progress.level = settings.MAP_LEVEL();
  // Read without Report(), which would store a zero report when there is none.
  std::string report = opened.ctx.prefs->GetString("REPORT_KEY_2", "");
  if (!report.empty()) progress.report = iReport::FromJson(report).value_or(iReport{-1, -1, -1});
  progress.sound = settings.SOUND_ENABLE();
  return progress;
}

std::string Describe(const Progress& p) {
  return "level " + std::to_string(p.level) + ", report " + p.report.ToJson() + ", sound " + (p.sound ? "on" : "off");
}

bool WriteAll(int fd, const void* data, size_t size) {
  auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd, bytes, size);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, void* data, size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = read(fd, bytes, size);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Forks a child running work(ackFd); returns its pid and the read end of its pipe.
template <class Work>
std::pair<pid_t, int> StartChild(Work work) {
  int fds[2];
  if (pipe(fds) != 0) return {-1, -1};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    work(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  return {pid, fds[0]};
}

void KillAndReap(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

class Durability : public PlayStateTest {
 protected:
  ScratchDir dir{"durability"};
  fs::path store = dir / "prefs.db";
  std::mt19937 random{20240601u};
};

TEST_F(Durability, EveryAcknowledgedSettingsWriteSurvivesAKill) {
  int written = 0;  // writes known to be in the store, across rounds
  int lost = 0;
  for (int round = 0; round < kKillRounds; ++round) {
    const int first = written;
    auto [pid, ackFd] = StartChild([this, first](int fd) {
      StoreContext child(store);
      Settings& settings = child.ctx.Get<Settings>();
      for (int j = first; j < first + 200; ++j) {
        DoWrite(settings, j);
        int32_t done = j;
        if (!WriteAll(fd, &done, sizeof done)) return;
      }
    });
    ASSERT_GT(pid, 0);
    // Kill after a random number of acknowledged writes, a random moment later.
    int waitFor = std::uniform_int_distribution<int>(0, 24)(random);
    int acknowledged = first;
    int32_t done = 0;
    for (int n = 0; n < waitFor && ReadAll(ackFd, &done, sizeof done); ++n) acknowledged = done + 1;
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
    KillAndReap(pid);
    while (ReadAll(ackFd, &done, sizeof done)) acknowledged = done + 1;  // sent before the kill
    close(ackFd);

    Progress found = ReadProgress(store);
    // Every acknowledged write is there; at most the one under way when the kill came
    // may be there too.
    if (found == AfterWrites(acknowledged)) {
      written = acknowledged;
    } else if (found == AfterWrites(acknowledged + 1)) {
      written = acknowledged + 1;
    } else {
      ++lost;
      ADD_FAILURE() << "round " << round << ": after " << acknowledged << " acknowledged writes the store holds "
                    << Describe(found) << ", expected " << Describe(AfterWrites(acknowledged));
      written = acknowledged;
    }
  }
  EXPECT_EQ(lost, 0);
  EXPECT_GT(written, kKillRounds) << "the kills came before any write";
  RecordProperty("kill_rounds", kKillRounds);
  RecordProperty("writes_confirmed", written);
}

TEST_F(Durability, AStoredEndlessBoardIsTheOldOrTheNewOneAfterAKill) {
  using namespace Corvane::Pipeway;
  const int pack = 2;  // a 5 x 6 board
  {
    StoreContext before(store);
    before.ctx.Get<Corvane::PlayState>().PACK = pack;
    before.ctx.Get<Settings>().MAP_LEVEL(37);
  }
  const std::string boardKey = "MAP_1_" + std::to_string(pack) + "_DATA";
  std::string lastAcked;  // the board last reported as stored
  for (int round = 0; round < kKillRounds; ++round) {
    auto [pid, ackFd] = StartChild([this, round, pack](int fd) {
      StoreContext child(store);
      child.ctx.random.Seed(static_cast<uint64_t>(round) + 1);
      child.ctx.screen = {720, 1280};
      GameController& board = CreateSquareBoard(child.ctx);
      Corvane::Pipeway::AddBoardStore(board);
      board.Start(Corvane::PlayState{1, pack, 1, true});  // the stored board, or a generated one
      for (int n = 0; n < 100; ++n) {
        board.Source().CreateMap();  // generates and stores a new board
        std::string text = child.ctx.prefs->GetString(StoredMapKey(board.Play()), "");
        uint32_t size = static_cast<uint32_t>(text.size());
        if (!WriteAll(fd, &size, sizeof size) || !WriteAll(fd, text.data(), text.size())) return;
      }
    });
    ASSERT_GT(pid, 0);
    int waitFor = std::uniform_int_distribution<int>(0, 4)(random);
    auto readAck = [fd = ackFd](std::string& text) {
      uint32_t size = 0;
      if (!ReadAll(fd, &size, sizeof size)) return false;
      text.resize(size);
      return ReadAll(fd, text.data(), size);
    };
    std::string text;
    for (int n = 0; n < waitFor && readAck(text); ++n) lastAcked = text;
    usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
    KillAndReap(pid);
    while (readAck(text)) lastAcked = text;
    close(ackFd);

    StoreContext after(store);
    after.ctx.Get<Corvane::PlayState>().PACK = pack;
    after.ctx.Get<Corvane::PlayState>().IS_INFINITE = false;
    ASSERT_EQ(after.ctx.Get<Settings>().MAP_LEVEL(), 37) << "round " << round << ": progress changed";
    if (lastAcked.empty() && !after.ctx.prefs->HasKey(boardKey)) continue;  // killed before the first board
    ASSERT_TRUE(after.ctx.prefs->HasKey(boardKey)) << "round " << round << ": an acknowledged board is gone";
    std::string stored = after.ctx.prefs->GetString(boardKey, "");
    std::string reason;
    // The strict loader takes it: either the last acknowledged board or the one being
    // stored when the kill came, whole.
    EXPECT_TRUE(ReadLevelText(stored, 1, 5, 6, &reason).has_value())
        << "round " << round << ": stored board refused (" << reason << "): " << stored;
    lastAcked = stored;
  }
}

}  // namespace
}  // namespace reliability
