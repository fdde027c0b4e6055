#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/HostTable.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace pine {
// Readable values in test failures.
inline void PrintTo(Vec2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(Size s, std::ostream* os) { *os << s.width << " x " << s.height; }
}  // namespace pine

// A whole PNG file of that size, every pixel `colour`, as a server would send it.
std::string pngBytes(int width, int height, pine::Color4B colour);

// Runs the headless engine for one test: a fresh director, the generated assets,
// a temporary writable folder and an in-process host that records every call.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    pine::Director* director() { return pine::Director::getInstance(); }
    pine::Scene* scene() { return director()->getRunningScene(); }
    // Runs a new empty scene, for tests that build their own tree in it.
    pine::Scene* runEmptyScene();

    // Advances whole frames of 1/60 s until `seconds` of game time have passed.
    void advance(double seconds);
    void frames(int count);

    // Touches in design points; a tap is down and up one frame apart.
    void touchDown(pine::Vec2 p);
    void touchMove(pine::Vec2 p);
    void touchUp(pine::Vec2 p);
    void tap(pine::Vec2 p);
    // Taps the centre of the topmost visible node showing `image`; fails the test if none.
    void tapImage(const std::string& image);
    void pressBack();

    // The topmost node in the running scene that shows `image` and is visible in the tree.
    pine::Node* findByImage(const std::string& image, bool mustBeVisible = true);
    // Every node with this text.
    pine::Node* findByText(const std::string& text);

    // Host calls, by method name, in order.
    std::vector<std::string> hostCalls;
    std::shared_ptr<pine::HostTable> host;
    std::filesystem::path writable;

private:
    int nextTouchId_ = 1;
    int activeTouch_ = 0;
    pine::Vec2 lastTouch_;
};
