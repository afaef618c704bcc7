// Test doubles shared by the shell tests: a platform that records what it is asked to
// open or share, a clock the test moves by hand, and bare popups.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/node.h"
#include "engine/platform.h"

namespace Corvane::test {

class RecordingPlatform : public engine::Platform {
 public:
  std::vector<std::string> opened;  // every address handed to OpenURL
  std::vector<std::string> shared;
  std::string packageId = "com.corvane.tanglespan";
  std::string deviceId = "dev42";
  std::string appVersion = "1.2";

  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return engine::IsOpenableUrl(url);
  }
  void Share(const std::string& text) override { shared.push_back(text); }
  std::string DeviceUniqueIdentifier() override { return deviceId; }
  std::string PackageIdentifier() const override { return packageId; }
  std::string AppVersion() const override { return appVersion; }
};

// Puts a recording platform into the context and returns it.
inline RecordingPlatform& UseRecordingPlatform(engine::Context& ctx) {
  auto platform = std::make_unique<RecordingPlatform>();
  RecordingPlatform& ref = *platform;
  ctx.platform = std::move(platform);
  return ref;
}

// A time the test sets and moves; hand `Now` to Settings::clock.
struct ManualClock {
  std::chrono::system_clock::time_point now =
      std::chrono::sys_days{std::chrono::year{2024} / std::chrono::March / 10} + std::chrono::hours{9};
  void Advance(std::chrono::minutes by) { now += by; }
};

// A hidden popup on the canvas with nothing in it.
inline engine::Popup& MakeBarePopup(engine::Context& ctx, const std::string& name) {
  engine::Node& root = ctx.scene.Canvas().AddChild(name);
  engine::Popup& popup = root.AddBehaviour<engine::Popup>();
  root.SetActive(false);
  return popup;
}

// Frames until every popup animation has ended.
inline void RunFrames(engine::Context& ctx, int frames = 30) {
  for (int i = 0; i < frames; ++i) ctx.Step(1.0f / 60.0f);
}

}  // namespace Corvane::test
