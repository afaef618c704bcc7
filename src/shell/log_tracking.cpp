/*
 * Feeds the console from a log subscription and turns the kept records into list rows. Start
 * decides whether the device qualifies and subscribes; lines written on the main thread go through
 * HandleLog to Collect, while lines from other threads wait in a locked queue that Update or the
 * next main-thread line empties. Collect numbers each record, trims the oldest and refreshes the
 * counters. That number is the key shared by records and rows: it names the row, finds it again
 * for removal and leads a pressed row back to its stack trace.
 */
#include "shell/log_tracking.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/context.h"
#include "engine/node.h"
#include "state/build_settings.h"

namespace Corvane {

namespace {

constexpr int kError = static_cast<int>(engine::LogKind::Error);
constexpr int kWarning = static_cast<int>(engine::LogKind::Warning);
constexpr int kInformation = static_cast<int>(engine::LogKind::Information);

const engine::Color kFilterOn{1, 1, 1, 1};
const engine::Color kFilterOff{0.5f, 0.5f, 0.5f, 1};

void SetText(engine::Node* node, int value) {
  if (node && node->text) node->text->text = std::to_string(value);
}

void ColourFilter(engine::Node* image, bool on) {
  if (image && image->sprite) image->sprite->tint = on ? kFilterOn : kFilterOff;
}

}  // namespace

bool IsTestDevice(std::string_view id, const std::vector<std::string>& listed) {
  if (id.empty()) return false;
  return std::find(listed.begin(), listed.end(), id) != listed.end();
}

std::vector<std::string> BuildTestDeviceIDs() {
  std::vector<std::string> ids;
  for (std::string_view id : BuildSettings::TEST_DEVICE_IDS)
    if (!id.empty()) ids.emplace_back(id);
  return ids;
}

int OffThreadLines::Taken::Dropped() const {
  int dropped = 0;
  for (int count : droppedByType) dropped += count;
  return dropped;
}

void OffThreadLines::Push(Line line) {
  std::lock_guard<std::mutex> lock(mutex_);
  waiting_.lines.push_back(std::move(line));
  if (waiting_.lines.size() <= capacity_) return;
  const int type = waiting_.lines.front().type;
  if (type >= 0 && type < static_cast<int>(waiting_.droppedByType.size())) ++waiting_.droppedByType[type];
  waiting_.lines.pop_front();
}

OffThreadLines::Taken OffThreadLines::TakeAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Swapping in an empty batch keeps the lock short: the caller builds rows from the result
  // without holding up threads that are logging.
  return std::exchange(waiting_, Taken{});
}

LogTracking::LogTracking(engine::Context& ctx) : testDeviceIDs(BuildTestDeviceIDs()), ctx_(ctx) {}

void LogTracking::Start() {
  std::string id = ctx_.platform ? ctx_.platform->DeviceUniqueIdentifier() : std::string();
  bool listed = IsTestDevice(id, testDeviceIDs);
  // The identifier is logged only where the console belongs to its developers.
  if (listed) ctx_.log.Info("ID " + id);
  // Leaving here keeps subscription_ at 0, so Collecting() stays false and Update does nothing.
  if (!listed && !forceOn) {
    GetNode().SetActive(false);
    return;
  }
  types.clear();
  logs.clear();
  // Set before subscribing, because the callback's copy and HandleLog's own check both compare
  // against it.
  mainThread_ = std::this_thread::get_id();
  // A line from another thread touches only the shared queue, never this console.
  subscription_ = ctx_.log.Subscribe([this, mainThread = mainThread_, offThread = offThread_](
                                         engine::LogKind kind, const std::string& text, const engine::Log::Where& where) {
    if (std::this_thread::get_id() != mainThread) {
      offThread->Push({static_cast<int>(kind), text, engine::SourceOf(where)});
      return;
    }
    HandleLog(text, engine::SourceOf(where), static_cast<int>(kind));
  });
}

void LogTracking::Update(float /*dt*/) {
  if (Collecting()) TakeOffThreadLines();
}

void LogTracking::OnDestroy() {
  if (subscription_) ctx_.log.Unsubscribe(subscription_);
  // Zero makes Collecting() false and keeps a repeated call from unsubscribing twice.
  subscription_ = 0;
}

void LogTracking::HandleLog(const std::string& logString, const std::string& stackTrace, int type) {
  // The list and the counters belong to the main thread: a line from elsewhere waits.
  if (std::this_thread::get_id() != mainThread_) {
    offThread_->Push({type, logString, stackTrace});
    return;
  }
  // Waiting lines are drained first so that they get lower indexes than this later one.
  TakeOffThreadLines();
  Collect(logString, stackTrace, type);
}

