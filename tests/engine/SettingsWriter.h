#pragma once

#include <string>

#include "engine/SettingsStore.h"

// The settings a killed writer saves: a counter and a long text made from it, so that
// a file holding one save's counter and another's text shows as torn.
namespace SettingsWriter {

inline constexpr const char* kCounterKey = "counter";
inline constexpr const char* kTextKey = "text";

inline std::string textFor(int counter) {
    std::string text;
    std::string piece = std::to_string(counter) + " 카운터 ";
    while (text.size() < 64 * 1024) text += piece;
    return text;
}

inline void fill(pine::SettingsStore& store, int counter) {
    store.setInteger(kCounterKey, counter);
    store.setText(kTextKey, textFor(counter));
}

}  // namespace SettingsWriter
