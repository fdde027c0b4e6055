/*
 * Maps the current screen to one back action, and does nothing for a screen it does not list.
 */
#include "env/KZBackKey.h"

#include "app/KZSceneRouter.h"
#include "common/KZLayerTags.h"
#include "env/KZHostBridge.h"
#include "env/KZRunState.h"
#include "env/KZScreen.h"
#include "scenes/main/MainScene.h"
#include "engine/Director.h"
#include "engine/Scene.h"

void KZBackKey::pressed(int screen) {
    auto* director = pine::Director::getInstance();
    if (screen == KZScreen::Main) {
        host.JniAppExit();
    } else if (screen == KZScreen::StageSelect) {
        if (pine::Scene* scene = KZSceneRouter::createMainScene()) director->replaceScene(scene);
    } else if (KZScreen::isStage(screen)) {
        if (pine::Scene* scene = KZSceneRouter::createStageSelectScene(false)) {
            // Entered only once the new scene exists, so a failed creation leaves both the scene
            // and the recorded screen unchanged.
            KZRunState::get().enterScreen(KZScreen::StageSelect);
            director->replaceScene(scene);
        }
    } else if (screen == KZScreen::ImageNotice) {
        pine::Scene* scene = director->getRunningScene();
        // The notice is reached through the running scene's main layer; without a scene, that
        // layer or its popups, the key does nothing.
        auto* main = scene ? dynamic_cast<MainScene*>(scene->getChildByTag(KZLayerTag::Main)) : nullptr;
        if (main && main->getStartPopups()) main->getStartPopups()->closeBtnCallBack(nullptr);
    }
}
