/*
 * Paints a flat placeholder for a row with cairo and returns it as PNG bytes in memory. The shape
 * is filled and outlined first, then the caption goes on top, shrunk to fit or left out when it
 * would be too small to read. The border width is chosen once and passed to both steps, so the
 * text area leaves room for the outline.
 */
#include "PlaceholderPicture.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>

namespace assets {

namespace {

// A fontconfig family with Hangul, so that Korean captions show as text.
constexpr const char* kCaptionFamily = "NanumGothic";
constexpr double kSmallestLegibleText = 7;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct FontOptionsDeleter {
    void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};

void check(cairo_status_t status, const PictureRow& row) {
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(row.path + ": cairo: " + cairo_status_to_string(status));
}

void tracePath(cairo_t* cr, Shape shape, double x, double y, double width, double height) {
    switch (shape) {
    case Shape::Rectangle:
        cairo_rectangle(cr, x, y, width, height);
        break;
    case Shape::RoundedRectangle: {
        const double r = std::min(width, height) * 0.18;
        constexpr double quarter = std::numbers::pi / 2;
        // Without a new sub-path, cairo would draw a line from any current point to the first arc.
        // The arcs run clockwise from the top right corner, and cairo joins them with the straight
        // sides.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + width - r, y + r, r, -quarter, 0);
        cairo_arc(cr, x + width - r, y + height - r, r, 0, quarter);
        cairo_arc(cr, x + r, y + height - r, r, quarter, 2 * quarter);
        cairo_arc(cr, x + r, y + r, r, 2 * quarter, 3 * quarter);
        cairo_close_path(cr);
        break;
    }
    case Shape::Ellipse:
        // A unit circle is stretched into the ellipse. The path survives the restore, which comes
        // before stroking so that the border keeps an even width.
        cairo_save(cr);
        cairo_translate(cr, x + width / 2, y + height / 2);
        cairo_scale(cr, width / 2, height / 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(cr);
        break;
    }
}

void drawShape(cairo_t* cr, const PictureRow& row, double border) {
    const Colour& fill = row.fill;
    // A stroke lies half on each side of its path, so the path is inset by half the border. With
    // width 96 and border 4 it runs from 2 to 94, and the stroke reaches exactly 0 and 96.
    tracePath(cr, row.shape, border / 2, border / 2, row.width - border, row.height - border);
    cairo_set_source_rgba(cr, fill.red, fill.green, fill.blue, fill.alpha);
    if (border == 0) {
        cairo_fill(cr);
        return;
    }
    // Keeps the path, which the stroke below uses again.
    cairo_fill_preserve(cr);
    constexpr double darker = 0.55;
    cairo_set_source_rgba(cr, fill.red * darker, fill.green * darker, fill.blue * darker,
                          std::min(1.0, fill.alpha + 0.3));
    cairo_set_line_width(cr, border);
    cairo_stroke(cr);
}

// The size, at most `preferred`, at which `text` fits into `width`; 0 when that is too small to read.
double fittingSize(cairo_t* cr, const std::string& text, double preferred, double width) {
    cairo_set_font_size(cr, preferred);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // Scales by the measured advance: a text 200 wide at size 44 gets size 22 for a width of 100.
    // For a width of 30 it would get 6.6, which counts as unreadable and gives 0.
    const double size = extents.x_advance > width ? preferred * width / extents.x_advance : preferred;
    return size >= kSmallestLegibleText ? size : 0;
}

void showCentred(cairo_t* cr, const std::string& text, double size, double centreX, double centreY) {
    cairo_set_font_size(cr, size);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // Text is placed by its baseline. With ascent 12 and descent 4 the baseline lies 4 below the
    // centre, so the line reaches 8 up and 8 down.
    cairo_move_to(cr, centreX - extents.x_advance / 2, centreY + (font.ascent - font.descent) / 2);
    cairo_show_text(cr, text.c_str());
}

// Caption over the base name, centred; tall narrow pictures get the text turned upright.
void drawCaption(cairo_t* cr, const PictureRow& row, double border) {
    double width = row.width;
    double height = row.height;
    cairo_save(cr);
    cairo_translate(cr, width / 2, height / 2);
    // The origin is already the picture's centre, so after the turn only the two sides need
    // swapping. A 40 by 100 picture turns, since 100 is over 72, and its text reads from bottom to
    // top.
    if (height > 1.8 * width) {
        cairo_rotate(cr, -std::numbers::pi / 2);
        std::swap(width, height);
    }
    const double textWidth = (width - 2 * border - 4) * (row.shape == Shape::Ellipse ? 0.72 : 1.0);
    const double textHeight = height - 2 * border - 2;

    // Unhinted metrics scale linearly with the size, which fittingSize relies on.
    const std::unique_ptr<cairo_font_options_t, FontOptionsDeleter> options(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options.get());

    const double luma = 0.299 * row.fill.red + 0.587 * row.fill.green + 0.114 * row.fill.blue;
    // Dark ink goes on light or mostly transparent fills, white on the others: opaque yellow has
    // luma 0.886 and gets dark ink, opaque blue has 0.114 and gets white.
    const double ink = luma > 0.55 || row.fill.alpha < 0.5 ? 0.1 : 1.0;
    cairo_set_source_rgb(cr, ink, ink, ink);
    cairo_select_font_face(cr, kCaptionFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);

    // Measured in the bold face it is drawn in, as bold text is wider.
    const double captionSize = fittingSize(cr, row.caption, std::min(textHeight * 0.3, 44.0), textWidth);
    if (captionSize == 0) {
        cairo_restore(cr);
        return;
    }
    const std::string stem = std::filesystem::path(row.path).stem().string();
    cairo_select_font_face(cr, kCaptionFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    const double stemSize = fittingSize(cr, stem, std::clamp(captionSize * 0.45, 9.0, 16.0), textWidth);
    const double gap = stemSize * 0.4;
    // The base name is dropped unless both lines fit with some air. Caption 20 and name 9 give a
    // gap of 3.6 and need 24 + 3.6 + 10.8 = 38.4.
    const bool withStem = stemSize > 0 && captionSize * 1.2 + gap + stemSize * 1.2 <= textHeight;

    double captionY = 0;
    if (withStem) {
        // Centres the two lines as one block: with the sizes 20 and 9, top is -16.3, the caption's
        // middle -6.3 and the name's middle 11.8.
        const double top = -(captionSize + gap + stemSize) / 2;
        captionY = top + captionSize / 2;
        showCentred(cr, stem, stemSize, 0, top + captionSize + gap + stemSize / 2);
    }
    // Measuring the base name left the normal weight selected.
    cairo_select_font_face(cr, kCaptionFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    showCentred(cr, row.caption, captionSize, 0, captionY);
    cairo_restore(cr);
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* png = static_cast<std::vector<uint8_t>*>(closure);
    png->insert(png->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<uint8_t> renderPlaceholderPng(const PictureRow& row) {
    const std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, row.width, row.height));
    // Cairo reports a failed creation through the surface's status, not a null pointer.
    check(cairo_surface_status(surface.get()), row);
    {
        const std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
        const int shortSide = std::min(row.width, row.height);
        // A 96 pixel short side gives a border of 4, and 200 gives 8, cut to 6. Below 6 pixels
        // there is no border, leaving the room to the fill.
        const double border = shortSide < 6 ? 0 : std::clamp(std::round(shortSide / 24.0), 1.0, 6.0);
        drawShape(cr.get(), row, border);
        if (!row.caption.empty()) drawCaption(cr.get(), row, border);
        // A cairo context keeps its first error and ignores later drawing, so one check covers all
        // the calls above.
        check(cairo_status(cr.get()), row);
    }
    std::vector<uint8_t> png;
    check(cairo_surface_write_to_png_stream(surface.get(), appendBytes, &png), row);
    return png;
}

void releaseRenderingCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace assets
