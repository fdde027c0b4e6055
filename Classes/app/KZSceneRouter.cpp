/*
 * Turns a request for a screen into a new scene. Stages are looked up in the stage table, so a row
 * added there is reachable without a change here.
 */
#include "app/KZSceneRouter.h"

#include "app/KZStageTable.h"
#include "scenes/intro/IntroScene.h"
#include "scenes/main/MainScene.h"
#include "scenes/select/StageScene.h"

namespace KZSceneRouter {

pine::Scene* createFirstScene() { return IntroScene::createScene(); }

pine::Scene* createStageScene(int n) {
    const KZStageDef* stage = KZStageTable::find(n);
    return stage ? stage->createScene() : nullptr;
}

pine::Scene* createStageSelectScene(bool review) { return StageScene::createScene(review); }

pine::Scene* createMainScene() { return MainScene::createScene(); }

}  // namespace KZSceneRouter
