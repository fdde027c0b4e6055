#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace pine {

// Persistent key-value settings (integers and texts) kept in one JSON file. Values
// change in memory; flush() writes them out. Used from the main thread only.
class SettingsStore {
public:
    // Removes the temporary files of saves that were killed midway, then loads the file.
    // A missing file gives an empty store; an unreadable or corrupt one gives an empty
    // store and one warning, and stays untouched until the next flush.
    explicit SettingsStore(std::filesystem::path file);

    // A key holding the other kind of value counts as absent.
    int getInteger(const std::string& key, int defaultValue = 0) const;
    std::string getText(const std::string& key, const std::string& defaultValue = "") const;
    void setInteger(const std::string& key, int value);
    void setText(const std::string& key, const std::string& value);

    // Replaces the file atomically; false and a log line on failure, the old file intact.
    bool flush();

    // Called on every set with the key and the value as text (for the simulator trace).
    std::function<void(const std::string& key, const std::string& value)> onWrite;

private:
    void load();

    std::filesystem::path file_;
    std::map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace pine
