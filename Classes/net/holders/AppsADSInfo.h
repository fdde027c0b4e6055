#pragma once

#include <vector>

#include "net/holders/AppsADSInfoItem.h"

// The promoted apps of the start popups for this run; the lists keep their items alive.
class AppsADSInfo {
public:
    // Both lists emptied (screens still showing an item keep it).
    static void reset();

    // The image notice.
    static std::vector<pine::RefPtr<AppsADSInfoItem>> ADSList;
    // The two-button popup.
    static std::vector<pine::RefPtr<AppsADSInfoItem>> ADSDialogList;
};
