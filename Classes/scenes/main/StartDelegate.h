#pragma once

// Hears the start popups over the title screen.
class StartDelegate {
public:
    virtual ~StartDelegate() = default;
    // The image notice is over (or was never due).
    virtual void onStartFullADSClose() = 0;
    // The popups are gone.
    virtual void onStartClose() = 0;
};
