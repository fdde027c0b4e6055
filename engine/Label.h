#pragma once

#include <string>

#include "engine/FontMetrics.h"
#include "engine/Node.h"

namespace pine {

// Text in a TTF font or the system font. The content size comes from the font's
// real metrics, or from the dimensions when they are set.
class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                Size dimensions = {}, TextHAlign h = TextHAlign::Left,
                                TextVAlign v = TextVAlign::Top);
    // An empty font name or one that is no file means the system font.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, Size dimensions = {},
                                       TextHAlign h = TextHAlign::Left,
                                       TextVAlign v = TextVAlign::Top);
    Label() { setLook(NodeLook::Text); }
    const char* kind() const override { return "Label"; }
    std::string currentText() const override { return text_; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlign h, TextVAlign v) { hAlign_ = h; vAlign_ = v; }
    TextHAlign getHorizontalAlignment() const { return hAlign_; }
    TextVAlign getVerticalAlignment() const { return vAlign_; }
    void setTextColor(Color4B c) { textColor_ = c; }
    Color4B getTextColor() const { return textColor_; }
    void enableOutline(Color4B color, float width);
    Color4B getOutlineColor() const { return outlineColor_; }
    float getOutlineWidth() const { return outlineWidth_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    float getFontSize() const { return fontSize_; }
    bool isSystemFont() const { return systemFont_; }
    const std::string& fontFile() const { return fontFile_; }
    const TextLayout& layout() const { return layout_; }

private:
    bool initLabel(const std::string& text, const std::string& fontFile, bool systemFont,
                   float fontSize, Size dimensions, TextHAlign h, TextVAlign v);
    bool relayout();

    std::string text_;
    std::string fontFile_;  // resolved path; empty for the system font
    bool systemFont_ = false;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlign hAlign_ = TextHAlign::Left;
    TextVAlign vAlign_ = TextVAlign::Top;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 0};
    float outlineWidth_ = 0;
    TextLayout layout_;
};

}  // namespace pine
