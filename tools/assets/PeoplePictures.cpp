// The son and the mother in every pose the rooms need, and the tape's puppet.
// Figures are drawn in a frame 100 units high, y downwards, feet on the floor at y = 100.

#include "PictureCatalogue.h"
#include "PictureParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace assets {

namespace {

constexpr double kPi = std::numbers::pi;
double radians(double degrees) { return degrees * kPi / 180; }

const Colour kSkin = rgb(0xFFD2AE);
const Colour kSkinLine = rgb(0xC9825A);
const Colour kInk = rgb(0x2A1B14);
const Colour kMouth = rgb(0xB3263A);
const Colour kWhite{1, 1, 1, 1};

// Where the body's parts sit, in units.
struct Build {
    // The head's centre. x = 0 is the middle of the figure, so shoulderX and legX are distances to
    // either side of it.
    Point head;
    double headRadius;
    double shoulderX, shoulderY;
    double armLength, armWidth;
    // The legs start here; the body is painted over their upper ends.
    double hipY;
    double legWidth, legX;
    Colour shirt, lower, hair, shoes;
};

// Only `who` matters here. The values are positional, in the order of Build's fields. The mother's
// hipY of 79 lies just above her skirt's hem at 81, so only her lower legs show.
Build buildOf(const PersonPose& pose) {
    if (pose.who == Who::Son)
        return {{0, 17}, 15, 13, 37, 26, 8, 68, 8.5, 7, rgb(0x4A90D9), rgb(0x2E4A7A), rgb(0x2B2420), rgb(0xE04848)};
    return {{0, 14}, 11.5, 12.5, 30, 30, 6.5, 79, 6, 5, rgb(0xE88BB4), rgb(0x7E4C9A), rgb(0x4A2A18), rgb(0x8A2E2E)};
}

// A unit vector for an arm angle: 0 hangs straight down, 90 points out to the arm's own side, 180
// points up, and negative angles cross towards the body. At 45 degrees the left arm gets (-0.71,
// 0.71) and the right arm (0.71, 0.71).
Point direction(double degrees, bool left) {
    const double a = radians(degrees);
    return {left ? -std::sin(a) : std::sin(a), std::cos(a)};
}

Point plus(Point p, Point d, double length) { return {p.x + d.x * length, p.y + d.y * length}; }

struct Limb {
    Arm arm;
    // The whole arm from shoulder to hand; elbowOf and handOf each give half of it to one segment.
    double length;
};

Point shoulderOf(const Build& b, bool left) { return {left ? -b.shoulderX : b.shoulderX, b.shoulderY}; }
Point elbowOf(const Build& b, const Limb& limb, bool left) {
    return plus(shoulderOf(b, left), direction(limb.arm.upper, left), limb.length / 2);
}
Point handOf(const Build& b, const Limb& limb, bool left) {
    // The forearm's angle is measured from straight down, like the upper arm's, and not relative
    // to it, so equal angles make a straight arm.
    return plus(elbowOf(b, limb, left), direction(limb.arm.fore, left), limb.length / 2);
}

// The figure's extent in units: how far it reaches to each side of its middle, and how
// far above y = 0 its hair, hands and marks go (negative: above).
struct Extent {
    double left, right, top;
};

// Measures the pose before anything is drawn, so that drawPerson can choose its scale. It uses the
// same elbowOf and handOf as drawArm. A pose with leftHandAt is measured by its `left` angles,
// since that point can only be converted once the scale is known.
Extent extentOf(const Build& b, const PersonPose& pose) {
    const double R = b.headRadius, c = b.head.y;
    Extent e{b.shoulderX + 7, b.shoulderX + 7, 0};
    // These limits sit just outside what the hair functions draw: the mother's curls rise to 1.5 R
    // above the head's centre, the son's spikes to at most 1.8 R and his ordinary hair to 1.14 R.
    // Enlarging the hair there means raising them here.
    e.top = pose.who == Who::Mother ? c - 1.58 * R : pose.look == Look::Shocked ? c - 1.85 * R : c - 1.16 * R;
    // The anger mark's box starts at 1.65 R above the centre and the sweat drops' box at 1.5 R, so
    // 1.7 R has room for both.
    if (pose.look == Look::Angry || pose.look == Look::Shouting || pose.look == Look::Scared) e.top = std::min(e.top, c - 1.7 * R);
    for (bool left : {true, false}) {
        const Limb limb{left ? pose.left : pose.right, b.armLength};
        const Point elbow = elbowOf(b, limb, left), hand = handOf(b, limb, left);
        double& side = left ? e.left : e.right;
        // x is negated on the left so that both sides compare positive distances. The full arm
        // width is added as a margin around the joint, more than the half width that the stroke
        // itself needs.
        side = std::max({side, (left ? -elbow.x : elbow.x) + b.armWidth, (left ? -hand.x : hand.x) + b.armWidth});
        e.top = std::min({e.top, elbow.y - b.armWidth, hand.y - b.armWidth});
        if (!left && pose.holdsPhone) {
            // The phone's box reaches 6 to the right of the hand and 17 above it; the rest of
            // these margins is for its tilt of 12 degrees.
            e.right = std::max(e.right, hand.x + 9);
            e.top = std::min(e.top, hand.y - 19);
        }
    }
    // The stride spreads both legs outwards, so one distance serves both sides. At a stride of 14
    // the mother gets 5 + 0.24 * 21 + 8, about 18, which is still less than the 19.5 of her
    // shoulders.
    const double legs = b.legX + std::sin(radians(pose.stride)) * (100 - b.hipY) + 8;
    e.left = std::max(e.left, legs);
    e.right = std::max(e.right, legs);
    // The top ends up at -1 or higher, which keeps the height that drawPerson divides by at 101 or
    // more.
    e.top = std::min(e.top, 0.0) - 1;
    return e;
}

// A stroke with a darker rim: the rim first, wider, then the colour.
void strokeRimmed(cairo_t* cr, Colour colour, Colour rim, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, rim);
    // Half of the extra 1.6 shows on each side, leaving a rim 0.8 wide.
    cairo_set_line_width(cr, width + 1.6);
    cairo_stroke_preserve(cr);
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void drawLegs(cairo_t* cr, const Build& b, const PersonPose& pose) {
    const double length = 96 - b.hipY;
    const double toe = pose.facing == Facing::Left ? -2 : pose.facing == Facing::Right ? 2 : 0;
    for (int side : {-1, 1}) {
        // The sign of `side` turns the legs in opposite directions, so a positive stride parts
        // them.
        const double a = radians(pose.stride) * side;
        const Point hip{side * b.legX, b.hipY};
        const Point foot{hip.x + std::sin(a) * length, hip.y + std::cos(a) * length};
        cairo_move_to(cr, hip.x, hip.y);
        cairo_line_to(cr, foot.x, foot.y);
        strokeRimmed(cr, pose.who == Who::Son ? kSkin : rgb(0xF2C7A6), kSkinLine, b.legWidth);
        // The shoe's height ignores foot.y: its oval ends at 99.6 at any stride, so a spread leg
        // does not lift the shoe off the floor.
        ellipse(cr, foot.x + toe, 100 - b.legWidth * 0.5 - 0.4, b.legWidth * 0.85, b.legWidth * 0.5);
        fillAndOutline(cr, b.shoes, shade(b.shoes, 0.55), 1);
    }
}

// The numbers here are fixed and match the son's entry in buildOf; moving his shoulders or hips
// there calls for moving these shapes too. The shorts come first because the shirt, down to y =
// 63, overlaps their top at 59.
void drawSonBody(cairo_t* cr, const Build& b, const PersonPose& pose) {
    const Colour shortsLine = shade(b.lower, 0.6);
    roundedRect(cr, {-15, 59, 14.6, 15}, 2.5);
    roundedRect(cr, {0.4, 59, 14.6, 15}, 2.5);
    fillAndOutline(cr, b.lower, shortsLine, 1.2);
    roundedRect(cr, {-15, 32, 30, 31}, 7);
    fillAndOutline(cr, b.shirt, shade(b.shirt, 0.6), 1.3);
    // The stripe stops 0.6 short of the shirt's edge on each side, so it does not paint over the
    // whole outline.
    cairo_rectangle(cr, -14.4, 45, 28.8, 4);
    setColour(cr, shade(b.shirt, 1.55));
    cairo_fill(cr);
    // The white triangle at the neck belongs to the front of the shirt and is left out from
    // behind.
    if (pose.facing != Facing::Back) {
        polygon(cr, {{-5, 32.5}, {5, 32.5}, {0, 38}});
        setColour(cr, kWhite);
        cairo_fill(cr);
    }
}

// Painted from the inside out: skirt, blouse, then apron. The blouse reaches 52.5 and so covers
// the skirt's top at 50. As with the son, the coordinates are fixed and must agree with her entry
// in buildOf.
void drawMotherBody(cairo_t* cr, const Build& b, const PersonPose& pose) {
    polygon(cr, {{-12, 50}, {12, 50}, {18, 81}, {-18, 81}});
    fillAndOutline(cr, b.lower, shade(b.lower, 0.6), 1.2);
    roundedRect(cr, {-13, 25.5, 26, 27}, 6);
    fillAndOutline(cr, b.shirt, shade(b.shirt, 0.62), 1.2);
    if (pose.facing == Facing::Back) {
        line(cr, {-11, 47}, {11, 47}, rgb(0xFFF4E4), 2.2);  // the apron's bow
        ellipse(cr, 0, 47, 3, 2);
        setColour(cr, rgb(0xFFF4E4));
        cairo_fill(cr);
        // From behind only the apron's tie shows, so the bib, straps and pocket below are skipped.
        return;
    }
    const Colour apron = rgb(0xFFF6E8), apronLine = rgb(0xD8BFA4);
    // The straps go first so that the bib, starting at 32.5, covers their lower ends at 33.
    line(cr, {-5.5, 33}, {-10, 26.5}, apron, 1.6);
    line(cr, {5.5, 33}, {10, 26.5}, apron, 1.6);
    roundedRect(cr, {-6.5, 32.5, 13, 15}, 2);
    fillAndOutline(cr, apron, apronLine, 0.9);
    polygon(cr, {{-10, 46}, {10, 46}, {12.5, 76}, {-12.5, 76}});
    fillAndOutline(cr, apron, apronLine, 0.9);
    roundedRect(cr, {-5, 57, 10, 8}, 1.5);
    fillAndOutline(cr, rgb(0xFBE3E8), apronLine, 0.8);
    // The band goes on last to hide the seam where the bib, ending at 47.5, overlaps the apron's
    // skirt, starting at 46.
    line(cr, {-10.5, 46.5}, {10.5, 46.5}, shade(b.shirt, 0.8), 2);
}

// Draws one eye with all sizes and line widths in proportion to `r`. The arcs start without a new
// sub-path, so the current path must be empty on entry, or a line would run from its last point to
// the eye.
void drawEye(cairo_t* cr, Point at, double r, Look look) {
    switch (look) {
    case Look::Happy:
        // With y downwards, cairo's angles run clockwise on the screen, so 1.15 to 1.85 pi passes
        // over the top and makes an arch. The sleeping eye's 0.15 to 0.85 pi passes under the
        // bottom and makes a closed lid.
        cairo_arc(cr, at.x, at.y + r * 0.5, r, kPi * 1.15, kPi * 1.85);
        setColour(cr, kInk);
        cairo_set_line_width(cr, r * 0.45);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        return;
    case Look::Asleep:
        cairo_arc(cr, at.x, at.y - r * 0.4, r, kPi * 0.15, kPi * 0.85);
        setColour(cr, kInk);
        cairo_set_line_width(cr, r * 0.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        return;
    case Look::Scared:
    case Look::Shocked:
        // A large white with a small pupil gives the stare; the other open eyes are a solid dark
        // oval with a highlight.
        ellipse(cr, at.x, at.y, r * 1.3, r * 1.45);
        fillAndOutline(cr, kWhite, kInk, r * 0.25);
        ellipse(cr, at.x, at.y, r * 0.45, r * 0.45);
        setColour(cr, kInk);
        cairo_fill(cr);
        return;
    default:
        // Surprise only stretches the oval upwards and downwards.
        ellipse(cr, at.x, at.y, r * 0.7, r * (look == Look::Surprised ? 1.25 : 1.0));
        setColour(cr, kInk);
        cairo_fill(cr);
        ellipse(cr, at.x + r * 0.25, at.y - r * 0.35, r * 0.25, r * 0.25);
        setColour(cr, kWhite);
        cairo_fill(cr);
        return;
    }
}

void drawMouth(cairo_t* cr, Point at, double r, Look look) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (look) {
    case Look::Smile:
    case Look::Asleep:
        // The arc passes through the circle's lowest point, so its ends turn up. The angry mouth
        // takes the upper arc of a circle centred below, so its ends turn down.
        cairo_arc(cr, at.x, at.y - r * 0.5, r, kPi * 0.2, kPi * 0.8);
        setColour(cr, kMouth);
        cairo_set_line_width(cr, r * 0.28);
        cairo_stroke(cr);
        return;
    case Look::Happy:
        cairo_move_to(cr, at.x - r, at.y - r * 0.3);
        // Going backwards from pi to 0 leads through the bottom, so closing the path gives a half
        // disc with a flat upper edge. The tongue reaches 0.65 r below `at`, just inside the
        // disc's 0.7 r.
        cairo_arc_negative(cr, at.x, at.y - r * 0.3, r, kPi, 0);
        cairo_close_path(cr);
        fillAndOutline(cr, kMouth, shade(kMouth, 0.6), r * 0.12);
        ellipse(cr, at.x, at.y + r * 0.35, r * 0.5, r * 0.3);
        setColour(cr, rgb(0xFF8A9A));
        cairo_fill(cr);
        return;
    case Look::Angry:
        cairo_arc(cr, at.x, at.y + r * 0.9, r * 0.9, kPi * 1.2, kPi * 1.8);
        setColour(cr, kMouth);
        cairo_set_line_width(cr, r * 0.3);
        cairo_stroke(cr);
        return;
    case Look::Shouting:
    case Look::Scared:
        // Both looks share the oval; shouting widens it from 0.55 r to the full r and adds the
        // upper teeth.
        ellipse(cr, at.x, at.y + r * 0.2, r * (look == Look::Shouting ? 1.0 : 0.55), r * 0.75);
        fillAndOutline(cr, rgb(0x5A0E18), kInk, r * 0.12);
        if (look == Look::Shouting) {
            cairo_rectangle(cr, at.x - r * 0.7, at.y - r * 0.45, r * 1.4, r * 0.3);
            setColour(cr, kWhite);
            cairo_fill(cr);
        }
        return;
    case Look::Shocked:
        roundedRect(cr, {at.x - r, at.y - r * 0.35, r * 2, r * 0.8}, r * 0.2);
        fillAndOutline(cr, kWhite, kInk, r * 0.14);
        // Gaps between clenched teeth at -0.5, 0 and 0.5 r. The limit of 0.51 keeps a rounding
        // error in the additions from dropping the last one.
        for (double x = -r * 0.5; x <= r * 0.51; x += r * 0.5) line(cr, {at.x + x, at.y - r * 0.35}, {at.x + x, at.y + r * 0.45}, kInk, r * 0.1);
        return;
    case Look::Surprised:
        ellipse(cr, at.x, at.y + r * 0.1, r * 0.38, r * 0.5);
        fillAndOutline(cr, rgb(0x5A0E18), kInk, r * 0.1);
        return;
    }
}

// Brows that tell anger (inner ends down) from fear and surprise (inner ends up).
void drawBrows(cairo_t* cr, Point centre, double R, double shift, Look look) {
    // Heights in head radii from the head's centre, negative above it. For the mother's R of 11.5,
    // anger puts the inner ends about 1.4 units above the centre and the outer ends about 4.8.
    double inner = 0, outer = 0;
    switch (look) {
    case Look::Angry:
    case Look::Shouting:
        inner = -0.12;
        outer = -0.42;
        break;
    case Look::Scared:
    case Look::Surprised:
        inner = -0.55;
        outer = -0.4;
        break;
    default:
        // The remaining looks have no brows.
        return;
    }
    for (int side : {-1, 1}) {
        const Point a{centre.x + shift + side * R * 0.12, centre.y + R * inner};
        const Point b{centre.x + shift + side * R * 0.62, centre.y + R * outer};
        line(cr, a, b, kInk, R * 0.13);
    }
}

void drawFace(cairo_t* cr, Point c, double R, Facing facing, Look look) {
    // A turned head is suggested by sliding all the features sideways by 0.22 R, 3.3 units for the
    // son, while the head's outline stays put. Facing::Back gets no shift and would draw a front
    // face, so drawPerson does not call this for it.
    const double shift = facing == Facing::Left ? -R * 0.22 : facing == Facing::Right ? R * 0.22 : 0;
    for (int side : {-1, 1}) {
        ellipse(cr, c.x + shift + side * R * 0.58, c.y + R * 0.42, R * 0.17, R * 0.11);
        setColour(cr, rgb(0xFF7F8C, look == Look::Angry || look == Look::Shouting ? 0.75 : 0.45));
        cairo_fill(cr);
    }
    for (int side : {-1, 1}) drawEye(cr, {c.x + shift + side * R * 0.36, c.y + R * 0.1}, R * 0.12, look);
    drawBrows(cr, c, R, shift, look);
    drawMouth(cr, {c.x + shift, c.y + R * 0.55}, R * 0.26, look);
}

void drawHead(cairo_t* cr, double R, Point c, Colour skinLine) {
    // The ears come first so that the head covers their inner halves.
    for (int side : {-1, 1}) {
        ellipse(cr, c.x + side * R, c.y + R * 0.12, R * 0.24, R * 0.3);
        fillAndOutline(cr, kSkin, skinLine, 1);
    }
    ellipse(cr, c.x, c.y, R, R * 1.02);
    fillAndOutline(cr, kSkin, skinLine, 1.2);
}

void drawSonHair(cairo_t* cr, Point c, double R, Colour hair, Facing facing, Look look) {
    if (facing == Facing::Back) {
        // The hair covers the whole back of the head but extends only 1.04 R sideways, so the tips
        // of the ears, out to 1.24 R, stay visible.
        ellipse(cr, c.x, c.y - R * 0.05, R * 1.04, R * 1.02);
        fillAndOutline(cr, hair, shade(hair, 0.6), 1);
        cairo_arc(cr, c.x + R * 0.1, c.y - R * 0.6, R * 0.25, kPi * 0.9, kPi * 2.1);
        setColour(cr, shade(hair, 1.4));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        return;
    }
    if (look == Look::Shocked) {  // standing on end
        cairo_new_sub_path(cr);
        for (int i = 0; i <= 12; ++i) {
            const double a = kPi + i * kPi / 12;
            // Thirteen points 15 degrees apart run from the left side over the top to the right.
            // The odd ones reach out to 1.7 R, making six spikes, and both ends are even, so the
            // shape closes along the hairline.
            const double d = i % 2 == 0 ? R * 1.05 : R * 1.7;
            cairo_line_to(cr, c.x + d * std::cos(a), c.y - R * 0.1 + d * std::sin(a));
        }
        cairo_close_path(cr);
        fillAndOutline(cr, hair, shade(hair, 0.6), 1);
        return;
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y - R * 0.08, R * 1.06, kPi, 2 * kPi);
    // The fringe slides 0.15 R, less than the 0.22 R of the face.
    const double dx = facing == Facing::Left ? -R * 0.15 : facing == Facing::Right ? R * 0.15 : 0;
    // Listed from right to left because the arc before it ends on the right; in the other order
    // the outline would cross itself.
    const std::array<Point, 7> fringe = {{{0.95, 0.15}, {0.65, -0.45}, {0.35, -0.2}, {0.05, -0.52},
                                          {-0.3, -0.22}, {-0.62, -0.5}, {-0.95, 0.15}}};
    for (const Point& p : fringe) cairo_line_to(cr, c.x + dx + p.x * R, c.y + p.y * R);
    cairo_close_path(cr);
    fillAndOutline(cr, hair, shade(hair, 0.6), 1);
}

// The mother's permed hair: the back of it, drawn behind the face.
void drawMotherHairBack(cairo_t* cr, Point c, double R, Colour hair) {
    cairo_new_path(cr);
    for (int i = 0; i <= 12; ++i) {
        // Thirteen curls from 144 to 396 degrees, that is from the lower left over the top to the
        // lower right, leaving the space under the chin open.
        const double a = kPi * 0.8 + i * kPi * 1.4 / 12;
        ellipse(cr, c.x + R * 1.05 * std::cos(a), c.y + R * 1.0 * std::sin(a), R * 0.5, R * 0.5);
    }
    ellipse(cr, c.x, c.y - R * 0.1, R * 1.1, R * 1.1);
    // A line width of 0 leaves out the outline, which would otherwise trace each curl inside the
    // mass. The curls overlap but all turn the same way, so cairo's default winding rule fills
    // them as one shape.
    fillAndOutline(cr, hair, shade(hair, 0.6), 0);
}

void drawMotherFringe(cairo_t* cr, Point c, double R, Colour hair, Facing facing) {
    const double dx = facing == Facing::Left ? -R * 0.15 : facing == Facing::Right ? R * 0.15 : 0;
    cairo_new_path(cr);
    for (int i = 0; i <= 6; ++i) {
        // Seven smaller curls along the upper front of the head. They have to be drawn after the
        // face, because they hang over the forehead.
        const double a = kPi * 1.08 + i * kPi * 0.84 / 6;
        ellipse(cr, c.x + dx + R * 0.78 * std::cos(a), c.y - R * 0.05 + R * 0.8 * std::sin(a), R * 0.38, R * 0.34);
    }
    setColour(cr, hair);
    cairo_fill(cr);
}

// Paints bare skin along the whole arm, then the sleeve over it, then the hand. Shoulder, elbow
// and hand form one path, so the round line join shapes the elbow.
void drawArm(cairo_t* cr, const Build& b, const Limb& limb, bool left, Who who) {
    const Point shoulder = shoulderOf(b, left), elbow = elbowOf(b, limb, left), hand = handOf(b, limb, left);
    cairo_move_to(cr, shoulder.x, shoulder.y);
    cairo_line_to(cr, elbow.x, elbow.y);
    cairo_line_to(cr, hand.x, hand.y);
    strokeRimmed(cr, kSkin, kSkinLine, b.armWidth);
    // The sleeve: short for the son, past the elbow for the mother.
    cairo_move_to(cr, shoulder.x, shoulder.y);
    if (who == Who::Son) {
        const Point d = direction(limb.arm.upper, left);
        // For the son's arm of 26 this is 5.7 units, not quite half of the upper arm's 13.
        const Point end = plus(shoulder, d, limb.length * 0.22);
        cairo_line_to(cr, end.x, end.y);
    } else {
        cairo_line_to(cr, elbow.x, elbow.y);
        // For an arm of 30 the sleeve ends 6 units beyond the elbow.
        const Point end = plus(elbow, direction(limb.arm.fore, left), limb.length * 0.2);
        cairo_line_to(cr, end.x, end.y);
    }
    // The sleeve is 1.5 wider than the arm, so that it hides the skin and its rim beneath.
    strokeRimmed(cr, b.shirt, shade(b.shirt, 0.6), b.armWidth + 1.5);
    ellipse(cr, hand.x, hand.y, b.armWidth * 0.7, b.armWidth * 0.7);
    fillAndOutline(cr, kSkin, kSkinLine, 1);
}

// A straight arm from the left shoulder to `target` (in the current units).
Limb reaching(const Build& b, Point target) {
    const Point shoulder = shoulderOf(b, true);
    const double dx = shoulder.x - target.x, dy = target.y - shoulder.y;
    // dx is positive towards the left, matching direction() for the left arm. With the same angle
    // in both halves, handOf lands exactly on the target. From the shoulder (-12.5, 30) to (-42.5,
    // 60) this gives 45 degrees and a length of 42.4: the arm stretches beyond armLength when it
    // must.
    const double degrees = std::atan2(dx, dy) * 180 / kPi;
    return {{degrees, degrees}, std::hypot(dx, dy)};
}

// Adds the emoji that go with a look, in figure units, so it has to run while drawPerson's
// transformation is in force. Marks above the head that are placed higher than now also need more
// room in extentOf.
void drawTouches(Canvas& canvas, const Build& b, const PersonPose& pose) {
    const Point c = b.head;
    const double R = b.headRadius;
    switch (pose.look) {
    case Look::Angry:
    case Look::Shouting:
        canvas.emoji(U'\U0001F4A2', {c.x + R * 0.55, c.y - R * 1.65, R * 1.0, R * 1.0}, {.alignY = 0.5});
        break;
    case Look::Scared:
        canvas.emoji(U'\U0001F4A6', {c.x - R * 2.1, c.y - R * 1.5, R * 0.9, R * 0.9}, {.alignY = 0.5, .mirrored = true});
        break;
    case Look::Shocked:
        canvas.emoji(U'\u26A1', {-b.shoulderX - 30, 18, 16, 24}, {.alignY = 0.5, .degrees = -15});
        canvas.emoji(U'\u26A1', {b.shoulderX + 14, 48, 16, 24}, {.alignY = 0.5, .degrees = 20});
        canvas.emoji(U'\u26A1', {b.shoulderX + 10, 2, 13, 20}, {.alignY = 0.5});
        break;
    case Look::Happy:
        canvas.emoji(U'\u2728', {-b.shoulderX - 26, 2, 16, 16}, {.alignY = 0.5});
        canvas.emoji(U'\u2728', {b.shoulderX + 12, 30, 13, 13}, {.alignY = 0.5});
        break;
    default:
        break;
    }
}

}  // namespace

