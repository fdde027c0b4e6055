// The ghosts of Stages 6, 7, 9 and 10 in their poses, and the wardrobe's monster.
// A ghost is drawn in a frame 100 units high, y downwards, the hem of her dress at 100.

#include "PictureCatalogue.h"
#include "PictureParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets {

namespace {

// Paints the ghost and monster pictures with cairo and lists them in a table that pairs a
// picture's path with the function that draws it. A drawer builds or fetches a GhostPose and hands
// it to drawGhost, which picks one of three ways: a head hanging from above, a close-up face, or
// the whole figure measured and scaled to fit its box. Parts are painted back to front, so the
// order of the calls decides what covers what. The drawers in the table ignore their row: the size
// comes from the canvas and the look from the pose and the constants here.
constexpr double kPi = std::numbers::pi;
double radians(double degrees) { return degrees * kPi / 180; }

// One palette serves all the poses. kFace and kFaceShade are the two ends of the face's gradient,
// and kFaceShade also colours the hands and fingers, so a change there shows in both.
const Colour kHair = rgb(0x0E0E12);
const Colour kFace = rgb(0xE9ECEA);
const Colour kFaceShade = rgb(0xB9C3C8);
const Colour kDress = rgb(0xF5F6F2);
const Colour kDressLine = rgb(0x9FA8B0);
const Colour kHollow = rgb(0x16141C);
const Colour kBlood = rgb(0xB00012);

// The head spans y 7.5 to 32.5, so the chin ends just above the shoulders at 33. The close-up also
// scales by kHead and kHeadRadius, so moving the head here keeps both views in step.
constexpr Point kHead{0, 20};
constexpr double kHeadRadius = 12.5;
constexpr double kShoulderX = 10, kShoulderY = 33;
constexpr double kArmLength = 30;

// Finds the point at a distance along an arm of two equal halves. Both angles are measured from
// straight down and outwards: 0 hangs, 90 reaches sideways, 180 points up. The forearm's angle is
// absolute, not relative to the upper arm. A distance beyond kArmLength runs on along the forearm,
// which the measuring functions use to take in the fingers.
Point armPoint(const Arm& arm, bool left, double along) {
    const double upper = radians(arm.upper), fore = radians(arm.fore);
    const double side = left ? -1 : 1;
    const double half = kArmLength / 2;
    Point p{side * kShoulderX + side * std::sin(upper) * std::min(along, half), kShoulderY + std::cos(upper) * std::min(along, half)};
    // For angles 75 and 95 on the right side the elbow comes to about (24.5, 36.9), and the hand
    // at 30 to about (39.4, 35.6): slightly higher than the elbow, because 95 is past horizontal.
    if (along > half) {
        p.x += side * std::sin(fore) * (along - half);
        p.y += std::cos(fore) * (along - half);
    }
    return p;
}

// The long hair behind her: from the crown down past the shoulders, in strands at the ends.
// Hanging head down, it falls the other way, past the crown.
void drawHairBehind(cairo_t* cr, bool upsideDown) {
    cairo_new_sub_path(cr);
    if (upsideDown) {
        // With y downwards this negative arc runs from left to right under the chin. The strands
        // then go to negative y, above the crown, which becomes below once drawGhost has turned
        // the figure by 180 degrees.
        cairo_arc_negative(cr, kHead.x, kHead.y, kHeadRadius * 1.15, kPi * 0.9, kPi * 0.1);
        const double ends[] = {16, 12, 8, 4, 0, -4, -8, -12, -16};
        for (int i = 0; i < 9; ++i) cairo_line_to(cr, ends[i] * 1.1, -36 + (i % 2) * 9 - std::abs(ends[i]) * 0.3);
    } else {
        // From pi to 2 pi the arc passes over the crown and stops on the right. The ends must
        // therefore be listed from right to left, or the outline would cross itself.
        cairo_arc(cr, kHead.x, kHead.y, kHeadRadius * 1.18, kPi * 1.0, kPi * 2.0);
        const double ends[] = {19, 15, 10, 5, 0, -5, -10, -15, -19};
        // Odd strands hang 7 units lower than even ones, and the outer ones are a little shorter:
        // the tips lie between about y 60 and 70.
        for (int i = 0; i < 9; ++i) cairo_line_to(cr, ends[i], 64 + (i % 2) * 7 - std::abs(ends[i]) * 0.2);
    }
    cairo_close_path(cr);
    setColour(cr, kHair);
    cairo_fill(cr);
}

void drawDress(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -kShoulderX - 2, kShoulderY - 3);
    cairo_line_to(cr, kShoulderX + 2, kShoulderY - 3);
    cairo_curve_to(cr, 16, 55, 22, 80, 25, 92);
    // The hem zigzags from right to left in steps of 6.25, between 92 and 100. Both outer points
    // are at 92, where the side curves begin and end.
    for (int i = 0; i <= 8; ++i) cairo_line_to(cr, 25 - i * 50.0 / 8, i % 2 == 0 ? 92 : 100);
    cairo_curve_to(cr, -22, 80, -16, 55, -kShoulderX - 2, kShoulderY - 3);
    cairo_close_path(cr);
    // The dress is solid at y 30, still 95% opaque at 79 and gone at 100, so she has no feet and
    // seems to float.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 30, 0, 100);
    cairo_pattern_add_color_stop_rgba(fade, 0, kDress.red, kDress.green, kDress.blue, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.7, kDress.red, kDress.green, kDress.blue, 0.95);
    cairo_pattern_add_color_stop_rgba(fade, 1, kDress.red, kDress.green, kDress.blue, 0);
    cairo_set_source(cr, fade);
    // The context holds its own reference after cairo_set_source, so the pattern can be released
    // before it is used for painting.
    cairo_pattern_destroy(fade);
    cairo_fill_preserve(cr);
    // The outline fades along the same stretch. In one solid colour it would draw a hard zigzag
    // round a hem that is no longer there.
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 30, 0, 100);
    cairo_pattern_add_color_stop_rgba(rim, 0, kDressLine.red, kDressLine.green, kDressLine.blue, 1);
    cairo_pattern_add_color_stop_rgba(rim, 1, kDressLine.red, kDressLine.green, kDressLine.blue, 0);
    cairo_set_source(cr, rim);
    cairo_pattern_destroy(rim);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The crossed collar of a mourning dress.
    line(cr, {-6, kShoulderY - 2}, {3, 44}, kDressLine, 1);
    line(cr, {6, kShoulderY - 2}, {-1, 40}, kDressLine, 1);
}

