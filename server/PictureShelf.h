#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "ServerConfig.h"

namespace quindle::server {

// The pictures the configuration names on this server: the PNG file of that path in the
// picture folder when there is one, else a plain placeholder of the field's size, each
// read or drawn when first asked for and then kept.
class PictureShelf {
public:
    PictureShelf(const std::map<std::string, PictureSize>& pictures, std::filesystem::path folder);

    // The PNG bytes of the picture at `path` ("pictures/NAME.png"); nothing for a path
    // the configuration does not name, or when drawing fails.
    std::optional<std::string> png(const std::string& path);

private:
    struct Entry {
        PictureSize size;
        std::string bytes;  // empty until drawn
    };
    std::optional<std::string> fromFolder(const std::string& path) const;

    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    std::filesystem::path folder_;
};

// A picture of this size in a colour of the name's own, with a darker frame and a band.
std::optional<std::string> drawPlaceholderPng(const std::string& name, PictureSize size);

}  // namespace quindle::server
