#pragma once

#include "AssetTables.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assets {

struct SheetLayout {
    int columns = 8;
    int cell = 150;  // the square each picture is shrunk into, in pixels
};

// One PNG of every row's picture under `assetDir`, in the table's order, each shrunk into
// its cell over a checkerboard (so that transparency shows) with its path and size
// underneath. Throws std::runtime_error naming a picture that cannot be read.
std::vector<uint8_t> contactSheet(const std::vector<PictureRow>& rows, const std::filesystem::path& assetDir,
                                  const SheetLayout& layout);

// The PNG files side by side, each scaled to `height` pixels, on white with a gap.
std::vector<uint8_t> sideBySide(const std::vector<std::filesystem::path>& files, int height);

}  // namespace assets
