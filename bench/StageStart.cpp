/*
 * Builds a stage under a repeatable random sequence and steps it for two seconds; needs a
 * HeadlessEngine set up first.
 */
#include "StageStart.h"

#include <memory>
#include <random>

#include "HeadlessEngine.h"
#include "app/KZSceneRouter.h"
#include "env/KZRunState.h"
#include "common/KZUtils.h"
#include "engine/Director.h"
#include "engine/Scene.h"

pine::Scene* startStagePastItsBanner(int n) {
    // Shared, so that copies of the callback continue one sequence.
    auto generator = std::make_shared<std::mt19937>(1);
    KZUtils::setRandomSource([generator] { return static_cast<uint32_t>((*generator)()); });
    KZRunState::get().playingStage = n;
    pine::Scene* scene = KZSceneRouter::createStageScene(n);
    if (!scene) return nullptr;
    pine::Director::getInstance()->runWithScene(scene);
    HeadlessEngine::advance(2.0);
    // Asked for afresh, in case the frames changed scenes.
    return pine::Director::getInstance()->getRunningScene();
}
