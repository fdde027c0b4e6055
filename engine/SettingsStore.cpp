/*
 * Keeps settings in a map that is filled from a JSON file once, on construction. Getters and
 * setters then work on the map alone, so a change is lost unless flush() follows, which writes the
 * whole map as the new file. A file that fails to load as a whole leaves the map empty, while a
 * value of an unsupported type is skipped alone and is therefore absent from the file after the
 * next flush.
 */
#include "engine/SettingsStore.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <json/json.h>

#include <algorithm>
#include <memory>

namespace pine {
namespace {

const char* const logTag = "settings";

// JsonCpp reports errors over several lines; the log wants one.
std::string oneLine(std::string text) {
    // A closing newline becomes a space here and is trimmed by the loop below.
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    // A save killed midway leaves its temporary file; the settings file itself is whole.
    if (size_t removed = removeStaleTemporaryFiles(file_))
        log(LogLevel::Info, logTag, "removed " + std::to_string(removed) + " temporary files of interrupted saves");
    load();
}

void SettingsStore::load() {
    std::error_code ec;
    // Only a file known to be absent is passed over silently; if the check itself fails, reading
    // goes ahead and any failure there is logged.
    if (!std::filesystem::exists(file_, ec) && !ec) return;

    auto ignoreFile = [this](const std::string& why) {
        log(LogLevel::Warning, logTag,
            "settings file " + file_.string() + " " + why + "; starting with empty settings");
    };
    std::optional<std::vector<uint8_t>> bytes = readFile(file_);
    if (!bytes) return ignoreFile("cannot be read");

    std::string text(bytes->begin(), bytes->end());
    Json::CharReaderBuilder builder;
    // Strict mode refuses comments, duplicate keys and text after the root value, so a file with
    // any of these counts as corrupt.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string parseError;
    bool parsed = false;
    try {
        parsed = reader->parse(text.data(), text.data() + text.size(), &root, &parseError);
    } catch (const Json::Exception& e) {
        parseError = e.what();  // JsonCpp throws, rather than fails, past its nesting limit
    }
    if (!parsed) return ignoreFile("is corrupt (" + oneLine(parseError) + ")");
    if (!root.isObject()) return ignoreFile("does not hold a JSON object");

    std::string skipped;
    for (const std::string& key : root.getMemberNames()) {
        const Json::Value& value = root[key];
        if (value.isString()) {
            values_[key] = value.asString();
        } else if (value.isInt()) {
            // JsonCpp also takes a real with a whole value in range as an int: 3.0 loads as 3,
            // while 2.5, 2147483648 and true are skipped.
            values_[key] = value.asInt();
        } else {
            skipped += (skipped.empty() ? "\"" : ", \"") + key + "\"";
        }
    }
    if (!skipped.empty())
        log(LogLevel::Warning, logTag,
            "settings file " + file_.string() + ": ignored values that are neither integers nor texts: " + skipped);
}

int SettingsStore::getInteger(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Gives null, without throwing, when the key holds a text.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string SettingsStore::getText(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void SettingsStore::setInteger(const std::string& key, int value) {
    // Replaces the kind along with the value: after an integer is set over a text, getText()
    // returns its default for that key.
    values_[key] = value;
    if (onWrite) onWrite(key, std::to_string(value));
}

void SettingsStore::setText(const std::string& key, const std::string& value) {
    values_[key] = value;
    if (onWrite) onWrite(key, value);
}

bool SettingsStore::flush() {
    Json::Value root(Json::objectValue);
    // The generic lambda is instantiated for both kinds, so each value reaches the matching
    // Json::Value constructor.
    for (const auto& [key, value] : values_)
        root[key] = std::visit([](const auto& v) { return Json::Value(v); }, value);

    Json::StreamWriterBuilder writer;
    writer["indentation"] = "  ";
    writer["emitUTF8"] = true;  // Korean texts stay readable in the file
    std::string text = Json::writeString(writer, root) + "\n";

    std::string error;
    // A view into text, not a copy, so text has to outlive the write.
    auto bytes = std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (!writeFileAtomically(file_, bytes, &error)) {
        log(LogLevel::Error, logTag, "cannot save the settings: " + error);
        return false;
    }
    return true;
}

}  // namespace pine
