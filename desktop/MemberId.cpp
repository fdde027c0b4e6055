/*
 * Returns the identifier text stored in the writable folder when it has the right shape, and
 * otherwise builds a new one, tries to store it, and returns it whether or not the write
 * succeeded.
 */
#include "MemberId.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <span>

#include "engine/Files.h"
#include "engine/Log.h"

namespace {

const char* const kFileName = "member_id";

std::string freshId() {
    std::string id;
    // Four 32-bit values of eight digits each give the 32 characters isMemberId() asks for. Zero
    // padding keeps the length fixed: 0x1f becomes 0000001f.
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", arc4random());
        id += part;
    }
    return id;
}

}  // namespace

bool isMemberId(const std::string& text) {
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string loadOrCreateMemberId(const std::filesystem::path& writableFolder) {
    std::filesystem::path file = writableFolder / kFileName;
    if (auto bytes = pine::readFile(file)) {
        std::string kept(bytes->begin(), bytes->end());
        // The match is exact: a trailing newline makes 33 bytes and has the file replaced.
        if (isMemberId(kept)) return kept;
        pine::log(pine::LogLevel::Warning, "host", file.string() + " holds no member identifier; making a new one");
    }
    std::string id = freshId();
    std::string error;
    auto bytes = std::span(reinterpret_cast<const uint8_t*>(id.data()), id.size());
    if (!pine::writeFileAtomically(file, bytes, &error))
        pine::log(pine::LogLevel::Error, "host", "the member identifier lasts for this run only: " + error);
    return id;
}