// The sleeve stops at 88% of the arm and the hand is painted after it, over the cuff. The path is
// stroked twice, 9.5 wide and then 8, which leaves a rim of 0.75 on both sides; the first stroke
// has to preserve the path for the second.
void drawArm(cairo_t* cr, const Arm& arm, bool left) {
    const Point shoulder = armPoint(arm, left, 0), elbow = armPoint(arm, left, kArmLength / 2);
    const Point wrist = armPoint(arm, left, kArmLength * 0.88), hand = armPoint(arm, left, kArmLength);
    cairo_move_to(cr, shoulder.x, shoulder.y);
    cairo_line_to(cr, elbow.x, elbow.y);
    cairo_line_to(cr, wrist.x, wrist.y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, kDressLine);
    cairo_set_line_width(cr, 9.5);
    cairo_stroke_preserve(cr);
    setColour(cr, kDress);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // A thin grey hand with long fingers.
    ellipse(cr, hand.x, hand.y, 3, 3);
    setColour(cr, kFaceShade);
    cairo_fill(cr);
    // Wrist and hand both lie on the forearm, so this is its direction. Three fingers fan out
    // around it, about 20 degrees apart and 5.5 long, and end at 35.5 along the arm. The measuring
    // functions look at 36, so longer fingers need a larger allowance there.
    const double a = std::atan2(hand.y - wrist.y, hand.x - wrist.x);
    for (int i = -1; i <= 1; ++i) {
        const double f = a + i * 0.35;
        line(cr, hand, {hand.x + 5.5 * std::cos(f), hand.y + 5.5 * std::sin(f)}, kFaceShade, 1.3);
    }
}

