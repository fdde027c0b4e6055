#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// A property that must hold for every input. A broken one aborts like a crash, so
// that libFuzzer, or the replay driver, keeps the input that broke it.
#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property broken at %s:%d: %s\n", __FILE__, __LINE__, what);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// Takes an input apart into the choices a target makes. Past the end every read gives
// zero or empty, so that any input is a valid sequence of choices.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    uint8_t byte() { return empty() ? 0 : data_[at_++]; }
    // A choice below `count` (count > 0).
    size_t pick(size_t count) { return byte() % count; }
    int32_t int32() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = value << 8 | byte();
        return static_cast<int32_t>(value);
    }
    // A text of at most `longest` bytes: a length byte, then that many bytes.
    std::string text(size_t longest) {
        size_t length = byte() % (longest + 1);
        length = std::min(length, size_ - std::min(size_, at_));
        std::string taken(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return taken;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};
