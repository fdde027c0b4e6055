/*
 * Arranges existing PNG files on one canvas and returns it as PNG bytes, either as a labelled grid
 * or as a strip of pictures of equal height. Both functions work out the canvas size first, as a
 * canvas cannot grow, and then place each picture with drawScaled. A file that cannot be read
 * throws, so no partial sheet is returned. No glyphs are drawn, hence the null emoji font.
 */
#include "ContactSheet.h"

#include "Canvas.h"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace assets {

namespace {

constexpr int kLabelLines = 3;
constexpr double kLabelSize = 11;
constexpr int kGap = 10;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

Surface readPng(const std::filesystem::path& file) {
    Surface surface(cairo_image_surface_create_from_png(file.c_str()));
    // On failure cairo returns a surface in an error state, not null, so the status has to be
    // asked for.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(file.string() + ": " + cairo_status_to_string(cairo_surface_status(surface.get())));
    return surface;
}

// Uses only the box's corner; the drawn size comes from `scale`, so callers pass 0 for width and
// height.
void drawScaled(cairo_t* cr, cairo_surface_t* picture, const Box& box, double scale) {
    cairo_save(cr);
    cairo_translate(cr, box.x, box.y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void drawCheckerboard(cairo_t* cr, const Box& box) {
    constexpr double square = 10;
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    setColour(cr, rgb(0xFFFFFF));
    cairo_fill(cr);
    // Adds the grey squares to one path: even rows start at 0, odd ones at 10, in steps of 20.
    // Squares are trimmed at the edge, so in a box 25 wide the one at 20 is 5 wide.
    for (double y = 0; y < box.height; y += square)
        for (double x = static_cast<int>(y / square) % 2 == 0 ? 0 : square; x < box.width; x += 2 * square)
            cairo_rectangle(cr, box.x + x, box.y + y, std::min(square, box.width - x), std::min(square, box.height - y));
    setColour(cr, rgb(0xE4E4E4));
    cairo_fill(cr);
}

}  // namespace

std::vector<uint8_t> contactSheet(const std::vector<PictureRow>& rows, const std::filesystem::path& assetDir,
                                  const SheetLayout& layout) {
    const int columns = std::max(1, layout.columns);
    // Three label lines of 14 plus 6 make each cell 48 taller than its picture area.
    const int cellHeight = layout.cell + kLabelLines * static_cast<int>(kLabelSize + 3) + 6;
    // Rounds up: 7 pictures in 3 columns need (7 + 2) / 3 = 3 rows.
    const int sheetRows = (static_cast<int>(rows.size()) + columns - 1) / columns;
    Canvas sheet(columns * (layout.cell + kGap) + kGap, sheetRows * (cellHeight + kGap) + kGap, nullptr);
    cairo_t* cr = sheet.cr();
    cairo_rectangle(cr, 0, 0, sheet.width(), sheet.height());
    setColour(cr, rgb(0xF4F1E8));
    cairo_fill(cr);
    TextStyle label;
    label.size = kLabelSize;
    label.colour = rgb(0x333333);
    label.bold = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const PictureRow& row = rows[i];
        const double x = kGap + static_cast<double>(i % columns) * (layout.cell + kGap);
        const double y = kGap + static_cast<double>(i / columns) * (cellHeight + kGap);
        const Box cell{x, y, static_cast<double>(layout.cell), static_cast<double>(layout.cell)};
        drawCheckerboard(cr, cell);
        const Surface picture = readPng(assetDir / row.path);
        const double width = cairo_image_surface_get_width(picture.get());
        const double height = cairo_image_surface_get_height(picture.get());
        // The 1.0 keeps small pictures from being enlarged, and the 8 leaves a margin of at least
        // 4 on each side. In a cell of 100, a 184 by 46 picture is drawn at 0.5.
        const double scale = std::min({1.0, (cell.width - 8) / width, (cell.height - 8) / height});
        drawScaled(cr, picture.get(),
                   {cell.centreX() - width * scale / 2, cell.centreY() - height * scale / 2, 0, 0}, scale);

        const std::string& path = row.path;
        const size_t slash = path.rfind('/');
        // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the folder label is empty
        // and the next holds the whole path. The size shown is the table's, not the file's.
        const std::string lines[kLabelLines] = {path.substr(0, slash + 1), path.substr(slash + 1),
                                                std::to_string(row.width) + " × " + std::to_string(row.height)};
        for (int line = 0; line < kLabelLines; ++line)
            sheet.text(lines[line], cell.centreX(), cell.bottom() + 9 + line * (kLabelSize + 3), cell.width, label);
    }
    return sheet.png();
}

// At height 100, pictures of 50 by 100 and 200 by 50 become 50 and 400 wide; with three gaps of 10
// the strip is 480 wide.
std::vector<uint8_t> sideBySide(const std::vector<std::filesystem::path>& files, int height) {
    std::vector<Surface> pictures;
    double width = kGap;
    for (const auto& file : files) {
        pictures.push_back(readPng(file));
        width += cairo_image_surface_get_width(pictures.back().get()) * height /
                     static_cast<double>(cairo_image_surface_get_height(pictures.back().get())) +
                 kGap;
    }
    Canvas strip(static_cast<int>(width), height + 2 * kGap, nullptr);
    cairo_t* cr = strip.cr();
    cairo_rectangle(cr, 0, 0, strip.width(), strip.height());
    setColour(cr, rgb(0xFFFFFF));
    cairo_fill(cr);
    double x = kGap;
    for (const Surface& picture : pictures) {
        const double scale = height / static_cast<double>(cairo_image_surface_get_height(picture.get()));
        drawScaled(cr, picture.get(), {x, kGap, 0, 0}, scale);
        // Advances by the same amounts as were summed for the width, so the last picture ends one
        // gap from the right edge, less any fraction cut off by the cast.
        x += cairo_image_surface_get_width(picture.get()) * scale + kGap;
    }
    return strip.png();
}

}  // namespace assets
