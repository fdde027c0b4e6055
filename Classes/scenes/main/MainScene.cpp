/*
 * Builds the title screen and its app list from AppsInfo, and on the first title screen of a run
 * lays the start popups over it with the buttons switched off. The popups report back through
 * onStartClose, which switches the buttons on again. A touch on an entry finds its app through the
 * button's tag, an index into AppsInfo::AppsList, so that list has to keep its order while the
 * screen is up. The start button leads on to stage select.
 */
#include "scenes/main/MainScene.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/KZSceneRouter.h"
#include "common/KZAssets.h"
#include "common/KZLayerTags.h"
#include "common/KZMusic.h"
#include "common/KZUtils.h"
#include "downloads/KZSpriteImageDown.h"
#include "env/KZEnvironment.h"
#include "env/KZRunState.h"
#include "net/holders/AppsInfo.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {
namespace Art = KZAssets::Main;
const char* const kClick = KZAssets::Sound::BtnClick;
constexpr float kIconSide = 96;
constexpr float kListHeight = 230;
constexpr float kStripHeight = 126;
}  // namespace

// Announced on construction; the start popups announce screens of their own over it, so
// onStartClose has to announce this one again.
MainScene::MainScene() { KZRunState::get().enterScreen(KZScreen::Main); }

pine::Scene* MainScene::createScene() {
    MainScene* layer = MainScene::create();
    if (!layer) return nullptr;
    auto* scene = pine::Scene::create();
    scene->addChild(layer, 0, KZLayerTag::Main);
    return scene;
}

MainScene* MainScene::create() { return pine::makeNode<MainScene>(); }

bool MainScene::init() {
    if (!KZBaseLayer::init()) return false;
    float centreX = winWidth / 2;

    auto* title = pine::Label::createWithTTF("퀸들", KZAssets::Font::Title, 76);
    auto* son = pine::Sprite::create(Art::Son);
    auto* mother = pine::Sprite::create(Art::Mother);
    auto* startBtn = pine::MenuItemImage::create(Art::StartNormal, Art::StartSelected,
                                                 [this](pine::Ref* s) { startBtnCallBack(s); });
    auto* listBackground = pine::Sprite::create(Art::ListBackground);
    auto* listTitle = pine::Sprite::create(Art::ListTitle);
    // All pieces are checked before the first is added, so one that cannot be loaded fails the
    // whole init.
    if (!title || !son || !mother || !startBtn || !listBackground || !listTitle) return false;
    title->setTextColor({0, 0, 0, 255});
    title->setPosition(centreX, winHeight / 2 + 400);
    addChild(title, 1);
    son->setPosition(son->getContentSize().width / 2 + 60, 700);
    addChild(son);
    mother->setPosition(winWidth - mother->getContentSize().width / 2 - 60, 760);
    addChild(mother);
    startBtn->setPosition(centreX, 470);
    startMenu = pine::Menu::create({startBtn});
    startMenu->setPosition(0, 0);
    addChild(startMenu);
    listBackground->setAnchorPoint({0.5f, 0});
    listBackground->setPosition(centreX, kStripHeight);
    // Stretched to the window's width: a picture 360 points wide on a window of 720 gets a scale
    // of 2.
    listBackground->setScaleX(winWidth / listBackground->getContentSize().width);
    addChild(listBackground);
    listTitle->setAnchorPoint({0, 0});
    listTitle->setPosition(14, 316);
    addChild(listTitle);
    // The grey strip fills the lowest 126 points; the list and its background begin right on top
    // of it.
    addChild(pine::LayerColor::create({183, 183, 183, 255}, winWidth, kStripHeight));
    // Has to come before the popups, because buttonDisable below works on appList.
    if (!buildAppList()) return false;

    // The popups open over the first title screen of a run only.
    KZRunState& run = KZRunState::get();
    if (!run.startPopupsShown) {
        run.startPopupsShown = true;
        // Switched off before the popups start: with nothing to show they call onStartClose from
        // inside start(), which switches the buttons on. In the other order the buttons would stay
        // off.
        buttonDisable();
        startPopups = Start::create();
        if (!startPopups) return false;
        startPopups->setDelegate(this);
        // Added before it starts, so that popups with nothing to show can take themselves away.
        addChild(startPopups, INT_MAX);
        // May return with startPopups already null, when the popups have closed themselves, so the
        // pointer must not be used after this without a check.
        startPopups->start();
    }
    return true;
}