// Fits the figure into `box`, then paints it from back to front. After the transformations all
// coordinates are figure units, until the final restore removes both the scale and any clip.
void drawPerson(Canvas& canvas, const Box& box, const PersonPose& pose) {
    cairo_t* cr = canvas.cr();
    const Build b = buildOf(pose);
    cairo_save(cr);
    if (pose.bust) {
        constexpr double shown = 54;  // from above the hair to the chest
        // A window 44 units wide and 54 high must fit. Its bottom is y = 47, which lands on the
        // bottom of the box, and its top is y = -7. Lean is not applied to a bust.
        const double scale = std::min(box.height / shown, box.width / 44);
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        // The rest of the body is still drawn, so the clip is what cuts it off at the edge of the
        // box.
        cairo_clip(cr);
        cairo_translate(cr, box.centreX(), box.bottom() - (shown - 7) * scale);
        cairo_scale(cr, scale, scale);
    } else {
        const Extent e = extentOf(b, pose);
        // The tighter direction decides. An angry mother with her hands on her hips is about 59
        // wide and 106.5 high, so a box of 200 by 300 gives 300 / 106.5, about 2.8, and not 200 /
        // 59.
        const double scale = std::min(box.height / (100 - e.top), box.width / (e.left + e.right));
        // Centres the extent and not the body. Reaching 40 to the left and 20 to the right at
        // scale 2 moves the middle 20 to the right, which leaves 60 on each side of the box's
        // centre.
        const double middle = box.centreX() + (e.left - e.right) * scale / 2;
        cairo_translate(cr, middle, box.bottom());
        cairo_scale(cr, scale, scale);
        // The origin is on the floor at this point, so the figure tips about its feet; a positive
        // lean moves the head to the right. The shift by -100 must come after the rotation, or the
        // figure would turn about the point y = 0.
        cairo_rotate(cr, radians(pose.lean));
        cairo_translate(cr, 0, -100);
    }
    Limb left{pose.left, b.armLength};
    if (pose.leftHandAt) {
        double x = pose.leftHandAt->x, y = pose.leftHandAt->y;
        // leftHandAt is in device coordinates. The conversion inverts the complete current matrix,
        // lean included, so it must follow all the transformations above.
        cairo_device_to_user(cr, &x, &y);
        left = reaching(b, {x, y});
    }
    const Limb right{pose.right, b.armLength};
    const Point c = b.head;
    const double R = b.headRadius;

    if (pose.who == Who::Mother) drawMotherHairBack(cr, c, R, b.hair);
    drawLegs(cr, b, pose);
    if (pose.who == Who::Son)
        drawSonBody(cr, b, pose);
    else
        drawMotherBody(cr, b, pose);
    // The neck overlaps both the collar and the chin, and the head drawn next hides its upper end.
    roundedRect(cr, {-3.5, c.y + R * 0.8, 7, 6}, 2);
    fillAndOutline(cr, kSkin, kSkinLine, 0.8);
    drawHead(cr, R, c, kSkinLine);
    if (pose.who == Who::Son) {
        // The son's hair goes under his face, so his features stay on top of the fringe. The
        // mother's fringe goes over hers.
        drawSonHair(cr, c, R, b.hair, pose.facing, pose.look);
        if (pose.facing != Facing::Back) drawFace(cr, c, R, pose.facing, pose.look);
    } else if (pose.facing == Facing::Back) {
        // The same curls again, slightly larger and lower, now in front of the head to cover it
        // from behind.
        drawMotherHairBack(cr, {c.x, c.y + R * 0.1}, R * 1.02, b.hair);
    } else {
        drawFace(cr, c, R, pose.facing, pose.look);
        drawMotherFringe(cr, c, R, b.hair, pose.facing);
    }
    // The arms come after the head, so raised hands pass in front of the face and hair.
    drawArm(cr, b, left, true, pose.who);
    drawArm(cr, b, right, false, pose.who);
    if (pose.holdsPhone) {
        // The phone follows the right hand, whatever the pose's angles are, and is drawn over it.
        const Point hand = handOf(b, right, false);
        canvas.emoji(U'\U0001F4F1', {hand.x - 6, hand.y - 17, 12, 18}, {.alignY = 0.5, .degrees = 12});
    }
    drawTouches(canvas, b, pose);
    cairo_restore(cr);
}

