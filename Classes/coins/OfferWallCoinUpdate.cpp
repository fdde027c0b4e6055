#include "coins/OfferWallCoinUpdate.h"

#include "env/KZEnvironment.h"
#include "common/KZUtils.h"
#include "scenes/select/StageScene.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

constexpr int kStageSceneTag = 2001;

}  // namespace

void OfferWallCoinUpdate::coinUpdate(int amount, const std::string& message) {
    lastAmount = amount;
    lastMessage = message;
    if (!call) {
        call = std::make_unique<Sp_UpdateOfferCoin>();
        call->setDelegate(this);
    }
    call->execute(KZEnvironment::getInstance()->getMemberID(), KZUtils::to_string(amount));
}

void OfferWallCoinUpdate::onSp_UpdateOfferCoinSuccess() {
    KZEnvironment* env = KZEnvironment::getInstance();
    // Built from the latest report: two credits in a row both show the later one.
    env->showAlertView("", lastMessage + "\n" + KZUtils::to_string(lastAmount) + "코인 획득.", "확인", "", 0, nullptr);
    int screen = env->getCurSceneScreen();
    if (screen < 2001 || screen > 2003) return;
    pine::Scene* scene = pine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (auto* stageSelect = dynamic_cast<StageScene*>(scene->getChildByTag(kStageSceneTag))) stageSelect->updateCoin();
}
