/*
 * Serves PNG bytes by configured path and keeps them after the first request. png() looks the path
 * up, tries the picture folder, then falls back to drawing, with the emoji font opened the first
 * time a drawing is needed. One mutex covers the whole of png(), so the cache and the font need no
 * locks of their own.
 */
#include "PictureShelf.h"

#include <stdexcept>
#include <vector>

#include "AppPicture.h"
#include "Canvas.h"
#include "EmojiFont.h"
#include "engine/Files.h"
#include "engine/Image.h"

namespace quindle::server {

std::optional<std::string> drawAppPng(const std::string& name, PictureSize size, assets::EmojiFont* emoji) {
    if (size.width <= 0 || size.height <= 0) return std::nullopt;
    try {
        assets::Canvas canvas(size.width, size.height, emoji);
        assets::drawAppPicture(canvas, name);
        const std::vector<uint8_t> png = canvas.png();
        return std::string(png.begin(), png.end());
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

PictureShelf::PictureShelf(const std::map<std::string, PictureSize>& pictures, std::filesystem::path folder)
    : folder_(std::move(folder)) {
    for (const auto& [path, size] : pictures) entries_.emplace(path, Entry{size, {}});
}

PictureShelf::~PictureShelf() = default;

assets::EmojiFont* PictureShelf::emoji() {
    if (!emojiLookedFor_) {
        // Set before the search, so a missing or unreadable font is not looked for again with
        // every drawing.
        emojiLookedFor_ = true;
        try {
            if (auto file = assets::EmojiFont::findInstalled()) emoji_ = std::make_unique<assets::EmojiFont>(*file);
        } catch (const std::runtime_error&) {
            emoji_.reset();  // a font that cannot be read: plain emblems
        }
    }
    return emoji_.get();
}

std::optional<std::string> PictureShelf::fromFolder(const std::string& path) const {
    // Only names the configuration holds get here, and those never climb out of the folder.
    if (folder_.empty()) return std::nullopt;
    auto bytes = pine::readFile(folder_ / path);
    // A file whose PNG size cannot be read counts as absent, so the picture is drawn instead.
    if (!bytes || !pine::pngSize(*bytes)) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::string> PictureShelf::png(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(path);
    if (it == entries_.end()) return std::nullopt;
    if (it->second.bytes.empty()) {
        auto drawn = fromFolder(path);
        if (!drawn) drawn = drawAppPng(path, it->second.size, emoji());
        // Nothing is stored on failure: the entry stays empty and the next request tries again.
        if (!drawn) return std::nullopt;
        it->second.bytes = std::move(*drawn);
    }
    return it->second.bytes;
}

}  // namespace quindle::server
