/*
 * Makes the shared run state on the first get() and hands the same object to every later caller.
 */
#include "env/KZRunState.h"

#include <cassert>

#include "env/KZEnvironment.h"
#include "net/holders/AppsADSInfo.h"
#include "net/holders/AppsInfo.h"
#include "net/holders/MemberInfo.h"
#include "net/holders/StartInfo.h"

KZRunState& KZRunState::get() {
    static KZRunState state;
    return state;
}

// These values repeat the field initialisers in the header, so a changed default has to be changed
// in both places.
void KZRunState::reset() {
    curSceneScreen = KZScreen::Main;
    curBMG = 1;
    playingStage = 1;
    isShowFail = false;
    isBGM = true;
    startPopupsShown = false;
    MemberInfo::reset();
    StartInfo::reset();
    AppsInfo::reset();
    AppsADSInfo::reset();
    KZEnvironment::releaseInstance();
}

void KZRunState::enterScreen(int id) {
    // With NDEBUG set the check is gone and the value is stored as it is; 3010 passes, 3011 does
    // not.
    assert(KZScreen::isKnown(id) && "a screen identifier the game gives meaning to");
    curSceneScreen = id;
}

KZSubscription KZRunState::onCoinChanged(std::function<void(const KZCoinChange&)> listener) {
    return coinNews.subscribe(std::move(listener));
}
