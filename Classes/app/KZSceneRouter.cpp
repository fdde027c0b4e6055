#include "app/KZSceneRouter.h"

#include "stages/Stage1.h"
#include "stages/Stage2.h"
#include "stages/Stage3.h"
#include "stages/Stage4.h"
#include "scenes/select/StageScene.h"

namespace KZSceneRouter {

// Until the intro scene exists the game opens on its first room.
pine::Scene* createFirstScene() { return Stage1::createScene(); }

pine::Scene* createStageScene(int n) {
    switch (n) {
        case 1: return Stage1::createScene();
        case 2: return Stage2::createScene();
        case 3: return Stage3::createScene();
        case 4: return Stage4::createScene();
        default: return nullptr;
    }
}

pine::Scene* createStageSelectScene(bool review) { return StageScene::createScene(review); }

// The main scene arrives with the title screen.
pine::Scene* createMainScene() { return nullptr; }

}  // namespace KZSceneRouter
