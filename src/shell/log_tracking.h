// The developers' log console inside the game: it collects what the game writes to its
// log, counts errors, warnings and information lines, lists them by kind and shows
// where a chosen line was written. It runs on the listed test devices (or when asked
// for on the command line); anywhere else it hides itself at start and collects nothing.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/behaviour.h"

namespace engine {
class Context;
class Node;
}  // namespace engine

namespace Corvane {

// One collected log line. `type` is the log kind's number (error 0, assertion 1,
// warning 2, information 3, exception 4); `stackTrace` says where it was written.
struct iLog {
  int index = 0;
  int type = 3;
  std::string logString;
  std::string stackTrace;
};

// True when `id` is one of `listed`. An empty identifier is never a test device, even
// if the list holds an empty entry.
bool IsTestDevice(std::string_view id, const std::vector<std::string>& listed);

// The build's test devices, without empty entries.
std::vector<std::string> BuildTestDeviceIDs();

// Lines written on other threads, waiting for the main thread: at most `capacity`, the
// oldest dropped beyond that (counted by kind, so the counters still see them).
class OffThreadLines {
 public:
  struct Line {
    int type = 3;
    std::string logString;
    std::string stackTrace;
  };
  struct Taken {
    std::deque<Line> lines;                 // in the order they were written
    std::array<int, 5> droppedByType{};     // lines dropped before these, by log kind
    int Dropped() const;
  };

  explicit OffThreadLines(size_t capacity) : capacity_(capacity) {}
  void Push(Line line);
  Taken TakeAll();

 private:
  std::mutex mutex_;
  size_t capacity_;
  Taken waiting_;
};

class LogTracking : public engine::Behaviour {
 public:
  // Records kept: the oldest is dropped beyond this (the game logs on every drag step,
  // so an unbounded list would grow for as long as the game runs).
  static constexpr size_t kMaxLogs = 1000;

  explicit LogTracking(engine::Context& ctx);

  std::vector<std::string> testDeviceIDs;  // empty entries are ignored
  bool forceOn = false;                    // shown on any device (--log-console)

  std::deque<iLog> logs;  // arrival order, at most kMaxLogs
  std::vector<int> types;
  bool showLog = true;
  bool showWarning = true;
  bool showError = true;
  bool showFull = false;
  int numberLog = 0;
  int numberWarning = 0;
  int numberError = 0;

  // View elements (any may be missing).
  engine::Node* numberErrorTxt = nullptr;
  engine::Node* btnNumberLogTxt = nullptr;
  engine::Node* btnNumberWarnTxt = nullptr;
  engine::Node* btnNumberErrorTxt = nullptr;
  engine::Node* btnLogImage = nullptr;
  engine::Node* btnWarnImage = nullptr;
  engine::Node* btnErrorImage = nullptr;
  engine::Node* scrollRect = nullptr;  // the lines are its children
  engine::Node* popup = nullptr;
  engine::Node* trackDetailTxt = nullptr;
  // Builds one list line under the list: a node with a "Text" child and hidden icon
  // children "error", "warn" and "log".
  std::function<engine::Node&(engine::Node& list)> lineTemplate;

  void Start() override;
  // Takes in the lines other threads wrote since the last frame.
  void Update(float dt) override;
  void OnDestroy() override;

  bool Collecting() const { return subscription_ != 0; }

  // On the main thread the line joins the list at once (after any lines other threads
  // wrote before it); on any other thread it waits for the main thread's next frame or
  // line.
  void HandleLog(const std::string& logString, const std::string& stackTrace, int type);
  void ShowFull(bool full) { showFull = full; }
  void ToggleInfo();
  void ToggleWarning();
  void ToggleError();
  void ShowLog();
  // `lineName` is the name of the list line just pressed: a record's index.
  void ShowTrackDetail(const std::string& lineName);
  void AddLog(const iLog& log);

 private:
  void TakeOffThreadLines();
  void Collect(const std::string& logString, const std::string& stackTrace, int type);
  void Count(int type);
  void WriteCounters();
  void RemoveLine(int index);
  const iLog* Find(int index) const;

  engine::Context& ctx_;
  int subscription_ = 0;
  int nextIndex_ = 0;
  std::thread::id mainThread_;
  // Shared with the log subscription, which may outlive this console on another thread.
  std::shared_ptr<OffThreadLines> offThread_ = std::make_shared<OffThreadLines>(kMaxLogs);
};

}  // namespace Corvane
