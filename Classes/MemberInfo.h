#pragma once

// The member's state for this run. The server calls fill the rest of it;
// CurStage mirrors the stored progress.
class MemberInfo {
public:
    // The highest stage the player may play (1 … 11).
    static int CurStage;
};
