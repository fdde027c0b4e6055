#pragma once

#include "stages/framework/KZItemStage.h"

// A monster waits in the wardrobe: the umbrella knocks the talisman off the wall,
// the talisman seals the wardrobe, then the phone can be taken.
class Stage4 : public KZItemStage {
public:
    static Stage4* create();
    static pine::Scene* createScene();
    std::string className() const override { return "Stage4"; }
    bool init() override;

    void umbrellaBtnCallBack(pine::Ref* sender);
    void booBtnCallBack(pine::Ref* sender);
    void wardrobeBtnCallBack(pine::Ref* sender);
    void doorBtnCallBack(pine::Ref* sender);
    void phoneBtnCallBack(pine::Ref* sender);

    void actionUmbrella();
    void umbrellaActionCallBack(pine::Node* node);
    void umbrellaActionCallBack2();
    void actionBoo();
    void actionSonJumpFail();
    void actionSonJumpFail2();
    void sonJumpActionCallBack();
    void wardrobeBtnCallBack2();
    void monsterActionCallBack();
    void doorActionCallBack();
    void doorActionCallBack2();

    Stage4();

protected:
    bool dropHeldItem(pine::Sprite* item) override;

private:
    // The phone's tag: until the talisman seals the wardrobe, and after.
    static constexpr int kMonsterLoose = 0, kWardrobeSealed = 1;
    // The talisman's tag: on the wall out of reach, or knocked down.
    static constexpr int kTalismanOnWall = 0, kTalismanFallen = 1;
    // The held item's tag.
    static constexpr int kUmbrellaTag = 0, kTalismanTag = 1;

    bool talismanFallen() const;
    bool wardrobeSealed() const;
    // The wardrobe opens and the monster jumps out; `jumpSounds` on a tap of the wardrobe itself.
    void openWardrobe(bool jumpSounds);
    // The door opens: grip turned, then after 0.7 s the door is gone and the mother is there.
    void openDoor();

    pine::Sprite* motherFail = nullptr;
    pine::Sprite* openDoorSprite = nullptr;
    pine::MenuItemImage* phone = nullptr;
    pine::MenuItemImage* wardrobe = nullptr;
    pine::MenuItemImage* door = nullptr;
    pine::MenuItemImage* boo = nullptr;
    pine::MenuItemImage* umbrella = nullptr;
    pine::Sprite* doorGrip1 = nullptr;
    pine::Sprite* doorGrip2 = nullptr;
    pine::Sprite* monster = nullptr;
    pine::Sprite* son = nullptr;
};