int MainScene::entryCount() const {
    // With three apps listed, an AppsNum of 5 gives 3, an AppsNum of 2 gives 2 and a negative one
    // gives 0, so an index below this count is valid in AppsList.
    return std::clamp(AppsInfo::AppsNum, 0, static_cast<int>(AppsInfo::AppsList.size()));
}

bool MainScene::buildAppList() {
    appList = pine::ScrollView::create();
    appList->setContentSize({winWidth, kListHeight});
    appList->setScrollBarWidth(4);
    appList->setScrollBarPositionFromCorner({2, 2});
    appList->setScrollBarColor({255, 255, 255});
    appList->setScrollBarOpacity(200);
    appList->setBounceEnabled(true);
    // A provisional width; the real one is set at the end, once the last entry's place is known.
    appList->setInnerContainerSize({1000, kListHeight});
    appList->setPosition(0, kStripHeight);
    addChild(appList);
    pine::Node* list = appList->getInnerContainer();

    int count = entryCount();
    float lastX = 0;
    for (int i = 0; i < count; ++i) {
        AppsInfoItem* app = AppsInfo::AppsList[size_t(i)].get();
        float x = kFirstEntryX + kEntryStep * float(i), y = kEntryY;
        // The place is written back into the shared item, and each new title screen writes it
        // again.
        app->PosX = x;
        app->PosY = y;
        // After the loop this is the last entry's x: three entries give 88 + 2 × 159 = 406, and so
        // an inner width of 494.
        lastX = x;
        auto* button = pine::Button::create(Art::EntryBackground, Art::EntryBackground, Art::EntryBackground);
        auto* icon = KZSpriteImageDown::create(app->AppIconUrl, kIconSide, kIconSide);
        auto* name = pine::Label::createWithSystemFont(app->AppName, "", 17, {120, 0}, pine::TextHAlign::Center);
        auto* download = pine::Sprite::create(Art::EntryDownload);
        auto* highlight = pine::Sprite::create(Art::EntryHighlight);
        // An entry that cannot be built fails the whole screen; it is not just left out.
        if (!button || !icon || !name || !download || !highlight) return false;
        // The tag ties the button to its app: touchEvent uses it as the index, and the enable and
        // disable loops find the button by it.
        button->setTag(i);
        button->setPosition(x, y);
        button->addTouchEventListener([this](pine::Ref* s, pine::TouchEventType type) { touchEvent(s, type); });
        list->addChild(button);
        icon->setPosition(x, y + 31);
        // Icon and highlight are siblings of the button, placed in the list's coordinates, and
        // found by tag: entry 3 has 3, 1003 and 2003. The tags stay distinct for up to 1000
        // entries.
        list->addChild(icon, 0, kIconTag + i);
        pine::Size bar = button->getContentSize();
        // Anchored at its top edge, so a name that wraps within the 120 points grows downwards
        // from y = 65 of the button.
        name->setAnchorPoint({0.5f, 1});
        name->setTextColor({0, 0, 0, 255});
        name->setPosition(bar.width / 2, 65);
        KZUtils::labelSystemDefinition(name, true, false);
        button->addChild(name);
        download->setAnchorPoint({1, 0});
        download->setPosition(bar.width - 6, 6);
        button->addChild(download);
        highlight->setPosition(x, y);
        highlight->setVisible(false);
        list->addChild(highlight, 0, kHighlightTag + i);
    }
    // The last entry's half width (72) and a margin of 16 end the list.
    appList->setInnerContainerSize({count > 0 ? lastX + 72 + 16 : 0, kListHeight});
    return true;
}

