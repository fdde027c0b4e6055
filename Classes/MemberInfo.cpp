/*
 * Defines the one shared progress value, which starts at stage 1.
 */
#include "MemberInfo.h"

int MemberInfo::CurStage = 1;
