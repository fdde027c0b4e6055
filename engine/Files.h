#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pine {

// Where the game's files are looked up: the read-only resources and the app's
// writable folder. Set both folders up before the first lookup; lookups only read
// and may then run on any thread.
class Files {
public:
    // The folder holding images/, sounds/ and fonts/.
    void setResourceRoot(std::filesystem::path root);
    // Created if missing.
    void setWritableFolder(std::filesystem::path dir);
    const std::filesystem::path& resourceRoot() const { return resourceRoot_; }
    const std::filesystem::path& writableFolder() const { return writableFolder_; }

    // The regular file a name stands for: an absolute path as it is, a relative one
    // in the writable folder first, then in the resources. Empty when there is no
    // such file, or when a relative name climbs out of its folder with "..".
    std::filesystem::path fullPath(const std::string& name) const;
    bool exists(const std::string& name) const;
    std::optional<std::vector<uint8_t>> readAll(const std::string& name) const;

private:
    std::filesystem::path resourceRoot_;
    std::filesystem::path writableFolder_;
};

// The whole content of a file, or nothing when it cannot be read.
std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& file);

// Replaces `file` whole or not at all: writes a temporary file beside it, syncs it,
// renames it over `file` and syncs the folder. On failure the old file is left as it
// was, no temporary file remains, and *error says why.
bool writeFileAtomically(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                         std::string* error = nullptr);

// Removes the temporary files that writeFileAtomically leaves beside `file` when its
// process dies mid-write, and gives how many there were. Only for a file that no
// other writer is replacing at the same time.
size_t removeStaleTemporaryFiles(const std::filesystem::path& file);

}  // namespace pine
