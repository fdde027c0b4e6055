/*
 * Passes the host's callbacks on to the running game. Dialog results go to the listener the
 * environment holds at that moment and are dropped when there is none; the other events go to the
 * environment or to the intro layer.
 */
#include "app/KZNatives.h"

#include "common/KZLayerTags.h"
#include "env/KZEnvironment.h"
#include "scenes/intro/IntroScene.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace KZNatives {

void engineStart() {
    pine::Scene* scene = pine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // The cast also gives null for a missing child, so outside the intro the signal does nothing.
    if (auto* intro = dynamic_cast<IntroScene*>(scene->getChildByTag(KZLayerTag::Intro))) intro->initStart();
}

void alertDialogDone(int tag) {
    if (auto* listener = KZEnvironment::getInstance()->currentAlertListener()) listener->onKZEnvironmentAlertDone(tag);
}

void alertDialogCancel(int tag) {
    if (auto* listener = KZEnvironment::getInstance()->currentAlertListener()) {
        listener->onKZEnvironmentAlertCancel(tag);
    }
}

void offerCoinUpdate(int amount, const std::string& message) {
    KZEnvironment::getInstance()->offerCoinUpdate(amount, message);
}

void faceBookShareSuccess() { KZEnvironment::getInstance()->faceBookShareCoinUpdate(); }

void onBackPressed() { KZEnvironment::getInstance()->BackPressed(); }

}  // namespace KZNatives
