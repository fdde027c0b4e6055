#pragma once

// Reading what the generator made: its tables and its PNG files, written here on purpose
// rather than borrowed from the generator, so that a fault there shows.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

const std::filesystem::path kAssetDir = QUINDLE_ASSET_DIR;
const std::filesystem::path kTableDir = ASSET_TABLE_DIR;

struct TableRow {
    std::string path;
    std::vector<std::string> fields;  // the columns after the path
};

std::vector<TableRow> tableRows(const std::filesystem::path& table);

std::vector<uint8_t> fileBytes(const std::filesystem::path& file);

struct DecodedPng {
    std::string error;  // empty when decoded
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;  // rows from the top, not premultiplied
};

// Decodes every pixel, so that a truncated or damaged file fails too.
DecodedPng decodePng(const std::filesystem::path& file);
