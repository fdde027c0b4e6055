#pragma once

#include "engine/Types.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextLayoutRequest {
    std::string fontFile;  // a TTF file; empty = the system font
    float fontSize = 12;   // points, which are pixels at design resolution
    std::string text;      // UTF-8, "\n" breaks lines
    // 0 x 0 = free size. A width wraps lines at it (at spaces, and between Hangul or CJK
    // characters); a height fixes the box height.
    Size dimensions;
    float outlineWidth = 0;  // grows the box by twice the outline in each direction
};

// What a label needs to size itself and what the renderer needs to draw the same lines.
struct TextLayout {
    Size size;                       // content size of the label
    std::vector<std::string> lines;  // after wrapping, without the spaces at the breaks
    std::vector<float> lineWidths;   // width of each line, for alignment
    float lineHeight = 0;
    float ascender = 0;  // from the top of a line to its baseline
};

// Text measurement with FreeType; font files are found through fontconfig.
class FontMetrics {
public:
    static FontMetrics& shared();

    // Nothing, with the reason in *error, when the font does not load or the size is unusable.
    std::optional<TextLayout> layout(const TextLayoutRequest& request, std::string* error = nullptr);

    // A font with Hangul (NanumGothic when installed); empty when there is none.
    std::filesystem::path systemFontFile();

    ~FontMetrics();
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

private:
    FontMetrics();
    struct FreeType;
    const std::filesystem::path& systemFontFileLocked();

    std::mutex mutex_;  // FreeType and fontconfig are not thread-safe
    std::unique_ptr<FreeType> freeType_;
};

}  // namespace pine
