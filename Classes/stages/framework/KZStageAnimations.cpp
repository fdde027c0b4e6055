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

pine::Sprite* swingUmbrella(pine::Node* son, std::function<void(pine::Node*)> done) {
    son->setVisible(true);
    auto* umbrella = pine::Sprite::create(KZAssets::Stage2::UmbrellaOut);
    if (!umbrella) return nullptr;
    umbrella->setPosition(40, 164);
    umbrella->setAnchorPoint({0.5f, 0});
    son->addChild(umbrella);
    umbrella->runAction(pine::Sequence::create({
        pine::Delay::create(0.5f),
        pine::RotateBy::create(0.5f, 5),
        pine::RotateBy::create(0.5f, -5),
        pine::Delay::create(0.5f),
        pine::RotateBy::create(0.5f, 11),
        pine::CallFuncN::create(std::move(done)),
    }));
    return umbrella;
}

void umbrellaKnocksDown(pine::Node* son, pine::Node* umbrella, pine::Node* target, float side,
                        std::function<void()> done) {
    KZUtils::playEffect(KZAssets::Sound::TreeAttack);
    umbrella->setVisible(false);
    son->setVisible(false);
    fallAlong(target, {{130 * side, -530}, {100 * side, -100}, {120 * side, -200}}, std::move(done));
}

void fallAlong(pine::Node* node, const pine::BezierConfig& course, std::function<void()> done) {
    node->runAction(pine::Sequence::create({
        pine::EaseIn::create(pine::BezierBy::create(1.0f, course), 2.0f),
        pine::CallFunc::create(std::move(done)),
    }));
}

}  // namespace KZStageAnimations
