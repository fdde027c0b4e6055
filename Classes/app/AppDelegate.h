#pragma once

#include "engine/Application.h"

// The application object the platform glue drives: start-up, background, foreground.
class AppDelegate : public pine::Application {
public:
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
