#pragma once

// The member's state for this run, filled by the start-up server calls. CurStage
// mirrors the stored progress instead.
class MemberInfo {
public:
    // Every member back to its start (CurStage 1, the others 0).
    static void reset();

    static int Coin;
    // The highest stage the player may play (1 … 11).
    static int CurStage;
    static int FaceBookShare;
    static int Ad_Full_Show_Num;
    static int IsUpdateDirect;
    static int App_Version;
    static int IsShowTnk;
};
