/*
 * Builds the stage title out of two labels, the second hung on the first so that they move, scale
 * and fade as one node.
 */
#include "stages/framework/KZStageTitle.h"

#include <cstdio>

#include "common/KZAssets.h"
#include "engine/Label.h"

namespace {
const char* const kTitleFont = KZAssets::Font::Title;
}

pine::Label* KZStageTitle::create(int number, float numberSize, float stageSize, float* totalWidth) {
    char digits[16];
    // The longest int, -2147483648, needs 11 characters and the terminator, so 16 bytes hold every
    // number uncut.
    std::snprintf(digits, sizeof digits, "%d", number);
    auto* numberLabel = pine::Label::createWithTTF(digits, kTitleFont, numberSize, {}, pine::TextHAlign::Left,
                                                   pine::TextVAlign::Bottom);
    auto* stageLabel = pine::Label::createWithTTF("STAGE", kTitleFont, stageSize);
    if (!numberLabel || !stageLabel) return nullptr;
    numberLabel->setAnchorPoint({0, 0});
    numberLabel->setTextColor({0, 0, 0, 255});
    float numberWidth = numberLabel->getContentSize().width;
    stageLabel->setAnchorPoint({0, 0});
    // Measured from the number's own bottom left corner: a number 60 wide puts "STAGE" at x 74.
    stageLabel->setPosition(numberWidth + 14, 4);
    stageLabel->setTextColor({0, 0, 0, 255});
    numberLabel->addChild(stageLabel);
    if (totalWidth) *totalWidth = numberWidth + 14 + stageLabel->getContentSize().width;
    return numberLabel;
}
