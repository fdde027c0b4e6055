#include "app/KZSceneRouter.h"

#include "app/KZStageTable.h"
#include "scenes/select/StageScene.h"

namespace KZSceneRouter {

// Until the intro scene exists the game opens on its first room.
pine::Scene* createFirstScene() { return createStageScene(1); }

pine::Scene* createStageScene(int n) {
    const KZStageDef* stage = KZStageTable::find(n);
    return stage ? stage->createScene() : nullptr;
}

pine::Scene* createStageSelectScene(bool review) { return StageScene::createScene(review); }

// The main scene arrives with the title screen.
pine::Scene* createMainScene() { return nullptr; }

}  // namespace KZSceneRouter
