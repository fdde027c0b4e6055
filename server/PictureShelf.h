#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "ServerConfig.h"

namespace assets {
class EmojiFont;
}

namespace quindle::server {

// The pictures the configuration names on this server: the PNG file of that path in the
// picture folder when there is one, else an app icon or image notice of the field's size
// with the app's emblem (tools/assets/AppPicture.h), each read or drawn when first asked
// for and then kept.
class PictureShelf {
public:
    PictureShelf(const std::map<std::string, PictureSize>& pictures, std::filesystem::path folder);
    ~PictureShelf();

    // The PNG bytes of the picture at `path` ("pictures/NAME.png"); nothing for a path
    // the configuration does not name, or when drawing fails.
    std::optional<std::string> png(const std::string& path);

private:
    struct Entry {
        PictureSize size;
        std::string bytes;  // empty until drawn
    };
    std::optional<std::string> fromFolder(const std::string& path) const;
    assets::EmojiFont* emoji();

    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    std::filesystem::path folder_;
    // The installed colour emoji, opened at the first drawing; null when there is none.
    std::unique_ptr<assets::EmojiFont> emoji_;
    bool emojiLookedFor_ = false;
};

// The app picture for `name` in this size as PNG bytes; nothing for an empty size or when
// drawing fails. Without `emoji` the emblem is a plain star.
std::optional<std::string> drawAppPng(const std::string& name, PictureSize size, assets::EmojiFont* emoji);

}  // namespace quindle::server