// Draws eyes and mouth in fractions of R, so the same face serves the small figure and the
// close-ups. Hidden draws neither. It paints over what is there, so the face must be filled first
// and hair that should cover it must come later.
void drawStare(cairo_t* cr, Point c, double R, Stare stare) {
    if (stare == Stare::Hidden) return;
    for (int side : {-1, 1}) {
        const Point eye{c.x + side * R * 0.38, c.y + R * 0.02};
        ellipse(cr, eye.x, eye.y + R * 0.12, R * 0.32, R * 0.26);
        setColour(cr, withAlpha(rgb(0x5A4E68), 0.55));
        cairo_fill(cr);
        // A scream stretches the hollows to almost twice their height; the shadow painted before
        // them keeps its size.
        ellipse(cr, eye.x, eye.y, R * 0.22, stare == Stare::Screaming ? R * 0.3 : R * 0.17);
        setColour(cr, kHollow);
        cairo_fill(cr);
        if (stare == Stare::RedEyes) {
            ellipse(cr, eye.x, eye.y, R * 0.13, R * 0.12);
            setColour(cr, rgb(0xFF1A1A));
            cairo_fill(cr);
            line(cr, {eye.x - R * 0.05, eye.y + R * 0.2}, {eye.x - R * 0.07, eye.y + R * 0.55}, kBlood, R * 0.07);
        } else {
            // Screaming eyes come here too and get the white glint; only red eyes go without it.
            ellipse(cr, eye.x, eye.y, R * 0.05, R * 0.05);
            setColour(cr, rgb(0xFFFFFF));
            cairo_fill(cr);
        }
    }
    if (stare == Stare::Screaming) {
        ellipse(cr, c.x, c.y + R * 0.6, R * 0.24, R * 0.36);
        setColour(cr, kHollow);
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, c.x - R * 0.2, c.y + R * 0.58);
        cairo_curve_to(cr, c.x - R * 0.05, c.y + R * 0.5, c.x + R * 0.05, c.y + R * 0.66, c.x + R * 0.2, c.y + R * 0.56);
        setColour(cr, stare == Stare::RedEyes ? kBlood : kHollow);
        cairo_set_line_width(cr, R * 0.08);
        cairo_stroke(cr);
        if (stare == Stare::RedEyes)
            line(cr, {c.x + R * 0.12, c.y + R * 0.6}, {c.x + R * 0.13, c.y + R * 0.95}, kBlood, R * 0.07);
    }
}

