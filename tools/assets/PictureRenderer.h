#pragma once

#include "AssetTables.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

class EmojiFont;

struct RenderedPicture {
    std::vector<uint8_t> png;
    std::vector<std::string> texts;  // every text written on the picture, in order
};

// The row's picture: the catalogue's drawing for its path, else the interface look of
// its shape, colour and caption. Throws std::runtime_error, naming the path, when it
// cannot be drawn.
RenderedPicture renderPicture(const PictureRow& row, EmojiFont& emoji);

// Frees the fonts and caches that rendering keeps for later pictures, so that leak
// checkers see a clean exit. Call once no rendering is running or to come.
void releaseRenderingCaches();

}  // namespace assets