// The mother's head alone, in the caller's units and without the hair behind it. The features
// scale with `radius`, but drawHead's outlines keep their fixed widths. buildOf serves only to
// supply the hair colour.
void drawMotherFace(cairo_t* cr, Point centre, double radius, Look look) {
    drawHead(cr, radius, centre, kSkinLine);
    drawFace(cr, centre, radius, Facing::Front, look);
    drawMotherFringe(cr, centre, radius, buildOf({.who = Who::Mother}).hair, Facing::Front);
}

PersonPose motherWaving() {
    // The left hand rests on the hip; the right arm goes almost straight up with the phone.
    return {.who = Who::Mother, .look = Look::Smile, .left = {45, -30}, .right = {150, 172}, .holdsPhone = true};
}

PersonPose sonLooking() {
    return {.who = Who::Son, .look = Look::Surprised, .left = {10, 5}, .right = {100, 150}};
}

// All sizes are fractions of `r`, so the same face serves the small rider and the close-up.
void drawPuppetFace(cairo_t* cr, Point c, double r) {
    ellipse(cr, c.x, c.y, r * 0.82, r);
    fillGradient(cr, c.y - r, rgb(0xFAF8F2), c.y + r, rgb(0xD9D4C8), kInk, r * 0.04);
    // Slicked black hair with a point on the forehead.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, r * 0.84, kPi * 1.08, kPi * 1.92);
    cairo_line_to(cr, c.x + r * 0.55, c.y - r * 0.55);
    cairo_line_to(cr, c.x, c.y - r * 0.62);
    cairo_line_to(cr, c.x - r * 0.55, c.y - r * 0.55);
    cairo_close_path(cr);
    setColour(cr, rgb(0x111111));
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        const Point eye{c.x + side * r * 0.34, c.y - r * 0.08};
        ellipse(cr, eye.x, eye.y, r * 0.2, r * 0.15);
        setColour(cr, rgb(0x0A0A0A));
        cairo_fill(cr);
        ellipse(cr, eye.x, eye.y, r * 0.07, r * 0.07);
        setColour(cr, rgb(0xE01B1B));
        cairo_fill(cr);
        // A red spiral on each cheek.
        const Point cheek{c.x + side * r * 0.48, c.y + r * 0.36};
        cairo_new_path(cr);
        for (int i = 0; i <= 60; ++i) {
            const double t = i / 60.0;
            // The angle runs through 5 pi, two and a half turns, while the radius grows from 0 to
            // 0.17 r. The sign of `side` makes the two spirals turn in opposite directions.
            const double a = side * t * 5 * kPi;
            cairo_line_to(cr, cheek.x + r * 0.17 * t * std::cos(a), cheek.y + r * 0.17 * t * std::sin(a));
        }
        setColour(cr, rgb(0xD01818));
        cairo_set_line_width(cr, r * 0.045);
        cairo_stroke(cr);
        // The hinged jaw of a ventriloquist's doll.
        line(cr, {c.x + side * r * 0.22, c.y + r * 0.6}, {c.x + side * r * 0.24, c.y + r * 0.93}, rgb(0x3A3A3A),
             r * 0.03);
    }
    ellipse(cr, c.x, c.y + r * 0.58, r * 0.22, r * 0.07);
    setColour(cr, rgb(0xC8102E));
    cairo_fill(cr);
    line(cr, {c.x, c.y + r * 0.12}, {c.x - r * 0.04, c.y + r * 0.3}, rgb(0x9A9080), r * 0.03);
}