// Paints the face, then the features, then the front hair, so that the hair can cover an eye. Of
// the pose it reads only the stare and the hair.
void drawHead(cairo_t* cr, Point c, double R, const GhostPose& pose) {
    ellipse(cr, c.x, c.y, R * 0.86, R);
    // The gradient's bright centre sits up and to the left of the face's own, which makes the flat
    // oval look lit from that side.
    cairo_pattern_t* pale = cairo_pattern_create_radial(c.x - R * 0.2, c.y - R * 0.3, R * 0.1, c.x, c.y, R * 1.1);
    cairo_pattern_add_color_stop_rgb(pale, 0, kFace.red, kFace.green, kFace.blue);
    cairo_pattern_add_color_stop_rgb(pale, 1, kFaceShade.red, kFaceShade.green, kFaceShade.blue);
    cairo_set_source(cr, pale);
    cairo_pattern_destroy(pale);
    cairo_fill(cr);
    drawStare(cr, c, R, pose.stare);
    // Hair over the face: parted down the middle, or hanging over it but for one eye.
    setColour(cr, kHair);
    cairo_new_sub_path(cr);
    if (pose.hair == Hair::Parted) {
        // Both halves go into one path and are filled together below. Being mirror images they run
        // in opposite directions, so they must only meet at the middle line: under cairo's default
        // fill rule an overlap would cancel out and leave a hole.
        for (int side : {-1, 1}) {
            cairo_move_to(cr, c.x, c.y - R * 1.05);
            cairo_curve_to(cr, c.x + side * R * 0.7, c.y - R * 0.9, c.x + side * R * 0.75, c.y - R * 0.2,
                           c.x + side * R * 0.62, c.y + R * 0.9);
            cairo_line_to(cr, c.x + side * R * 0.7, c.y + R * 2.0);
            cairo_line_to(cr, c.x + side * R * 1.3, c.y + R * 1.6);
            cairo_curve_to(cr, c.x + side * R * 1.25, c.y, c.x + side * R * 1.1, c.y - R * 1.2, c.x, c.y - R * 1.15);
            cairo_close_path(cr);
        }
    } else {
        // The outline starts at the left temple, crosses the crown, comes back along the ragged
        // ends from right to left, and turns up into the gap before it closes on the left.
        cairo_move_to(cr, c.x - R * 1.2, c.y - R * 0.6);
        cairo_curve_to(cr, c.x - R * 1.1, c.y - R * 1.3, c.x + R * 1.1, c.y - R * 1.3, c.x + R * 1.2, c.y - R * 0.6);
        // Ragged ends of the strands.
        for (int i = 0; i <= 6; ++i) cairo_line_to(cr, c.x + R * (1.25 - i * 0.23), c.y + R * (i % 2 == 0 ? 2.2 : 1.85));
        // A narrow gap over the left eye shows one eye, when she stares.
        cairo_line_to(cr, c.x - R * 0.15, c.y + R * 2.3);
        // The gap lies between 0.2 R and 0.55 R left of the middle and the eye's centre at 0.38 R,
        // so pupil and glint show while the rims of the hollow stay covered. With a hidden stare
        // it shows bare face.
        cairo_line_to(cr, c.x - R * 0.2, c.y - R * 0.15);
        cairo_line_to(cr, c.x - R * 0.55, c.y - R * 0.2);
        cairo_line_to(cr, c.x - R * 0.6, c.y + R * 2.25);
        cairo_line_to(cr, c.x - R * 1.25, c.y + R * 2.1);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

// Back to front: the dress covers the long hair, the front hair falls over the collar, and the
// arms reach over everything.
void drawWholeGhost(cairo_t* cr, const GhostPose& pose) {
    drawHairBehind(cr, pose.upsideDown);
    drawDress(cr);
    drawHead(cr, kHead, kHeadRadius, pose);
    drawArm(cr, pose.left, true);
    drawArm(cr, pose.right, false);
}

// The sideways reach and the top of the figure, in units.
double halfWidthOf(const GhostPose& pose) {
    // 27 leaves 2 units beside the hem, which is 25 wide on either side, and is the least reach.
    // Elbows are measured as well as fingertips, for a forearm that bends back inwards, and 5 is
    // added for the thickness of the sleeve. Arms at 75 and 95 reach about 45.4, which gives 50.4.
    double reach = 27;
    for (bool left : {true, false})
        for (double along : {kArmLength / 2, kArmLength + 6})
            reach = std::max(reach, std::abs(armPoint(left ? pose.left : pose.right, left, along).x) + 5);
    return reach;
}

// The smallest y in use, since y runs downwards. Upright hair gives 4.375; -40 is about where the
// strands of the reversed hair end. Raised arms can go higher: at 140 and 165 the fingertips reach
// about 1.2, so the top becomes about -3.8.
double topOf(const GhostPose& pose) {
    double top = pose.upsideDown ? -40 : kHead.y - kHeadRadius * 1.25;
    for (bool left : {true, false}) top = std::min(top, armPoint(left ? pose.left : pose.right, left, kArmLength + 6).y - 5);
    return top;
}

// Speed lines behind a fleeing ghost.
void drawSpeedLines(cairo_t* cr, const Box& box) {
    for (int i = 0; i < 4; ++i) {
        // Four lines between 30% and 72% of the height, all starting near the left edge and
        // alternately 18% and 23% of the width long, so the movement reads as going right.
        const double y = box.y + box.height * (0.3 + i * 0.14);
        line(cr, {box.x + box.width * 0.02, y}, {box.x + box.width * (0.2 + 0.05 * (i % 2)), y}, rgb(0x8FA0B4, 0.8),
             box.height * 0.015);
    }
}

// Hanging head down from above: the face upside down, the hair falling below it to the
// box's bottom edge, two hands reaching down beside it.
void drawHangingHead(cairo_t* cr, const Box& box, const GhostPose& pose) {
    // The hands stand 1.9 R from the middle, so limiting R to a fifth of the width keeps them
    // inside the box. Only the pose's stare counts in this view; arms, hair and tilt are ignored.
    const double R = std::min(box.width * 0.2, box.height * 0.3);
    const Point c{box.centreX(), box.y + box.height * 0.4};
    for (int side : {-1, 1}) {
        const Point hand{c.x + side * R * 1.9, box.bottom() - R * 0.5};
        cairo_move_to(cr, c.x + side * R * 1.5, box.y);
        cairo_line_to(cr, hand.x, hand.y - R * 0.2);
        setColour(cr, kDressLine);
        cairo_set_line_width(cr, R * 0.62);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        setColour(cr, kDress);
        cairo_set_line_width(cr, R * 0.52);
        cairo_stroke(cr);
        for (int f = -1; f <= 1; ++f)
            line(cr, hand, {hand.x + f * R * 0.18, hand.y + R * 0.42}, kFaceShade, R * 0.09);
    }
    // Turns the face by half a circle about its own centre, so that drawStare can draw it upright
    // as usual. The turn is undone before the hair, which is placed by the box's real bottom edge.
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, kPi);
    cairo_translate(cr, -c.x, -c.y);
    ellipse(cr, c.x, c.y, R * 0.86, R);
    setColour(cr, kFace);
    cairo_fill(cr);
    drawStare(cr, c, R, pose.stare);
    cairo_restore(cr);
    // The hair falls from her forehead, which is lowest now.
    cairo_new_sub_path(cr);
    // The hairline sags to half of R below the centre. The turned eyes lie about level with the
    // centre and the mouth above them, so the face stays clear.
    cairo_move_to(cr, c.x - R * 0.9, c.y - R * 0.45);
    cairo_curve_to(cr, c.x - R * 0.7, c.y + R * 0.25, c.x - R * 0.5, c.y + R * 0.45, c.x, c.y + R * 0.5);
    cairo_curve_to(cr, c.x + R * 0.5, c.y + R * 0.45, c.x + R * 0.7, c.y + R * 0.25, c.x + R * 0.9, c.y - R * 0.45);
    cairo_curve_to(cr, c.x + R * 1.3, c.y + R * 0.8, c.x + R * 1.4, c.y + R * 1.4, c.x + R * 1.3, box.bottom() - R * 0.3);
    for (int i = 0; i <= 10; ++i)
        cairo_line_to(cr, c.x + R * (1.3 - i * 0.26), box.bottom() - (i % 2 == 0 ? R * 0.3 : 0));
    // Mirrors the curve on the right. The eleven strand points begin and end on an even index, so
    // both sides leave from the same height.
    cairo_curve_to(cr, c.x - R * 1.4, c.y + R * 1.4, c.x - R * 1.3, c.y + R * 0.8, c.x - R * 0.9, c.y - R * 0.45);
    cairo_close_path(cr);
    setColour(cr, kHair);
    cairo_fill(cr);
}

}  // namespace

