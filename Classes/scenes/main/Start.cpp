/*
 * Leads the player through the start popups: a text notice and an update hint as host dialogs,
 * then a full-screen image notice and, after it, a two-button popup. start() opens the first
 * three, and isMTPopup takes over when the image notice is tapped or closed. Both promoted apps
 * are picked by rotationIndex, whose position is kept in the settings and so carries over to the
 * next run. MainPopupCurPKName hands the app just shown from the image notice to the second popup.
 * close() ends the sequence and tells the delegate.
 */
#include "scenes/main/Start.h"

#include "common/KZAssets.h"
#include "common/KZSettingsKeys.h"
#include "common/KZUtils.h"
#include "env/KZEnvironment.h"
#include "env/KZRunState.h"
#include "net/holders/AppsADSInfo.h"
#include "net/holders/StartInfo.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace {
namespace Art = KZAssets::Popup;
const char* const kClick = KZAssets::Sound::BtnClick;

namespace Keys = KZSettingsKeys;

constexpr float kNoticeWidth = 720, kNoticeHeight = 1200;
constexpr float kPopupIconSide = 108;
constexpr float kPopupMargin = 13;
const pine::Color4B kCaptionColour{0, 122, 255, 255};

pine::SettingsStore& settings() { return pine::Director::getInstance()->settings(); }

// The entry the rotation of `list` stands at: the stored count, from 0 again when it
// runs past the list (or is not a count at all) or when the server has put another app
// first since the rotation began; that first app is remembered under `firstKey`.
size_t rotationIndex(const std::vector<pine::RefPtr<AppsADSInfoItem>>& list, const char* firstKey,
                     const char* countKey) {
    // Needs a list with at least one item; both callers turn away an empty one first.
    const std::string& firstNow = list.front()->PackageName;
    std::string first = settings().getText(firstKey, "");
    if (first.empty()) settings().setText(firstKey, firstNow);
    int index = settings().getInteger(countKey, 0);
    // The callers store the shown index plus one: after the last of three apps the count is 3,
    // which starts over at 0 here, while a stored 2 still picks the third app.
    if (index < 0 || size_t(index) >= list.size()) index = 0;
    if (firstNow != first) {
        index = 0;
        settings().setText(firstKey, firstNow);
    }
    return size_t(index);
}

// Takes a node away now but lets it live to the frame's end: it may be the one whose
// button is reporting.
void removeSoftly(pine::Node* node) {
    // The extra reference must be taken before the removal, since the parent may hold the last one
    // and its release would destroy the node in the middle of its own callback.
    node->retain();
    node->autorelease();
    node->removeFromParent();
}

}  // namespace

Start* Start::create() { return pine::makeNode<Start>(); }

void Start::start() {
    noticePopup();
    isUpdate();
    // Comes last because, with nothing to show, it closes the popups and takes this node off the
    // screen.
    noticeImagePopup();
}

void Start::noticePopup() {
    if (StartInfo::NoticeText.empty()) return;
    KZEnvironment::getInstance()->showAlertView("공지사항", StartInfo::NoticeText, "확인", "", kNoticeDialog, this);
}

void Start::isUpdate() {
    // An equal version is enough to stay quiet: with AppVersion 12, an installed 12 shows nothing
    // and an 11 shows the hint. Unlike the intro's forced update, cancelling lets the game go on.
    if (!StartInfo::IsUpdate || KZUtils::toInt(KZEnvironment::getInstance()->getVersion()) >= StartInfo::AppVersion) return;
    KZEnvironment::getInstance()->showAlertView("업데이트", "최신버전이 나왔습니다.\n최신버전으로 업데이트 해주세요.", "업데이트",
                                                "취소", kUpdateDialog, this);
}

void Start::noticeImagePopup() {
    const auto& list = AppsADSInfo::ADSList;
    // Without an image notice the two-button popup is skipped as well, since only the notice leads
    // to it. The delegate still hears both reports, in the usual order.
    if (!StartInfo::IsShow || list.empty()) {
        if (delegate) delegate->onStartFullADSClose();
        close();
        return;
    }
    size_t index = rotationIndex(list, Keys::MainPopupFirstPKName, Keys::MainPopupCount);
    // Kept for isMTPopup, which compares it with its own pick so as not to promote one app twice
    // in a row.
    settings().setText(Keys::MainPopupCurPKName, list[index]->PackageName);
    buildNotice(list[index].get());
    // May equal the list's size after the last app; rotationIndex takes care of that at the next
    // reading.
    settings().setInteger(Keys::MainPopupCount, int(index) + 1);
    settings().flush();
    KZRunState::get().enterScreen(KZScreen::ImageNotice);
}

