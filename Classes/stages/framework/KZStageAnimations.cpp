/*
 * Builds action sequences and starts them on the given nodes or on a sprite made here. The
 * functions return at once, and a callback in the sequence tells the caller when its time has
 * come. Where a sprite can't be created, null comes back and the callback doesn't run. The swings
 * add their sprite to the son, while motherWalksIn leaves that to the caller.
 */
#include "stages/framework/KZStageAnimations.h"

#include "common/KZAssets.h"
#include "common/KZUtils.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"

namespace KZStageAnimations {

void sonJumpsInVain(pine::Node* son, std::function<void()> eachJump, std::function<void()> done) {
    auto* jump = pine::Sequence::create({
        pine::CallFunc::create(std::move(eachJump)),
        pine::JumpBy::create(0.5f, {0, 0}, 50, 1),
        pine::Delay::create(0.3f),
    });
    son->runAction(pine::Sequence::create({
        pine::Show::create(),
        pine::Repeat::create(jump, 3),
        pine::Hide::create(),
        pine::CallFunc::create(std::move(done)),
    }));
}

pine::Sprite* swingOverHead(pine::Node* son, const char* image, pine::Vec2 grip, float tilt, float lift,
                            std::function<void(pine::Node*)> done) {
    son->setVisible(true);
    auto* swung = pine::Sprite::create(image);
    if (!swung) return nullptr;
    swung->setPosition(grip);
    // The lower middle is the pivot, so the image turns about the grip.
    swung->setAnchorPoint({0.5f, 0});
    swung->setRotation(tilt);
    son->addChild(swung);
    // 2.5 s in all. The last turn isn't taken back: the image ends at tilt + 11° and stays on the
    // son until the caller hides or removes it.
    swung->runAction(pine::Sequence::create({
        pine::Delay::create(0.5f),
        pine::RotateBy::create(0.5f, lift),
        pine::RotateBy::create(0.5f, -lift),
        pine::Delay::create(0.5f),
        pine::RotateBy::create(0.5f, 11),
        pine::CallFuncN::create(std::move(done)),
    }));
    return swung;
}

pine::Sprite* swingUmbrella(pine::Node* son, std::function<void(pine::Node*)> done) {
    return swingOverHead(son, KZAssets::Stage2::UmbrellaOut, {40, 164}, 0, 5, std::move(done));
}

void umbrellaKnocksDown(pine::Node* son, pine::Node* umbrella, pine::Node* target, float side,
                        std::function<void()> done) {
    KZUtils::playEffect(KZAssets::Sound::TreeAttack);
    umbrella->setVisible(false);
    son->setVisible(false);
    // Only x is multiplied by side, so −1 mirrors the course, which then ends at (−130, −530) from
    // the start.
    fallAlong(target, {{130 * side, -530}, {100 * side, -100}, {120 * side, -200}}, std::move(done));
}

void fallAlong(pine::Node* node, const pine::BezierConfig& course, std::function<void()> done, float duration) {
    node->runAction(pine::Sequence::create({
        pine::EaseIn::create(pine::BezierBy::create(duration, course), 2.0f),
        pine::CallFunc::create(std::move(done)),
    }));
}

uint32_t tvNoise(pine::Sprite* tv, const char* flicker1, const char* flicker2, std::function<void()> then) {
    uint32_t noise = KZUtils::playEffect(KZAssets::Sound::Tv);
    tv->setTexture(flicker1);
    // Endless, so the 2 s wait runs beside it as an action of its own. Stopping all of the TV's
    // actions before then also drops the callback.
    tv->runAction(pine::RepeatForever::create(pine::FrameAnimation::create({flicker1, flicker2}, 0.07f)));
    tv->runAction(pine::Sequence::create({pine::Delay::create(2.0f), pine::CallFunc::create(std::move(then))}));
    return noise;
}

pine::Sprite* motherWalksIn(float distance, float walk, float stay, std::function<void()> done) {
    auto* mother = pine::Sprite::create(KZAssets::Stage8::MotherFail);
    if (!mother) return nullptr;
    mother->setAnchorPoint({0, 0.5f});
    mother->setPosition(720, 400);
    // With walk 2 and stay 1, `done` runs after 3 s. She is only hidden at the end, not removed
    // from her parent.
    mother->runAction(pine::Sequence::create({
        pine::MoveBy::create(walk, {-distance, 0}),
        pine::Delay::create(stay),
        pine::Hide::create(),
        pine::CallFunc::create(std::move(done)),
    }));
    return mother;
}

}  // namespace KZStageAnimations
