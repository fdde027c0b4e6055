#include "engine/FontMetrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <string_view>
#include <unordered_map>

#include "engine/SystemFont.h"
#include "engine/Utf8.h"

namespace pine {
namespace {

// FreeType refuses pixel sizes from 0xFFFF on.
constexpr float maxFontSize = 65535;
// Keeps a text that fits exactly from wrapping through float rounding.
constexpr float widthTolerance = 1e-3f;

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Scripts written without spaces between words, which may break between any two characters.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF)     // Hangul Jamo
           || (c >= 0x3040 && c <= 0x30FF)  // Hiragana, Katakana
           || (c >= 0x3130 && c <= 0x318F)  // Hangul compatibility Jamo
           || (c >= 0x4E00 && c <= 0x9FFF)  // CJK ideographs
           || (c >= 0xAC00 && c <= 0xD7A3);  // Hangul syllables
}

struct Glyph {
    char32_t codepoint;
    float advance;
    float kerning;     // with the glyph before it
    size_t byteBegin;  // in the paragraph
    size_t byteEnd;
};

std::vector<Glyph> shapeParagraph(FT_Face face, std::string_view paragraph) {
    std::vector<Glyph> glyphs;
    FT_UInt previous = 0;
    for (size_t pos = 0; pos < paragraph.size();) {
        Utf8Char cp = decodeUtf8(paragraph, pos);
        // Index 0 is the face's notdef glyph, which stands in for what the face lacks.
        FT_UInt index = FT_Get_Char_Index(face, cp.value);
        FT_Fixed advance = 0;
        FT_Get_Advance(face, index, FT_LOAD_NO_HINTING, &advance);
        float kerning = 0;
        if (previous != 0 && FT_HAS_KERNING(face)) {
            FT_Vector delta{};
            if (FT_Get_Kerning(face, previous, index, FT_KERNING_UNFITTED, &delta) == 0)
                kerning = float(delta.x) / 64.0f;
        }
        glyphs.push_back({cp.value, float(advance) / 65536.0f, kerning, pos, pos + cp.length});
        previous = index;
        pos += cp.length;
    }
    return glyphs;
}

// Spaces at the end of a line take no room.
size_t trimTrailingSpaces(const std::vector<Glyph>& glyphs, size_t begin, size_t end) {
    while (end > begin && isSpace(glyphs[end - 1].codepoint)) --end;
    return end;
}

float measure(const std::vector<Glyph>& glyphs, size_t begin, size_t end) {
    end = trimTrailingSpaces(glyphs, begin, end);
    float width = 0;
    for (size_t i = begin; i < end; ++i) {
        width += glyphs[i].advance;
        // The first glyph's kerning belongs to the pair across the break.
        if (i > begin) width += glyphs[i].kerning;
    }
    return width;
}

struct LineBuilder {
    std::string_view paragraph;
    const std::vector<Glyph>& glyphs;
    TextLayout& layout;

    void emit(size_t begin, size_t end) {
        end = trimTrailingSpaces(glyphs, begin, end);
        if (end == begin) {
            layout.lines.emplace_back();
            layout.lineWidths.push_back(0);
            return;
        }
        size_t from = glyphs[begin].byteBegin;
        layout.lines.emplace_back(paragraph.substr(from, glyphs[end - 1].byteEnd - from));
        layout.lineWidths.push_back(measure(glyphs, begin, end));
    }
};

// Greedy wrapping: each line takes as much as fits, breaking at the last opportunity
// and, for a word longer than the line, inside the word.
void wrapParagraph(std::string_view paragraph, const std::vector<Glyph>& glyphs, float maxWidth, TextLayout& layout) {
    LineBuilder builder{paragraph, glyphs, layout};
    size_t begin = 0;
    size_t lastBreak = 0;  // 0 = no break opportunity on this line yet
    size_t i = 0;
    while (i < glyphs.size()) {
        if (i > begin && (isSpace(glyphs[i - 1].codepoint) || breaksAnywhere(glyphs[i].codepoint))) lastBreak = i;
        bool overflows = !isSpace(glyphs[i].codepoint) && i > begin &&
                         measure(glyphs, begin, i + 1) > maxWidth + widthTolerance;
        if (!overflows) {
            ++i;
            continue;
        }
        size_t end = lastBreak > begin ? lastBreak : i;
        builder.emit(begin, end);
        begin = end;
        while (begin < glyphs.size() && isSpace(glyphs[begin].codepoint)) ++begin;
        i = begin;
        lastBreak = 0;
    }
    builder.emit(begin, glyphs.size());
}