void LogTracking::TakeOffThreadLines() {
  OffThreadLines::Taken taken = offThread_->TakeAll();
  // Lines dropped while waiting would have left the ring by now: they keep their
  // indexes and their counts.
  nextIndex_ += taken.Dropped();
  for (int type = 0; type < static_cast<int>(taken.droppedByType.size()); ++type)
    for (int i = 0; i < taken.droppedByType[type]; ++i) Count(type);
  for (const OffThreadLines::Line& line : taken.lines) Collect(line.logString, line.stackTrace, line.type);
}

void LogTracking::Collect(const std::string& logString, const std::string& stackTrace, int type) {
  logs.push_back(iLog{nextIndex_++, type, logString, stackTrace});
  if (logs.size() > kMaxLogs) {
    // The row goes while the front record still holds the index that names it.
    RemoveLine(logs.front().index);
    logs.pop_front();
  }
  Count(type);
  WriteCounters();
  if (showFull) AddLog(logs.back());
}

void LogTracking::Count(int type) {
  if (type == kInformation) ++numberLog;
  if (type == kWarning) ++numberWarning;
  if (type == kError) ++numberError;
}

void LogTracking::WriteCounters() {
  SetText(numberErrorTxt, numberError);
  SetText(btnNumberErrorTxt, numberError);
  SetText(btnNumberLogTxt, numberLog);
  SetText(btnNumberWarnTxt, numberWarning);
}

void LogTracking::AddLog(const iLog& log) {
  if (!scrollRect || !lineTemplate) return;
  engine::Node& line = lineTemplate(*scrollRect);
  if (engine::Node* text = line.Find("Text"); text && text->text) text->text->text = log.logString;
  // A kind other than these three gets an empty name, which matches no child, so all three icons
  // are switched off.
  const char* icon = log.type == kError ? "error" : log.type == kWarning ? "warn" : log.type == kInformation ? "log" : "";
  for (const char* name : {"error", "warn", "log"})
    if (engine::Node* child = line.Find(name)) child->SetActive(std::string_view(name) == icon);
  line.name = std::to_string(log.index);
  line.SetSiblingIndex(static_cast<int>(scrollRect->Children().size()) - 1);
  line.scale = {1, 1, 1};
  line.SetActive(true);
}

void LogTracking::RemoveLine(int index) {
  if (!scrollRect) return;
  if (engine::Node* line = scrollRect->Find(std::to_string(index))) line->Destroy();
}

void LogTracking::ShowLog() {
  if (scrollRect)
    for (const auto& line : scrollRect->Children()) line->Destroy();
  // Rebuilds the filter from the three flags, then the rows from the kept records, so lines hidden
  // by a toggle return when it is switched back.
  types.clear();
  if (showError) types.push_back(kError);
  if (showWarning) types.push_back(kWarning);
  if (showLog) types.push_back(kInformation);
  for (const iLog& log : logs)
    if (std::find(types.begin(), types.end(), log.type) != types.end()) AddLog(log);
}

void LogTracking::ToggleInfo() {
  showLog = !showLog;
  ColourFilter(btnLogImage, showLog);
  ShowLog();
}

void LogTracking::ToggleWarning() {
  showWarning = !showWarning;
  ColourFilter(btnWarnImage, showWarning);
  ShowLog();
}

void LogTracking::ToggleError() {
  showError = !showError;
  ColourFilter(btnErrorImage, showError);
  ShowLog();
}

const iLog* LogTracking::Find(int index) const {
  if (logs.empty() || index < logs.front().index || index > logs.back().index) return nullptr;
  // Kept indexes are consecutive, so subtraction replaces a search: with 53 at the front, index 60
  // is logs[7].
  return &logs[static_cast<size_t>(index - logs.front().index)];
}

void LogTracking::ShowTrackDetail(const std::string& lineName) {
  int index = -1;
  auto [end, error] = std::from_chars(lineName.data(), lineName.data() + lineName.size(), index);
  // The whole name must be a number: "12" is looked up, while "12a" stops early and an empty name
  // fails to parse.
  const iLog* log = error == std::errc{} && end == lineName.data() + lineName.size() ? Find(index) : nullptr;
  if (!log) {
    ctx_.log.Warning("Log console: no kept line is named \"" + lineName + "\"");
    return;
  }
  if (trackDetailTxt && trackDetailTxt->text) trackDetailTxt->text->text = log->stackTrace;
  if (popup) popup->SetActive(true);
}

}  // namespace Corvane
