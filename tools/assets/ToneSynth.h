#pragma once

#include "AssetTables.h"

#include <cstdint>
#include <span>
#include <vector>

namespace assets {

constexpr int kSampleRate = 22050;

// Mono samples at kSampleRate: a sine sweeping from the start to the end frequency,
// or a melody of eight notes stepping up from the start to the end frequency and back.
// Every sound starts and ends at silence, so that nothing clicks.
std::vector<int16_t> synthesise(const SoundRow& row);

// A RIFF WAVE file: 16-bit PCM, one channel.
std::vector<uint8_t> wavFile(std::span<const int16_t> samples, int sampleRate);

}  // namespace assets
