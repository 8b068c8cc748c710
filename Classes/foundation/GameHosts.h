#pragma once
// The game's built-in host names, in one place. The build lists the same names in
// ZORVI_GAME_HOSTS (root CMakeLists.txt): the host's --servers sends them to the stand-in
// services and the stand-in certificate names them, so keep the two in step.
//
// The names lie under the reserved top-level domain "invalid": no build of this project
// sends the game's traffic to anybody's real machine.
namespace game_hosts {

// The public time service (path "/cgi-bin/time" on both).
inline constexpr const char* kTimeServicePrimary = "time1.quorvel.invalid";
inline constexpr const char* kTimeServiceSecondary = "time2.quorvel.invalid";

// The content storage: configuration, text lists and picture packs, below kContentRoot.
inline constexpr const char* kContentStorage = "cdn.quorvel.invalid";
inline constexpr const char* kContentRoot = "/kelpnest/";

// The maker's game-list page, opened by the title's recommend button.
inline constexpr const char* kGameListPage = "https://www.quorvel.invalid/kelpnest/apps/";

// The maker's web pages shown in the game's web view (privacy policy, notices, guidance),
// addressed by the strings files' "url_..._android" entries.
inline constexpr const char* kWebPages = "www.quorvel.invalid";

}  // namespace game_hosts

// The start page's contact mail and the store page the update popup opens (its path
// "/store/apps/details?id=" and the application id follow).
namespace game_hosts {

inline constexpr const char* kSupportMailAddress = "support@quorvel.invalid";
inline constexpr const char* kStoreAddress = "https://store.quorvel.invalid";

}  // namespace game_hosts
