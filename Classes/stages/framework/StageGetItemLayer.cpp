/*
 * Dims the screen and shows a bordered card with a title and a done button. init builds the item
 * form; setSprite then adds the picture, or showWarning shrinks the card and rewrites the title.
 * Either call also registers the listener, which the done button tells before the panel empties
 * itself. The listener is a plain pointer the panel does not own, so it must outlive the panel's
 * use of it.
 */
#include "stages/framework/StageGetItemLayer.h"

#include "common/KZAssets.h"
#include "common/KZUtils.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {
// showWarning finds the title among the card's children by this tag.
constexpr int kTitleTag = 0;
}

StageGetItemLayer* StageGetItemLayer::create() { return pine::makeNode<StageGetItemLayer>(); }

bool StageGetItemLayer::init() {
    if (!pine::Layer::init()) return false;
    winSize = pine::Director::getInstance()->getWinSize();
    float W = winSize.width, H = winSize.height;

    addChild(pine::LayerColor::create({0, 0, 0, 100}, W, H));
    frame = pine::LayerColor::create({0, 0, 0, 255}, 440, 520);
    frame->setPosition(W / 2 - 220, H / 2 - 260);
    addChild(frame);
    // The white card is 10 smaller each way than the black frame and shares its centre, which
    // leaves a border 5 wide on every side.
    card = pine::LayerColor::create({255, 255, 255, 255}, 430, 510);
    card->setPosition(W / 2 - 215, H / 2 - 255);
    addChild(card);

    auto* title = pine::Label::createWithTTF("아이템 획득", KZAssets::Font::Title, 40, {}, pine::TextHAlign::Left,
                                             pine::TextVAlign::Top);
    if (!title) return false;
    pine::Size cardSize = card->getContentSize();
    title->setTextColor({0, 0, 0, 255});
    title->setTag(kTitleTag);
    title->setPosition(cardSize.width / 2, cardSize.height - title->getContentSize().height / 2 - 40);
    // Above the picture, which setSprite adds at the default order.
    card->addChild(title, 1);

    auto* done = pine::MenuItemImage::create(KZAssets::StageFrame::ItemDoneNormal,
                                             KZAssets::StageFrame::ItemDoneSelected,
                                             [this](pine::Ref* sender) { doneBtnCallBack(sender); });
    if (!done) return false;
    done->setPosition(cardSize.width / 2, done->getContentSize().height / 2 + 40);
    menu = pine::Menu::create({done});
    menu->setPosition(0, 0);
    card->addChild(menu);
    return true;
}

void StageGetItemLayer::setSprite(StageGetItemLayerDelegate* newListener, const std::string& imagePath, float scale) {
    // Set before the picture is loaded: if the image is missing, the done button still reports
    // back.
    listener = newListener;
    auto* picture = pine::Sprite::create(imagePath);
    if (!picture) return;
    pine::Size cardSize = card->getContentSize();
    picture->setPosition(cardSize.width / 2, cardSize.height / 2);
    picture->setScale(scale);
    card->addChild(picture);
}

void StageGetItemLayer::showWarning(StageGetItemLayerDelegate* newListener) {
    listener = newListener;
    float W = winSize.width, H = winSize.height;
    frame->changeWidthAndHeight(440, 320);
    // Half of the new height keeps the frame centred: 320 / 2 = 160, and 310 / 2 = 155 for the
    // card, so the border stays 5. The done button is placed from the card's bottom and needs no
    // move; the title is placed from the top and does.
    frame->setPosition(W / 2 - 220, H / 2 - 160);
    card->changeWidthAndHeight(430, 310);
    card->setPosition(W / 2 - 215, H / 2 - 155);
    auto* title = dynamic_cast<pine::Label*>(card->getChildByTag(kTitleTag));
    if (!title) return;
    title->setString("아이템은 1개만\n보유 가능");
    title->setTextColor({255, 0, 0, 255});
    title->setAlignment(pine::TextHAlign::Center, pine::TextVAlign::Center);
    title->setAnchorPoint({0.5f, 0.5f});
    pine::Size cardSize = card->getContentSize();
    // The height is read after the text has become two lines. With a title 90 high, y is 310 - 45
    // - 50 = 215, which leaves 50 above it.
    title->setPosition(cardSize.width / 2, cardSize.height - title->getContentSize().height / 2 - 50);
}

void StageGetItemLayer::doneBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(KZAssets::Sound::BtnClick);
    pine::RefPtr<pine::Node> keep(this);  // the listener may drop its last reference to the panel
    if (listener) listener->onStageGetItemLayerDone();
    // Empties the panel but does not detach it from its parent; that is left to the listener.
    removeAllChildren(true);
}
