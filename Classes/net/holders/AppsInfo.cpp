/*
 * Holds the app list and its separate count, cleared together by reset.
 */
#include "net/holders/AppsInfo.h"

std::vector<pine::RefPtr<AppsInfoItem>> AppsInfo::AppsList;
int AppsInfo::AppsNum = 0;

void AppsInfo::reset() {
    AppsList.clear();
    AppsNum = 0;
}
