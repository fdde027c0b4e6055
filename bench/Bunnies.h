#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Types.h"

namespace pine {
class Scene;
class Sprite;
}  // namespace pine

// The BunnyMark: sprites of one 64 x 64 picture at opacity 0.8 flying about the
// 720 x 1280 design area, bouncing off its edges and turning as they go. Where bunny
// number i starts and how it moves follow from i alone, so the LÖVE peer
// (bench/peers/bunnymark) draws the same picture bunny for bunny.
class Bunnies {
public:
    static constexpr const char* kPicture = "images/refresh_img.png";
    static constexpr pine::Size kArea{720, 1280};

    explicit Bunnies(pine::Scene* scene) : scene_(scene) {}

    // Adds bunnies until there are `count`; false when the picture does not load.
    bool grow(size_t count);
    // One frame of motion for every bunny.
    void move();
    size_t size() const { return bunnies_.size(); }

private:
    struct Bunny {
        pine::Sprite* sprite;
        pine::Vec2 velocity;  // points a frame
        float spin;           // degrees a frame
    };
    pine::Scene* scene_;
    std::vector<Bunny> bunnies_;
};

// The largest count whose frame takes at most `budget`: doubled from 1,000 while
// frames fit, then halved in between until within 1/32 of the first count too slow.
size_t largestCountWithin(std::chrono::nanoseconds budget,
                          const std::function<std::chrono::nanoseconds(size_t count)>& frameTime);
