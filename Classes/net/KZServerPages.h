#pragma once

#include <string>

// The game server's pages, relative to its base URL. The reference server serves
// these same names, so it must not include anything of the engine.
namespace KZServerPages {

inline constexpr const char* AppsNum = "Apps/AppsNum.jsp";
inline constexpr const char* Apps = "Apps/Apps.jsp";
inline constexpr const char* Start = "Start/Start.jsp";
inline constexpr const char* AppsADS = "AppsADS/AppsADS.jsp";
inline constexpr const char* AppsADSDialog = "AppsADS/AppsADSDialog.jsp";

// This game's own pages sit under its path.
inline constexpr const char* GamePath = "Game/Quindle/";
inline std::string gamePage(const char* name) { return std::string(GamePath) + name; }
inline constexpr const char* MemberInfo = "MemberInfo.jsp";
inline constexpr const char* Info = "Info.jsp";
inline constexpr const char* UpdateCoin = "UpdateCoin.jsp";
inline constexpr const char* UpdateCoinFaceBookShare = "UpdateCoinFaceBookShare.jsp";

}  // namespace KZServerPages
