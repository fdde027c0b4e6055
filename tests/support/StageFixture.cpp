/*
 * Lets stage tests find nodes by the image they show, act on them by touch and check the sounds
 * that follow. SetUp clears the shared run state and records audio events, which effectIds() later
 * filters by name. Lookups start from the running scene, so they need a stage to be running.
 */
#include "StageFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/NodeSearch.h"

::testing::AssertionResult isAt(const pine::Node* node, pine::Vec2 expected) {
    if (!node) return ::testing::AssertionFailure() << "no node";
    pine::Vec2 p = node->getPosition();
    // Each axis is compared by itself, and a NaN coordinate fails both comparisons and so the
    // check.
    if (std::fabs(p.x - expected.x) <= 1e-3f && std::fabs(p.y - expected.y) <= 1e-3f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << node->currentImage() << " is at (" << p.x << ", " << p.y
                                         << "), not (" << expected.x << ", " << expected.y << ")";
}

void StageFixture::SetUp() {
    EngineFixture::SetUp();
    KZRunState::get().reset();
    director()->audio().onEvent = [this](const pine::AudioEvent& e) { audioEvents.push_back(e); };
}

void StageFixture::TearDown() {
    EngineFixture::TearDown();
    KZRunState::get().reset();
}

std::vector<pine::Node*> StageFixture::nodesShowing(const std::string& image) const {
    std::vector<pine::Node*> found;
    pine::Scene* running = pine::Director::getInstance()->getRunningScene();
    if (!running) return found;
    pine::visitInDrawingOrder(running, [&](pine::Node* n) {
        if (n->currentImage() == image) found.push_back(n);
    });
    return found;
}

pine::Node* StageFixture::nodeShowing(const std::string& image, size_t index) const {
    std::vector<pine::Node*> found = nodesShowing(image);
    if (index >= found.size()) {
        // Records the failure but lets the test go on, so callers must cope with null.
        ADD_FAILURE() << "fewer than " << index + 1 << " nodes show " << image;
        return nullptr;
    }
    return found[index];
}

pine::Vec2 StageFixture::centreOf(const pine::Node* node) {
    pine::Rect box = node->getWorldBoundingBox();
    return {box.midX(), box.midY()};
}

void StageFixture::press(pine::Vec2 p) {
    touchDown(p);
    touchUp(p);
}

void StageFixture::takeItem(const pine::Node* object) {
    // On null this leaves only takeItem(); the calling test carries on, marked as failed.
    ASSERT_NE(object, nullptr);
    tap(centreOf(object));
    tapImage(kDoneButton);
}

void StageFixture::dropHeldItemAt(pine::Vec2 itemCentre) {
    // The item's centre is taken to be kDragLift above the finger: to leave it at (200, 400), the
    // finger goes to (200, 330).
    pine::Vec2 finger{itemCentre.x, itemCentre.y - kDragLift};
    touchDown(kSlot);
    touchMove(finger);
    touchUp(finger);
}

std::vector<uint32_t> StageFixture::effectIds(const std::string& name) const {
    std::vector<uint32_t> ids;
    for (const pine::AudioEvent& e : audioEvents) {
        // The log holds other kinds of event too, so both the kind and the name must match.
        if (e.kind == pine::AudioEventKind::EffectPlay && e.name == name) ids.push_back(e.effectId);
    }
    return ids;
}

bool StageFixture::effectPlaying(uint32_t id) const {
    std::vector<uint32_t> playing = pine::Director::getInstance()->audio().playingEffects();
    return std::find(playing.begin(), playing.end(), id) != playing.end();
}

std::vector<pine::Node*> StageFixture::overlaysNamed(const pine::Node* stage, const std::string& className) const {
    std::vector<pine::Node*> found;
    // Looks at direct children only, and at the exact class name; the stage must not be null.
    for (pine::Node* child : stage->getChildren()) {
        if (child->className() == className) found.push_back(child);
    }
    return found;
}
