// quindle: the game in a desktop window, standing in for the Android activity.
#include <iostream>

#include "DesktopApp.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = parseDesktopOptions(argc, argv, &error);
    if (!options) {
        std::cerr << "quindle: " << error << '\n' << kDesktopUsage;
        return DesktopExit::BadInput;
    }
    DesktopApp app(*options);
    return app.run();
}