namespace {

void drawBowTie(cairo_t* cr, Point c, double w) {
    // Two triangles share the point `c`, and the knot drawn afterwards covers where they meet. `w`
    // is the length of one wing, so the tie is 2 w wide.
    polygon(cr, {{c.x, c.y}, {c.x - w, c.y - w * 0.5}, {c.x - w, c.y + w * 0.5}});
    polygon(cr, {{c.x, c.y}, {c.x + w, c.y - w * 0.5}, {c.x + w, c.y + w * 0.5}});
    fillAndOutline(cr, rgb(0xD0101E), rgb(0x6A0008), w * 0.08);
    ellipse(cr, c.x, c.y, w * 0.22, w * 0.22);
    setColour(cr, rgb(0x8A0010));
    cairo_fill(cr);
}

// The puppet on its red tricycle, riding in from the left.
void drawPuppet(Canvas& canvas, const PictureRow&) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    cairo_save(cr);
    // Drawn facing left, then turned round: it rides in to the right.
    cairo_translate(cr, w, 0);
    // The drawing uses a grid of 260 by 420, stretched separately in each direction to fill the
    // picture. The negative x scale mirrors it: x = 0 falls on the right edge and x = 260 on the
    // left, so the front wheel at 72 ends up at 0.72 w.
    cairo_scale(cr, -w / 260, h / 420);
    const Colour red = rgb(0xC62828), black = rgb(0x161616), steel = rgb(0x9E9E9E);
    const Point front{72, 366}, rear{206, 392}, seat{168, 300}, bar{104, 236};
    // Frame and wheels.
    line(cr, front, bar, red, 10);
    line(cr, seat, rear, red, 10);
    line(cr, {86, 318}, {200, 336}, red, 10);
    line(cr, {92, 232}, {122, 226}, black, 9);
    // The hubs differ in height by as much as the radii do: 366 + 52 and 392 + 26 are both 418, so
    // the wheels stand on the same ground.
    for (auto [hub, r] : {std::pair{front, 52.0}, std::pair{rear, 26.0}}) {
        ellipse(cr, hub.x, hub.y, r, r);
        // The fill is fully transparent, so only the tyre is painted and the frame behind stays
        // visible.
        fillAndOutline(cr, {0, 0, 0, 0}, black, 9);
        for (int i = 0; i < 6; ++i) {
            const double a = i * kPi / 3;
            line(cr, hub, {hub.x + r * std::cos(a), hub.y + r * std::sin(a)}, steel, 2);
        }
        ellipse(cr, hub.x, hub.y, 6, 6);
        setColour(cr, steel);
        cairo_fill(cr);
    }
    roundedRect(cr, {148, 292, 44, 12}, 5);
    setColour(cr, black);
    cairo_fill(cr);
    // Legs bent to the pedals, in black trousers.
    cairo_move_to(cr, 160, 292);
    cairo_line_to(cr, 112, 312);
    cairo_line_to(cr, 80, 356);
    strokeRimmed(cr, rgb(0x222222), black, 14);
    ellipse(cr, 74, 360, 11, 6);
    setColour(cr, black);
    cairo_fill(cr);
    // Jacket, shirt, tie and arms to the handlebar.
    polygon(cr, {{118, 168}, {190, 168}, {202, 300}, {112, 300}});
    fillAndOutline(cr, rgb(0x1E1E1E), black, 2);
    polygon(cr, {{140, 168}, {168, 168}, {154, 236}});
    setColour(cr, rgb(0xF2F2F2));
    cairo_fill(cr);
    drawBowTie(cr, {154, 178}, 16);
    cairo_move_to(cr, 130, 182);
    cairo_line_to(cr, 112, 214);
    cairo_line_to(cr, 106, 230);
    strokeRimmed(cr, rgb(0x1E1E1E), black, 12);
    ellipse(cr, 104, 232, 8, 7);
    fillAndOutline(cr, rgb(0xF4F1EA), rgb(0x777777), 1.5);
    // The face spans y from 24 to 168, so its chin meets the jacket's upper edge.
    drawPuppetFace(cr, {154, 96}, 72);
    cairo_restore(cr);
}

