/*
 * Writes through a mkstemp descriptor, then closes and renames the file. Calls run in order: write
 * as often as needed, then commit once. The destructor goes by fd_ and committed_ to see what is
 * left to clean up.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace assets {

namespace {

[[noreturn]] void failWithErrno(const std::string& what, const std::filesystem::path& file) {
    throw std::runtime_error(what + " " + file.string() + ": " + std::strerror(errno));
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {
    // Same folder, because rename cannot cross file systems. mkstemp replaces the Xs in place.
    std::string pattern = (target_.parent_path() / ("." + target_.filename().string() + ".XXXXXX")).string();
    fd_ = mkstemp(pattern.data());
    if (fd_ < 0) failWithErrno("cannot create a temporary file for", target_);
    temporary_ = pattern;
    // mkstemp makes the file private; generated assets are meant to be read by anyone.
    if (fchmod(fd_, 0644) != 0) {
        // No destructor runs after a throwing constructor, so clean up here, saving errno from
        // close and unlink.
        const int error = errno;
        close(fd_);
        unlink(temporary_.c_str());
        errno = error;
        failWithErrno("cannot set the mode of", temporary_);
    }
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) close(fd_);
    if (!committed_) unlink(temporary_.c_str());
}

void AtomicFile::write(std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) failWithErrno("cannot write", temporary_);
        // write may take only part of the bytes.
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
}

void AtomicFile::commit() {
    const int fd = fd_;
    // Cleared first, so the destructor cannot close it twice.
    fd_ = -1;
    if (close(fd) != 0) failWithErrno("cannot write", temporary_);
    if (rename(temporary_.c_str(), target_.c_str()) != 0) failWithErrno("cannot create", target_);
    committed_ = true;
}

}  // namespace assets
