/*
 * Turns a label's look into a premultiplied RGBA picture. The look is a plain copy of the label's
 * values that can be hashed as a key. Rasterizing first asks FontMetrics for the layout in design
 * points, then scales it to pixels and renders glyph by glyph with FreeType into coverage maps,
 * one for the text and, if needed, one for its outline. Only at the end are the two maps coloured
 * and blended. Opened faces and the stroker are kept between calls, so each call sets size, stroke
 * radius and glyph shift anew.
 */
#include "engine/render/TextRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Label.h"
#include "engine/Utf8.h"

namespace pine {
namespace {

// One coverage value a pixel, 0 to 255.
struct Coverage {
    int width, height;
    std::vector<uint8_t> values;

    // The sides are widened before they are multiplied, so the product is not computed in int.
    Coverage(int w, int h) : width(w), height(h), values(size_t(w) * size_t(h), 0) {}

    // Overlapping glyphs keep the stronger coverage.
    void add(const FT_Bitmap& bitmap, int left, int top) {
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
        int rows = int(bitmap.rows), columns = int(bitmap.width);
        int pitch = bitmap.pitch;
        for (int r = 0; r < rows; ++r) {
            int y = top + r;
            if (y < 0 || y >= height) continue;
            // A negative pitch means the bottom row is stored first: with 3 rows and pitch -4, the
            // top row starts at byte 8.
            const uint8_t* row = pitch >= 0 ? bitmap.buffer + size_t(r) * size_t(pitch)
                                            : bitmap.buffer + size_t(rows - 1 - r) * size_t(-pitch);
            for (int c = 0; c < columns; ++c) {
                int x = left + c;
                if (x < 0 || x >= width) continue;
                uint8_t& v = values[size_t(y) * size_t(width) + size_t(x)];
                v = std::max(v, row[c]);
            }
        }
    }
};

// Callers cast the alignment enums to `where`, so their values must keep this order. With room 100
// and used 40 the offsets are 0, 30 and 60; text larger than its room gets a negative offset and
// sticks out.
float alignedOffset(float room, float used, int where) {  // where: 0 start, 1 middle, 2 end
    if (where == 1) return (room - used) / 2;
    if (where == 2) return room - used;
    return 0;
}

}  // namespace

TextLook TextLook::of(const Label& label, float pixelScale) {
    TextLook look;
    look.fontFile = label.fontFile();
    look.fontSize = label.getFontSize();
    look.text = label.getString();
    look.dimensions = label.getDimensions();
    look.hAlign = label.getHorizontalAlignment();
    look.vAlign = label.getVerticalAlignment();
    look.textColor = label.getTextColor();
    look.outlineColor = label.getOutlineColor();
    look.outlineWidth = label.getOutlineWidth();
    look.pixelScale = pixelScale;
    return look;
}

// Mixes in the same fields that equality compares, so equal looks hash alike. A field added to
// TextLook may be left out here at the cost of more collisions, but a value that equality ignores
// must not be added.
size_t TextLookHash::operator()(const TextLook& look) const {
    size_t h = std::hash<std::string>()(look.text);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    auto colour = [](Color4B c) { return size_t(c.r) << 24 | size_t(c.g) << 16 | size_t(c.b) << 8 | c.a; };
    mix(std::hash<std::string>()(look.fontFile));
    for (float f : {look.fontSize, look.dimensions.width, look.dimensions.height, look.outlineWidth, look.pixelScale})
        mix(std::hash<float>()(f));
    mix(size_t(look.hAlign) << 4 | size_t(look.vAlign));
    mix(colour(look.textColor));
    mix(colour(look.outlineColor));
    return h;
}

struct TextRasterizer::FreeType {
    FT_Library library = nullptr;
    FT_Error initError = 0;
    FT_Stroker stroker = nullptr;
    std::unordered_map<std::string, FT_Face> faces;

    FreeType() {
        initError = FT_Init_FreeType(&library);
        if (!initError) initError = FT_Stroker_New(library, &stroker);
    }
    ~FreeType() {
        // Faces and the stroker belong to the library, so they must go before it does.
        for (auto& [file, face] : faces) FT_Done_Face(face);
        if (stroker) FT_Stroker_Done(stroker);
        if (library) FT_Done_FreeType(library);
    }

