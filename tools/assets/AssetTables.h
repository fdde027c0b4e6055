#pragma once

#include "Paint.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

// A table that cannot be used; the message names the table, the line and the reason.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Shape { Rectangle, RoundedRectangle, Ellipse };

struct PictureRow {
    std::string path;  // relative to the asset folder: under images/ (the game's) or pictures/ (the server's)
    int width = 0;
    int height = 0;
    Shape shape = Shape::Rectangle;
    Colour fill;
    std::string caption;  // empty: no caption
};

enum class SoundKind { Sweep, Melody };
enum class SoundFormat { Wav, Mp3 };

struct SoundRow {
    std::string path;  // relative to the asset folder, under sounds/
    SoundFormat format = SoundFormat::Wav;
    double seconds = 0;
    double startHz = 0;
    double endHz = 0;
    SoundKind kind = SoundKind::Sweep;
};

// Tab-separated tables: blank lines and lines starting with '#' are skipped.
// `name` is used in error messages only.
std::vector<PictureRow> parsePictureTable(std::string_view text, const std::string& name);
std::vector<SoundRow> parseSoundTable(std::string_view text, const std::string& name);

std::vector<PictureRow> readPictureTable(const std::filesystem::path& file);
std::vector<SoundRow> readSoundTable(const std::filesystem::path& file);

}  // namespace assets
