#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "HeadlessEngine.h"
#include "env/KZEnvironment.h"
#include "app/KZSceneRouter.h"
#include "common/KZUtils.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"

namespace {

// Above the sofa and the drawers, right of the hint button: no item covers it, so
// every menu looks through all its items and none claims the touch.
constexpr pine::Vec2 kEmptySpot{600, 1150};
// The stage banner slides away after 1.5 s; the room then fades in.
constexpr double kBannerSeconds = 2.0;

// Empty when a touch on the empty spot reaches every menu and no item takes it; otherwise why not.
std::string whyNotSearched(const pine::Node* node) {
    if (auto* menu = dynamic_cast<const pine::Menu*>(node)) {
        if (!menu->isEnabled() || !menu->isVisibleInTree()) return "a menu cannot take touches yet";
    }
    if (auto* item = dynamic_cast<const pine::MenuItem*>(node)) {
        if (item->isVisibleInTree() && item->isEnabled() && item->getWorldBoundingBox().containsPoint(kEmptySpot)) {
            return "an item covers the empty spot";
        }
    }
    for (const pine::Node* child : node->getChildren()) {
        if (std::string why = whyNotSearched(child); !why.empty()) return why;
    }
    return {};
}

// Stage 1 started as the simulator starts it, past its banner, with a fixed phone place.
class Stage1Room {
public:
    Stage1Room() {
        if (!engine_.error().empty()) {
            error_ = engine_.error();
            return;
        }
        auto generator = std::make_shared<std::mt19937>(1);
        KZUtils::setRandomSource([generator] { return static_cast<uint32_t>((*generator)()); });
        KZRunState::get().playingStage = 1;
        pine::Scene* scene = KZSceneRouter::createStageScene(1);
        if (!scene) {
            error_ = "stage 1 cannot be built";
            return;
        }
        pine::Director::getInstance()->runWithScene(scene);
        HeadlessEngine::advance(kBannerSeconds);
        error_ = whyNotSearched(pine::Director::getInstance()->getRunningScene());
    }

    ~Stage1Room() {
        // The scene's layers still reach the environment while they die.
        pine::Director::destroyInstance();
        KZEnvironment::releaseInstance();
        KZUtils::setRandomSource(nullptr);
    }

    const std::string& error() const { return error_; }

    void tapEmptySpot() {
        pine::EventDispatcher* events = pine::Director::getInstance()->getEventDispatcher();
        pine::Touch touch{++touchId_, kEmptySpot, kEmptySpot, kEmptySpot};
        events->touchBegan(touch);
        events->touchEnded(touch);
    }

private:
    HeadlessEngine engine_;
    std::string error_;
    int touchId_ = 0;
};

void BM_Stage1Frame(benchmark::State& state) {
    Stage1Room room;
    if (!room.error().empty()) {
        state.SkipWithError(room.error().c_str());
        return;
    }
    pine::Director* director = pine::Director::getInstance();
    for (auto _ : state) {
        room.tapEmptySpot();
        director->stepFrame();
    }
}
BENCHMARK(BM_Stage1Frame);

void BM_Stage1StepFrame(benchmark::State& state) {
    Stage1Room room;
    if (!room.error().empty()) {
        state.SkipWithError(room.error().c_str());
        return;
    }
    pine::Director* director = pine::Director::getInstance();
    for (auto _ : state) director->stepFrame();
}
BENCHMARK(BM_Stage1StepFrame);

}  // namespace
