/*
 * Holds the member's shared values; reset repeats the starting values given here, so a changed
 * start value must be changed in both places.
 */
#include "net/holders/MemberInfo.h"

int MemberInfo::Coin = 0;
int MemberInfo::CurStage = 1;
int MemberInfo::FaceBookShare = 0;
int MemberInfo::Ad_Full_Show_Num = 0;
int MemberInfo::IsUpdateDirect = 0;
int MemberInfo::App_Version = 0;
int MemberInfo::IsShowTnk = 0;

void MemberInfo::reset() {
    Coin = 0;
    CurStage = 1;
    FaceBookShare = 0;
    Ad_Full_Show_Num = 0;
    IsUpdateDirect = 0;
    App_Version = 0;
    IsShowTnk = 0;
}
