#pragma once

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Audio.h"
#include "engine/JavaBridge.h"
#include "engine/MenuItem.h"

class Stage1;
class StageClearLayer;

// Every node under root, root first, in drawing order.
std::vector<pine::Node*> allNodes(pine::Node* root);
std::vector<pine::Node*> nodesWhere(pine::Node* root, const std::function<bool(pine::Node*)>& pick);

// The game on the headless engine: a host that answers every method of the Android
// activity and keeps each call with its arguments, the audio traced, the shared game
// state reset and the random draws under the test's control.
class GameFixture : public EngineFixture {
protected:
    struct HostCall {
        std::string method;
        std::vector<pine::JavaValue> args;
    };

    void SetUp() override;
    void TearDown() override;

    // The draws the game makes from now on, in order; past the end it draws 0.
    void setDraws(std::vector<uint32_t> draws);

    // Runs (or replaces the running scene with) a new Stage 1 and returns it.
    Stage1* startStage1();
    // The stage layer of the running scene, if it is a Stage 1.
    Stage1* runningStage1();
    // Past the banner and the room's fade-in: the room takes taps.
    void skipBanner() { advance(1.8); }

    void tapNode(pine::Node* node);
    // Names the running scene, to tell later whether it is still the one running.
    void markScene() { scene()->setName("marked"); }
    bool sceneIsMarked() { return scene() && scene()->getName() == "marked"; }
    int countHostCalls(const std::string& method) const;
    // Effects started, by name, in order.
    std::vector<std::string> effectsPlayed() const;
    int countEffect(const std::string& name) const;
    std::vector<pine::AudioEvent> musicEvents() const;

    // Every clear overlay in the running scene.
    std::vector<StageClearLayer*> clearOverlays();

    std::vector<HostCall> hostLog;
    std::vector<pine::AudioEvent> audioEvents;

private:
    std::vector<uint32_t> draws_;
    size_t nextDraw_ = 0;
};

// The objects of Stage 1's room in the order they were put into its menu.
struct Stage1Room {
    explicit Stage1Room(pine::Node* stage);
    bool complete() const { return drawer1 && drawer2 && drawerOpen1 && phone && drawerOpen2 && cushion1 && cushion2; }

    pine::Node* sofa = nullptr;
    pine::Node* menu = nullptr;
    pine::MenuItemImage* drawer1 = nullptr;
    pine::MenuItemImage* drawer2 = nullptr;
    pine::MenuItemImage* drawerOpen1 = nullptr;
    pine::MenuItemImage* phone = nullptr;
    pine::MenuItemImage* drawerOpen2 = nullptr;
    pine::MenuItemImage* cushion1 = nullptr;
    pine::MenuItemImage* cushion2 = nullptr;
};
