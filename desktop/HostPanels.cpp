/*
 * Keeps the host's screens as a stack of panels over a banner, and sends touches and the back key
 * to the newest one. The show methods describe a panel, mostly as a card of texts and button rows,
 * and open gives it an id and puts it on top. Button actions know their panel by that id, not by
 * pointer, so an action that comes after its panel has gone finds nothing to close. Closing
 * destroys the panel and its callbacks, so code that runs a callback must first hold a copy.
 */
#include "HostPanels.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"

namespace {

const pine::Color4B kInk{33, 33, 33, 255};
const pine::Color4B kMutedInk{97, 97, 97, 255};
const pine::Color4B kAccent{25, 118, 210, 255};
const pine::Color3B kFace{255, 255, 255};
const pine::Color3B kFacePressed{224, 224, 224};
constexpr float kCardWidth = 600, kPadding = 40, kGap = 24, kButtonHeight = 96;

pine::Size designSize() { return pine::Director::getInstance()->getWinSize(); }

// Centred, wrapped at `width`; null when no font can draw it (then the panel goes without).
pine::Label* textLabel(const std::string& text, float fontSize, float width, pine::Color4B colour) {
    if (text.empty()) return nullptr;
    pine::Label* label = pine::Label::createWithSystemFont(text, "", fontSize, {width, 0}, pine::TextHAlign::Center,
                                                           pine::TextVAlign::Top);
    if (label) label->setTextColor(colour);
    return label;
}

pine::LayerColor* dimmer() {
    pine::Size win = designSize();
    return pine::LayerColor::create({0, 0, 0, 140}, win.width, win.height);
}

}  // namespace

// The banner is added at order 0 and panels at order 1, so an open panel covers it.
HostPanels::HostPanels() : root_(pine::Node::create()) {
    pine::Size win = designSize();
    banner_ = pine::LayerColor::create({48, 48, 48, 255}, win.width, 100);
    banner_->setVisible(false);
    root_->addChild(banner_.get(), 0);
}

HostPanels::~HostPanels() = default;

// Ids are handed out only here. Methods that need the id inside their button actions read nextId_
// beforehand, so nothing else may open a panel in between. Each panel has its own heap block,
// which keeps the returned reference and pressed_ valid when the vector grows.
HostPanels::Panel& HostPanels::open(Panel panel) {
    panel.id = nextId_++;
    root_->addChild(panel.node.get(), 1);
    panels_.push_back(std::make_unique<Panel>(std::move(panel)));
    return *panels_.back();
}

void HostPanels::close(int id) {
    auto it = std::find_if(panels_.begin(), panels_.end(), [id](const auto& p) { return p->id == id; });
    if (it == panels_.end()) return;
    // pressed_ points into this panel's buttons and would dangle after the erase.
    if (pressedPanel_ == id) pressed_ = nullptr, pressedPanel_ = 0;
    (*it)->node->removeFromParent();
    panels_.erase(it);
}

