/*
 * Wraps one cairo image surface and its context, from creation through drawing to PNG bytes. The
 * drawing methods save the context's state, change it and restore it, so that callers can mix them
 * with their own calls on cr(). Cairo records failures in the context instead of returning them,
 * so each method ends by turning a recorded failure into an exception. Glyph surfaces are borrowed
 * from the emoji font, which therefore has to outlive the drawing.
 */
#include "Canvas.h"

#include "EmojiFont.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace assets {

namespace {

// The game's own rounded face (its title font is NanumSquareRound).
constexpr const char* kTextFamily = "NanumSquareRound";

struct FontOptionsDeleter {
    void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};

// Cairo hands over the PNG in pieces, so each call appends to the vector that png() passes as the
// closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* png = static_cast<std::vector<uint8_t>*>(closure);
    png->insert(png->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Canvas::Canvas(int width, int height, EmojiFont* emoji)
    : width_(width),
      height_(height),
      emoji_(emoji),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // A context made on a failed surface carries that surface's error, so this one test covers
    // both creations. The destructor does not run when a constructor throws, hence the two
    // releases here.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        const std::string why = cairo_status_to_string(cairo_status(cr_));
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        throw std::runtime_error("cairo: " + why);
    }
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// A cairo context keeps its first error and ignores later drawing, so one check after a series of
// calls misses nothing.
void Canvas::check() const {
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(cairo_status(cr_)));
}

void Canvas::emoji(char32_t character, const Box& box, const GlyphFit& fit) {
    if (!emoji_) throw std::runtime_error("no emoji font to draw with");
    cairo_surface_t* glyph = emoji_->glyph(character, fit.degrees, fit.mirrored);
    const double glyphWidth = cairo_image_surface_get_width(glyph);
    const double glyphHeight = cairo_image_surface_get_height(glyph);
    const double fitX = box.width / glyphWidth;
    const double fitY = box.height / glyphHeight;
    // The larger scale may exceed the uniform one by at most the stretch. A 100 by 50 glyph in a
    // 200 by 200 box has fits 2 and 4, so uniform is 2 and the scales are 2 and 2.3. It is drawn
    // 200 by 115, and alignY 1 moves it down by 85.
    const double uniform = std::min(fitX, fitY);
    const double scaleX = std::min(fitX, uniform * fit.stretch);
    const double scaleY = std::min(fitY, uniform * fit.stretch);
    const double drawnWidth = glyphWidth * scaleX;
    const double drawnHeight = glyphHeight * scaleY;

    cairo_save(cr_);
    cairo_translate(cr_, box.x + (box.width - drawnWidth) * fit.alignX, box.y + (box.height - drawnHeight) * fit.alignY);
    cairo_scale(cr_, scaleX, scaleY);
    cairo_rectangle(cr_, 0, 0, glyphWidth, glyphHeight);
    cairo_clip(cr_);
    const bool tinted = fit.tint.alpha > 0;
    // The tint is painted with ATOP, which colours only what is already covered. In a group of its
    // own that is just the glyph; directly on the canvas it would also colour the picture behind
    // it.
    if (tinted) cairo_push_group(cr_);
    cairo_set_source_surface(cr_, glyph, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
    if (tinted) {
        setColour(cr_, fit.tint);
        cairo_set_operator(cr_, CAIRO_OPERATOR_ATOP);
        cairo_paint(cr_);
        cairo_pop_group_to_source(cr_);
        cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
        cairo_paint(cr_);
    }
    cairo_restore(cr_);
    check();
}

void Canvas::text(const std::string& text, double centreX, double centreY, double maxWidth, const TextStyle& style) {
    texts_.push_back(text);
    cairo_save(cr_);
    // Unhinted metrics scale linearly with the size, which the shrinking relies on.
    const std::unique_ptr<cairo_font_options_t, FontOptionsDeleter> options(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, options.get());
    cairo_select_font_face(cr_, kTextFamily, CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, style.size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    double size = style.size;
    if (extents.x_advance > maxWidth && extents.x_advance > 0) {
        // Size 24 with an advance of 300 and a maxWidth of 200 becomes 16. The extents are then
        // measured again, because the centring below needs those of the final size.
        size = style.size * maxWidth / extents.x_advance;
        cairo_set_font_size(cr_, size);
        cairo_text_extents(cr_, text.c_str(), &extents);
    }
    // The bearings lead from the text origin to the ink's top left corner, so it is the visible
    // ink that is centred, not the advance or the baseline.
    cairo_move_to(cr_, centreX - extents.x_bearing - extents.width / 2, centreY - extents.y_bearing - extents.height / 2);
    cairo_text_path(cr_, text.c_str());
    if (style.outline.alpha > 0 && style.outlineWidth > 0) {
        setColour(cr_, style.outline);
        // The outline shrinks with the letters. It is stroked before the fill, which covers the
        // inner half of the stroke and leaves the letters their full shape.
        cairo_set_line_width(cr_, style.outlineWidth * size / style.size);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr_);
    }
    setColour(cr_, style.colour);
    cairo_fill(cr_);
    cairo_restore(cr_);
    check();
}

std::vector<uint8_t> Canvas::png() {
    check();
    // Pending drawing has to reach the surface's pixels before they are encoded.
    cairo_surface_flush(surface_);
    std::vector<uint8_t> bytes;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface_, appendBytes, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(status));
    return bytes;
}

}  // namespace assets