void Start::buildNotice(AppsADSInfoItem* item) {
    noticeItem = item;
    pine::Size win = pine::Director::getInstance()->getWinSize();
    noticeBackdrop = pine::LayerColor::create({0, 0, 0, 255}, win.width, win.height);
    addChild(noticeBackdrop);
    pine::Vec2 centre{win.width / 2, win.height / 2};
    noticePicture = KZButtonImageDown::create(item->ImageUrl, kNoticeWidth, kNoticeHeight, kNoticeWidth, kNoticeHeight, true);
    // The notice works without its picture too: the backdrop and the close button still come up,
    // so the player can move on.
    if (noticePicture) {
        noticePicture->setDelegate(this);
        noticePicture->setPosition(centre);
        noticeBackdrop->addChild(noticePicture);
    }
    if (auto* closeBtn = pine::MenuItemImage::create(Art::NoticeCloseNormal, Art::NoticeCloseSelected,
                                                     [this](pine::Ref* s) { closeBtnCallBack(s); })) {
        pine::Size size = closeBtn->getContentSize();
        // Sits 14 points inside the picture's top right corner: on a window of 720 by 1280, a
        // button 60 points square gets x = 360 + 360 - 30 - 14 = 676 and y = 640 + 600 - 30 - 14 =
        // 1196.
        closeBtn->setPosition(centre.x + kNoticeWidth / 2 - size.width / 2 - 14,
                              centre.y + kNoticeHeight / 2 - size.height / 2 - 14);
        auto* menu = pine::Menu::create({closeBtn});
        menu->setPosition(0, 0);
        noticeBackdrop->addChild(menu);
    }
}

void Start::onKZButtonImageDownTouchEvent(pine::Ref*, pine::TouchEventType type) {
    if (type != pine::TouchEventType::Ended) return;
    KZUtils::playEffect(kClick);
    // A tap opens the app's link and also ends the notice, just as the close button does.
    if (noticeItem) KZEnvironment::getInstance()->JniShowAndroidMarketLinkUrl(noticeItem->LinkUrl);
    isMTPopup();
}

void Start::closeBtnCallBack(pine::Ref*) {
    // The picture may still be downloading, so its callback is stopped before it leaves the
    // screen.
    if (noticePicture) noticePicture->stopResponseCallBack();
    KZUtils::playEffect(kClick);
    isMTPopup();
}

void Start::isMTPopup() {
    // Reached once, from the image notice, which goes with it.
    if (!noticeBackdrop) return;
    if (delegate) delegate->onStartFullADSClose();
    removeSoftly(noticeBackdrop);
    // This null is what the check at the top tests, so a second tap in the same frame does
    // nothing. The picture is a child of the backdrop and goes with it.
    noticeBackdrop = nullptr;
    noticePicture = nullptr;

    const auto& list = AppsADSInfo::ADSDialogList;
    if (!StartInfo::IsMTShow || list.empty()) {
        close();
        return;
    }
    size_t index = rotationIndex(list, Keys::MainPopupFirstPKName2, Keys::MainPopupCount2);
    // The app the image notice has just shown is not shown twice.
    std::string shown = settings().getText(Keys::MainPopupCurPKName, "");
    if (!shown.empty() && shown == list[index]->PackageName) {
        if (list.size() == 1) {
            // The only app on offer was just shown, so the popup is dropped and its rotation count
            // stays where it was.
            close();
            return;
        }
        // Moves on to the next app, wrapping at the end: in a list of three, a clash at index 2
        // gives 0, and the count stored below becomes 1, so the rotation continues from the app
        // really shown.
        index = (index + 1) % list.size();
    }
    buildPopup(list[index].get());
    settings().setInteger(Keys::MainPopupCount2, int(index) + 1);
    // Cleared once it has been compared, so the name does not linger into a later comparison.
    settings().setText(Keys::MainPopupCurPKName, "");
    settings().flush();
    KZRunState::get().enterScreen(KZScreen::TwoButtonPopup);
}