// The puppet's face filling the screen of the failure.
void drawPuppetCloseUp(Canvas& canvas, const PictureRow&) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    polygon(cr, {{w * 0.08, h}, {w * 0.16, h * 0.7}, {w * 0.84, h * 0.7}, {w * 0.92, h}});
    fillAndOutline(cr, rgb(0x1E1E1E), rgb(0x000000), 4);
    polygon(cr, {{w * 0.38, h * 0.7}, {w * 0.62, h * 0.7}, {w / 2, h * 0.92}});
    setColour(cr, rgb(0xF2F2F2));
    cairo_fill(cr);
    drawBowTie(cr, {w / 2, h * 0.74}, w * 0.1);
    // The smaller limit wins: a picture of 320 by 480 gives min(147.2, 172.8). The height limit
    // keeps the top of the face at least 0.04 h below the edge. Drawn last, the chin can overlap
    // the bow tie.
    drawPuppetFace(cr, {w / 2, h * 0.4}, std::min(w * 0.46, h * 0.36));
}

void drawPersonInBox(Canvas& canvas, const PersonPose& pose) { drawPerson(canvas, canvas.whole(), pose); }

// The pose function is a template argument, so each pose yields an ordinary function that fits in
// kPictures without any stored data. The row is not used.
template <PersonPose (*Pose)()>
void drawPose(Canvas& canvas, const PictureRow&) {
    drawPersonInBox(canvas, Pose());
}