void drawGhost(Canvas& canvas, const Box& box, const GhostPose& pose) {
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    // Both flags together must be tested before closeUp alone, or a hanging head would be drawn as
    // an upright face. The early returns restore the context themselves, to match the save above.
    if (pose.closeUp && pose.upsideDown) {
        drawHangingHead(cr, box, pose);
        cairo_restore(cr);
        return;
    }
    if (pose.closeUp) {
        // Head and hair only: the face fills most of the box, the hair runs off its edges.
        const double R = std::min(box.width * 0.34, box.height * 0.3);
        const Point c{box.centreX(), box.y + box.height * 0.42};
        // The clip keeps the hair, which is longer than the box, from painting over what surrounds
        // it.
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_clip(cr);
        // Read from the last call back: the head's centre goes to the origin, is scaled until its
        // radius is R, and is then placed at c. The drawing functions can so keep to the 100-unit
        // frame.
        cairo_translate(cr, c.x, c.y);
        cairo_scale(cr, R / kHeadRadius, R / kHeadRadius);
        cairo_translate(cr, -kHead.x, -kHead.y);
        cairo_scale(cr, 1, 1);
        drawHairBehind(cr, false);
        cairo_save(cr);
        // A second copy 40 units lower lengthens the hair for tall boxes. In a box of 300 by 900
        // the bottom edge lies at about 84 units, while the first copy ends between 60 and 70.
        cairo_translate(cr, 0, 40);
        drawHairBehind(cr, false);
        cairo_restore(cr);
        drawHead(cr, kHead, kHeadRadius, pose);
        cairo_restore(cr);
        return;
    }
    const double top = topOf(pose);
    const double half = halfWidthOf(pose);
    // Turning the figure makes it need more room, so it is shrunk a little: a tilt of 38 degrees
    // gives a divisor of about 1.18. Neither division below can meet a zero, as top is at most
    // 4.375 and half at least 27.
    const double tiltRoom = 1 + std::abs(std::sin(radians(pose.tilt))) * 0.3;
    const double scale = std::min(box.height / (100 - top), box.width / (2 * half)) / tiltRoom;
    // The calls take effect in reverse: the middle between top and hem moves to the origin first,
    // then the figure is scaled, turned and set in the box's centre. It therefore turns about its
    // own middle and stays centred.
    cairo_translate(cr, box.centreX(), box.centreY());
    cairo_rotate(cr, radians(pose.tilt + (pose.upsideDown ? 180 : 0)));
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, 0, -(100 + top) / 2);
    drawWholeGhost(cr, pose);
    cairo_restore(cr);
}

