#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace pine {

// A bar progress indicator over a sprite's picture: it shows the part of the picture
// that its percentage (0 to 100) gives, growing from the midpoint along every axis whose
// change rate is 1; an axis at rate 0 always shows whole. Its content size is the
// picture's; the sprite is its own, not a child.
class ProgressTimer : public Node {
public:
    // Null for a null sprite.
    static ProgressTimer* create(Sprite* sprite);
    const char* kind() const override { return "ProgressTimer"; }
    std::string currentImage() const override { return sprite_->currentImage(); }

    Sprite* getSprite() const { return sprite_.get(); }
    // Both in 0 … 1 on each axis; values outside are clamped.
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return rate_; }
    // Clamped to 0 … 100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }

    // The part of the picture shown now, in fractions of its size from its lower left corner.
    Rect shownPart() const;

private:
    explicit ProgressTimer(Sprite* sprite);

    RefPtr<Sprite> sprite_;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
};

}  // namespace pine
