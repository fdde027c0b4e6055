/*
 * Plain value types for points, sizes, rectangles, colours and 2D affine transforms. A Rect stores
 * an origin and a size and works out its far edges and middle on request. Affine carries points,
 * and through their corners whole rectangles, from one coordinate space to another, and its
 * inverse carries them back.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace pine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width / 2; }
    float midY() const { return origin.y + size.height / 2; }

    // All four edges count as inside, so a point on the border shared by two adjacent rectangles
    // is in both.
    bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Looks for a gap on either axis; rectangles that merely touch have none and therefore
    // intersect.
    bool intersectsRect(const Rect& r) const {
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

// The standard grey that tints a picture to show it pressed.
inline constexpr Color3B kGrey{166, 166, 166};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    // The defaults make the identity transform.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // this ∘ o : first o, then this.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b,   b * o.a + d * o.b,   a * o.c + c * o.d,
                b * o.c + d * o.d,   a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    // Inverts the 2x2 part, then sends the old translation through it, negated. With scale 2 and
    // tx 10, ia is 0.5 and the new tx is -5: x = 3 goes to 16, and 16 comes back as 8 - 5 = 3.
    Affine inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane cannot be undone; the caller gets the identity.
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    // The axis-aligned box that holds the transformed rectangle.
    Rect applyToRect(const Rect& r) const;
};

// All four corners are needed because a rotation can make any of them the extreme one. A quarter
// turn (x' = -y, y' = x) takes the box 0, 0, 4, 2 to origin (-2, 0) and size 2 x 4.
inline Rect Affine::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                 apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::fmin(minX, q.x);
        maxX = std::fmax(maxX, q.x);
        minY = std::fmin(minY, q.y);
        maxY = std::fmax(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace pine