    // Opens a font file once and keeps its face until the rasterizer ends; callers must not free
    // it. A failed load is not remembered, so the next call tries again.
    FT_Face face(const std::string& file, std::string* error) {
        if (auto it = faces.find(file); it != faces.end()) return it->second;
        FT_Face face = nullptr;
        if (FT_Error failure = FT_New_Face(library, file.c_str(), 0, &face)) {
            *error = "cannot load the font " + file + " (FreeType error " + std::to_string(failure) + ")";
            return nullptr;
        }
        faces.emplace(file, face);
        return face;
    }
};

TextRasterizer::TextRasterizer() : freeType_(std::make_unique<FreeType>()) {}
// Defined here because unique_ptr can delete FreeType only where the type is complete.
TextRasterizer::~TextRasterizer() = default;

std::optional<Image> TextRasterizer::rasterize(const TextLook& look, std::string* error) {
    std::string why;
    auto fail = [&](std::string reason) -> std::optional<Image> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    if (freeType_->initError) return fail("FreeType did not start (error " + std::to_string(freeType_->initError) + ")");
    // Written as a negated range so that NaN is refused too.
    if (!(look.pixelScale > 0 && look.pixelScale <= 16)) return fail("unusable pixel scale");

    TextLayoutRequest request{look.fontFile, look.fontSize, look.text, look.dimensions, look.outlineWidth};
    auto layout = FontMetrics::shared().layout(request, &why);
    if (!layout) return fail(why);
    float scale = look.pixelScale;
    // Rounded up so that a partly covered last pixel is kept: 50.25 points at scale 2 give 101
    // pixels.
    double widthPx = std::ceil(double(layout->size.width) * scale);
    double heightPx = std::ceil(double(layout->size.height) * scale);
    // Compared as doubles, before the casts to int, so an oversized layout cannot overflow them.
    if (widthPx > maxImageSide || heightPx > maxImageSide)
        return fail("a text picture of " + std::to_string(long(widthPx)) + " x " + std::to_string(long(heightPx)) +
                    " is larger than " + std::to_string(maxImageSide) + " x " + std::to_string(maxImageSide));
    Image image;
    if (widthPx < 1 || heightPx < 1 || layout->lines.empty()) return image;

    std::string file = look.fontFile.empty() ? FontMetrics::shared().systemFontFile().string() : look.fontFile;
    FT_Face face = freeType_->face(file, &why);
    if (!face) return fail(why);
    // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: size 20 at scale 1.5 gives 1920,
    // or 30 pixels.
    if (FT_Error failure = FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(look.fontSize * scale * 64)), 72, 72))
        return fail("cannot use size " + std::to_string(look.fontSize) + " of the font " + file + " (FreeType error " +
                    std::to_string(failure) + ")");

    image.width = int(widthPx);
    image.height = int(heightPx);
    Coverage fill(image.width, image.height);
    float outline = std::fmax(0.0f, look.outlineWidth);
    // A fully transparent outline is not drawn, yet its width still insets the text below.
    bool outlined = outline > 0 && look.outlineColor.a > 0;
    std::optional<Coverage> border;
    if (outlined) {
        border.emplace(image.width, image.height);
        FT_Stroker_Set(freeType_->stroker, FT_Fixed(std::lround(outline * scale * 64)), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
    }

    // The layout in design points: lines inside the box less the outline, aligned both ways.
    float innerWidth = layout->size.width - 2 * outline;
    float innerHeight = layout->size.height - 2 * outline;
    float blockHeight = float(layout->lines.size()) * layout->lineHeight;
    float top = outline + alignedOffset(innerHeight, blockHeight, int(look.vAlign));
    for (size_t i = 0; i < layout->lines.size(); ++i) {
        std::string_view line = layout->lines[i];
        float penX = (outline + alignedOffset(innerWidth, layout->lineWidths[i], int(look.hAlign))) * scale;
        // The baseline snaps to a whole pixel row; only the horizontal position keeps its
        // fraction.
        int baseline = int(std::lround((top + float(i) * layout->lineHeight + layout->ascender) * scale));
        FT_UInt previous = 0;
        for (size_t pos = 0; pos < line.size();) {
            auto [codepoint, length] = decodeUtf8(line, pos);
            pos += length;
            FT_UInt index = FT_Get_Char_Index(face, codepoint);
            // Index 0 is FreeType's missing glyph, so neither a line's first glyph nor one after a
            // missing glyph is kerned.
            if (previous != 0 && FT_HAS_KERNING(face)) {
                FT_Vector kerning{};
                if (FT_Get_Kerning(face, previous, index, FT_KERNING_UNFITTED, &kerning) == 0)
                    penX += float(kerning.x) / 64.0f;
            }
            previous = index;
            // Pen 12.25 splits into pixel 12 and a shift of 16/64. Flooring keeps the shift from
            // going negative left of the edge: -0.25 becomes -1 and 48/64.
            float whole = std::floor(penX);
            // The fraction of a pixel goes into the outline, so glyphs sit where the layout measured them.
            FT_Vector shift{FT_Pos(std::lround((penX - whole) * 64)), 0};
            // The transform takes effect when a glyph is loaded, so it must be set first.
            FT_Set_Transform(face, nullptr, &shift);
            if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
                if (outlined) {
                    FT_Glyph glyph = nullptr;
                    // Strokes a copy, and before FT_Render_Glyph, which replaces the slot's
                    // outline with a bitmap. Each successful step frees its input and a failed one
                    // leaves it, so the single FT_Done_Glyph fits every path.
                    if (FT_Get_Glyph(face->glyph, &glyph) == 0) {
                        if (FT_Glyph_Stroke(&glyph, freeType_->stroker, 1) == 0 &&
                            FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
                            auto* stroked = reinterpret_cast<FT_BitmapGlyph>(glyph);
                            border->add(stroked->bitmap, int(whole) + stroked->left, baseline - stroked->top);
                        }
                        FT_Done_Glyph(glyph);
                    }
                }
                if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0)
                    fill.add(face->glyph->bitmap, int(whole) + face->glyph->bitmap_left,
                             baseline - face->glyph->bitmap_top);
            }
            // Unhinted advances, as FontMetrics measures them.
            FT_Fixed advance = 0;
            FT_Get_Advance(face, index, FT_LOAD_NO_HINTING, &advance);
            // Scaled advances come in 16.16 fixed point, unlike the 26.6 kerning. A glyph that
            // failed to load still moves the pen.
            penX += float(advance) / 65536.0f;
        }
    }
    // The face stays cached, so the last glyph's shift must not linger on it.
    FT_Set_Transform(face, nullptr, nullptr);

    // Text over its outline, premultiplied.
    image.rgba.resize(size_t(image.width) * size_t(image.height) * 4);
    const Color4B& t = look.textColor;
    const Color4B& o = look.outlineColor;
    for (size_t p = 0; p < fill.values.size(); ++p) {
        float textAlpha = float(fill.values[p]) * float(t.a) / (255.0f * 255.0f);
        // The stroke is a band along the contour and can be hollow inside; taking the stronger of
        // both coverages fills it, so translucent text shows the outline colour beneath.
        float borderAlpha = border ? std::max(border->values[p], fill.values[p]) * float(o.a) / (255.0f * 255.0f) : 0;
        // The outline gets only what the text leaves: with opaque colours and fill 128, text takes
        // about 0.502 and outline 0.498. The sum never exceeds 1, so the bytes below cannot
        // overflow.
        float under = borderAlpha * (1 - textAlpha);
        uint8_t* px = &image.rgba[p * 4];
        px[0] = uint8_t(std::lround(float(t.r) * textAlpha + float(o.r) * under));
        px[1] = uint8_t(std::lround(float(t.g) * textAlpha + float(o.g) * under));
        px[2] = uint8_t(std::lround(float(t.b) * textAlpha + float(o.b) * under));
        px[3] = uint8_t(std::lround(255.0f * (textAlpha + under)));
    }
    return image;
}

}  // namespace pine
