// Settings of this build: the maker's addresses and identifiers. Every address uses
// the reserved .example domain, so a development build never reaches a real host.
#pragma once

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

}  // namespace Corvane::BuildSettings
