#include "shell/service.h"

#include <algorithm>
#include <cstdio>

#include "engine/context.h"
#include "engine/http.h"
#include "engine/json.h"
#include "shell/popup_hub.h"
#include "state/constant.h"
#include "state/settings.h"
#include "state/version_number.h"

namespace Corvane {

namespace {

// How much of a reply the log line shows.
constexpr size_t kLoggedReplyBytes = 200;

// A reply as a log line can carry it: printable ASCII as it is, every other byte as
// \xNN, cut after a short prefix. A reply must not write control codes to a terminal
// or a 64 KiB line to the log console.
std::string Printable(const std::string& text) {
  std::string out;
  size_t shown = std::min(text.size(), kLoggedReplyBytes);
  for (size_t i = 0; i < shown; ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 32 && byte < 127) {
      out += static_cast<char>(byte);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    }
  }
  if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace

iService::iService(engine::Context& ctx) : ctx_(ctx) {}

std::string iService::Query() { return "id=" + Constant::GAME_HASH_ID + "&os=android"; }

std::string iService::RequestUrl() const {
  return (syncUrl.empty() ? Constant::API_FIRST_LOADING : syncUrl) + "?" + Query();
}

void iService::Sync() {
  if (requested_) return;
  requested_ = true;
  if (!ctx_.Get<Settings>().CAN_SYNC_DATA()) return;

  engine::HttpRequest request;
  request.url = RequestUrl();
  request.timeoutSeconds = timeoutSeconds;
  if (ctx_.http) {
    pending_ = true;
    std::weak_ptr<int> alive = alive_;
    ctx_.http->Send(request, [this, alive](const engine::HttpResponse& response) {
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
  HandleReply(response.body);
}

bool iService::HandleReply(const std::string& text) {
  if (text.empty()) {
    ctx_.log.Info("Version sync: empty reply");
    return false;
  }
  ctx_.log.Info("Respone " + Query() + " " + Printable(text));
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
    ctx_.log.Warning("Version sync: \"version\" is not a version number, ignored: " + Printable(version));
    return false;
  }
  Settings& settings = ctx_.Get<Settings>();
  settings.LAST_VERSION(version);
  settings.CAN_SYNC_DATA(true);
  return true;
}

void ServiceStart::Start() { ctx_.Get<iService>().Sync(); }

}  // namespace Corvane
