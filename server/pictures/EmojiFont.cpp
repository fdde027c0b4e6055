/*
 * Turns characters into cropped cairo surfaces using the bitmaps of a colour emoji font. The
 * constructor opens the font with FreeType and fixes its bitmap size, which load() relies on.
 * glyph() answers from a cache, loading the upright form first and deriving turned or mirrored
 * forms from it. findInstalled() is separate: it asks fontconfig for a font file that a caller can
 * pass to the constructor. Failures while opening or loading are thrown, whereas a font that is
 * not installed is an empty result.
 */
#include "EmojiFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <string>

namespace assets {

namespace {

constexpr const char* kFamily = "Noto Color Emoji";

std::string hexOf(char32_t character) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(character));
    return text;
}

// The smallest rectangle holding every pixel at least a fifth covered, as a new surface:
// the faint fringe outside it would keep a glyph off the edge it is meant to stand on.
cairo_surface_t* croppedToInk(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // The top byte of an ARGB32 pixel is its alpha, and 51 is a fifth of 255: alpha 51
            // counts as ink, 50 does not.
            if ((row[x] >> 24) < 51) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // right keeps its starting -1 only when no pixel counted; without this test the size below
    // would be computed from the untouched start values.
    if (right < 0) throw std::runtime_error("emoji glyph has no visible pixels");
    // The bounds are inclusive, hence the +1: columns 3 to 10 make a width of 8. The caller owns
    // the surface returned.
    cairo_surface_t* cropped = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, right - left + 1, bottom - top + 1);
    cairo_t* cr = cairo_create(cropped);
    cairo_set_source_surface(cr, surface, -left, -top);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return cropped;
}

}  // namespace

// Holds the FreeType handles apart from the constructor, so that they are released even when it
// throws halfway: this member is complete by then and its destructor frees whatever was opened.
// The face has to go before the library it belongs to.
struct EmojiFont::Library {
    FT_Library freetype = nullptr;
    FT_Face face = nullptr;
    ~Library() {
        if (face) FT_Done_Face(face);
        if (freetype) FT_Done_FreeType(freetype);
    }
};

EmojiFont::EmojiFont(const std::filesystem::path& file) : library_(std::make_unique<Library>()) {
    const std::string where = file.string() + ": ";
    if (FT_Init_FreeType(&library_->freetype) != 0) throw std::runtime_error("FreeType cannot start");
    if (FT_New_Face(library_->freetype, file.c_str(), 0, &library_->face) != 0)
        throw std::runtime_error(where + "not a font FreeType can read");
    if (!FT_HAS_COLOR(library_->face) || library_->face->num_fixed_sizes < 1)
        throw std::runtime_error(where + "not a colour bitmap font");
    // A bitmap font has only fixed sizes, and the first is used for every glyph. Fitting to a
    // wanted size is left to whoever draws the surface.
    if (FT_Select_Size(library_->face, 0) != 0) throw std::runtime_error(where + "its bitmap size cannot be chosen");
}

EmojiFont::~EmojiFont() = default;

// Copies the glyph out of the face's single slot, which the next load overwrites, so the surface
// returned does not depend on the face. Index 0 is FreeType's answer for a character the font
// lacks.
EmojiFont::Surface EmojiFont::load(char32_t character) {
    FT_Face face = library_->face;
    const FT_UInt index = FT_Get_Char_Index(face, character);
    if (index == 0) throw std::runtime_error("the emoji font has no glyph for " + hexOf(character));
    if (FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        throw std::runtime_error("the emoji glyph for " + hexOf(character) + " cannot be loaded");
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0)
        throw std::runtime_error("the emoji glyph for " + hexOf(character) + " is not a colour bitmap");

    // FreeType's BGRA is premultiplied, byte for byte cairo's ARGB32 on a little-endian machine.
    Surface whole(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.rows));
    unsigned char* data = cairo_image_surface_get_data(whole.get());
    const int stride = cairo_image_surface_get_stride(whole.get());
    // Rows are copied one by one because cairo's stride and FreeType's pitch may pad a row
    // differently.
    for (unsigned y = 0; y < bitmap.rows; ++y)
        std::memcpy(data + static_cast<size_t>(y) * stride, bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch,
                    bitmap.width * 4);
    // Cairo has to be told that the pixels were written behind its back before the surface is used
    // as a source.
    cairo_surface_mark_dirty(whole.get());
    return Surface(croppedToInk(whole.get()));
}

// The pointer stays owned by the cache, so callers must not destroy it. Angles are compared
// exactly: 360 degrees is stored apart from 0. Calls on one font must not overlap, since they
// share the cache and the face's glyph slot.
cairo_surface_t* EmojiFont::glyph(char32_t character, double degrees, bool mirrored) {
    const auto key = std::make_tuple(character, degrees, mirrored);
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second.get();
    const auto upright = std::make_tuple(character, 0.0, false);
    // The upright form is cached even when a turned one was asked for, so further angles of the
    // same character need no new load.
    if (glyphs_.find(upright) == glyphs_.end()) glyphs_.emplace(upright, load(character));
    if (degrees == 0 && !mirrored) return glyphs_.at(upright).get();

    cairo_surface_t* source = glyphs_.at(upright).get();
    const double width = cairo_image_surface_get_width(source);
    const double height = cairo_image_surface_get_height(source);
    // The diagonal is the widest a glyph can get at any angle, and 2 more pixels leave room for
    // smoothed edges: 30 by 40 gives 50 + 2 = 52.
    const int side = static_cast<int>(std::ceil(std::hypot(width, height))) + 2;
    Surface turned(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side));
    cairo_t* cr = cairo_create(turned.get());
    // Cairo applies these to the glyph in reverse order: it is centred on the origin, mirrored,
    // turned, then moved to the middle of the square. Mirroring comes before turning, so a
    // mirrored glyph still turns clockwise.
    cairo_translate(cr, side / 2.0, side / 2.0);
    cairo_rotate(cr, degrees * std::numbers::pi / 180);
    if (mirrored) cairo_scale(cr, -1, 1);
    cairo_set_source_surface(cr, source, -width / 2, -height / 2);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cropping again removes the square's empty margins, which would otherwise make the glyph look
    // smaller when fitted into a box. If cropping throws, nothing is stored under this key.
    return glyphs_.emplace(key, Surface(croppedToInk(turned.get()))).first->second.get();
}

std::optional<std::filesystem::path> EmojiFont::findInstalled() {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
    if (!pattern) return std::nullopt;
    // Both substitutions have to precede the match, which expects a pattern completed by the
    // configuration and the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<std::filesystem::path> file;
    FcChar8* family = nullptr;
    FcChar8* path = nullptr;
    // fontconfig answers with some other font when the family is missing.
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::strcmp(reinterpret_cast<const char*>(family), kFamily) == 0 &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    // family and path point into the match, so the path is copied into file before the match is
    // released.
    FcPatternDestroy(match);
    return file;
}

}  // namespace assets