// "" holds no paragraph; "a\n" holds "a" and an empty one. A "\r" before "\n" is dropped.
std::vector<std::string_view> splitParagraphs(std::string_view text) {
    std::vector<std::string_view> paragraphs;
    if (text.empty()) return paragraphs;
    size_t start = 0;
    while (true) {
        size_t newline = text.find('\n', start);
        std::string_view paragraph = text.substr(start, newline == std::string_view::npos ? newline : newline - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        paragraphs.push_back(paragraph);
        if (newline == std::string_view::npos) return paragraphs;
        start = newline + 1;
    }
}

}  // namespace

struct FontMetrics::FreeType {
    FT_Library library = nullptr;
    FT_Error initError = 0;
    std::unordered_map<std::string, FT_Face> faces;  // loaded once per file
    std::optional<std::filesystem::path> systemFont;

    FreeType() { initError = FT_Init_FreeType(&library); }
    ~FreeType() {
        for (auto& [file, face] : faces) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    FT_Face face(const std::string& file, std::string* error) {
        if (auto it = faces.find(file); it != faces.end()) return it->second;
        FT_Face face = nullptr;
        if (FT_Error failure = FT_New_Face(library, file.c_str(), 0, &face)) {
            if (error) *error = "cannot load the font " + file + " (FreeType error " + std::to_string(failure) + ")";
            return nullptr;
        }
        // Bitmap-only faces have no design units to scale from.
        if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
            FT_Done_Face(face);
            if (error) *error = "the font " + file + " is not scalable";
            return nullptr;
        }
        faces.emplace(file, face);
        return face;
    }
};

FontMetrics& FontMetrics::shared() {
    static FontMetrics instance;
    return instance;
}

FontMetrics::FontMetrics() : freeType_(std::make_unique<FreeType>()) {}

FontMetrics::~FontMetrics() = default;

std::filesystem::path FontMetrics::systemFontFile() {
    std::lock_guard lock(mutex_);
    return systemFontFileLocked();
}

const std::filesystem::path& FontMetrics::systemFontFileLocked() {
    if (!freeType_->systemFont) freeType_->systemFont = findHangulFont();
    return *freeType_->systemFont;
}

std::optional<TextLayout> FontMetrics::layout(const TextLayoutRequest& request, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<TextLayout> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!(request.fontSize > 0 && request.fontSize < maxFontSize))
        return fail("unusable font size " + std::to_string(request.fontSize));

    std::lock_guard lock(mutex_);
    if (freeType_->initError)
        return fail("FreeType did not start (error " + std::to_string(freeType_->initError) + ")");
    std::string file = request.fontFile.empty() ? systemFontFileLocked().string() : request.fontFile;
    if (file.empty()) return fail("no font with Hangul is installed");
    FT_Face face = freeType_->face(file, error);
    if (!face) return std::nullopt;
    if (FT_Error failure = FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(request.fontSize * 64)), 72, 72))
        return fail("cannot use size " + std::to_string(request.fontSize) + " of the font " + file +
                    " (FreeType error " + std::to_string(failure) + ")");

    TextLayout result;
    // Unrounded design metrics, so that n lines are exactly n times one line.
    float scale = request.fontSize / float(face->units_per_EM);
    result.lineHeight = float(face->height) * scale;
    result.ascender = float(face->ascender) * scale;

    float wrapWidth = request.dimensions.width;
    for (std::string_view paragraph : splitParagraphs(request.text)) {
        std::vector<Glyph> glyphs = shapeParagraph(face, paragraph);
        if (wrapWidth > 0) {
            wrapParagraph(paragraph, glyphs, wrapWidth, result);
        } else {
            LineBuilder{paragraph, glyphs, result}.emit(0, glyphs.size());
        }
    }

    float widest = 0;
    for (float width : result.lineWidths) widest = std::fmax(widest, width);
    float width = wrapWidth > 0 ? wrapWidth : std::ceil(widest);
    float height = request.dimensions.height > 0 ? request.dimensions.height
                                                 : std::ceil(float(result.lines.size()) * result.lineHeight);
    float outline = std::fmax(0.0f, request.outlineWidth);
    result.size = Size(width + 2 * outline, height + 2 * outline);
    return result;
}

}  // namespace pine
