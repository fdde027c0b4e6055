#pragma once

#include "stages/stage8/Stage8Room.h"

// Stage 8 in two scenes on one stage layer: a dim intro with a tape that plays
// recorded voices while the screen flickers and fades to black, then the lit room
// of the saw figure. No music at entry; the room starts its own.
class Stage8 : public Stage8Room {
public:
    static Stage8* create();
    static pine::Scene* createScene();
    std::string className() const override { return "Stage8"; }
    bool init() override;

    // The intro: the tape in the middle of the dim screen.
    void layerInit1();
    // The first tap picks the tape up, the second plays it; after that it is spent.
    void radioBtnCallBack(pine::Ref* sender);
    void radioActionCallBack();
    void radioActionCallBack2();
    void radioActionCallBack3();
    void radioActionCallBack4();
    void radioActionCallBack5();
    void radioActionCallBack6();

    Stage8();

protected:
    void playEntryMusic() override;
    void setControlsEnabled(bool enabled) override;

private:
    // The tape item's tag: where it is in the intro. Played once, a further tap plays
    // nothing again, whatever re-enabled the tape.
    static constexpr int kTapeInPlace = 0, kTapeHeldUp = 1, kTapePlayed = 2;

    pine::Layer* introLayer = nullptr;
    pine::MenuItemImage* tape = nullptr;
};
