/*
 * Finds files by name, reads them whole and replaces them in one step. A lookup tries the writable
 * folder before the resource root, and exists and readAll both build on it. Writing goes to a
 * temporary file beside the target, which is then renamed over it. The naming helpers are shared
 * by the writer and the cleanup, so that leftovers of an interrupted write can be recognised
 * later. Lookup and reading report failure by an empty path or nullopt, writing by false and a
 * message.
 */
#include "engine/Files.h"

#include "engine/FolderSync.h"
#include "engine/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>
#include <unistd.h>

namespace pine {
namespace fs = std::filesystem;

namespace {

// The error_code form makes a missing or unreachable path count as false where the other form
// would throw.
bool isRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string describeErrno(const std::string& what, int savedErrno) {
    return what + ": " + std::strerror(savedErrno);
}

// write may accept only part of the data: if it takes 4 of 10 bytes, the next call starts at
// offset 4 with 6 left. A call interrupted by a signal is repeated. Empty input succeeds without a
// write.
bool writeAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// ".NAME.XXXXXX": hidden, beside the target, with mkstemp's six letters or digits.
constexpr const char* kTemporarySuffix = "XXXXXX";

// For save.json this gives ".save.json.", to which mkstemp's six characters are added.
std::string temporaryPrefix(const fs::path& file) { return "." + file.filename().string() + "."; }

// The exact length matters: ".save.json.a1B2c3" matches, while ".save.json.bak" is left alone.
bool isTemporaryName(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + std::strlen(kTemporarySuffix) || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(name.begin() + long(prefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

void Files::setResourceRoot(fs::path root) {
    resourceRoot_ = std::move(root);
}

void Files::setWritableFolder(fs::path dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) log(LogLevel::Error, "files", "cannot create the writable folder " + dir.string() + ": " + ec.message());
    // Kept even when the folder could not be created; lookups then find nothing in it and go on to
    // the resource root.
    writableFolder_ = std::move(dir);
}

fs::path Files::fullPath(const std::string& name) const {
    if (name.empty()) return {};
    fs::path path(name);
    if (path.is_absolute()) return isRegularFile(path) ? path : fs::path();
    // Once normalised, a relative path that climbs out shows it in its first part: "a/../../b"
    // becomes "../b" and is refused.
    fs::path normal = path.lexically_normal();
    if (normal.empty() || *normal.begin() == "..") return {};  // climbs out of its folder
    for (const fs::path* root : {&writableFolder_, &resourceRoot_}) {
        // Joining onto an empty root would look in the process's working directory.
        if (root->empty()) continue;
        // Joined normalised: "images/../x" must not need an images folder.
        fs::path candidate = *root / normal;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool Files::exists(const std::string& name) const {
    return !fullPath(name).empty();
}

std::optional<std::vector<uint8_t>> Files::readAll(const std::string& name) const {
    fs::path path = fullPath(name);
    if (path.empty()) return std::nullopt;
    return readFile(path);
}

// An empty file gives an empty vector, so callers can tell it from nullopt, which means failure.
std::optional<std::vector<uint8_t>> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool writeFileAtomically(const fs::path& file, std::span<const uint8_t> bytes, std::string* error) {
    auto fail = [error](const std::string& what, int savedErrno) {
        if (error) *error = describeErrno(what, savedErrno);
        return false;
    };
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    // Beside the target, so the rename stays within one file system.
    std::string tempName = (folder / (temporaryPrefix(file) + kTemporarySuffix)).string();
    // mkstemp writes the chosen characters into tempName itself, so the later calls use the real
    // name.
    int fd = ::mkstemp(tempName.data());
    if (fd < 0) return fail("cannot create a temporary file in " + folder.string(), errno);

    std::string step;
    // mkstemp makes the file private; the result should read like any file written here.
    if (::fchmod(fd, 0644) != 0) step = "cannot set the mode of " + tempName;
    else if (!writeAll(fd, bytes)) step = "cannot write " + tempName;
    else if (::fsync(fd) != 0) step = "cannot sync " + tempName;
    // Saved before close, which may overwrite errno. close runs even after a failed step, to
    // release the descriptor, but its own error is reported only if nothing failed earlier.
    int savedErrno = errno;
    if (::close(fd) != 0 && step.empty()) {
        step = "cannot close " + tempName;
        savedErrno = errno;
    }
    // The rename comes after the sync, so that a crash cannot leave the target's name on data that
    // never reached the disk. Until it succeeds, the old file is untouched.
    if (step.empty() && ::rename(tempName.c_str(), file.c_str()) != 0) {
        step = "cannot rename " + tempName + " to " + file.string();
        savedErrno = errno;
    }
    if (!step.empty()) {
        ::unlink(tempName.c_str());
        return fail(step, savedErrno);
    }
    // A failure here comes after the rename: the result is false although the target already has
    // the new content.
    if (!makeRenameLast(folder)) return fail("cannot make the new " + file.string() + " last", errno);
    return true;
}

// Must not run while the same file is being written, as it would delete that write's temporary
// file. A folder that cannot be opened gives 0.
size_t removeStaleTemporaryFiles(const fs::path& file) {
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    const std::string prefix = temporaryPrefix(file);
    size_t removed = 0;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        std::error_code entryError;
        // is_regular_file follows links, so links need a test of their own to be left alone.
        if (!entry.is_regular_file(entryError) || entry.is_symlink(entryError)) continue;
        if (!isTemporaryName(entry.path().filename().string(), prefix)) continue;
        if (fs::remove(entry.path(), entryError)) ++removed;
    }
    return removed;
}

}  // namespace pine
