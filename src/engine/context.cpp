#include "engine/context.h"

#include "engine/behaviour.h"

namespace engine {

namespace {
// A platform that opens nothing: the default for tests.
class NullPlatform : public Platform {
 public:
  bool OpenURL(const std::string& url) override { return IsOpenableUrl(url); }
  void Share(const std::string&) override {}
  std::string DeviceUniqueIdentifier() override { return "test-device"; }
  std::string PackageIdentifier() const override { return "com.corvane.tanglespan"; }
  std::string AppVersion() const override { return TANGLE_APP_VERSION; }
};

// A client with no network: every request fails on the next poll.
class OfflineHttpClient : public HttpClient {
 public:
  void Send(const HttpRequest&, Callback callback) override { pending_.push_back(std::move(callback)); }
  void Poll() override {
    auto due = std::move(pending_);
    pending_.clear();
    HttpResponse r;
    r.error = "offline";
    for (auto& cb : due) cb(r);
  }

 private:
  std::vector<Callback> pending_;
};
}  // namespace

Context::Context()
    : prefs(MakeMemoryPreferences()),
      sound(std::make_unique<NullSoundPlayer>()),
      http(std::make_unique<OfflineHttpClient>()),
      platform(std::make_unique<NullPlatform>()) {
  scene.behaviourStopped = [this](const Behaviour* b) {
    scheduler.CancelOwner(b);
  };
}

Context::~Context() {
  // Managers may hold nodes or callbacks into the scene: drop them first.
  services_.clear();
}

void Context::Step(float dt) {
  ++frame;
  time += dt;
  if (http) http->Poll();
  scene.Update(dt);
  scheduler.Advance(dt);
  tweens.Advance(dt);
}

}  // namespace engine
