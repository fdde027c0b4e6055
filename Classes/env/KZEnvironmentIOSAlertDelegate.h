#pragma once

// The alert callbacks of the other mobile platform; the Android path never calls them.
class KZEnvironmentIOSAlertDelegate {
public:
    virtual ~KZEnvironmentIOSAlertDelegate() = default;
    virtual void onKZEnvironmentIOSAlertDone(int tag) = 0;
    virtual void onKZEnvironmentIOSAlertCancel(int tag) = 0;
};