namespace {

// Makes a separate function for each pose passed as the template argument, with the signature the
// table expects, so that a new still pose needs just a small function and a row.
template <GhostPose (*Pose)()>
void drawPose(Canvas& canvas, const PictureRow&) {
    drawGhost(canvas, canvas.whole(), Pose());
}

// Fields left out keep GhostPose's defaults, and those named must follow its order of declaration.
// Arm angles are upper, then fore.
GhostPose attacking() { return {.left = {75, 95}, .right = {75, 95}, .stare = Stare::Screaming}; }
// With the hair over her face a single eye looks through the gap.
GhostPose fromTheTelevision() { return {.left = {70, 88}, .right = {62, 80}, .hair = Hair::OverFace, .stare = Stare::Eyes}; }
GhostPose staringClose() { return {.stare = Stare::RedEyes, .closeUp = true}; }
GhostPose standingStill() { return {.left = {8, 6}, .right = {8, 6}, .hair = Hair::OverFace, .stare = Stare::Hidden}; }
GhostPose armsRaised() { return {.left = {120, 150}, .right = {120, 150}, .stare = Stare::Eyes}; }
// The arms differ on purpose of the lean: a negative tilt turns her anticlockwise, head to the
// left, and both arms turn with her.
GhostPose leaningIn() { return {.left = {60, 80}, .right = {95, 120}, .stare = Stare::RedEyes, .tilt = -28}; }
GhostPose hangingDown() { return {.stare = Stare::Screaming, .upsideDown = true, .closeUp = true}; }
GhostPose looming() { return {.left = {100, 125}, .right = {100, 125}, .stare = Stare::Screaming}; }
GhostPose waiting() { return {.left = {14, 8}, .right = {14, 8}, .stare = Stare::Eyes}; }
GhostPose pouncing() { return {.left = {140, 165}, .right = {140, 165}, .stare = Stare::Screaming}; }

// Stage 6's ghost running from the lid: turned away and tipped over, arms flung up.
void drawFleeingGhost(Canvas& canvas, const PictureRow&) {
    const Box whole = canvas.whole();
    drawSpeedLines(canvas.cr(), whole);
    // A positive tilt leans her head to the right, away from the speed lines, which are painted
    // first and stay behind her.
    drawGhost(canvas, whole.inset(whole.width * 0.08, 0),
              {.left = {150, 120}, .right = {150, 175}, .stare = Stare::Eyes, .tilt = 38});
    canvas.emoji(U'\U0001F4A6', {whole.width * 0.68, 0, whole.width * 0.22, whole.height * 0.2}, {.alignY = 0});
}

// The scare of Stage 7: her face over the whole screen, out of the dark.
void drawScreenScare(Canvas& canvas, const PictureRow&) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    cairo_pattern_t* dark = cairo_pattern_create_radial(w / 2, h * 0.42, w * 0.1, w / 2, h * 0.45, h * 0.7);
    cairo_pattern_add_color_stop_rgb(dark, 0, 0.35, 0.02, 0.06);
    cairo_pattern_add_color_stop_rgb(dark, 1, 0.02, 0, 0.02);
    cairo_set_source(cr, dark);
    cairo_pattern_destroy(dark);
    cairo_paint(cr);
    // The box is wider than the canvas by a fifth on both sides and still centred on it. On a
    // canvas of 480 by 800 that gives R of about 228 instead of 163, and the edges of the clip at
    // the sides fall out of sight.
    drawGhost(canvas, {-w * 0.2, h * 0.02, w * 1.4, h * 1.2}, {.stare = Stare::RedEyes, .closeUp = true});
    // Blood running down from the top.
    for (int i = 0; i < 9; ++i) {
        // Multiplying by 7 modulo 5 yields 0, 2, 4, 1, 3 and so on, which looks irregular yet
        // gives the same picture on each run. Starting the runs at -10 hides their rounded upper
        // ends.
        const double x = w * (0.05 + i * 0.113), length = h * (0.06 + 0.05 * ((i * 7) % 5));
        roundedRect(cr, {x, -10, w * 0.025, length + 10}, w * 0.0125);
        ellipse(cr, x + w * 0.0125, length, w * 0.02, w * 0.024);
    }
    setColour(cr, kBlood);
    cairo_fill(cr);
}

