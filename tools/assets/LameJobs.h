#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assets {

struct Mp3Job {
    std::vector<uint8_t> wav;  // a whole WAV file to encode
    std::filesystem::path target;
};

// Runs one `lame` per job, all at the same time; each MP3 appears whole or not at all.
// Once every started lame has finished, throws std::runtime_error naming what failed.
void encodeMp3s(const std::string& lame, const std::vector<Mp3Job>& jobs);

}  // namespace assets
