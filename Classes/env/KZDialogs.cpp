/*
 * Keeps one listener for host dialogs and passes each answer on to it with its tag.
 */
#include "env/KZDialogs.h"

#include "env/KZEnvironmentAlertDelegate.h"
#include "env/KZHostBridge.h"

void KZDialogs::show(const std::string& title, const std::string& message, const std::string& positive,
                     const std::string& negative, int tag, KZEnvironmentAlertDelegate* newListener) {
    // Set before the host is called, so an answer given during that call already finds the new
    // listener.
    listener = newListener;
    host.JniShowAlertDialog(title, message, positive, negative, tag);
}

void KZDialogs::done(int tag) const {
    if (listener) listener->onKZEnvironmentAlertDone(tag);
}

void KZDialogs::cancel(int tag) const {
    if (listener) listener->onKZEnvironmentAlertCancel(tag);
}

void KZDialogs::forget(const KZEnvironmentAlertDelegate* leaving) {
    // An older listener that dies must not clear the one that replaced it.
    if (listener == leaving) listener = nullptr;
}