void Start::buildPopup(AppsADSInfoItem* item) {
    popupItem = item;
    pine::Size win = pine::Director::getInstance()->getWinSize();
    // Half transparent, so the title screen shows through, whereas the image notice's backdrop is
    // opaque.
    popupBackdrop = pine::LayerColor::create({0, 0, 0, 190}, win.width, win.height);
    addChild(popupBackdrop);
    auto* panel = pine::Sprite::create(Art::Panel);
    if (!panel) return;
    panel->setPosition(win.width / 2, win.height / 2);
    popupBackdrop->addChild(panel);
    pine::Size size = panel->getContentSize();

    // The icon's centre lies at 108 / 2 + 13 = 67 from the left and from the top; the title then
    // starts at 67 + 54 + 13 = 134, one margin to the right of the icon.
    float iconX = kPopupIconSide / 2 + kPopupMargin;
    popupIcon = KZSpriteImageDown::create(item->IconUrl, kPopupIconSide, kPopupIconSide);
    if (popupIcon) {
        popupIcon->setPosition(iconX, size.height - kPopupIconSide / 2 - kPopupMargin);
        panel->addChild(popupIcon);
    }
    if (auto* title = pine::Label::createWithSystemFont(item->Title, "", 33)) {
        title->setTextColor({0, 0, 0, 255});
        title->enableOutline({0, 0, 0, 255}, 1);
        title->setAnchorPoint({0, 1});
        title->setPosition(iconX + kPopupIconSide / 2 + kPopupMargin, size.height - 40);
        panel->addChild(title);
    }
    // The width is fixed at 456 and the height left open, so long text wraps and spreads evenly
    // around y = 180.
    if (auto* content = pine::Label::createWithSystemFont(item->Content, "", 27, {456, 0}, pine::TextHAlign::Center,
                                                          pine::TextVAlign::Center)) {
        content->setTextColor({0, 0, 0, 255});
        content->setAnchorPoint({0.5f, 0.5f});
        content->setPosition(size.width / 2, 180);
        panel->addChild(content);
    }
    auto* left = pine::MenuItemImage::create(Art::LeftNormal, Art::LeftSelected, [this](pine::Ref* s) { leftBtnCallBack(s); });
    auto* right =
        pine::MenuItemImage::create(Art::RightNormal, Art::RightSelected, [this](pine::Ref* s) { rightBtnCallBack(s); });
    if (!left || !right) return;
    // Half of each button's own size as its position puts the two flush into the panel's bottom
    // corners.
    left->setPosition(left->getContentSize().width / 2, left->getContentSize().height / 2);
    right->setPosition(size.width - right->getContentSize().width / 2, right->getContentSize().height / 2);
    for (auto [button, caption] : {std::pair{left, "닫기"}, std::pair{right, "확인"}}) {
        auto* label = pine::Label::createWithSystemFont(caption, "", 30, {}, pine::TextHAlign::Center,
                                                        pine::TextVAlign::Center);
        // A caption that cannot be made is left out; its button still works.
        if (!label) continue;
        label->setTextColor(kCaptionColour);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
        button->addChild(label);
    }
    auto* menu = pine::Menu::create({left, right});
    menu->setPosition(0, 0);
    panel->addChild(menu);
}

void Start::leftBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(kClick);
    close();
}

void Start::rightBtnCallBack(pine::Ref*) {
    KZUtils::playEffect(kClick);
    if (popupItem) KZEnvironment::getInstance()->JniShowAndroidMarketLinkUrl(popupItem->LinkUrl);
    close();
}

void Start::close() {
    // Stopped first, because the icon's download may outlast the popup.
    if (popupIcon) popupIcon->stopResponseCallBack();
    // The delegate is told while this node is still attached, so it can drop its pointer before
    // the removal.
    if (delegate) delegate->onStartClose();
    // The soft removal matters here: close() runs from inside a button of this node, or from
    // inside start(), and both still have to return.
    removeSoftly(this);
}

void Start::onKZEnvironmentAlertDone(int tag) {
    KZEnvironment* env = KZEnvironment::getInstance();
    // Only the update hint has an action behind its button; confirming the text notice just plays
    // the click.
    if (tag == kUpdateDialog) env->JniShowAndroidMarket(env->getPackageName());
    if (tag == kNoticeDialog || tag == kUpdateDialog) KZUtils::playEffect(kClick);
}

void Start::onKZEnvironmentAlertCancel(int tag) {
    if (tag == kUpdateDialog) KZUtils::playEffect(kClick);
}
