#pragma once

#include <vector>

#include "net/holders/AppsInfoItem.h"

// The maker's other apps for this run; the list keeps its items alive.
class AppsInfo {
public:
    // The list emptied (screens still showing an item keep it), the count 0.
    static void reset();

    static std::vector<pine::RefPtr<AppsInfoItem>> AppsList;
    static int AppsNum;
};