// Lays out a white card from the top down and opens it. Each row needs at least one button, since
// the card's width is divided by their number.
HostPanels::Panel& HostPanels::card(const std::string& title, const std::string& message,
                                    const std::vector<std::vector<CardButton>>& rows) {
    pine::Size win = designSize();
    float textWidth = kCardWidth - 2 * kPadding;
    pine::Label* titleLabel = textLabel(title, 34, textWidth, kInk);
    pine::Label* messageLabel = textLabel(message, 28, textWidth, kMutedInk);
    float titleHeight = titleLabel ? titleLabel->getContentSize().height : 0;
    float messageHeight = messageLabel ? messageLabel->getContentSize().height : 0;
    float buttonsHeight = kButtonHeight * float(rows.size());
    // With a title 40 high, a message 60 high and one row, this is 40 + 40 + 24 + 60 + 40 + 96 =
    // 300. The gap counts only when both texts are there.
    float height = kPadding + titleHeight + (titleLabel && messageLabel ? kGap : 0) + messageHeight + kPadding +
                   buttonsHeight;

    Panel panel;
    panel.node = pine::Node::create();
    panel.node->addChild(dimmer());
    pine::LayerColor* body = pine::LayerColor::create({255, 255, 255, 255}, kCardWidth, height);
    body->setPosition((win.width - kCardWidth) / 2, std::round((win.height - height) / 2));
    panel.node->addChild(body);
    float y = height - kPadding;
    // Labels hang from their top edge, so y is where the next one starts. In a card 300 high, a
    // title 40 high starts at 260 and the message at 196; a message 60 high then ends at 136, the
    // padding above the 96 of buttons.
    for (pine::Label* label : {titleLabel, messageLabel}) {
        if (!label) continue;
        label->setAnchorPoint({0.5f, 1});
        label->setPosition(kCardWidth / 2, y);
        body->addChild(label);
        panel.texts.push_back(label->getString());
        y -= label->getContentSize().height + kGap;
    }
    // Hairlines between the buttons are the grey showing through.
    body->addChild(pine::LayerColor::create({210, 210, 210, 255}, kCardWidth, buttonsHeight + 1));
    for (size_t r = 0; r < rows.size(); ++r) {
        // y grows upwards, so the first row gets the highest place: of four rows, row 0 sits at
        // 288 and row 3 at 0.
        float rowY = kButtonHeight * float(rows.size() - 1 - r);
        float cellWidth = kCardWidth / float(rows[r].size());
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const CardButton& cardButton = rows[r][c];
            // Later buttons give up one point on their left for the hairline. Two in a row have
            // cells of 300: the first covers 0 to 300, the second 301 to 600.
            float left = cellWidth * float(c) + (c > 0 ? 1 : 0);
            pine::LayerColor* face = pine::LayerColor::create({255, 255, 255, 255}, cellWidth - (c > 0 ? 1 : 0),
                                                              kButtonHeight - 1);
            face->setPosition(left, rowY);
            if (pine::Label* label = textLabel(cardButton.text, 30, face->getContentSize().width - 16, cardButton.textColour)) {
                label->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
                face->addChild(label);
            }
            body->addChild(face);
            // Recorded even when no label could be made, as the button still works then. The title
            // and message are recorded only if they have a label.
            panel.texts.push_back(cardButton.text);
            panel.buttons.push_back({face, cardButton.action});
        }
    }
    return open(std::move(panel));
}

void HostPanels::showDialog(const std::string& title, const std::string& message, const std::string& positive,
                            const std::string& negative, std::function<void(bool)> answer) {
    // The id that open will give this dialog when card calls it below.
    int id = nextId_;
    auto press = [this, id](bool which) {
        return [this, id, which] {
            // The answer is looked up at the time of the press, because it is stored only after
            // card has built the buttons. A dialog already closed is not found, so it cannot
            // answer twice.
            auto it = std::find_if(panels_.begin(), panels_.end(), [id](const auto& p) { return p->id == id; });
            if (it == panels_.end()) return;
            // Closed first: the answer may open the next dialog.
            std::function<void(bool)> reply = (*it)->answer;
            close(id);
            if (reply) reply(which);
        };
    };
    std::vector<CardButton> row;
    // As on Android: the negative button on the left, the positive one on the right.
    if (!negative.empty()) row.push_back({negative, kMutedInk, press(false)});
    // There is always a positive button, even with an empty label: the back key does not close a
    // dialog, so without a button the player could not leave it.
    row.push_back({positive.empty() ? "확인" : positive, kAccent, press(true)});
    Panel& panel = card(title, message, {row});
    panel.isDialog = true;
    panel.answer = std::move(answer);
}

void HostPanels::setBannerShown(bool shown) {
    // Its text is laid out when first shown: the page's fonts arrive after its start.
    if (shown && !bannerLabelled_) {
        pine::Size win = designSize();
        if (pine::Label* label = textLabel("배너 광고", 28, win.width, {255, 255, 255, 255})) {
            label->setPosition(win.width / 2, 50);
            banner_->addChild(label);
            // Set only once a label exists, so a failed attempt is repeated the next time the
            // banner is shown.
            bannerLabelled_ = true;
        }
    }
    banner_->setVisible(shown);
}
bool HostPanels::isBannerShown() const { return banner_->isVisible(); }

void HostPanels::showFullScreenAd() {
    pine::Size win = designSize();
    Panel panel;
    // This panel has no buttons; pointerUp closes it wherever the touch ends.
    panel.closesOnTap = true;
    panel.node = pine::LayerColor::create({24, 24, 24, 255}, win.width, win.height);
    const std::pair<const char*, float> lines[] = {{"전면 광고", 64}, {"화면을 누르면 닫힙니다", 28}};
    float y = win.height / 2 + 40;
    for (const auto& [text, size] : lines) {
        if (pine::Label* label = textLabel(text, size, win.width - 80, {255, 255, 255, 255})) {
            label->setPosition(win.width / 2, y);
            panel.node->addChild(label);
        }
        panel.texts.push_back(text);
        y -= 120;
    }
    open(std::move(panel));
}

