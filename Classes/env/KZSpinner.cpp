/*
 * Finds the layer a screen identifier stands for in the running scene, and puts a turning sprite
 * on it or takes it off. Both calls look the layer up anew and remember nothing in between. So
 * hide has to be given a screen that leads to the same layer as the one given to show.
 */
#include "env/KZSpinner.h"

#include <climits>

#include "common/KZAssets.h"
#include "common/KZBaseLayer.h"
#include "common/KZLayerTags.h"
#include "env/KZScreen.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

// The layer of the running scene that owns the spinner on this screen, if any.
KZBaseLayer* spinnerHost(int screen) {
    pine::Scene* scene = pine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // A missing child and a child of another class both end as nullptr, which show and hide take
    // as nothing to do.
    if (screen == KZScreen::Main) return dynamic_cast<KZBaseLayer*>(scene->getChildByTag(KZLayerTag::Main));
    if (KZScreen::isStageSelect(screen)) {
        return dynamic_cast<KZBaseLayer*>(scene->getChildByTag(KZLayerTag::StageSelect));
    }
    return nullptr;
}

// Only the screens' first identifiers switch their buttons.
bool switchesButtons(int screen) { return screen == KZScreen::Main || screen == KZScreen::StageSelect; }

}  // namespace

void KZSpinner::show(int screen) {
    KZBaseLayer* layer = spinnerHost(screen);
    if (!layer) return;
    if (switchesButtons(screen)) layer->buttonDisable();
    pine::Sprite* spinner = pine::Sprite::create(KZAssets::Progress);
    if (!spinner) return;
    pine::Size win = pine::Director::getInstance()->getWinSize();
    spinner->setPosition(win.width / 2, win.height / 2);
    // The highest order there is keeps the sprite above the layer's other children; the tag is how
    // hide finds it again.
    layer->addChild(spinner, INT_MAX, KZLayerTag::Spinner);
    // The turn repeats without end, so it lasts until the sprite is removed.
    spinner->runAction(pine::RepeatForever::create(pine::RotateBy::create(1.0f, 260)));
}

void KZSpinner::hide(int screen) {
    KZBaseLayer* layer = spinnerHost(screen);
    if (!layer) return;
    if (switchesButtons(screen)) layer->buttonEnable();
    layer->removeChildByTag(KZLayerTag::Spinner, true);
}
