#include "net/holders/AppsInfo.h"

std::vector<pine::RefPtr<AppsInfoItem>> AppsInfo::AppsList;
int AppsInfo::AppsNum = 0;