void MainScene::onEnter() {
    KZBaseLayer::onEnter();
    KZEnvironment::getInstance()->JniOfferWallPointCheck();
    KZMusic::startIfSilent(KZMusic::kTrack1);
}

void MainScene::buttonEnable() {
    // The list, the start menu and the entry buttons each have their own switch, and buttonDisable
    // must turn off the same three that are turned on here.
    appList->setTouchEnabled(true);
    startMenu->setEnabled(true);
    for (int i = 0; i < entryCount(); ++i) {
        // The cast also yields null for a tag with no child, so such an entry is passed over.
        if (auto* button = dynamic_cast<pine::Button*>(appList->getInnerContainer()->getChildByTag(i)))
            button->setTouchEnabled(true);
    }
}

void MainScene::buttonDisable() {
    appList->setTouchEnabled(false);
    startMenu->setEnabled(false);
    for (int i = 0; i < entryCount(); ++i) {
        if (auto* button = dynamic_cast<pine::Button*>(appList->getInnerContainer()->getChildByTag(i)))
            button->setTouchEnabled(false);
    }
}

void MainScene::startBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(kClick);
    // Icons may still be waiting for their downloads, so their callbacks are stopped before the
    // scene holding them is replaced.
    for (int i = 0; i < entryCount(); ++i) {
        if (auto* icon = dynamic_cast<KZSpriteImageDown*>(appList->getInnerContainer()->getChildByTag(kIconTag + i)))
            icon->stopResponseCallBack();
    }
    if (pine::Scene* scene = KZSceneRouter::createStageSelectScene(false))
        pine::Director::getInstance()->replaceScene(scene);
}

void MainScene::touchEvent(pine::Ref* sender, pine::TouchEventType type) {
    // The plain cast holds because this handler is registered on the entry buttons alone.
    auto* button = static_cast<pine::Button*>(sender);
    pine::Node* highlight = appList->getInnerContainer()->getChildByTag(button->getTag() + kHighlightTag);
    if (!highlight) return;
    switch (type) {
        case pine::TouchEventType::Began:
            highlight->setVisible(true);
            break;
        case pine::TouchEventType::Moved: {
            pine::Vec2 from = button->getTouchBeganPosition(), now = button->getTouchMovePosition();
            // Either direction counts: a touch begun at x = 100 keeps its highlight at 130 and
            // loses it at 131. Moving back does not bring it on again within the same touch.
            if (highlight->isVisible() &&
                (std::fabs(now.x - from.x) > kHighlightSlack || std::fabs(now.y - from.y) > kHighlightSlack))
                highlight->setVisible(false);
            break;
        }
        case pine::TouchEventType::Ended: {
            KZUtils::playEffect(kClick);
            highlight->setVisible(false);
            // A negative tag turns into a huge index here and is stopped by the size check below.
            size_t index = size_t(button->getTag());
            if (index < AppsInfo::AppsList.size())
                KZEnvironment::getInstance()->JniShowAndroidMarket(AppsInfo::AppsList[index]->PackageName);
            break;
        }
        case pine::TouchEventType::Canceled:
            highlight->setVisible(false);
            break;
    }
}

void MainScene::onStartClose() {
    // Cleared first, because the popups remove themselves right after this call and the pointer
    // would be left hanging.
    startPopups = nullptr;
    buttonEnable();
    KZRunState::get().enterScreen(KZScreen::Main);
}

// Arrives before onStartClose, either when the image notice goes or when there was none to show;
// the banner can therefore appear while the two-button popup is still to come.
void MainScene::onStartFullADSClose() { KZEnvironment::getInstance()->JniShowAdBanner(true); }