void HostPanels::showOfferWall(std::function<void(int)> credit) {
    int id = nextId_;
    auto offer = [this, id, credit](int amount) {
        return [this, id, credit, amount] {
            // Closed before the credit is paid, so whatever the callback opens is not under this
            // panel.
            close(id);
            if (credit) credit(amount);
        };
    };
    std::vector<std::vector<CardButton>> rows;
    for (int amount : {10, 30, 50}) rows.push_back({{std::to_string(amount) + " 코인 받기", kAccent, offer(amount)}});
    rows.push_back({{"닫기", kMutedInk, [this, id] { close(id); }}});
    card("무료 충전소", "광고를 보고 코인을 받으세요.", rows);
}

// Only the share button calls the callback, after closing the sheet; cancelling or the back key
// just closes it.
void HostPanels::showShareSheet(std::function<void()> shared) {
    int id = nextId_;
    card("페이스북 공유", "친구들에게 퀸들을 알리고 코인을 받으세요.",
         {{{"취소", kMutedInk, [this, id] { close(id); }},
           {"공유", kAccent, [this, id, shared] {
                close(id);
                if (shared) shared();
            }}}});
}

const HostPanels::Button* HostPanels::buttonAt(const Panel& panel, pine::Vec2 at) const {
    for (const Button& button : panel.buttons)
        if (button.face->getWorldBoundingBox().containsPoint(at)) return &button;
    return nullptr;
}

// Moves the grey highlight from the old button to the new one; null only clears it. The button
// must belong to the newest panel, whose id is stored beside it.
void HostPanels::setPressed(const Button* button) {
    if (pressed_) pressed_->face->setColor(kFace);
    pressed_ = button;
    pressedPanel_ = button ? panels_.back()->id : 0;
    if (pressed_) pressed_->face->setColor(kFacePressed);
}

// An open panel claims the touch even off its buttons, so nothing reaches the game or the banner
// beneath.
bool HostPanels::pointerDown(pine::Vec2 at) {
    if (!panels_.empty()) {
        setPressed(buttonAt(*panels_.back(), at));
        return true;
    }
    bannerTouch_ = banner_->isVisible() && banner_->getWorldBoundingBox().containsPoint(at);
    return bannerTouch_;
}

void HostPanels::pointerMove(pine::Vec2 at) {
    // Sliding back on does not restore the press; a new touch is needed.
    if (panels_.empty() || !pressed_) return;
    // A press that slides off its button is not a press any more.
    if (!pressed_->face->getWorldBoundingBox().containsPoint(at)) setPressed(nullptr);
}

void HostPanels::pointerUp(pine::Vec2 at) {
    if (bannerTouch_) {
        bannerTouch_ = false;
        pine::log(pine::LogLevel::Info, "host", "the banner ad was tapped");
        return;
    }
    if (panels_.empty()) return;
    Panel& top = *panels_.back();
    if (top.closesOnTap) {
        close(top.id);
        return;
    }
    // Counts as a press only if the touch began on this button, ends on it, and its panel is still
    // the newest. If another panel opened while the finger was down, nothing runs.
    const Button* button = pressed_ && pressedPanel_ == top.id && buttonAt(top, at) == pressed_ ? pressed_ : nullptr;
    // Must come before the action, which may destroy the face whose colour is put back here.
    setPressed(nullptr);
    if (button) {
        std::function<void()> action = button->action;  // the action closes the panel that holds it
        action();
    }
}

bool HostPanels::back() {
    if (panels_.empty()) return false;
    // A dialog stays open, yet the key still counts as taken, so the caller does not pass it on to
    // the game.
    if (!panels_.back()->isDialog) close(panels_.back()->id);
    return true;
}

bool HostPanels::answerNewestDialog(bool positive) {
    // Searches down from the newest and passes over other kinds of panel, so a dialog under a
    // full-screen ad is answered while the ad stays open.
    for (auto it = panels_.rbegin(); it != panels_.rend(); ++it) {
        if (!(*it)->isDialog) continue;
        std::function<void(bool)> reply = (*it)->answer;
        close((*it)->id);
        if (reply) reply(positive);
        return true;
    }
    return false;
}

// A title without a label is missing from the list, so the first entry may be the message or a
// button's text.
std::vector<std::string> HostPanels::newestPanelTexts() const {
    return panels_.empty() ? std::vector<std::string>{} : panels_.back()->texts;
}
