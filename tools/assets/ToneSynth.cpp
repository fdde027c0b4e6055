/*
 * Turns a sound's row into 16-bit samples and wraps samples as the bytes of a WAVE file. For each
 * sample, synthesise takes a frequency from the sweep or melody helper and a level from the fade,
 * then advances a running phase. wavFile knows nothing of the row: its caller must pass the rate
 * the samples were made at, or they play at another pitch.
 */
#include "ToneSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace assets {

namespace {

constexpr double kLoudness = 0.45;
constexpr double kFadeSeconds = 0.01;
// Steps from the start (0) to the end frequency (4) and back again.
constexpr std::array<int, 8> kMelodySteps = {0, 1, 2, 3, 4, 3, 2, 1};

double sweepHz(const SoundRow& row, double t) {
    return row.startHz + (row.endHz - row.startHz) * (t / row.seconds);
}

// Geometric steps, so that the notes sound evenly spaced.
double melodyHz(const SoundRow& row, int step) {
    // From 220 to 880 Hz the steps give about 220, 311, 440, 622 and 880. Dividing by 4.0 keeps
    // the fraction that integer division would drop, and startHz must not be zero.
    return row.startHz * std::pow(row.endHz / row.startHz, step / 4.0);
}

// Rises over kFadeSeconds after `start` and falls over kFadeSeconds before `end`.
double fade(double t, double start, double end) {
    // The nearer end decides: 0.004 s after the start gives 0.4. A note shorter than twice
    // kFadeSeconds never reaches full level.
    return std::clamp(std::min(t - start, end - t) / kFadeSeconds, 0.0, 1.0);
}

// Fills a buffer of known size from the front.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}
    // Lowest byte first, so 0x1234 in two bytes becomes 34 12. Nothing checks the buffer's end;
    // the caller sizes it beforehand.
    void littleEndian(uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out_[at_++] = static_cast<uint8_t>(value >> (8 * i));
    }
    void tag(const char (&text)[5]) {
        for (int i = 0; i < 4; ++i) out_[at_++] = static_cast<uint8_t>(text[i]);
    }

private:
    std::vector<uint8_t>& out_;
    size_t at_ = 0;
};

}  // namespace

std::vector<int16_t> synthesise(const SoundRow& row) {
    const size_t count = static_cast<size_t>(std::lround(row.seconds * kSampleRate));
    const double noteSeconds = row.seconds / kMelodySteps.size();
    std::vector<int16_t> samples(count);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double hz = 0;
        double level = 0;
        if (row.kind == SoundKind::Sweep) {
            hz = sweepHz(row, t);
            level = fade(t, 0, row.seconds);
        } else {
            // The limit keeps rounding in the division from reaching past the eighth note.
            const size_t note = std::min(static_cast<size_t>(t / noteSeconds), kMelodySteps.size() - 1);
            hz = melodyHz(row, kMelodySteps[note]);
            level = fade(t, note * noteSeconds, (note + 1) * noteSeconds);
        }
        // Accumulating the phase keeps the wave continuous while the frequency moves.
        phase = std::fmod(phase + 2 * std::numbers::pi * hz / kSampleRate, 2 * std::numbers::pi);
        samples[i] = static_cast<int16_t>(std::lround(kLoudness * level * 32767 * std::sin(phase)));
    }
    return samples;
}

std::vector<uint8_t> wavFile(std::span<const int16_t> samples, int sampleRate) {
    constexpr int channels = 1;
    constexpr int bytesPerSample = 2;
    constexpr uint32_t headerBytes = 44;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * bytesPerSample);
    std::vector<uint8_t> out(headerBytes + dataBytes);
    ByteWriter writer(out);
    writer.tag("RIFF");
    // This size leaves out the tag and the size field itself, 8 bytes together.
    writer.littleEndian(headerBytes - 8 + dataBytes, 4);
    writer.tag("WAVE");
    writer.tag("fmt ");
    writer.littleEndian(16, 4);  // size of the format chunk
    writer.littleEndian(1, 2);   // PCM
    writer.littleEndian(channels, 2);
    writer.littleEndian(static_cast<uint32_t>(sampleRate), 4);
    writer.littleEndian(static_cast<uint32_t>(sampleRate * channels * bytesPerSample), 4);
    writer.littleEndian(channels * bytesPerSample, 2);
    writer.littleEndian(8 * bytesPerSample, 2);
    writer.tag("data");
    writer.littleEndian(dataBytes, 4);
    for (int16_t sample : samples) writer.littleEndian(static_cast<uint16_t>(sample), 2);
    return out;
}

}  // namespace assets
