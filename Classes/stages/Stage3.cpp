#include "stages/Stage3.h"

#include "common/KZUtils.h"
#include "engine/Actions.h"

namespace {
constexpr int kRemoteTag = 0;
const char* const kMotherFail = "images/stage/stage3/stage3_mother_fail.png";
}  // namespace

Stage3::Stage3() : KZItemStage(3, 1, 9000) {}

Stage3* Stage3::create() { return pine::makeNode<Stage3>(); }

pine::Scene* Stage3::createScene() { return createStageScene<Stage3>(); }

bool Stage3::init() {
    if (!KZItemStage::init()) return false;

    blanket1 = pine::Sprite::create("images/stage/stage3/stage3_blanket1.png");
    eye = pine::Sprite::create("images/stage/stage3/stage3_mother_eye.png");
    blanket2 = pine::Sprite::create("images/stage/stage3/stage3_blanket2.png");
    tv = pine::Sprite::create("images/stage/stage3/stage3_tv1.png");
    phone = createItem<Stage3>("images/stage/stage2/stage2_phone.png", &Stage3::phoneBtnCallBack, {0.5f, 0}, {70, 390});
    remote = createItem<Stage3>("images/stage/stage3/stage3_remote2.png", &Stage3::remoteBtnCallBack, {0.5f, 0.5f},
                                {400, 400});
    motherFail = pine::Sprite::create(kMotherFail);
    motherSuccess = pine::Sprite::create("images/stage/stage3/stage3_mother_success.png");
    if (!blanket1 || !eye || !blanket2 || !tv || !phone || !remote || !motherFail || !motherSuccess) return false;

    pine::Vec2 sofa{blanket1->getContentSize().width / 2 + 50, 400};
    blanket1->setPosition(sofa);
    roomLayer->addChild(blanket1);
    eye->setPosition(141, 266);
    eye->setVisible(false);
    blanket1->addChild(eye);
    blanket2->setPosition(sofa);
    blanket2->setVisible(false);
    roomLayer->addChild(blanket2);
    tv->setPosition(564, 650);
    roomLayer->addChild(tv);

    phone->setTag(0);
    objectMenu = pine::Menu::create({phone, remote});
    objectMenu->setPosition(0, 0);
    roomLayer->addChild(objectMenu);

    motherFail->setPosition(300, 400);
    motherFail->setVisible(false);
    roomLayer->addChild(motherFail);
    motherSuccess->setPosition(300, 400);
    motherSuccess->setVisible(false);
    roomLayer->addChild(motherSuccess);
    return true;
}

void Stage3::remoteBtnCallBack(pine::Ref* sender) {
    KZUtils::playEffect("sounds/sound_item_get.mp3");
    getItem(static_cast<pine::Node*>(sender), "images/stage/stage3/stage3_remote1.png", 0.9f, 1.0f, kRemoteTag);
}

bool Stage3::dropHeldItem(pine::Sprite* item) {
    if (!heldItemTouches(tv)) return false;
    if (item->getTag() == kRemoteTag) successAction();
    usedItem();
    buttonDisable();
    return true;
}

void Stage3::blinkEye(std::function<void()> then) {
    eye->runAction(pine::Sequence::create({
        pine::Show::create(), pine::Delay::create(1.0f),  pine::Hide::create(), pine::Delay::create(0.15f),
        pine::Show::create(), pine::Delay::create(0.15f), pine::Hide::create(), pine::Delay::create(0.2f),
        pine::Show::create(), pine::Delay::create(0.7f),  pine::Hide::create(), pine::Delay::create(0.2f),
        pine::Show::create(), pine::Delay::create(0.1f),  pine::Hide::create(),
        pine::CallFunc::create(std::move(then)),
    }));
}

void Stage3::flickerTV(const char* image, std::function<void()> next) {
    tv->setTexture(image);
    tv->runAction(pine::Sequence::create({pine::Delay::create(0.3f), pine::CallFunc::create(std::move(next))}));
}

void Stage3::successAction() {
    tvSoundId = KZUtils::playEffect("sounds/sound_tv.mp3");
    flickerTV("images/stage/stage3/stage3_tv2.png", [this] { successActionCallBack(); });
    blinkEye([this] { successActionCallBack5(); });
}

void Stage3::successActionCallBack() {
    flickerTV("images/stage/stage3/stage3_tv3.png", [this] { successActionCallBack2(); });
}

void Stage3::successActionCallBack2() {
    flickerTV("images/stage/stage3/stage3_tv2.png", [this] { successActionCallBack3(); });
}

void Stage3::successActionCallBack3() {
    flickerTV("images/stage/stage3/stage3_tv3.png", [this] { successActionCallBack4(); });
}

void Stage3::successActionCallBack4() {
    KZUtils::stopEffect(tvSoundId);
    tv->setTexture("images/stage/stage3/stage3_tv4.png");
}

void Stage3::successActionCallBack5() {
    blanket1->setVisible(false);
    blanket2->setVisible(true);
    motherSuccess->setVisible(true);
    // The timer runs on the hidden failure picture so the leaving mother stays in view.
    motherFail->runAction(pine::Sequence::create({
        pine::Delay::create(1.0f),
        pine::Hide::create(),
        pine::CallFunc::create([this] { successActionCallBack6(); }),
    }));
}

void Stage3::successActionCallBack6() {
    motherSuccess->runAction(pine::MoveBy::create(2.0f, {200, 0}));
    phone->setTag(1);
    buttonEnable();
}

void Stage3::phoneBtnCallBack(pine::Ref*) {
    KZUtils::playEffect("sounds/sound_item_get.mp3");
    phone->setEnabled(false);
    if (phone->getTag() == 0) {
        buttonDisable();
        failAction();
        return;
    }
    phone->setVisible(false);
    showStageClear();
}

void Stage3::failAction() { blinkEye([this] { failActionCallBack(); }); }

void Stage3::failActionCallBack() {
    blanket1->setVisible(false);
    blanket2->setVisible(true);
    motherFail->setVisible(true);
    motherFail->runAction(pine::Sequence::create({
        pine::Delay::create(1.5f),
        pine::Hide::create(),
        pine::CallFunc::create([this] { failActionCallBack2(); }),
    }));
}

void Stage3::failActionCallBack2() { showStageFail(kMotherFail, 1.5f); }
