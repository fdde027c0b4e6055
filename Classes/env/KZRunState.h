#pragma once

#include <functional>

#include "common/KZSubscription.h"
#include "env/KZScreen.h"

// A change of the member's coin balance, already stored in MemberInfo::Coin.
struct KZCoinChange {
    int coin;
    // The change was the social-share reward, which is taken only once.
    bool shareRewardTaken;
};

// What the game keeps for one run: the shared state every screen reads and writes, and
// the server's answers in their holders. It lives for the process; reset() gives the
// state of a fresh start, which every test and the simulator begin from.
class KZRunState {
public:
    static KZRunState& get();

    // Every field back to its start, the answer holders emptied (MemberInfo, StartInfo,
    // AppsInfo, AppsADSInfo) and the environment dropped, to be made afresh with empty
    // host caches and no dialog listener. Listeners of the coin news stay.
    void reset();

    // The screen identifier; the game's own code sets it through enterScreen.
    int curSceneScreen = KZScreen::Main;
    // Which music track was started last: 1 or 2.
    int curBMG = 1;
    // The stage being played, 1 … 10 (stage select sets it, the clear overlay's next raises it).
    int playingStage = 1;
    bool isShowFail = false;
    // Music on.
    bool isBGM = true;
    // The title screen opens the start popups once a run.
    bool startPopupsShown = false;

    // The screen that owns the back key now. A value no screen has is a programmer's
    // error, caught in debug builds.
    void enterScreen(int id);

    // Tells the listener of every coin change until the returned token dies.
    KZSubscription onCoinChanged(std::function<void(const KZCoinChange&)> listener);
    // The coordinators report here once they have stored a new balance.
    void coinChanged(const KZCoinChange& change) const { coinNews.emit(change); }

private:
    KZRunState() = default;

    KZSignal<const KZCoinChange&> coinNews;
};
