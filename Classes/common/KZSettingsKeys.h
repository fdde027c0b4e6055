#pragma once

// The keys of what the game keeps in the engine's settings store between runs.
namespace KZSettingsKeys {

// The highest stage the player may play, 1 … 11 (11 once stage 10 is cleared).
inline constexpr const char* CurStage = "UDKey_CurStage";
// A base URL of the game server that replaces the build's on this device.
inline constexpr const char* ServerUrl = "UDKey_ServerUrl";

// Where the rotation of the start popups stands. The image notice: the first app of its
// list when the rotation began, the index of the next notice, and the app just shown
// (cleared by the two-button popup); the popup: its list's first app and its next index.
inline constexpr const char* MainPopupFirstPKName = "UDKey_MainPopup_FirstPKName";
inline constexpr const char* MainPopupCount = "UDKey_MainPopup_CNT";
inline constexpr const char* MainPopupCurPKName = "UDKey_MainPopup_CurPKName";
inline constexpr const char* MainPopupFirstPKName2 = "UDKey_MainPopup_FirstPKName2";
inline constexpr const char* MainPopupCount2 = "UDKey_MainPopup_CNT2";

}  // namespace KZSettingsKeys
