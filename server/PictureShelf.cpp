#include "PictureShelf.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Image.h"

namespace quindle::server {
namespace {

uint32_t nameHash(const std::string& name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return hash;
}

pine::Image drawPicture(const std::string& name, PictureSize size) {
    pine::Image image;
    image.width = size.width;
    image.height = size.height;
    image.rgba.resize(static_cast<size_t>(size.width) * size.height * 4);
    uint32_t hash = nameHash(name);
    // Light enough for dark captions drawn over it by whoever shows it.
    uint8_t fill[3] = {static_cast<uint8_t>(128 + (hash & 0x7f)), static_cast<uint8_t>(128 + ((hash >> 8) & 0x7f)),
                       static_cast<uint8_t>(128 + ((hash >> 16) & 0x7f))};
    int frame = std::max(2, std::min(size.width, size.height) / 16);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            bool edge = x < frame || y < frame || x >= size.width - frame || y >= size.height - frame;
            int period = 4 * frame;
            bool band = ((x - y) % period + period) % period < frame;
            float shade = edge ? 0.55f : band ? 0.85f : 1.0f;
            uint8_t* px = &image.rgba[(static_cast<size_t>(y) * size.width + x) * 4];
            for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(fill[c] * shade);
            px[3] = 255;
        }
    }
    return image;
}

}  // namespace

std::optional<std::string> drawPlaceholderPng(const std::string& name, PictureSize size) {
    if (size.width <= 0 || size.height <= 0) return std::nullopt;
    std::string pattern = (std::filesystem::temp_directory_path() / "quindle-picture-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::nullopt;
    std::filesystem::path folder = pattern;
    std::optional<std::string> bytes;
    if (pine::savePng(drawPicture(name, size), folder / "picture.png")) {
        if (auto data = pine::readFile(folder / "picture.png")) bytes = std::string(data->begin(), data->end());
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return bytes;
}

PictureShelf::PictureShelf(const std::map<std::string, PictureSize>& pictures, std::filesystem::path folder)
    : folder_(std::move(folder)) {
    for (const auto& [path, size] : pictures) entries_.emplace(path, Entry{size, {}});
}

std::optional<std::string> PictureShelf::fromFolder(const std::string& path) const {
    // Only names the configuration holds get here, and those never climb out of the folder.
    if (folder_.empty()) return std::nullopt;
    auto bytes = pine::readFile(folder_ / path);
    if (!bytes || !pine::pngSize(*bytes)) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::string> PictureShelf::png(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(path);
    if (it == entries_.end()) return std::nullopt;
    if (it->second.bytes.empty()) {
        auto drawn = fromFolder(path);
        if (!drawn) drawn = drawPlaceholderPng(path, it->second.size);
        if (!drawn) return std::nullopt;
        it->second.bytes = std::move(*drawn);
    }
    return it->second.bytes;
}

}  // namespace quindle::server
