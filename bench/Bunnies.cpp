/*
 * Keeps a set of moving sprites, grown on demand and stepped once a frame, and searches for the
 * largest load within a time budget.
 */
#include "Bunnies.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"

bool Bunnies::grow(size_t count) {
    while (bunnies_.size() < count) {
        pine::Sprite* sprite = pine::Sprite::create(kPicture);
        if (!sprite) return false;
        // The peer computes the same numbers: keep both in step.
        auto i = static_cast<long>(bunnies_.size());
        // Bunny 3 starts at (69, 343), as 789 and 1623 wrap at the area's sides.
        sprite->setPosition(float((i * 263) % 720), float((i * 541) % 1280));
        sprite->setOpacity(204);
        scene_->addChild(sprite);
        bunnies_.push_back({sprite, {float(i % 17 - 8), float((i * 7) % 17 - 8)}, float((i * 5) % 13 - 6)});
    }
    return true;
}

void Bunnies::move() {
    for (Bunny& b : bunnies_) {
        pine::Vec2 p = b.sprite->getPosition() + b.velocity;
        // The bunny may stand up to 8 points outside for one frame; the turned velocity brings it
        // back by the same step.
        if (p.x < 0 || p.x > kArea.width) b.velocity.x = -b.velocity.x;
        if (p.y < 0 || p.y > kArea.height) b.velocity.y = -b.velocity.y;
        b.sprite->setPosition(p);
        b.sprite->setRotation(b.sprite->getRotation() + b.spin);
    }
}

size_t largestCountWithin(std::chrono::nanoseconds budget,
                          const std::function<std::chrono::nanoseconds(size_t count)>& frameTime) {
    // If 5,000 is the limit, doubling ends with low 4,000 and high 8,000.
    size_t low = 0, high = 1000;
    while (frameTime(high) <= budget) low = high, high *= 2;
    while (high - low > high / 32) {
        size_t middle = (low + high) / 2;
        (frameTime(middle) <= budget ? low : high) = middle;
    }
    return low;
}
