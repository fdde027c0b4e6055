/*
 * Gathers thin calls to the Director's audio object, random draws, number formatting and a toast
 * strip. The only state kept here is the replaceable random source, which getArc4random consults
 * at each draw. showToast builds its nodes in the running scene, has labelSystemDefinition adapt
 * the text and leaves the removal to the strip's own action sequence.
 */
#include "common/KZUtils.h"

#include <stdlib.h>

#include <charconv>
#include <climits>
#include <sstream>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

namespace {

// Empty by default, which getArc4random takes as the sign to use arc4random.
std::function<uint32_t()>& randomSource() {
    static std::function<uint32_t()> source;
    return source;
}

pine::Audio& audio() { return pine::Director::getInstance()->audio(); }

}  // namespace

uint32_t KZUtils::playEffect(const std::string& name) { return audio().playEffect(name, false, 1.0f, 0.0f, 1.0f); }
void KZUtils::stopEffect(uint32_t id) { audio().stopEffect(id); }
void KZUtils::preloadEffect(const std::string& name) { audio().preloadEffect(name); }
void KZUtils::pauseAllEffects() { audio().pauseAllEffects(); }
void KZUtils::resumeAllEffects() { audio().resumeAllEffects(); }
void KZUtils::stopAllEffects() { audio().stopAllEffects(); }
void KZUtils::playBackgroundMusic(const std::string& name, bool loop) { audio().playBackgroundMusic(name, loop); }
void KZUtils::preloadBackgroundMusic(const std::string& name) { audio().preloadBackgroundMusic(name); }
void KZUtils::pauseBackgroundMusic() { audio().pauseBackgroundMusic(); }
void KZUtils::resumeBackgroundMusic() { audio().resumeBackgroundMusic(); }
void KZUtils::stopBackgroundMusic() { audio().stopBackgroundMusic(); }
bool KZUtils::isBackgroundMusicPlaying() { return audio().isBackgroundMusicPlaying(); }
void KZUtils::setBackgroundMusicVolume(float volume) { audio().setBackgroundMusicVolume(volume); }
float KZUtils::getBackgroundMusicVolume() { return audio().backgroundMusicVolume(); }
void KZUtils::setEffectsVolume(float volume) { audio().setEffectsVolume(volume); }

int KZUtils::getArc4random(int n) {
    if (n <= 0) return 0;
    uint32_t drawn = randomSource() ? randomSource()() : arc4random();
    // The remainder is taken unsigned: a draw of 4294967295 with n = 10 gives 5, where a signed
    // one would start from -1.
    int result = static_cast<int>(drawn % static_cast<uint32_t>(n));
    return result < 0 ? -result : result;
}

void KZUtils::setRandomSource(std::function<uint32_t()> source) { randomSource() = std::move(source); }

std::string KZUtils::toComma(const std::string& text) {
    if (text.size() <= 3) return text;
    std::string result;
    int counted = 0;
    for (size_t i = text.size(); i-- > 0;) {
        result.insert(result.begin(), text[i]);
        // Groups are counted from the right: "1234567" gets commas before 5 and before 2. The test
        // on i keeps "123456" from becoming ",123,456".
        if (++counted % 3 == 0 && i != 0) result.insert(result.begin(), ',');
    }
    return result;
}

std::string KZUtils::to_string(int n) {
    std::ostringstream out;
    out << n;
    return out.str();
}

int KZUtils::toInt(const std::string& text) {
    // from_chars leaves this 0 in place when no number leads the text or it overflows int: "12.3"
    // gives 12, " 12" gives 0.
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void KZUtils::showToast(const std::string& text, int pos) {
    using namespace pine;
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (!scene) return;
    Size win = director->getWinSize();

    LayerColor* strip = LayerColor::create({35, 35, 35, 230}, win.width, 69);
    strip->setOpacity(0);
    scene->addChild(strip, INT_MAX);

    LayerColor* line = LayerColor::create({150, 150, 150, 230}, win.width, 1);
    line->setPosition(0, 69);
    strip->addChild(line);

    Label* label = Label::createWithSystemFont(text, "", 28, {}, TextHAlign::Center, TextVAlign::Center);
    if (label) {
        label->setTextColor({255, 255, 255, 255});
        label->setPosition(win.width / 2, 34.5f);
        strip->addChild(label);
        labelSystemDefinition(label, false, false);
    }

    // Any other pos counts as lower. In a window 1000 high the strip goes to 200, 500 or 800.
    float y = win.height / 5;
    if (pos == ToastPosMiddle) y = win.height / 2;
    if (pos == ToastPosUpper) y = win.height - win.height / 5;
    strip->setPosition(0, y);

    // Strip, line and label fade on the same clock, but only the strip removes itself, after 2.4
    // seconds, since its children leave with it.
    strip->runAction(Sequence::create(
        {FadeTo::create(0.1f, 230), Delay::create(2.0f), FadeOut::create(0.3f), RemoveSelf::create()}));
    line->runAction(Sequence::create({FadeTo::create(0.1f, 230), Delay::create(2.0f), FadeOut::create(0.3f)}));
    if (label) {
        label->runAction(Sequence::create({FadeTo::create(0.1f, 255), Delay::create(2.0f), FadeOut::create(0.3f)}));
    }
}

// Above a width of 720 the font is doubled and the label halved, so the text keeps its size but is
// drawn finer. A set dimension shrinks with the scale unless widened: 300 becomes 600 and shows as
// 300. Call it once per label, as a second call doubles the font again while the scale stays 0.5.
void KZUtils::labelSystemDefinition(pine::Label* label, bool widenWidth, bool widenHeight) {
    if (!label || pine::Director::getInstance()->getWinSize().width <= 720) return;
    label->setSystemFontSize(label->getSystemFontSize() * 2);
    label->setScale(0.5f);
    pine::Size d = label->getDimensions();
    if (widenWidth) d.width *= 2;
    if (widenHeight) d.height *= 2;
    if (widenWidth || widenHeight) label->setDimensions(d.width, d.height);
}
