/*
 * Finds a font file by having fontconfig rank the fonts it knows against a pattern for NanumGothic
 * and Korean. The ranking only proposes: the path comes from the first font in that order that has
 * a Hangul glyph, is scalable and names a file. Config, pattern and font set live for one call
 * only.
 */
#include "engine/SystemFont.h"

#include <fontconfig/fontconfig.h>

namespace pine {

// Asks fontconfig, as the desktop and the simulator find their fonts.
std::filesystem::path findHangulFont() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("NanumGothic"));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ko"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    // Untrimmed (FcFalse), so fonts that add no new characters stay in the list as candidates.
    FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    std::filesystem::path found;
    for (int i = 0; fonts && i < fonts->nfont && found.empty(); ++i) {
        FcCharSet* charset = nullptr;
        FcChar8* file = nullptr;
        FcBool scalable = FcFalse;
        // The best match by name may still lack Hangul when Nanum is missing.
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &charset) == FcResultMatch &&
            FcCharSetHasChar(charset, U'가') &&
            FcPatternGetBool(fonts->fonts[i], FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable &&
            FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            found = reinterpret_cast<const char*>(file);
    }
    // `found` holds its own copy of the path by now; `file` pointed into this set.
    if (fonts) FcFontSetDestroy(fonts);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

}  // namespace pine
