/*
 * Reads tab-separated tables, raw bytes and PNG files for the asset tests. Failures are reported
 * through the results rather than thrown: a file that cannot be opened gives no rows or no bytes,
 * and a PNG that cannot be decoded carries libpng's message in its error.
 */
#include "AssetFiles.h"

#include <fstream>
#include <png.h>
#include <sstream>

namespace fs = std::filesystem;

std::vector<TableRow> tableRows(const fs::path& table) {
    std::ifstream in(table);
    std::vector<TableRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream columns(line);
        TableRow row;
        std::getline(columns, row.path, '\t');
        // An empty column between two tabs is kept as an empty field, but a tab at the very end of
        // the line adds none.
        for (std::string field; std::getline(columns, field, '\t');) row.fields.push_back(field);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<uint8_t> fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

DecodedPng decodePng(const fs::path& file) {
    DecodedPng decoded;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        decoded.error = image.message;
        return decoded;
    }
    image.format = PNG_FORMAT_RGBA;
    // The size follows from the format set above: four bytes a pixel, so 40 by 30 needs 4800.
    decoded.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr)) {
        decoded.error = image.message;
        png_image_free(&image);
        return decoded;
    }
    decoded.width = image.width;
    decoded.height = image.height;
    return decoded;
}
