#pragma once

// The keys of what the game keeps in the engine's settings store between runs.
namespace KZSettingsKeys {

// The highest stage the player may play, 1 … 11 (11 once stage 10 is cleared).
inline constexpr const char* CurStage = "UDKey_CurStage";

}  // namespace KZSettingsKeys
