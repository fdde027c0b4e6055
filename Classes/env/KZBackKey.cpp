#include "env/KZBackKey.h"

#include "app/KZSceneRouter.h"
#include "env/KZHostBridge.h"
#include "env/KZRunState.h"
#include "env/KZScreen.h"
#include "engine/Director.h"

void KZBackKey::pressed(int screen) {
    auto* director = pine::Director::getInstance();
    if (screen == KZScreen::Main) {
        host.JniAppExit();
    } else if (screen == KZScreen::StageSelect) {
        if (pine::Scene* scene = KZSceneRouter::createMainScene()) director->replaceScene(scene);
    } else if (KZScreen::isStage(screen)) {
        if (pine::Scene* scene = KZSceneRouter::createStageSelectScene(false)) {
            KZRunState::get().enterScreen(KZScreen::StageSelect);
            director->replaceScene(scene);
        }
    }
    // The image notice closes with the start popups of the main scene, which arrive
    // with that scene.
}
