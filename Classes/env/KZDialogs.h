#pragma once

#include <string>

class KZEnvironmentAlertDelegate;
class KZHostBridge;

// The host's dialogs: the result of the one opened last goes to the listener it was
// opened with. The listener is not owned; one that dies forgets itself here first.
class KZDialogs {
public:
    explicit KZDialogs(KZHostBridge& host) : host(host) {}

    // The listener (null included) replaces the current one, then the host shows the dialog.
    void show(const std::string& title, const std::string& message, const std::string& positive,
              const std::string& negative, int tag, KZEnvironmentAlertDelegate* listener);
    KZEnvironmentAlertDelegate* currentListener() const { return listener; }
    // The positive or negative button of the dialog with `tag`; dropped without a listener.
    void done(int tag) const;
    void cancel(int tag) const;
    void forget(const KZEnvironmentAlertDelegate* leaving);

private:
    KZHostBridge& host;
    KZEnvironmentAlertDelegate* listener = nullptr;
};
