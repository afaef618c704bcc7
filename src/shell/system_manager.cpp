#include "shell/system_manager.h"

#include <string_view>

#include "engine/context.h"
#include "state/constant.h"
#include "state/settings.h"

namespace Corvane {

bool OpenAddress(engine::Context& ctx, const std::string& url) {
  if (!engine::IsOpenableUrl(url)) {
    ctx.log.Warning("Refused to open an address that is not http, https or mailto");
    return false;
  }
  if (!ctx.platform || !ctx.platform->OpenURL(url)) {
    ctx.log.Warning("The address could not be opened");
    return false;
  }
  return true;
}

SystemManager::SystemManager(engine::Context& ctx) : ctx_(ctx) {}

void SystemManager::Share() {
  if (!_share) _share = std::make_unique<ShareRequest>();
  _share->text = Constant::APP_STORE_URL + " ";
  if (ctx_.platform) ctx_.platform->Share(_share->text);
}

void SystemManager::More() { OpenAddress(ctx_, Constant::MORE_APP_URL); }

void SystemManager::Rate() {
  OpenAddress(ctx_, Constant::APP_STORE_URL);
  ctx_.Get<Settings>().CAN_RATE(false);
}

void SystemManager::Upgrade() { OpenAddress(ctx_, Constant::APP_STORE_URL); }

void SystemManager::Privacy() { OpenAddress(ctx_, Constant::PRIVACY_POLICY_URL); }

void SystemManager::Feedback() {
  std::string subject = EscapeURL("[" + Constant::GAME_NAME + "] - Feedback");
  std::string owner;
  if (ctx_.platform)
    owner = ctx_.platform->PackageIdentifier() + "-" + ctx_.platform->DeviceUniqueIdentifier() + "-" +
            ctx_.platform->AppVersion();
  std::string body = EscapeURL("\nOWNER ID: " + owner + "-end.");
  OpenAddress(ctx_, "mailto:" + Constant::FEEDBACK_EMAIL + "?subject=" + subject + "&body=" + body);
}

void SystemManager::SafeBG(bool toggle) {
  Settings& settings = ctx_.Get<Settings>();
  settings.SAFE_BACKGROUND(toggle);
  ctx_.log.Info(std::string("Safe BG ") + (settings.SAFE_BACKGROUND() ? "True" : "False"));
  auto listeners = toggle ? SafeOn : SafeOff;  // a copy: a listener may add listeners
  for (auto& fn : listeners)
    if (fn) fn();
}

// Every byte stands for itself except: a blank becomes "%20"; a control byte, DEL, a
// byte of a multi-byte UTF-8 sequence and each of the characters below become "%"
// and two lower-case hexadecimal digits. So nothing in the result can end the value
// or start another part of the address.
std::string SystemManager::EscapeURL(const std::string& url) {
  static constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(url.size() * 3);
  for (char c : url) {
    auto byte = static_cast<unsigned char>(c);
    if (byte == ' ') {
      out += "%20";
    } else if (byte < 32 || byte > 126 || kReserved.find(c) != std::string_view::npos) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace Corvane
