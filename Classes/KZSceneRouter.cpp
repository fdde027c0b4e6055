#include "KZSceneRouter.h"

#include "Stage1.h"
#include "Stage2.h"
#include "Stage3.h"
#include "Stage4.h"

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

// The stage-select and main scenes arrive with their screens.
pine::Scene* createStageSelectScene(bool /*review*/) { return nullptr; }
pine::Scene* createMainScene() { return nullptr; }

}  // namespace KZSceneRouter
