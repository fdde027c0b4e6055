#include "app/KZNatives.h"

#include "env/KZEnvironment.h"

namespace KZNatives {

// The intro layer that this starts arrives with the intro scene; until then no
// running scene holds one and the call does nothing.
void engineStart() {}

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
