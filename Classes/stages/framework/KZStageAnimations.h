#pragma once

#include <cstdint>
#include <functional>

#include "engine/Types.h"

namespace pine {
class Node;
class Sprite;
struct BezierConfig;
}

// Animations that more than one room plays.
namespace KZStageAnimations {

// The son shows, jumps three times in place (0.5 s up and down, 50 high, then 0.3 s
// still; `eachJump` before each), hides and `done` runs: 2.4 s in all.
void sonJumpsInVain(pine::Node* son, std::function<void()> eachJump, std::function<void()> done);

// The son shows and swings `image` held up at `grip` in his own coordinates, tilted
// by `tilt`°: 0.5 s still, +lift° and −lift° over 0.5 s each, 0.5 s still, +11° over
// 0.5 s; then `done` gets the swung sprite. Null if the picture is missing.
pine::Sprite* swingOverHead(pine::Node* son, const char* image, pine::Vec2 grip, float tilt, float lift,
                            std::function<void(pine::Node*)> done);

// The umbrella's swing: held at (40, 164), upright, lifted by 5°.
pine::Sprite* swingUmbrella(pine::Node* son, std::function<void(pine::Node*)> done);

// The swung umbrella hits `target`: a thud, the umbrella and the son vanish, and the
// target falls from (x, y) along a cubic Bézier through (x + 100·side, y − 100) and
// (x + 120·side, y − 200) to (x + 130·side, y − 530) over 1.0 s, eased in at rate 2;
// side is +1 (to the right) or −1. Then `done` runs.
void umbrellaKnocksDown(pine::Node* son, pine::Node* umbrella, pine::Node* target, float side,
                        std::function<void()> done);

// `node` falls along a cubic Bézier whose points are relative to where it starts,
// over `duration`, eased in at rate 2 (slow, then faster); then `done` runs (if any).
void fallAlong(pine::Node* node, const pine::BezierConfig& course, std::function<void()> done,
               float duration = 1.0f);

// The TV's noise starts and its picture flips between `flicker1` and `flicker2` every
// 0.07 s until its actions are stopped; after 2 s `then` runs. Returns the noise's id.
uint32_t tvNoise(pine::Sprite* tv, const char* flicker1, const char* flicker2, std::function<void()> then);

// Stage 8's mother comes in from beyond the right edge: anchored at her left middle at
// (720, 400), she walks `distance` to the left over `walk` s, stays `stay` s, hides and
// `done` runs. The sprite is the caller's to add to the room; null if its picture is missing.
pine::Sprite* motherWalksIn(float distance, float walk, float stay, std::function<void()> done);

}  // namespace KZStageAnimations
