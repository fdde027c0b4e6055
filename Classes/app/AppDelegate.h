#pragma once

#include "engine/Application.h"
#include "engine/Types.h"

// The application object the platform glue drives: start-up, background, foreground.
class AppDelegate : public pine::Application {
public:
    // Every screen is laid out on this design resolution, portrait, shown whole.
    static constexpr pine::Size kDesignSize{720, 1280};

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The view set up as at start: the platform's (or a new "Quindle" view when it has
    // none) on the design resolution, at 60 frames a second, without statistics.
    static void setUpView();
};
