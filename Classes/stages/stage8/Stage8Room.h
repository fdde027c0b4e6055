#pragma once

#include <cstdint>

#include "stages/framework/KZItemStage.h"

// The lit second scene of Stage 8: the saw figure moves in from the left with the
// phone inside it; two hits with the bat or the ball tip it over and the phone drops
// out. The clip or the ss on the figure, thirty taps on the safe or any item dropped
// on it fail; the sign and the TV give keys that open nothing. Stage8 adds the dim
// intro that leads here.
class Stage8Room : public KZItemStage {
public:
    // Builds the room, hidden and disabled until the figure has arrived.
    void layerInit2();
    // The figure's entrance; it ends with the music, the bubble and the TV.
    void layer2Start();
    void sawActionSoundCall();
    void sawActionCallBack();
    void sawActionCallBack2();
    void tvActionCallBack();

    void safeBtnCallBack(pine::Ref* sender);
    void batBtnCallBack(pine::Ref* sender);
    void clipBtnCallBack(pine::Ref* sender);
    void ssBtnCallBack(pine::Ref* sender);
    void keyBtnCallBack(pine::Ref* sender);
    void keyBtnCallBack2(pine::Ref* sender);
    void ballBtnCallBack(pine::Ref* sender);
    void phoneBtnCallBack(pine::Ref* sender);

    void showFailSafe();
    void showFailSafe2();
    void motherActionCallBack();
    void showFailSAW();
    void showFailSAWCallBAck();
    void showFailSAWCallBAck2();
    void actionWarningBat();
    void actionWarningBatCallBack(pine::Node* son);
    void actionWarningBatCallBack2();
    // A hit on the figure: the first sways it, every later one tips it over.
    void actionStageClear();
    void actionStageClearCallBack();
    void actionStageClearCallBack2();
    void ballActionCallBack();

    // The clear fades the music out as it shows.
    void showStageClear() override;
    // One step of the music fade, every 0.1 s until the volume is 0; then the music stops.
    void scheduleBGVolumeDown(float dt);

protected:
    Stage8Room();

    bool dropHeldItem(pine::Sprite* item) override;
    void setControlsEnabled(bool enabled) override;
    // Starts the music fade (the clear and both failures).
    void fadeMusicOut();

private:
    // The held item's tag; both keys carry the same.
    static constexpr int kBatTag = 0, kClipTag = 1, kSsTag = 2, kKeyTag = 3, kBallTag = 5;
    // The bat item's tag: whether the son has smashed the sign with it.
    static constexpr int kBatUnused = 0, kBatUsedOnSign = 1;
    // The phone item's tag: whether it has dropped out of the figure.
    static constexpr int kPhoneInFigure = 0, kPhoneLanded = 1;

    bool phoneLanded() const;
    bool batUsedOnSign() const;
    bool holdsKey() const;
    // The player takes `item`, as the held item `tag`, shown in the panel at full size.
    void pickUp(pine::MenuItemImage* item, const char* image, float scaleInSlot, int tag);
    // The bat knocks the ball, or the ball the bat: the ball flies into the TV.
    void shootBall(pine::MenuItemImage* hit);
    // The safe back in its place, shaken once, with its sound.
    void shakeSafe();

    pine::Layer* sawRoomLayer = nullptr;
    pine::MenuItemImage* phone = nullptr;
    pine::Sprite* saw = nullptr;
    pine::Sprite* tv = nullptr;
    pine::Sprite* warning = nullptr;
    pine::MenuItemImage* safe = nullptr;
    pine::MenuItemImage* bat = nullptr;
    pine::MenuItemImage* clip = nullptr;
    pine::MenuItemImage* ss = nullptr;
    pine::MenuItemImage* key = nullptr;
    pine::MenuItemImage* key2 = nullptr;
    pine::MenuItemImage* ball = nullptr;
    pine::LayerColor* alarm = nullptr;
    pine::Vec2 safeHome;
    int safeTapCount = 0;
    int sawHitCount = 0;
    uint32_t tvSoundHandle = 0;
};
