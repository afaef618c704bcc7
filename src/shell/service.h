// The once-a-day question to the maker's web service about the newest app version,
// the handling of its answer, and the upgrade offer judged on what an earlier answer
// stored. The game's only network access; the game plays fully without it.
#pragma once

#include <memory>
#include <string>

#include "engine/behaviour.h"

namespace engine {
class Context;
struct HttpResponse;
}  // namespace engine

namespace Corvane {

// Single instance per context: ctx.Get<iService>().
class iService {
 public:
  explicit iService(engine::Context& ctx);

  // Address of the version service; empty means Constant::API_FIRST_LOADING. The app
  // sets it from --sync-url, tests point it at a server of their own.
  std::string syncUrl;
  // How long the request may take before it counts as unanswered.
  double timeoutSeconds = 10.0;

  // At start: when a day has passed since the last answered request, sends the request
  // (without waiting) and judges the upgrade offer. Does nothing on a second call.
  void Sync();
  // "id=" + GAME_HASH_ID + "&os=android".
  static std::string Query();
  // The address the request goes to.
  std::string RequestUrl() const;
  // A request was sent and its reply has not been handled yet.
  bool Pending() const { return pending_; }

  // Handles the text of a reply: stores the version of a JSON object with a text
  // "version" that is a version number, and the time of the answer. Anything else
  // stores nothing and logs a line. True when the reply was stored.
  bool HandleReply(const std::string& text);

 private:
  void OnResponse(const engine::HttpResponse& response);

  engine::Context& ctx_;
  bool requested_ = false;
  bool pending_ = false;
  // Lets a reply that arrives after this service is gone be dropped.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Put on any node of the scene: on its first frame it runs ctx.Get<iService>().Sync().
class ServiceStart : public engine::Behaviour {
 public:
  explicit ServiceStart(engine::Context& ctx) : ctx_(ctx) {}
  void Start() override;

 private:
  engine::Context& ctx_;
};

}  // namespace Corvane
