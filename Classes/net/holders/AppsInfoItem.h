#pragma once

#include <string>

#include "engine/Ref.h"

// One of the maker's other apps, as the title screen lists it.
class AppsInfoItem : public pine::Ref {
public:
    static AppsInfoItem* create();

    std::string PackageName;
    std::string AppName;
    std::string AppContent;
    std::string AppIconUrl;
    std::string LinkUrl;
    // Where the title screen places the app's entry.
    float PosX = 0;
    float PosY = 0;

private:
    AppsInfoItem() = default;
};
