/*
 * Starts the stage-select scene for the tests and finds its parts by walking the layer's node tree
 * and comparing tags and image names. Nothing found is cached: every lookup walks the tree again,
 * so it reflects the scene as it is now, and gives null when no node matches. The remaining
 * helpers send touches and filter the log of host calls.
 */
#include "SelectFixture.h"

#include <algorithm>

#include "common/KZLayerTags.h"
#include "env/KZEnvironment.h"

// A scene that cannot be created is recorded as a failure and gives null, so callers assert on the
// result. When another scene is already running, the new one may only take over at the end of the
// frame; until then layer() still looks at the old scene.
StageScene* SelectFixture::startSelect(bool review) {
    pine::Scene* selectScene = StageScene::createScene(review);
    if (!selectScene) {
        ADD_FAILURE() << "the stage-select scene could not be set up";
        return nullptr;
    }
    director()->runWithScene(selectScene);
    return layer();
}

StageScene* SelectFixture::layer() const {
    pine::Scene* running = pine::Director::getInstance()->getRunningScene();
    return running ? dynamic_cast<StageScene*>(running->getChildByTag(KZLayerTag::StageSelect)) : nullptr;
}

// Tag and image must both match, since the tag is a plain number that other menu items may carry
// too.
pine::MenuItemImage* SelectFixture::stageButton(int n) const {
    for (pine::Node* node : allNodes(layer())) {
        auto* item = dynamic_cast<pine::MenuItemImage*>(node);
        if (item && item->getTag() == n && item->getNormalImage() &&
            item->getNormalImage()->currentImage() == "images/stage/stage_num_bg_n.png") {
            return item;
        }
    }
    return nullptr;
}

pine::Label* SelectFixture::numberOf(int n) const {
    pine::MenuItemImage* button = stageButton(n);
    if (!button) return nullptr;
    for (pine::Node* child : button->getChildren()) {
        if (auto* label = dynamic_cast<pine::Label*>(child)) return label;
    }
    return nullptr;
}

pine::Label* SelectFixture::coinLabel() const {
    for (pine::Node* node : allNodes(layer())) {
        if (node->currentImage() != "images/stage/stage_coin_bar.png") continue;
        for (pine::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<pine::Label*>(child)) return label;
        }
    }
    return nullptr;
}

// Compares the item's normal image, not the one on display, so a pressed or disabled button is
// still found. The first match in tree order wins.
pine::MenuItemImage* SelectFixture::itemShowing(const std::vector<std::string>& normalImages) const {
    for (pine::Node* node : allNodes(layer())) {
        auto* item = dynamic_cast<pine::MenuItemImage*>(node);
        if (!item || !item->getNormalImage()) continue;
        const std::string image = item->getNormalImage()->currentImage();
        if (std::find(normalImages.begin(), normalImages.end(), image) != normalImages.end()) return item;
    }
    return nullptr;
}

// Both looks are listed because the normal image itself is swapped once the reward is taken.
pine::MenuItemImage* SelectFixture::shareButton() const {
    return itemShowing({"images/stage/offer_btn_facebook_n.png", kShareUsed});
}

pine::MenuItemImage* SelectFixture::freeChargeButton() const {
    return itemShowing({"images/stage/stage_free_charge_btn_n.png"});
}

// Reached through the share button, so it is null whenever that button cannot be found.
pine::Menu* SelectFixture::bottomMenu() const {
    pine::MenuItemImage* share = shareButton();
    return share ? dynamic_cast<pine::Menu*>(share->getParent()) : nullptr;
}

void SelectFixture::press(const pine::Node* node) {
    // A failed assertion leaves only this helper; the calling test runs on unless it checks for
    // itself.
    ASSERT_NE(node, nullptr);
    pine::Rect box = node->getWorldBoundingBox();
    pine::Vec2 centre{box.midX(), box.midY()};
    touchDown(centre);
    touchUp(centre);
}

int SelectFixture::screen() const { return KZEnvironment::getInstance()->getCurSceneScreen(); }

std::vector<std::vector<pine::JavaValue>> SelectFixture::callsOf(const std::string& method) const {
    std::vector<std::vector<pine::JavaValue>> calls;
    for (const HostCall& call : hostLog) {
        if (call.method == method) calls.push_back(call.args);
    }
    return calls;
}

std::vector<std::string> SelectFixture::methodsCalled() const {
    std::vector<std::string> methods;
    for (const HostCall& call : hostLog) {
        if (!call.method.starts_with("JniGet")) methods.push_back(call.method);
    }
    return methods;
}
