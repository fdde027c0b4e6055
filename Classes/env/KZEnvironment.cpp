/*
 * Creates the shared environment on first use and carries out the services that need more than a
 * forwarding call: sound preloading, leaving the app and coin updates.
 */
#include "env/KZEnvironment.h"

#include "coins/FaceBookShareCoinUpdate.h"
#include "coins/OfferWallCoinUpdate.h"
#include "common/KZAssets.h"
#include "common/KZUtils.h"
#include "engine/Director.h"

namespace {
KZEnvironment* instance = nullptr;
}  // namespace

KZEnvironment* KZEnvironment::getInstance() {
    if (!instance) instance = new KZEnvironment();
    return instance;
}

// A later getInstance makes a fresh object, with empty identifier caches and no dialog listener.
void KZEnvironment::releaseInstance() {
    delete instance;
    instance = nullptr;
}

// Both are defined here because the unique_ptr member needs the complete OfferWallCoinUpdate,
// which the header only declares.
KZEnvironment::KZEnvironment() = default;
KZEnvironment::~KZEnvironment() = default;

void KZEnvironment::soundPreload() {
    KZUtils::stopBackgroundMusic();
    KZUtils::stopAllEffects();
    for (const char* music : KZAssets::Sound::Music) KZUtils::preloadBackgroundMusic(music);
    for (const char* effect : KZAssets::Sound::Effects) KZUtils::preloadEffect(effect);
}

void KZEnvironment::forgetAlertListener(const KZEnvironmentAlertDelegate* listener) {
    // Uses the pointer directly, since getInstance would create a new environment when a listener
    // dies after releaseInstance.
    if (instance) instance->dialogs.forget(listener);
}

void KZEnvironment::exit() { pine::Director::getInstance()->end(); }

void KZEnvironment::offerCoinUpdate(int amount, const std::string& message) {
    if (!offerWallCoinUpdate) offerWallCoinUpdate = std::make_unique<OfferWallCoinUpdate>();
    offerWallCoinUpdate->coinUpdate(amount, message);
}

void KZEnvironment::faceBookShareCoinUpdate() { FaceBookShareCoinUpdate::start(); }
