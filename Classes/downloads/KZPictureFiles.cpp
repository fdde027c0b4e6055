/*
 * Turns a picture URL into a file name that stays inside the downloads folder, and gives that
 * file's engine name and disk folder.
 */
#include "downloads/KZPictureFiles.h"

#include <cstdint>
#include <cstdio>

#include "engine/Director.h"

namespace {

// FNV-1a over the bytes; the multiplication wraps modulo 2^64. The unsigned char keeps bytes above
// 127 from being sign-extended.
uint64_t fnv1a64(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

bool isPlainCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

}  // namespace

bool KZPictureFiles::isPlainlySafe(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameBytes || name == "." || name == "..") return false;
    for (char c : name) {
        if (!isPlainCharacter(c)) return false;
    }
    return true;
}

std::string KZPictureFiles::fileNameFor(const std::string& url) {
    size_t slash = url.rfind('/');
    // "a/cat.png" gives "cat.png". "a/cat.png?v=2" has a "?" and "a/" leaves an empty segment, so
    // both get the hashed name.
    std::string last = slash == std::string::npos ? url : url.substr(slash + 1);
    if (isPlainlySafe(last)) return last;
    // The derived name takes 4 + 16 + 4 characters and a terminator, 25 of the 32 bytes.
    char derived[32];
    std::snprintf(derived, sizeof derived, "url-%016llx.png", static_cast<unsigned long long>(fnv1a64(url)));
    return derived;
}

std::string KZPictureFiles::resourceName(const std::string& fileName) { return std::string(kFolder) + "/" + fileName; }

std::filesystem::path KZPictureFiles::folder() {
    return pine::Director::getInstance()->files().writableFolder() / kFolder;
}
