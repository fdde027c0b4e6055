#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Ref.h"

// The host's own screens over the game, as the phone's activity would show them:
// dialogs, the banner ad, the full-screen ad, the offer wall and the share sheet.
// They are nodes of their own tree, drawn after the scene and never part of it, in
// design points. While a panel is open it takes every touch; the banner takes those
// that land on it.
class HostPanels {
public:
    HostPanels();
    ~HostPanels();
    HostPanels(const HostPanels&) = delete;
    HostPanels& operator=(const HostPanels&) = delete;

    // An empty negative label means one button. `answer` gets true for the positive button.
    void showDialog(const std::string& title, const std::string& message, const std::string& positive,
                    const std::string& negative, std::function<void(bool positive)> answer);
    void setBannerShown(bool shown);
    bool isBannerShown() const;
    void showFullScreenAd();
    // `credit` gets the amount the player picked.
    void showOfferWall(std::function<void(int amount)> credit);
    void showShareSheet(std::function<void()> shared);

    // A touch in design points. True when the panels claim it; the moves and the end
    // of a claimed touch then come here, those of any other touch go to the game.
    bool pointerDown(pine::Vec2 at);
    void pointerMove(pine::Vec2 at);
    void pointerUp(pine::Vec2 at);
    // True when an open panel took the back key (dialogs wait for a button; the others close).
    bool back();
    // Presses the positive or negative button of the newest dialog; false when none is open.
    bool answerNewestDialog(bool positive);

    size_t openPanelCount() const { return panels_.size(); }
    // What the newest open panel says, title first, for tests and logs.
    std::vector<std::string> newestPanelTexts() const;
    pine::Node* root() const { return root_.get(); }

private:
    struct Button {
        pine::LayerColor* face;
        std::function<void()> action;
    };
    struct Panel {
        int id;
        bool isDialog = false;
        bool closesOnTap = false;  // the full-screen ad
        pine::RefPtr<pine::Node> node;
        std::vector<Button> buttons;
        std::function<void(bool)> answer;  // dialogs
        std::vector<std::string> texts;
    };
    struct CardButton {
        std::string text;
        pine::Color4B textColour;
        std::function<void()> action;
    };

    Panel& open(Panel panel);
    void close(int id);
    Panel& card(const std::string& title, const std::string& message,
                const std::vector<std::vector<CardButton>>& rows);
    const Button* buttonAt(const Panel& panel, pine::Vec2 at) const;
    void setPressed(const Button* button);

    pine::RefPtr<pine::Node> root_;
    pine::RefPtr<pine::Node> banner_;
    std::vector<std::unique_ptr<Panel>> panels_;  // the newest last
    int nextId_ = 1;
    bool bannerTouch_ = false;
    bool bannerLabelled_ = false;
    int pressedPanel_ = 0;
    const Button* pressed_ = nullptr;
};
