#pragma once

#include "Paint.h"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

class EmojiFont;

// How an emoji glyph goes into a box.
struct GlyphFit {
    double alignX = 0.5;  // where a glyph narrower than the box sits: 0 left, 1 right
    double alignY = 1.0;  // where a glyph lower than the box sits: 0 top, 1 bottom (standing on it)
    double degrees = 0;   // turned clockwise before it is fitted
    bool mirrored = false;
    double stretch = 1.15;  // how far it may be drawn out of its own proportions to fill the box
    Colour tint{0, 0, 0, 0};  // laid over the glyph's own colours with the tint's alpha
};

struct TextStyle {
    double size = 24;
    Colour colour{1, 1, 1, 1};
    bool bold = true;
    Colour outline{0, 0, 0, 0};  // drawn around the letters when its alpha is above 0
    double outlineWidth = 0;
};

// One picture being drawn: a transparent ARGB32 surface of the picture's size with a
// cairo context on it (y downwards from the top left corner), emoji glyphs from the
// font, and text in the game's rounded Hangul face. Every text drawn is remembered, so
// that what a picture says can be checked. Cairo failures throw std::runtime_error.
class Canvas {
public:
    // `emoji` may be null for pictures without glyphs; emoji() then throws.
    Canvas(int width, int height, EmojiFont* emoji);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    double width() const { return width_; }
    double height() const { return height_; }
    Box whole() const { return {0, 0, width_, height_}; }
    bool hasEmoji() const { return emoji_ != nullptr; }

    // The glyph scaled into `box` as `fit` says (by default: as large as fits, keeping its
    // shape within the stretch allowed, standing on the box's bottom edge, centred).
    void emoji(char32_t character, const Box& box, const GlyphFit& fit = {});

    // `text` centred on (centreX, centreY), made smaller where it is wider than `maxWidth`.
    void text(const std::string& text, double centreX, double centreY, double maxWidth, const TextStyle& style);
    const std::vector<std::string>& texts() const { return texts_; }

    // The picture as PNG bytes.
    std::vector<uint8_t> png();

private:
    void check() const;

    double width_;
    double height_;
    EmojiFont* emoji_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    std::vector<std::string> texts_;
};

}  // namespace assets
