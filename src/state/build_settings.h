// Settings of this build: the maker's addresses and identifiers. Every address uses
// the reserved .example domain, so a development build never reaches a real host.
#pragma once

#include <array>
#include <string_view>

namespace Corvane::BuildSettings {

// Package identifier of the app in the store.
inline constexpr const char* PACKAGE_IDENTIFIER = "com.corvane.tanglespan";

// Identifier of this game at the maker's sync service (query value "id").
inline constexpr const char* GAME_HASH_ID = "TS7B2QK9XM";

inline constexpr const char* PRIVACY_POLICY_URL = "https://www.corvane-games.example/tangle-span/privacy";
inline constexpr const char* API_FIRST_LOADING = "https://api.corvane-games.example/api/v2/sync-data";
inline constexpr const char* FEEDBACK_EMAIL = "feedback@corvane-games.example";
inline constexpr const char* APP_STORE_URL =
    "https://store.corvane-games.example/store/apps/details?id=com.corvane.tanglespan";
inline constexpr const char* MORE_APP_URL = "https://store.corvane-games.example/store/apps/dev?id=5710384926153847261";

// The developers' own test devices, on which the in-game log console runs: one phone
// identifier in the 36-character grouped form and two in the 32-digit form. Never an
// empty entry: a device that reports no identifier must not get the console.
inline constexpr std::array<std::string_view, 3> TEST_DEVICE_IDS = {
    "5C1E8A2F-73B4-4D09-9E6A-0B28F47C13D5",
    "3f9c27a14be05d86c71e4a02b95d38f6",
    "a80d5e13c62f47b9e1d03a6c58b27f94",
};

}  // namespace Corvane::BuildSettings
