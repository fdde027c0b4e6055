/*
 * Holds both promotion lists and gives up their references on reset.
 */
#include "net/holders/AppsADSInfo.h"

std::vector<pine::RefPtr<AppsADSInfoItem>> AppsADSInfo::ADSList;
std::vector<pine::RefPtr<AppsADSInfoItem>> AppsADSInfo::ADSDialogList;

void AppsADSInfo::reset() {
    ADSList.clear();
    ADSDialogList.clear();
}
