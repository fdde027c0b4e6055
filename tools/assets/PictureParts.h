#pragma once

// Figures that several pictures share: the son, the mother, the ghosts and the puppet.

#include "Canvas.h"

#include <optional>

namespace assets {

enum class Who { Son, Mother };
enum class Facing { Front, Back, Left, Right };
enum class Look { Smile, Happy, Angry, Shouting, Scared, Shocked, Asleep, Surprised };

// An arm: the upper arm and the forearm each at an angle from hanging straight down,
// in degrees; positive turns it away from the body's side (90 points sideways, 180 up).
struct Arm {
    double upper = 8;
    double fore = 8;
};

struct PersonPose {
    Who who = Who::Son;
    Facing facing = Facing::Front;
    Look look = Look::Smile;
    Arm left;   // on the picture's left
    Arm right;  // on the picture's right
    double stride = 0;  // legs apart by this angle each, for walking
    double lean = 0;    // the body turned clockwise about the feet, in degrees
    bool holdsPhone = false;              // a phone in the raised right hand
    std::optional<Point> leftHandAt;      // the left arm reaches straight to this point of the box
    bool bust = false;  // only the head and shoulders, filling the box
};

// A person standing on the bottom edge of `box`, centred in it.
void drawPerson(Canvas& canvas, const Box& box, const PersonPose& pose);
PersonPose motherWaving();
// The mother's face with its fringe, without the hair behind it: a head lying on a pillow.
void drawMotherFace(cairo_t* cr, Point centre, double radius, Look look);
PersonPose sonLooking();

enum class Hair { Parted, OverFace };
enum class Stare { Hidden, Eyes, Screaming, RedEyes };

struct GhostPose {
    Arm left{10, 10};
    Arm right{10, 10};
    Hair hair = Hair::Parted;
    Stare stare = Stare::Eyes;
    double tilt = 0;          // turned clockwise about its middle, in degrees
    bool upsideDown = false;  // hanging head down
    bool closeUp = false;     // only the head and the hair, filling the box
};

// The ghost of these rooms: a pale girl in a white mourning dress with long black hair,
// floating (the dress fades out at the hem).
void drawGhost(Canvas& canvas, const Box& box, const GhostPose& pose);

// A remote control standing up in `box`, its body in `body`.
void drawRemote(cairo_t* cr, const Box& box, Colour body);

// The puppet of the tape: a white face with black eyes, red spirals and lips.
void drawPuppetFace(cairo_t* cr, Point centre, double radius);

}  // namespace assets
