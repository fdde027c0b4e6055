/*
 * Runs the tape intro and hands over to the room of Stage8Room. The tape's tag decides what a tap
 * does, and the second tap starts a chain of callbacks, each scheduling the next with a delay on
 * the tape or, at the end, a fade of the background. Once the screen is black, layerInit2 builds
 * the room, and layer2Start brings it to life when the light is back.
 */
#include "stages/stage8/Stage8.h"

#include "common/KZAssets.h"
#include "common/KZUtils.h"
#include "engine/Actions.h"

namespace {
namespace Art = KZAssets::Stage8;
namespace Sound = KZAssets::Sound;

constexpr pine::Color3B kDimBackground{130, 120, 3};
constexpr pine::Color3B kYellowBackground{255, 234, 3};
}  // namespace

Stage8::Stage8() = default;

Stage8* Stage8::create() { return pine::makeNode<Stage8>(); }

pine::Scene* Stage8::createScene() { return createStageScene<Stage8>(); }

bool Stage8::init() {
    // Must come first: it creates the room layer that layerInit1 adds the intro to.
    if (!Stage8Room::init()) return false;
    bgLayer->setColor(kDimBackground);
    layerInit1();
    return tape != nullptr;
}

void Stage8::playEntryMusic() {
    // Silence until the room starts its own; a fade of an earlier attempt may have left
    // the volume at 0.
    Stage8Room::playEntryMusic();
    KZUtils::setBackgroundMusicVolume(1.0f);
    KZUtils::setEffectsVolume(1.0f);
    KZUtils::resumeAllEffects();
}

void Stage8::layerInit1() {
    tape = createItem<Stage8>(Art::Tape, &Stage8::radioBtnCallBack, {0.5f, 0.5f}, {360, 520});
    if (!tape) return;
    introLayer = pine::Layer::create();
    // Lets the single fade in radioActionCallBack4 take the tape and the flicker along.
    introLayer->setCascadeOpacityEnabled(true);
    addToRoom(introLayer);
    tape->setScale(0.4f);
    tape->setTag(kTapeInPlace);
    auto* menu = pine::Menu::create({tape});
    menu->setPosition(0, 0);
    introLayer->addChild(menu);
}

// Timeline of the second tap: the click, the recording at 1.3 s and the voice at
// 4.8 s while the screen flickers dark three times; at 6.3 s all fades to black, at
// 8.3 s the room is built behind it, at 9.8 s the figure comes in.
void Stage8::radioBtnCallBack(pine::Ref*) {
    tape->setEnabled(false);
    if (tape->getTag() == kTapeInPlace) {
        KZUtils::playEffect(Sound::ItemGet);
        tape->runAction(pine::Sequence::create({
            pine::Spawn::create({pine::ScaleTo::create(0.3f, 1.0f), pine::MoveTo::create(0.3f, {360, 640})}),
            pine::CallFunc::create([this] { radioActionCallBack(); }),
        }));
        return;
    }
    if (tape->getTag() != kTapeHeldUp) return;
    // Marked before the chain starts: buttonEnable switches the tape back on through
    // setControlsEnabled, and a tap then must not start a second chain.
    tape->setTag(kTapePlayed);
    changeItemPicture(tape, Art::TapePlaying);
    tape->runAction(pine::Sequence::create({
        pine::Delay::create(1.3f),
        pine::CallFunc::create([this] { radioActionCallBack2(); }),
    }));
    KZUtils::playEffect(Sound::Stage8TapeClick);

    auto* flicker = pine::LayerColor::create({0, 0, 0, 140}, winWidth, winHeight);
    introLayer->addChild(flicker);
    // Hidden first, so the new layer does not darken the screen at once. The steps add up to 2.0 +
    // 0.7 + 1.0 + 0.4 + 2.0 + 0.2 = 6.3 s, the moment the fade to black begins.
    flicker->runAction(pine::Sequence::create({
        pine::Hide::create(), pine::Delay::create(2.0f), pine::Show::create(), pine::Blink::create(0.7f, 3),
        pine::Hide::create(), pine::Delay::create(1.0f), pine::Show::create(), pine::Blink::create(0.4f, 2),
        pine::Hide::create(), pine::Delay::create(2.0f), pine::Show::create(), pine::Blink::create(0.2f, 1),
        pine::Hide::create(),
    }));
}

// The tape counts as held up only once it has arrived, so the playing tap cannot come before the
// 0.3 s move is over.
void Stage8::radioActionCallBack() {
    tape->setEnabled(true);
    tape->setTag(kTapeHeldUp);
}

void Stage8::radioActionCallBack2() {
    // The tape serves as the timer: 1.3 s so far and 3.5 s here give the voice at 4.8 s, and the
    // next 1.5 s the fade at 6.3 s.
    tape->runAction(pine::Sequence::create({
        pine::Delay::create(3.5f),
        pine::CallFunc::create([this] { radioActionCallBack3(); }),
    }));
    KZUtils::playEffect(Sound::Stage8TapePlay);
}

void Stage8::radioActionCallBack3() {
    tape->runAction(pine::Sequence::create({
        pine::Delay::create(1.5f),
        pine::CallFunc::create([this] { radioActionCallBack4(); }),
    }));
    KZUtils::playEffect(Sound::Stage8PlayGame);
}

void Stage8::radioActionCallBack4() {
    // The background goes dark, turns yellow while unseen and comes back lit.
    bgLayer->runAction(pine::Sequence::create({
        pine::FadeOut::create(2.0f),
        pine::CallFunc::create([this] { radioActionCallBack5(); }),
        pine::Delay::create(0.5f),
        pine::FadeIn::create(1.0f),
        pine::CallFunc::create([this] { radioActionCallBack6(); }),
    }));
    // As long as the background's fade, so the intro is already invisible when
    // radioActionCallBack5 hides it.
    introLayer->runAction(pine::FadeOut::create(2.0f));
}

void Stage8::radioActionCallBack5() {
    introLayer->setVisible(false);
    bgLayer->setColor(kYellowBackground);
    layerInit2();
}

// Controls stay off for another 3.5 s until the figure stands, about 13.3 s after the second tap.
void Stage8::radioActionCallBack6() { layer2Start(); }

void Stage8::setControlsEnabled(bool enabled) {
    Stage8Room::setControlsEnabled(enabled);
    // The tape sits in its own menu, outside the items the base class switches, and is null until
    // layerInit1 has made it.
    if (tape) tape->setEnabled(enabled);
}