// A hairy green monster with horns, jumping out of the wardrobe.
void drawMonster(Canvas& canvas, const PictureRow&) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Colour fur = rgb(0x7B52B8), furLine = rgb(0x3A2260);
    // Arms up, claws out.
    for (int side : {-1, 1}) {
        // The arms come before the body, which then covers their shoulder ends. Their outline is
        // again a wide dark stroke under a narrower one.
        const Point shoulder{w / 2 + side * w * 0.26, h * 0.52};
        const Point elbow{w / 2 + side * w * 0.4, h * 0.4};
        const Point hand{w / 2 + side * w * 0.36, h * 0.16};
        cairo_move_to(cr, shoulder.x, shoulder.y);
        cairo_line_to(cr, elbow.x, elbow.y);
        cairo_line_to(cr, hand.x, hand.y);
        setColour(cr, furLine);
        cairo_set_line_width(cr, w * 0.15);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        setColour(cr, fur);
        cairo_set_line_width(cr, w * 0.12);
        cairo_stroke(cr);
        for (int claw = -1; claw <= 1; ++claw)
            polygon(cr, {{hand.x + claw * w * 0.04 - w * 0.02, hand.y - h * 0.01},
                         {hand.x + claw * w * 0.05, hand.y - h * 0.08},
                         {hand.x + claw * w * 0.04 + w * 0.02, hand.y - h * 0.01}});
        setColour(cr, rgb(0xF4F0DC));
        cairo_fill(cr);
    }
    // Shaggy body: a blob with a ragged rim.
    cairo_new_sub_path(cr);
    // The radius alternates between full and 90%, which makes 24 tufts. The number of steps has to
    // be even, so that the last point falls on the first.
    for (int i = 0; i <= 48; ++i) {
        const double a = i * 2 * kPi / 48;
        const double r = i % 2 == 0 ? 1.0 : 0.9;
        cairo_line_to(cr, w / 2 + w * 0.36 * r * std::cos(a), h * 0.58 + h * 0.4 * r * std::sin(a));
    }
    cairo_close_path(cr);
    fillGradient(cr, h * 0.2, shade(fur, 1.2), h, shade(fur, 0.8), furLine, 3);
    // Horns.
    for (int side : {-1, 1}) {
        polygon(cr, {{w / 2 + side * w * 0.12, h * 0.24}, {w / 2 + side * w * 0.3, h * 0.06}, {w / 2 + side * w * 0.22, h * 0.27}});
        fillAndOutline(cr, rgb(0xF0E6C8), rgb(0x8A7A50), 2);
    }
    // Two big yellow eyes with slit pupils.
    for (int side : {-1, 1}) {
        // Both radii are taken from the width, so the eyes stay round whatever the canvas's
        // proportions.
        ellipse(cr, w / 2 + side * w * 0.14, h * 0.38, w * 0.12, w * 0.12);
        fillAndOutline(cr, rgb(0xFFE14D), furLine, 2.5);
        ellipse(cr, w / 2 + side * w * 0.14, h * 0.38, w * 0.025, w * 0.09);
        setColour(cr, rgb(0x111111));
        cairo_fill(cr);
    }
    // The mouth full of teeth.
    const Box mouth{w * 0.24, h * 0.52, w * 0.52, h * 0.16};
    roundedRect(cr, mouth, mouth.height * 0.45);
    fillAndOutline(cr, rgb(0x4A0A16), furLine, 2.5);
    // Upper and lower teeth each take 40% of the mouth's height, which leaves a dark gap of a
    // fifth between their tips. All of them collect in one path and are filled once after the
    // loop.
    for (int i = 0; i < 6; ++i) {
        const double x = mouth.x + mouth.width * (0.1 + i * 0.16);
        polygon(cr, {{x, mouth.y + 2}, {x + mouth.width * 0.12, mouth.y + 2}, {x + mouth.width * 0.06, mouth.y + mouth.height * 0.4}});
        polygon(cr, {{x, mouth.bottom() - 2}, {x + mouth.width * 0.12, mouth.bottom() - 2},
                     {x + mouth.width * 0.06, mouth.bottom() - mouth.height * 0.4}});
    }
    setColour(cr, rgb(0xFFFFFF));
    cairo_fill(cr);
}

