#pragma once

#include <filesystem>
#include <string>

// The member identifier the phone's host would hand out: made once from the system's
// random source and kept in the app's writable folder, so every run sends the same one.
// A file that does not hold one is replaced; a folder that cannot be written still
// gives an identifier, for this run only.
std::string loadOrCreateMemberId(const std::filesystem::path& writableFolder);

// 32 lower-case hexadecimal digits.
bool isMemberId(const std::string& text);
