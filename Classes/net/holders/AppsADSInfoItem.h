#pragma once

#include <string>

#include "engine/Ref.h"

// One promoted app of the start popups.
class AppsADSInfoItem : public pine::Ref {
public:
    static AppsADSInfoItem* create();

    std::string PackageName;
    std::string LinkUrl;
    std::string ImageUrl;
    std::string Title;
    std::string Content;
    std::string IconUrl;

private:
    AppsADSInfoItem() = default;
};
