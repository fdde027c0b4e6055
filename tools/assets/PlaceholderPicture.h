#pragma once

#include "AssetTables.h"

#include <cstdint>
#include <vector>

namespace assets {

// The row's placeholder as PNG bytes: its shape filled with its colour, a darker
// border, and the caption with the file's base name below it where they fit.
// Throws std::runtime_error when cairo fails.
std::vector<uint8_t> renderPlaceholderPng(const PictureRow& row);

// Frees the fonts and caches that rendering keeps for later pictures, so that leak
// checkers see a clean exit. Call once no rendering is running or to come.
void releaseRenderingCaches();

}  // namespace assets