const CataloguedPicture kPictures[] = {
    {"images/stage/stage4/stage4_monster.png", drawMonster},
    {"images/stage/stage6/stage6_ghost.png", drawPose<attacking>},
    {"images/stage/stage6/stage6_ghost2.png", drawFleeingGhost},
    {"images/stage/stage7/stage7_ghost.png", drawPose<fromTheTelevision>},
    {"images/stage/stage7/stage7_ghost2.png", drawPose<staringClose>},
    {"images/stage/stage7/stage7_ghost3.png", drawScreenScare},
    {"images/stage/stage9/stage9_ghost1.png", drawPose<standingStill>},
    {"images/stage/stage9/stage9_ghost2.png", drawPose<armsRaised>},
    {"images/stage/stage9/stage9_ghost3.png", drawPose<leaningIn>},
    {"images/stage/stage9/stage9_ghost4.png", drawPose<hangingDown>},
    {"images/stage/stage9/stage9_ghost5.png", drawPose<looming>},
    {"images/stage/stage10/stage10_ghost1.png", drawPose<waiting>},
    {"images/stage/stage10/stage10_ghost2.png", drawPose<pouncing>},
};

}  // namespace

// The span refers to the static table without copying it, so it stays valid for the whole run.
std::span<const CataloguedPicture> ghostPictures() { return kPictures; }

}  // namespace assets