// The son's poses leave `who` at PersonPose's default, so changing that default would change these
// pictures.
PersonPose sonWaving() { return {.look = Look::Smile, .left = {10, 6}, .right = {135, 165}}; }
PersonPose sonCheering() {
    return {.look = Look::Happy, .left = {150, 168}, .right = {150, 168}, .holdsPhone = true};
}
PersonPose sonFromBehind() { return {.facing = Facing::Back, .left = {12, 6}, .right = {12, 6}}; }
PersonPose sonElectrocuted() { return {.look = Look::Shocked, .left = {118, 130}, .right = {118, 130}}; }
// The upper arms point just above the horizontal and the forearms fold back inwards and up. With
// the son's measurements the right hand lands near (16.6, 25.5), beside his cheek.
PersonPose sonFrightened() { return {.look = Look::Scared, .left = {100, -135}, .right = {100, -135}}; }

PersonPose motherHandsOnHips(Look look) {
    // The elbows go out and the forearms come back: from the left shoulder (-12.5, 30) the elbow
    // is at (-23.1, 40.6) and the hand at (-15.6, 53.6), beside the waist.
    return {.who = Who::Mother, .look = look, .left = {45, -30}, .right = {45, -30}};
}
PersonPose motherWoken() { return motherHandsOnHips(Look::Shouting); }
PersonPose motherCross() { return motherHandsOnHips(Look::Angry); }
PersonPose motherLeaving() {
    // Seen from behind, walking off to the right.
    return {.who = Who::Mother, .facing = Facing::Back, .left = {18, 10}, .right = {-12, -4}, .stride = 12,
            .lean = 6};
}
PersonPose motherPointing() {
    return {.who = Who::Mother, .look = Look::Angry, .left = {45, -30}, .right = {80, 70}};
}
PersonPose motherAtTheWindow() { return {.who = Who::Mother, .look = Look::Angry, .bust = true}; }
PersonPose motherFistsUp() {
    return {.who = Who::Mother, .look = Look::Shouting, .left = {150, 172}, .right = {150, 172}};
}
PersonPose motherStorming() {
    // The left arm crosses in front of the body while the right one is raised high.
    return {.who = Who::Mother, .facing = Facing::Left, .look = Look::Shouting, .left = {-22, -30},
            .right = {150, 175}, .stride = 14};
}
PersonPose motherRobbed() {
    return {.who = Who::Mother, .look = Look::Surprised, .left = {100, -135}, .right = {100, -135}};
}

