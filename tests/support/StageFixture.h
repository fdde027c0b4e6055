#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "common/KZLayerTags.h"
#include "env/KZEnvironment.h"
#include "env/KZRunState.h"
#include "stages/framework/KZItemStage.h"
#include "stages/framework/StageGetItemLayer.h"
#include "engine/Audio.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

// One stage on the headless engine with fresh shared game state, the sounds it
// starts kept in order, and helpers to pick up, drag and drop its items.
class StageFixture : public EngineFixture {
protected:
    static constexpr pine::Vec2 kSlot{360, 86};
    static constexpr float kDragLift = 70;
    static constexpr const char* kDoneButton = "images/stage/game_getItem_done_btn_n.png";
    static constexpr const char* kWarningText = "아이템은 1개만\n보유 가능";

    void SetUp() override;
    void TearDown() override;

    // Runs stage T as the game does and plays past its banner and the room's fade-in.
    template <typename T>
    T* startStage(int number) {
        KZRunState::get().playingStage = number;
        pine::Scene* stageScene = T::createScene();
        if (!stageScene) {
            ADD_FAILURE() << "stage " << number << " could not be set up";
            return nullptr;
        }
        director()->runWithScene(stageScene);
        advance(kPastBanner);
        auto* stage = dynamic_cast<T*>(scene()->getChildByTag(KZLayerTag::ofStage(number)));
        if (!stage) ADD_FAILURE() << "no stage layer tagged " << 3000 + number;
        return stage;
    }

    int screen() const { return KZEnvironment::getInstance()->getCurSceneScreen(); }

    // Every node of the running scene that shows `image`, hidden ones too, in drawing order.
    std::vector<pine::Node*> nodesShowing(const std::string& image) const;
    // The index-th of them; fails the test if there is none.
    pine::Node* nodeShowing(const std::string& image, size_t index = 0) const;
    static pine::Vec2 centreOf(const pine::Node* node);

    // Down and up at the same instant, so that no frame passes.
    void press(pine::Vec2 p);
    void press(const pine::Node* node) { press(centreOf(node)); }
    // Taps the object, which hands the player an item, then closes the item panel.
    void takeItem(const pine::Node* object);
    // Drags the held item out of the slot so that its centre ends at `itemCentre`, and lets go.
    void dropHeldItemAt(pine::Vec2 itemCentre);

    // Effects started with this name, in order of their ids.
    std::vector<uint32_t> effectIds(const std::string& name) const;
    size_t effectCount(const std::string& name) const { return effectIds(name).size(); }
    bool effectPlaying(uint32_t id) const;

    // The overlays of this kind in the stage layer.
    std::vector<pine::Node*> overlaysNamed(const pine::Node* stage, const std::string& className) const;

    std::vector<pine::AudioEvent> audioEvents;

private:
    static constexpr double kPastBanner = 1.8;  // 1.5 s banner, 0.2 s fade-in
};

// The node sits at `expected`, to a thousandth of a point: frame steps add up in floats.
::testing::AssertionResult isAt(const pine::Node* node, pine::Vec2 expected);
