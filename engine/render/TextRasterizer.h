#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/FontMetrics.h"
#include "engine/Image.h"
#include "engine/Types.h"

namespace pine {

class Label;

// Everything that decides how a label's text looks; equal looks give equal pictures.
struct TextLook {
    std::string fontFile;  // a TTF file; empty = the system font
    float fontSize = 12;
    std::string text;
    Size dimensions;
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    Color4B textColor;
    Color4B outlineColor;
    float outlineWidth = 0;
    float pixelScale = 1;  // picture pixels per design point

    static TextLook of(const Label& label, float pixelScale);
    bool operator==(const TextLook&) const = default;
};

struct TextLookHash {
    size_t operator()(const TextLook& look) const;
};

// Draws text with FreeType into a picture, placing every line and glyph where
// FontMetrics' layout puts them, so the picture fills the label's content size.
class TextRasterizer {
public:
    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // Premultiplied RGBA, rows from top to bottom, ceil(content size x pixel scale)
    // pixels (0 x 0 for a label with no area). Nothing, with the reason in *error,
    // when the font cannot be used or the picture would be too large.
    std::optional<Image> rasterize(const TextLook& look, std::string* error);

private:
    struct FreeType;
    std::unique_ptr<FreeType> freeType_;
};

}  // namespace pine