void drawMotherRobbed(Canvas& canvas, const PictureRow& row) {
    PersonPose pose = motherRobbed();
    drawPerson(canvas, canvas.whole(), pose);
    // Her empty hand is what she looks at: a question mark above her.
    TextStyle mark;
    mark.size = canvas.height() * 0.1;
    // The mark's colour comes from the catalogue row, unlike the fixed colours of the figure; its
    // size and place follow the picture's dimensions.
    mark.colour = row.fill;
    mark.outline = {1, 1, 1, 1};
    mark.outlineWidth = 6;
    canvas.text("?", canvas.width() * 0.82, canvas.height() * 0.07, canvas.width() * 0.3, mark);
}

// The phone is a sprite of its own in her left hand, 5 points from her left edge and 90
// up from her feet.
void drawMotherWithThePhone(Canvas& canvas, const PictureRow&) {
    drawPerson(canvas, canvas.whole(),
               {.who = Who::Mother, .facing = Facing::Left, .look = Look::Smile, .right = {-15, -25}, .stride = 10,
                .lean = -6, .leftHandAt = Point{8, canvas.height() - 92}});
}

void drawMotherEye(Canvas& canvas, const PictureRow&) { canvas.emoji(U'\U0001F441', canvas.whole(), {.alignY = 0.5}); }

