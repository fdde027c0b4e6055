/*
 * Turns an answer text into a JSON object and reads its members by one rule: missing or null gives
 * a default, a wrong type throws. parse comes first, since it makes sure that the root is an
 * object the field readers can look into. listEntry does the same for an entry of a list.
 */
#include "net/KZServerAnswer.h"

#include <memory>
#include <stdexcept>

namespace KZServerAnswer {

int parse(const std::string& text, Json::Value* root) {
    Json::CharReaderBuilder builder;
    // Text after the object fails the parse, so {"result":1}x gives NoAnswer.
    builder["failIfExtra"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), root, &errors) || !root->isObject()) return NoAnswer;
    return intField(*root, "result", NoAnswer);
}

int intField(const Json::Value& object, const char* key, int fallback) {
    // On a const value a missing key reads as null and is not added to the object.
    const Json::Value& value = object[key];
    if (value.isNull()) return fallback;
    // asInt also takes true as 1 and cuts 2.7 to 2; a number outside the int range throws.
    return value.asInt();
}

std::string textField(const Json::Value& object, const char* key) {
    const Json::Value& value = object[key];
    if (value.isNull()) return {};
    if (!value.isString()) throw std::runtime_error(std::string("\"") + key + "\" is not a text");
    return value.asString();
}

const Json::Value& listField(const Json::Value& object, const char* key) {
    // Static because the caller gets a reference, which must outlive this call.
    static const Json::Value empty(Json::arrayValue);
    const Json::Value& value = object[key];
    if (value.isNull()) return empty;
    if (!value.isArray()) throw std::runtime_error(std::string("\"") + key + "\" is not a list");
    return value;
}

const Json::Value& listEntry(const Json::Value& entry) {
    if (!entry.isObject()) throw std::runtime_error("a list entry is not an object");
    return entry;
}

}  // namespace KZServerAnswer
