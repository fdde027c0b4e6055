#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "ServerConfig.h"

namespace quindle::server {

// The pictures the configuration names on this server: plain generated placeholders,
// each drawn when first asked for and then kept.
class PictureShelf {
public:
    explicit PictureShelf(const std::map<std::string, PictureSize>& pictures);

    // The PNG bytes of the picture at `path` ("pictures/NAME.png"); nothing for a path
    // the configuration does not name, or when drawing fails.
    std::optional<std::string> png(const std::string& path);

private:
    struct Entry {
        PictureSize size;
        std::string bytes;  // empty until drawn
    };
    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

// A picture of this size in a colour of the name's own, with a darker frame and a band.
std::optional<std::string> drawPlaceholderPng(const std::string& name, PictureSize size);

}  // namespace quindle::server
