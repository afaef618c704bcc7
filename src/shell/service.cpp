/*
 * Asks a web service for the newest version and stores a valid answer in Settings. ServiceStart
 * calls Sync, which sends the request and then judges the upgrade offer without waiting; the reply
 * comes back through OnResponse, which checks the transport and status, and HandleReply, which
 * checks the text. A version stored here therefore counts for a later upgrade check.
 */
#include "shell/service.h"

#include <algorithm>
#include <cstdio>

#include "engine/context.h"
#include "engine/http.h"
#include "engine/json.h"
#include "engine/log.h"
#include "shell/popup_hub.h"
#include "state/constant.h"
#include "state/settings.h"
#include "state/version_number.h"

namespace Corvane {

iService::iService(engine::Context& ctx) : ctx_(ctx) {}

std::string iService::Query() { return "id=" + Constant::GAME_HASH_ID + "&os=android"; }

std::string iService::RequestUrl() const {
  // The "?" is added in both cases, so syncUrl must come without a query of its own.
  return (syncUrl.empty() ? Constant::API_FIRST_LOADING : syncUrl) + "?" + Query();
}

void iService::Sync() {
  if (requested_) return;
  // Set before the setting is tested, so a call that sends nothing still uses up the one attempt
  // of this instance.
  requested_ = true;
  if (!ctx_.Get<Settings>().CAN_SYNC_DATA()) return;

  engine::HttpRequest request;
  request.url = RequestUrl();
  request.timeoutSeconds = timeoutSeconds;
  if (ctx_.http) {
    // Set before Send: a reply delivered during the call would otherwise have its false
    // overwritten and the request would look pending for good.
    pending_ = true;
    std::weak_ptr<int> alive = alive_;
    ctx_.http->Send(request, [this, alive](const engine::HttpResponse& response) {
      // Tested before any member is touched, because the captured this dangles once the service is
      // destroyed; alive_ expires with it.
      if (alive.expired()) return;
      pending_ = false;
      OnResponse(response);
    });
  }
  // Judged on the version an earlier answer stored, not on the one just asked for.
  ctx_.Get<iPopup>().ShowPopupUpgrade();
}

void iService::OnResponse(const engine::HttpResponse& response) {
  if (!response.ok) {
    ctx_.log.Info("Version sync got no answer: " + response.error);
    return;
  }
  // Only a successful reply carries the latest version: an error page (a 404 or a 500)
  // may hold any text, even one that reads as a version.
  if (response.status < 200 || response.status > 299) {
    ctx_.log.Warning("Version sync: HTTP status " + std::to_string(response.status) + ", reply ignored");
    return;
  }
  HandleReply(response.body);
}

bool iService::HandleReply(const std::string& text) {
  if (text.empty()) {
    ctx_.log.Info("Version sync: empty reply");
    return false;
  }
  ctx_.log.Info("Respone " + Query() + " " + engine::Printable(text));
  // The size is tested before parsing, so an oversized body never reaches the JSON parser.
  if (text.size() > engine::HttpClient::kMaxBodyBytes) {
    ctx_.log.Warning("Version sync: reply too large, ignored");
    return false;
  }
  engine::Json reply = engine::ParseShallow(text);
  if (reply.is_discarded()) {
    ctx_.log.Warning("Version sync: reply is not JSON, ignored");
    return false;
  }
  if (!reply.is_object()) {
    ctx_.log.Warning("Version sync: reply is not a JSON object, ignored");
    return false;
  }
  auto member = reply.find("version");
  if (member == reply.end() || !member->is_string()) {
    ctx_.log.Warning("Version sync: reply has no text \"version\", ignored");
    return false;
  }
  const std::string& version = member->get_ref<const std::string&>();
  if (!VersionNumber::Parse(version)) {
    ctx_.log.Warning("Version sync: \"version\" is not a version number, ignored: " + engine::Printable(version));
    return false;
  }
  Settings& settings = ctx_.Get<Settings>();
  // Reached only after every check has passed, so a bad reply leaves the earlier stored version in
  // place.
  settings.LAST_VERSION(version);
  settings.CAN_SYNC_DATA(true);
  return true;
}

void ServiceStart::Start() { ctx_.Get<iService>().Sync(); }

}  // namespace Corvane