// Pairs each picture's path with the function that draws it. Two paths share sonFromBehind, so a
// change to that pose alters both pictures.
const CataloguedPicture kPictures[] = {
    {"images/main/main_son.png", drawPose<sonWaving>},
    {"images/main/main_mother.png", drawPose<motherWaving>},
    {"images/stage/game_clear_son.png", drawPose<sonCheering>},
    {"images/stage/stage2/stage2_son_back.png", drawPose<sonFromBehind>},
    {"images/stage/stage3/stage3_mother_eye.png", drawMotherEye},
    {"images/stage/stage3/stage3_mother_fail.png", drawPose<motherWoken>},
    {"images/stage/stage3/stage3_mother_success.png", drawPose<motherLeaving>},
    {"images/stage/stage4/stage4_mother_fail.png", drawPose<motherPointing>},
    {"images/stage/stage5/stage5_son_fail.png", drawPose<sonElectrocuted>},
    {"images/stage/stage5/stage5_son_fail2.png", drawPose<sonFrightened>},
    {"images/stage/stage6/stage6_mother_fail1.png", drawPose<motherAtTheWindow>},
    {"images/stage/stage6/stage6_mother_fail2.png", drawPose<motherFistsUp>},
    {"images/stage/stage7/stage7_mother_fail.png", drawPose<motherCross>},
    {"images/stage/stage8/stage8_saw.png", drawPuppet},
    {"images/stage/stage8/stage8_saw2.png", drawPuppetCloseUp},
    {"images/stage/stage8/stage8_son_back.png", drawPose<sonFromBehind>},
    {"images/stage/stage8/stage8_mother_fail.png", drawPose<motherStorming>},
    {"images/stage/stage10/stage10_mother1.png", drawMotherWithThePhone},
    {"images/stage/stage10/stage10_mother2.png", drawMotherRobbed},
};

}  // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const CataloguedPicture> peoplePictures() { return kPictures; }

}  // namespace assets
