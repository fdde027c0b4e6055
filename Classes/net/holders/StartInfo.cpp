/*
 * Holds the values of the start answer; reset lowers the three flags, which Sp_Start's answers can
 * only raise.
 */
#include "net/holders/StartInfo.h"

bool StartInfo::IsShow = false;
std::string StartInfo::NoticeText;
bool StartInfo::IsUpdate = false;
int StartInfo::AppVersion = 0;
bool StartInfo::IsMTShow = false;

void StartInfo::reset() {
    IsShow = false;
    NoticeText.clear();
    IsUpdate = false;
    AppVersion = 0;
    IsMTShow = false;
}
