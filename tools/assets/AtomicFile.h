#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace assets {

// A file that appears whole or not at all: everything goes into a temporary file
// beside the target, which commit() renames over it. Without commit() the temporary
// file is removed and the target is left as it was. Failures throw std::runtime_error.
class AtomicFile {
public:
    // The target's folder must exist.
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // For writers that want a file name of their own (a child process, say).
    const std::filesystem::path& temporaryPath() const { return temporary_; }
    const std::filesystem::path& target() const { return target_; }

    void write(std::span<const uint8_t> bytes);
    void commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace assets
