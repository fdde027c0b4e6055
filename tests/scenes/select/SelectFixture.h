#pragma once

#include <string>
#include <vector>

#include "GameFixture.h"
#include "scenes/select/StageScene.h"
#include "engine/Label.h"
#include "engine/Menu.h"

// The stage-select screen on the headless engine, with the run's state reset around
// each test (by GameFixture) and its parts found by what they show.
class SelectFixture : public GameFixture {
public:
    static constexpr const char* kClick = "sounds/sound_btn_click.mp3";
    static constexpr const char* kFont = "fonts/BMDOHYEON_ttf.ttf";
    static constexpr const char* kShareUsed = "images/stage/offer_btn_facebook_d.png";

protected:
    // Runs a new stage-select scene; its layer, tagged 2001.
    StageScene* startSelect(bool review = false);
    StageScene* layer() const;

    pine::MenuItemImage* stageButton(int n) const;
    pine::Label* numberOf(int n) const;
    pine::Label* coinLabel() const;
    pine::MenuItemImage* shareButton() const;
    pine::MenuItemImage* freeChargeButton() const;
    pine::Menu* bottomMenu() const;

    // Down and up at the same instant, as a second finger in the frame of the first.
    void press(const pine::Node* node);
    int screen() const;
    // The host methods called, in order, GetPackageName and the other getters left out.
    std::vector<std::string> methodsCalled() const;
    // The arguments of each call to `method`, in order.
    std::vector<std::vector<pine::JavaValue>> callsOf(const std::string& method) const;

private:
    pine::MenuItemImage* itemShowing(const std::vector<std::string>& normalImages) const;
};
