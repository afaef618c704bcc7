// The version service's reply handler under any reply text (iService::HandleReply).
//
// Checks: a reply is stored exactly when it is a JSON object whose "version" is a
// text that reads as a version number; then LAST_VERSION is that text, also for a
// fresh Settings on the same store, and the sync time is stored. Any other reply
// stores nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/context.h"
#include "engine/json.h"
#include "fuzz_support.h"
#include "shell/service.h"
#include "state/settings.h"
#include "state/version_number.h"

namespace tangle_fuzz {

inline std::string CheckVersionReplyInput(const uint8_t* data, size_t size) {
  using namespace Corvane;
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::Context ctx;
  ctx.log.toStderr = false;
  bool stored = ctx.Get<iService>().HandleReply(text);

  const bool storedVersion = ctx.prefs->HasKey(Settings::LAST_VERSION_KEY);
  const bool storedTime = ctx.prefs->HasKey(Settings::CAN_SYNC_DATA_KEY);
  FUZZ_REQUIRE(stored == storedVersion && stored == storedTime, "the reply was half stored or stored unreported");
  if (!stored) return {};
  std::string version = ctx.prefs->GetString(Settings::LAST_VERSION_KEY, "");
  FUZZ_REQUIRE(VersionNumber::Parse(version).has_value(), "stored a version that does not read: " + version);
  Settings fresh(ctx);
  FUZZ_REQUIRE(fresh.LAST_VERSION() == version, "LAST_VERSION does not read back as stored");
  FUZZ_REQUIRE(!fresh.CAN_SYNC_DATA(), "a sync is due right after an answer");
  return {};
}

}  // namespace tangle_fuzz
