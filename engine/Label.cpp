/*
 * Creates text nodes and keeps their layout in step with their settings. Both factories resolve
 * the font and call initLabel, which stores the settings and runs the first relayout; the setters
 * change a setting and run it again. relayout passes the settings to the shared FontMetrics and
 * takes the node's content size from the result.
 */
#include "engine/Label.h"

#include "engine/Director.h"
#include "engine/Log.h"

namespace pine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            Size dimensions, TextHAlign h, TextVAlign v) {
    // A font file that cannot be found means no label here, unlike in createWithSystemFont.
    auto full = Director::getInstance()->files().fullPath(fontFile);
    if (full.empty()) {
        log(LogLevel::Error, "label", "font not found: " + fontFile);
        return nullptr;
    }
    auto* label = new Label();
    if (!label->initLabel(text, full.string(), false, fontSize, dimensions, h, v)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, Size dimensions, TextHAlign h, TextVAlign v) {
    // Stays empty when no name is given or no such file is found; the layout is still tried with
    // the empty name.
    std::string file;
    if (!fontName.empty()) {
        auto full = Director::getInstance()->files().fullPath(fontName);
        if (!full.empty()) file = full.string();
    }
    auto* label = new Label();
    if (!label->initLabel(text, file, true, fontSize, dimensions, h, v)) {
        // The label has not been autoreleased yet, so this release gives up the reference from
        // new.
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initLabel(const std::string& text, const std::string& fontFile, bool systemFont,
                      float fontSize, Size dimensions, TextHAlign h, TextVAlign v) {
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    fontFile_ = fontFile;
    systemFont_ = systemFont;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = h;
    vAlign_ = v;
    return relayout();
}

// On failure the previous layout and content size stay, though the changed setting is already
// stored. The factories turn a failure into nullptr; the setters ignore it, leaving only the log
// line.
bool Label::relayout() {
    TextLayoutRequest request;
    request.fontFile = fontFile_;
    request.fontSize = fontSize_;
    request.text = text_;
    request.dimensions = dimensions_;
    request.outlineWidth = outlineWidth_;
    std::string error;
    auto result = FontMetrics::shared().layout(request, &error);
    if (!result) {
        log(LogLevel::Error, "label", "cannot lay out text: " + error);
        return false;
    }
    layout_ = std::move(*result);
    setContentSize(layout_.size);
    return true;
}

void Label::setString(const std::string& text) {
    // Equal text skips the layout work, so setting the same string again does not retry a failed
    // layout.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = {width, height};
    relayout();
}

void Label::enableOutline(Color4B color, float width) {
    outlineColor_ = color;
    outlineWidth_ = width;
    // Only the width enters the layout request; the colour does not affect the size.
    relayout();
}

void Label::setSystemFontSize(float size) {
    fontSize_ = size;
    relayout();
}

}  // namespace pine
