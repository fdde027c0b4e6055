#pragma once

#include <cairo.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace assets {

// A colour emoji font with bitmap glyphs (Noto Color Emoji: one strike of 109 pixels a
// side), read through FreeType. Glyphs come out as cairo surfaces cropped to their ink.
// Not thread-safe; one font per drawing thread.
class EmojiFont {
public:
    // Throws std::runtime_error when the file is not a colour bitmap font.
    explicit EmojiFont(const std::filesystem::path& file);
    ~EmojiFont();
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    // The glyph of `character`, turned `degrees` clockwise about its centre and, when
    // `mirrored`, flipped left to right first; premultiplied ARGB32, cropped to the pixels
    // it covers. The font keeps the surface. Throws std::runtime_error for a character
    // the font has no glyph for.
    cairo_surface_t* glyph(char32_t character, double degrees = 0, bool mirrored = false);

    // The installed Noto Color Emoji, as fontconfig finds it; nothing when it is missing.
    static std::optional<std::filesystem::path> findInstalled();

private:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
    Surface load(char32_t character);

    struct Library;
    std::unique_ptr<Library> library_;
    std::map<std::tuple<char32_t, double, bool>, Surface> glyphs_;
};

}  // namespace assets
