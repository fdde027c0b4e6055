#pragma once

#include <json/json.h>

#include <memory>
#include <string>

#include "common/KZBase64.h"

// A value as the game sends it: Base64 in the game's alphabet.
inline std::string b64(const std::string& text) { return KZBase64::getInstance()->Base64Encode(text.c_str()); }

// The body the game posts for a member and an amount.
inline std::string coinBody(const std::string& member, const std::string& amount) {
    return "MemberID=" + b64(member) + "&Coin=" + b64(amount);
}

// An answer's JSON; null when it is none.
inline Json::Value parseJson(const std::string& text) {
    Json::Value value;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    reader->parse(text.data(), text.data() + text.size(), &value, &errors);
    return value;
}
