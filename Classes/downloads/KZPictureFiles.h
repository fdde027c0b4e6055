#pragma once

#include <filesystem>
#include <string>

// Where downloaded pictures are kept: a folder of their own inside the writable folder,
// so that no picture a server names can take the place of a file the game keeps.
class KZPictureFiles {
public:
    static constexpr const char* kFolder = "downloads";
    static constexpr size_t kMaxNameBytes = 127;

    // The file a picture URL is saved as: the URL's last segment (after its last "/")
    // when that is plainly safe — letters, digits, ".", "_" and "-", at most 127 bytes,
    // not "." or ".." — else a name made from the whole URL. URLs with the same safe
    // last segment share one file.
    static std::string fileNameFor(const std::string& url);
    // The name the engine finds that file by ("downloads/NAME").
    static std::string resourceName(const std::string& fileName);
    // The folder in the writable folder.
    static std::filesystem::path folder();

    static bool isPlainlySafe(const std::string& name);
};
