#pragma once

// Receives the result of the host dialog opened last, with the tag it was opened with.
class KZEnvironmentAlertDelegate {
public:
    // Forgets itself as the current dialog listener: a late answer then reaches nothing.
    virtual ~KZEnvironmentAlertDelegate();
    virtual void onKZEnvironmentAlertDone(int tag) = 0;
    virtual void onKZEnvironmentAlertCancel(int tag) = 0;
};
