// Furniture and fittings: sofas, drawers, shelf, ladders, doors, wardrobe, window,
// curtains, jars, mat and blankets, safe, table and chair. What stands on the floor
// touches its picture's bottom edge.

#include "PictureCatalogue.h"
#include "PictureParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets {

namespace {

// Draws each furniture picture with its own cairo function and hands the functions out in one
// table, paired with the image paths they belong to. A drawing function takes its size from the
// canvas and usually its main colour from the row's fill, from which lighter and darker shades are
// derived. Most positions are fractions of the width and height, so a shape scales with its
// picture, while line widths and a few small parts stay fixed. Painting runs from back to front,
// so the order of the calls decides what hides what. Things with two states share one function
// with a flag, reached through small wrappers.
constexpr double kPi = std::numbers::pi;

// A wooden face: a gradient in the wood's colour, a few darker grain lines, an outline.
void woodPanel(cairo_t* cr, const Box& box, Colour wood, double radius = 3) {
    roundedRect(cr, box, radius);
    // The outline grows with the panel but stays between 1.5 and 3: a height of 100 gives 100 / 40
    // = 2.5, anything under 60 gets 1.5 and anything over 120 gets 3.
    fillGradient(cr, box.y, shade(wood, 1.1), box.bottom(), shade(wood, 0.88), shade(wood, 0.5),
                 std::clamp(box.height / 40, 1.5, 3.0));
    // A cairo clip can only be narrowed, never widened, so the save and restore around it are what
    // give the caller its full drawing area back. The clip lies 2 inside the panel, which keeps
    // the grain off the outline.
    cairo_save(cr);
    roundedRect(cr, box.inset(2, 2), radius);
    cairo_clip(cr);
    // Four lines at the inner fifths of the height: a panel 100 high gets them at 20, 40, 60 and
    // 80. Every move_to starts a new subpath, so the single stroke after the loop paints all four.
    for (int i = 1; i < 5; ++i) {
        const double y = box.y + box.height * i / 5;
        cairo_move_to(cr, box.x, y);
        cairo_curve_to(cr, box.x + box.width * 0.3, y - box.height * 0.04, box.x + box.width * 0.6, y + box.height * 0.05,
                       box.right(), y - box.height * 0.02);
    }
    setColour(cr, withAlpha(shade(wood, 0.6), 0.25));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A brass bar handle with its two posts.
void barHandle(cairo_t* cr, Point centre, double width, double height) {
    const Colour brass = rgb(0xE0B84E), brassLine = rgb(0x7A5A12);
    // Each post is centred 0.42 of the width from the middle. For a bar 100 by 10 that is 42 out,
    // with the bar's end at 50. The posts are 12 high and the bar is painted over them afterwards,
    // so only 1 shows above and below it.
    for (int side : {-1, 1}) {
        roundedRect(cr, {centre.x + side * width * 0.42 - height * 0.35, centre.y - height * 0.6, height * 0.7, height * 1.2},
                    height * 0.3);
        fillAndOutline(cr, shade(brass, 0.8), brassLine, 1.2);
    }
    roundedRect(cr, {centre.x - width / 2, centre.y - height / 2, width, height}, height / 2);
    fillGradient(cr, centre.y - height / 2, shade(brass, 1.3), centre.y + height / 2, shade(brass, 0.85), brassLine, 1.5);
}

void drawClosedDrawer(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const Box whole = canvas.whole();
    woodPanel(cr, whole.inset(1, 1), row.fill, 4);
    // The margins are taken from each side's own length: a drawer 200 by 100 gets 14 left and
    // right and 12 above and below.
    const Box inner = whole.inset(whole.width * 0.07, whole.height * 0.12);
    roundedRect(cr, inner, 3);
    // The fill is slightly translucent, so the grain of the panel underneath still shows through
    // it.
    fillAndOutline(cr, withAlpha(shade(row.fill, 1.12), 0.8), shade(row.fill, 0.62), 2);
    barHandle(cr, {whole.centreX(), whole.centreY()}, whole.width * 0.34, whole.height * 0.1);
}

// Pulled out: the inside of the drawer above its front, the front lower down.
void drawOpenDrawer(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // The height at which the inside ends and the front begins. The walls, the floor and the front
    // panel all meet on this line, so it has to stay one shared value.
    const double front = h * 0.56;
    const Colour wood = shade(row.fill, 0.78);
    // Side walls and back wall, then the floor of the drawer between them.
    polygon(cr, {{w * 0.1, 2}, {w * 0.9, 2}, {w - 1, front}, {1, front}});
    fillAndOutline(cr, shade(wood, 0.8), shade(wood, 0.5), 2);
    // Narrower at the back (0.14 to 0.86 of the width) than at the front (0.06 to 0.94), which
    // makes the floor seem to run away from the viewer.
    polygon(cr, {{w * 0.14, h * 0.08}, {w * 0.86, h * 0.08}, {w * 0.94, front}, {w * 0.06, front}});
    fillGradient(cr, h * 0.08, shade(row.fill, 0.7), front, shade(row.fill, 1.05));
    line(cr, {w * 0.14, h * 0.08}, {w * 0.86, h * 0.08}, shade(wood, 0.45), 2);
    // Painted after the inside so that it covers the lower edges of the walls and floor. With a
    // height of 100 it starts at 56 and is 43 high, ending one unit above the picture's edge.
    woodPanel(cr, {1, front, w - 2, h - front - 1}, shade(row.fill, 0.86), 4);
    barHandle(cr, {w / 2, front + (h - front) * 0.5}, w * 0.34, (h - front) * 0.2);
}

// A square cushion with puffed sides and a button in the middle.
void drawCushion(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const Box b = canvas.whole().inset(3, 3);
    // How far the control points of each side are pulled in towards the middle. A cubic curve
    // whose two control points are both off by d bends by three quarters of d, so a cushion 100
    // wide has sides that dip 7.5 at their middle while the corners stay out as points.
    const double dx = b.width * 0.1, dy = b.height * 0.1;
    cairo_move_to(cr, b.x, b.y);
    cairo_curve_to(cr, b.x + b.width * 0.3, b.y + dy, b.right() - b.width * 0.3, b.y + dy, b.right(), b.y);
    cairo_curve_to(cr, b.right() - dx, b.y + b.height * 0.3, b.right() - dx, b.bottom() - b.height * 0.3, b.right(), b.bottom());
    cairo_curve_to(cr, b.right() - b.width * 0.3, b.bottom() - dy, b.x + b.width * 0.3, b.bottom() - dy, b.x, b.bottom());
    cairo_curve_to(cr, b.x + dx, b.bottom() - b.height * 0.3, b.x + dx, b.y + b.height * 0.3, b.x, b.y);
    cairo_close_path(cr);
    // The small inner circle sits up and to the left of the centre, so the light seems to come
    // from there. Outside the outer circle cairo goes on with the last colour stop, which leaves
    // the corners dark and not unpainted.
    cairo_pattern_t* puff = cairo_pattern_create_radial(b.centreX() - b.width * 0.15, b.centreY() - b.height * 0.2,
                                                        b.width * 0.05, b.centreX(), b.centreY(), b.width * 0.7);
    const Colour light = shade(row.fill, 1.25), dark = shade(row.fill, 0.8);
    cairo_pattern_add_color_stop_rgb(puff, 0, light.red, light.green, light.blue);
    cairo_pattern_add_color_stop_rgb(puff, 1, dark.red, dark.green, dark.blue);
    cairo_set_source(cr, puff);
    // Setting the source made the context take its own reference, so this gives up only the one
    // held here and the pattern lives on for the fill below.
    cairo_pattern_destroy(puff);
    // The preserving fill keeps the path, and the stroke below outlines that same shape without
    // tracing it again.
    cairo_fill_preserve(cr);
    setColour(cr, shade(row.fill, 0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Creases from near each corner towards the button, stopping at 35 percent of the corner's
    // distance from the centre. With the centre at 50 and a corner at 10, the crease ends at 50 -
    // 40 * 0.35 = 36.
    for (const Point corner : {Point{b.x + dx, b.y + dy}, Point{b.right() - dx, b.y + dy}, Point{b.right() - dx, b.bottom() - dy},
                               Point{b.x + dx, b.bottom() - dy}})
        line(cr, corner, {b.centreX() + (corner.x - b.centreX()) * 0.35, b.centreY() + (corner.y - b.centreY()) * 0.35},
             withAlpha(shade(row.fill, 0.6), 0.5), 1.5);
    // Both radii come from the width, so the button stays round even when the cushion is not
    // square. It goes on after the creases.
    ellipse(cr, b.centreX(), b.centreY(), b.width * 0.06, b.width * 0.06);
    fillAndOutline(cr, shade(row.fill, 0.75), shade(row.fill, 0.5), 1);
}

// The cushion knocked aside, seen edge on.
void drawCushionEdgeOn(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    cairo_move_to(cr, w * 0.5, 2);
    // The control points lie outside the picture, but the curve does not reach them: its widest
    // point is at 0.9125 of the width, or 36.5 in a picture 40 wide. The second curve mirrors this
    // one on the left.
    cairo_curve_to(cr, w * 1.05, h * 0.2, w * 1.05, h * 0.8, w * 0.5, h - 2);
    cairo_curve_to(cr, -w * 0.05, h * 0.8, -w * 0.05, h * 0.2, w * 0.5, 2);
    cairo_close_path(cr);
    fillShone(cr, {0, 0}, {w, 0}, shade(row.fill, 0.72), shade(row.fill, 1.2), 0.45, shade(row.fill, 0.5), 1.5);
    line(cr, {w * 0.5, h * 0.08}, {w * 0.5, h * 0.92}, withAlpha(shade(row.fill, 0.5), 0.6), 1.2);
}

// A sofa seen from the front, its feet on the box's bottom edge.
void drawSofa(cairo_t* cr, const Box& box, Colour cover) {
    const double w = box.width, h = box.height, x = box.x, y = box.y;
    // This colour hides the drawing function of the same name for the rest of the body, which is
    // why the seam between the seat cushions is drawn with the fully qualified ::assets::line.
    const Colour line = shade(cover, 0.5);
    // The feet come first. They start at 0.9 of the height and the seat reaches down to 0.91, so
    // the seat covers their tops and no gap can show.
    for (double fx : {0.1, 0.86}) {
        roundedRect(cr, {x + w * fx, y + h * 0.9, w * 0.05, h * 0.1}, 2);
        fillAndOutline(cr, rgb(0x4A3020), rgb(0x2A1A10), 1);
    }
    // The back runs down to 0.65 of the height although the seat already starts at 0.55. The
    // overlap hides the back's rounded lower corners behind the seat.
    roundedRect(cr, {x + w * 0.1, y + h * 0.05, w * 0.8, h * 0.6}, h * 0.09);
    fillGradient(cr, y, shade(cover, 1.1), y + h * 0.65, shade(cover, 0.85), line, 2.5);
    for (int i = 0; i < 3; ++i)  // tufted buttons on the back
        for (int j = 0; j < 2; ++j) {
            // The added 1 keeps the buttons visible on a small sofa. At a width of 360 the radius
            // is 360 * 0.008 + 1 = 3.88.
            ellipse(cr, x + w * (0.3 + i * 0.2), y + h * (0.2 + j * 0.16), w * 0.008 + 1, w * 0.008 + 1);
            setColour(cr, shade(cover, 0.6));
            cairo_fill(cr);
        }
    roundedRect(cr, {x + w * 0.08, y + h * 0.55, w * 0.84, h * 0.36}, h * 0.06);
    fillGradient(cr, y + h * 0.55, shade(cover, 1.2), y + h * 0.91, shade(cover, 0.8), line, 2.5);
    ::assets::line(cr, {x + w * 0.5, y + h * 0.57}, {x + w * 0.5, y + h * 0.7}, shade(cover, 0.6), 2);
    // The arms end flush with the box on both sides (0 to 0.16 and 0.84 to 1) and are painted
    // last, over the ends of the seat, which spans 0.08 to 0.92.
    for (double ax : {0.0, 0.84}) {
        roundedRect(cr, {x + w * ax, y + h * 0.35, w * 0.16, h * 0.57}, w * 0.06);
        fillGradient(cr, y + h * 0.35, shade(cover, 1.15), y + h * 0.92, shade(cover, 0.78), line, 2.5);
    }
}

void drawStageOneSofa(Canvas& canvas, const PictureRow& row) { drawSofa(canvas.cr(), canvas.whole(), row.fill); }

// The mother asleep on the sofa under a blanket, her head on a pillow at the left (her
// left eye is where the room puts the open eye), or the sofa with the blanket thrown back.
void drawSofaWithBlanket(Canvas& canvas, const PictureRow& row, bool motherUnderIt) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // The sofa's colour is fixed here because the row's fill is the blanket's. It takes the lower
    // 70 percent of the picture and leaves the top for the pillow and the head.
    drawSofa(cr, {0, h * 0.3, w, h * 0.7}, rgb(0x6F9A8C));
    // The pillow leaning on the left arm.
    cairo_save(cr);
    // The origin moves to the pillow before the turn, so the pillow tilts about its own middle and
    // not about the picture's corner. Angles are in radians: -0.12 is about 7 degrees
    // anticlockwise on screen.
    cairo_translate(cr, w * 0.3, h * 0.2);
    cairo_rotate(cr, -0.12);
    roundedRect(cr, {-w * 0.25, -h * 0.13, w * 0.5, h * 0.27}, h * 0.1);
    fillGradient(cr, -h * 0.13, rgb(0xFFFFFF), h * 0.14, rgb(0xDDE3EA), rgb(0x9AA4B0), 2);
    cairo_restore(cr);
    const Colour blanket = row.fill, fold = shade(row.fill, 0.7);
    if (motherUnderIt) {
        // The position is written for a picture of 360 by 300 and scaled from there: at a width of
        // 720 the head's x is 150.4 * 720 / 360 = 300.8. It has to move together with whatever the
        // room lays over the face.
        const Point head{150.4 * w / 360, 31.4 * h / 300};
        // The radius follows the height alone, so the face keeps its proportions if the picture is
        // stretched sideways, while its centre still shifts with the width.
        const double R = 26 * h / 300;
        // The hair goes under the face and the blanket goes over both, so the face has to be drawn
        // between the two.
        ellipse(cr, head.x - R * 0.6, head.y + R * 0.2, R * 1.25, R * 1.05);  // hair spread on the pillow
        setColour(cr, rgb(0x4A2A18));
        cairo_fill(cr);
        drawMotherFace(cr, head, R, Look::Asleep);
        // The blanket up to her chin, over her shoulder, hip and feet.
        cairo_move_to(cr, w * 0.2, h * 0.3);
        cairo_curve_to(cr, w * 0.3, h * 0.16, w * 0.45, h * 0.2, w * 0.55, h * 0.3);
        cairo_curve_to(cr, w * 0.65, h * 0.22, w * 0.78, h * 0.26, w * 0.86, h * 0.36);
        cairo_curve_to(cr, w * 0.95, h * 0.4, w * 0.97, h * 0.6, w * 0.93, h * 0.8);
        cairo_line_to(cr, w * 0.1, h * 0.82);
        cairo_curve_to(cr, w * 0.08, h * 0.6, w * 0.1, h * 0.4, w * 0.2, h * 0.3);
        cairo_close_path(cr);
    } else {
        cairo_move_to(cr, w * 0.45, h * 0.5);
        cairo_curve_to(cr, w * 0.6, h * 0.42, w * 0.8, h * 0.46, w * 0.9, h * 0.55);
        cairo_curve_to(cr, w * 0.96, h * 0.65, w * 0.95, h * 0.75, w * 0.92, h * 0.84);
        cairo_line_to(cr, w * 0.4, h * 0.84);
        cairo_curve_to(cr, w * 0.36, h * 0.7, w * 0.38, h * 0.58, w * 0.45, h * 0.5);
        cairo_close_path(cr);
    }
    // Both branches above only trace a closed outline and paint nothing. This one fill serves
    // whichever of them ran, so a new variant must also leave its path open for it.
    fillGradient(cr, h * 0.2, shade(blanket, 1.1), h * 0.84, shade(blanket, 0.9), fold, 2.5);
    // Stitched squares of a quilt.
    cairo_save(cr);
    for (double x = w * 0.14; x < w; x += w * 0.11) {
        cairo_move_to(cr, x, h * 0.2);
        cairo_line_to(cr, x - w * 0.03, h * 0.84);
    }
    setColour(cr, withAlpha(fold, 0.45));
    cairo_set_line_width(cr, 1.5);
    const double dashes[] = {5, 4};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The catalogue calls a drawing with just a canvas and a row, so the flag is fixed in these two
// wrappers.
void drawMotherAsleep(Canvas& canvas, const PictureRow& row) { drawSofaWithBlanket(canvas, row, true); }
void drawEmptySofa(Canvas& canvas, const PictureRow& row) { drawSofaWithBlanket(canvas, row, false); }

void drawShelf(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // The brackets are right-angled triangles starting at half the height. The front board,
    // painted next, reaches down to 0.63 and hides their upper part, so they seem to come out from
    // beneath it.
    for (double x : {w * 0.12, w * 0.82}) {
        polygon(cr, {{x, h * 0.5}, {x + w * 0.06, h * 0.5}, {x + w * 0.06, h - 1}});
        fillAndOutline(cr, rgb(0x7A7A7A), rgb(0x444444), 1);
    }
    cairo_rectangle(cr, 1, h * 0.25, w - 2, h * 0.38);
    fillAndOutline(cr, row.fill, shade(row.fill, 0.5), 1.5);
    // The upper surface is the same colour made lighter, and this difference in tone is what
    // separates the top of the board from its front edge.
    cairo_rectangle(cr, 1, 1, w - 2, h * 0.25);
    fillAndOutline(cr, shade(row.fill, 1.35), shade(row.fill, 0.5), 1.5);
}

// The two layouts share only the colours. Upright, the rungs step down the height between a left
// and a right rail; lying, they step along the width between an upper and a lower rail, and the
// rail's thickness is taken from the height.
void drawLadder(cairo_t* cr, const Box& box, Colour wood, bool lying) {
    const Colour line = shade(wood, 0.5);
    if (!lying) {
        const double rail = box.width * 0.16;
        // Rungs begin at 0.08 of the height and come every eighth until 0.95: 0.08, 0.205 and so
        // on to 0.83, seven in all. The next one, at 0.955, would be too near the end of the
        // rails.
        for (double y = box.y + box.height * 0.08; y < box.bottom() - box.height * 0.05; y += box.height / 8) {
            cairo_rectangle(cr, box.x + rail, y, box.width - 2 * rail, box.height * 0.03);
            fillAndOutline(cr, shade(wood, 0.92), line, 1.2);
        }
        // The rails go on after the rungs and sit 1 inside the box, so they overlap the ends of
        // the rungs by that much and cover the joints.
        for (double x : {box.x + 1, box.right() - rail - 1}) {
            roundedRect(cr, {x, box.y + 1, rail, box.height - 2}, rail * 0.4);
            fillGradient(cr, box.y, shade(wood, 1.15), box.bottom(), shade(wood, 0.9), line, 1.5);
        }
        return;
    }
    const double rail = box.height * 0.14;
    // Along the width the rungs run from 0.06 to 0.935 in steps of an eighth, which makes eight.
    // Each is drawn slanting slightly to the right, as if seen from above.
    for (double x = box.x + box.width * 0.06; x < box.right() - box.width * 0.03; x += box.width / 8) {
        polygon(cr, {{x, box.y + rail}, {x + box.width * 0.025, box.y + rail}, {x + box.width * 0.04, box.bottom() - rail},
                     {x + box.width * 0.015, box.bottom() - rail}});
        fillAndOutline(cr, shade(wood, 0.92), line, 1.2);
    }
    for (double y : {box.y + 1, box.bottom() - rail - 1}) {
        roundedRect(cr, {box.x + 1, y, box.width - 2, rail}, rail * 0.4);
        // The first y comes from the very same expression, so comparing the two doubles for
        // equality is exact here. The upper rail gets the darker wood and reads as the farther
        // one. Changing the list above means changing this test too.
        fillAndOutline(cr, shade(wood, y == box.y + 1 ? 0.95 : 1.1), line, 1.5);
    }
}

void drawStandingLadder(Canvas& canvas, const PictureRow& row) { drawLadder(canvas.cr(), canvas.whole(), row.fill, false); }

// Fallen over: lying on the floor, a little askew, with dust flying.
void drawFallenLadder(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    cairo_save(cr);
    // The ladder's box below is centred on the new origin (-0.46 to 0.46 across, -0.28 to 0.28
    // down), so the turn of about 4 degrees is about its middle.
    cairo_translate(cr, w / 2, h * 0.55);
    cairo_rotate(cr, -0.07);
    drawLadder(cr, {-w * 0.46, -h * 0.28, w * 0.92, h * 0.56}, row.fill, true);
    cairo_restore(cr);
    // Placed after the restore, so these points are plain picture coordinates and do not tilt with
    // the ladder.
    for (const Point p : {Point{w * 0.05, h * 0.82}, Point{w * 0.12, h * 0.9}, Point{w * 0.9, h * 0.22}, Point{w * 0.96, h * 0.12}}) {
        ellipse(cr, p.x, p.y, w * 0.035, h * 0.09);
        setColour(cr, rgb(0xBDBDBD, 0.7));
        cairo_fill(cr);
    }
}

// The dark hall behind the door, in its frame.
void drawDoorway(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height(), frame = w * 0.07;
    cairo_rectangle(cr, 0, 0, w, h);
    fillAndOutline(cr, rgb(0x6D4C41), rgb(0x3E2723), 2);
    // The frame's thickness comes from the width and is used for the sides and the top alike. The
    // opening runs on to the bottom edge, so there is no sill across the floor.
    cairo_rectangle(cr, frame, frame, w - 2 * frame, h - frame);
    fillGradient(cr, frame, shade(row.fill, 1.4), h, row.fill);
    // The floor narrows from the full opening to 0.3 to 0.7 of the width at 0.72 of the height.
    // The far wall below spans the same width and ends at 0.2 + 0.52 = 0.72, so the two must be
    // changed together.
    polygon(cr, {{frame, h}, {w * 0.3, h * 0.72}, {w * 0.7, h * 0.72}, {w - frame, h}});
    setColour(cr, rgb(0x4A3A30));
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.3, h * 0.2, w * 0.4, h * 0.52);
    setColour(cr, rgb(0x1A1A1A));
    cairo_fill(cr);
}

void drawClosedDoor(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    woodPanel(cr, canvas.whole().inset(1, 1), row.fill, 3);
    // The panels cover 0.07 to 0.43 and 0.52 to 0.92 of the height, which leaves a plain rail of
    // wood between them.
    for (const Box& panel : {Box{w * 0.16, h * 0.07, w * 0.68, h * 0.36}, Box{w * 0.16, h * 0.52, w * 0.68, h * 0.4}}) {
        roundedRect(cr, panel, 3);
        fillAndOutline(cr, shade(row.fill, 0.9), shade(row.fill, 0.55), 2);
        // This inset is a fixed 6 and does not scale, so the raised field takes up less of the
        // panel on a small door. The panel has to be more than 12 wide and high to leave any
        // field.
        roundedRect(cr, panel.inset(6, 6), 2);
        fillAndOutline(cr, shade(row.fill, 1.08), shade(row.fill, 0.7), 1);
    }
}

// The door swung open towards the room, seen almost edge on.
void drawOpenDoor(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // The left edge is shorter (0.05 to 0.95 of the height) than the right one, so the right side
    // appears nearer to the viewer.
    polygon(cr, {{1, h * 0.05}, {w - 1, 1}, {w - 1, h - 1}, {1, h * 0.95}});
    fillGradient(cr, 0, shade(row.fill, 1.05), h, shade(row.fill, 0.8), shade(row.fill, 0.5), 2);
    // The pairs are the top and bottom of a panel as fractions of the height, valid for its right
    // side. On the left the first panel goes from 0.12 to 0.41 where the right has 0.1 to 0.42,
    // which follows the slant of the door.
    for (const auto& [top, bottom] : {std::pair{0.1, 0.42}, std::pair{0.54, 0.9}}) {
        polygon(cr, {{w * 0.2, h * (top + 0.02)}, {w * 0.8, h * top}, {w * 0.8, h * bottom}, {w * 0.2, h * (bottom - 0.01)}});
        fillAndOutline(cr, shade(row.fill, 0.92), shade(row.fill, 0.55), 1.5);
    }
    ellipse(cr, w * 0.22, h * 0.5, w * 0.07, h * 0.02);
    setColour(cr, rgb(0xE0B84E));
    cairo_fill(cr);
}

// The door's knob on its plate; turned, the knob has gone round and its lever points down
// across the plate in the darker brass.
void drawDoorGrip(Canvas& canvas, const PictureRow& row, bool turned) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // With a radius of almost half the width, the ends of the plate come out nearly as half
    // circles.
    roundedRect(cr, canvas.whole().inset(1, 1), w * 0.45);
    fillAndOutline(cr, shade(row.fill, 0.85), shade(row.fill, 0.4), 1.5);
    ellipse(cr, w / 2, h * 0.8, w * 0.08, h * 0.06);
    setColour(cr, shade(row.fill, 0.3));
    cairo_fill(cr);
    if (turned) {
        cairo_save(cr);
        // The origin becomes the pivot. The lever hangs from it along positive y, so the turn
        // swings its lower end while the top stays put. At -0.35 radians, about 20 degrees, the
        // lower end moves to the right: a lever 62 long ends about 21 across and 58 down from the
        // pivot.
        cairo_translate(cr, w / 2, h * 0.3);
        cairo_rotate(cr, -0.35);
        roundedRect(cr, {-w * 0.2, 0, w * 0.4, h * 0.62}, w * 0.2);
        fillGradient(cr, 0, shade(row.fill, 1.1), h * 0.62, shade(row.fill, 0.55), shade(row.fill, 0.3), 1.2);
        cairo_restore(cr);
        // The knob is painted after the lever to cover its upper end, and its centre must stay on
        // the pivot used above.
        ellipse(cr, w / 2, h * 0.3, w * 0.26, w * 0.26);
        fillAndOutline(cr, shade(row.fill, 0.7), shade(row.fill, 0.3), 1.2);
        return;
    }
    // At rest the knob is larger and sits lower, at 0.4 of the height instead of 0.3, and its
    // gradient spans exactly its own diameter.
    ellipse(cr, w / 2, h * 0.4, w * 0.42, w * 0.42);
    fillGradient(cr, h * 0.4 - w * 0.42, shade(row.fill, 1.6), h * 0.4 + w * 0.42, shade(row.fill, 0.85),
                 shade(row.fill, 0.45), 1.2);
}

void drawGripAtRest(Canvas& canvas, const PictureRow& row) { drawDoorGrip(canvas, row, false); }
void drawGripTurned(Canvas& canvas, const PictureRow& row) { drawDoorGrip(canvas, row, true); }

// A wardrobe with a crown on top and a plinth below; shut, its two doors with their knobs,
// open, its dark inside with clothes on the rail and the doors folded back at the sides.
void drawWardrobe(Canvas& canvas, const PictureRow& row, bool open) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // Only the shut wardrobe takes its colour from the row. The open one has a fixed brown, so
    // changing the row's fill has no effect on it.
    const Colour wood = open ? rgb(0x795548) : row.fill;
    for (double fx : {0.08, 0.84}) {
        cairo_rectangle(cr, w * fx, h * 0.95, w * 0.08, h * 0.05 - 1);
        fillAndOutline(cr, shade(wood, 0.6), shade(wood, 0.4), 1);
    }
    woodPanel(cr, {w * 0.03, h * 0.04, w * 0.94, h * 0.92}, wood, 3);
    // The crown overlaps the top of the body, which starts at 0.04 of the height, so there is no
    // seam between them.
    woodPanel(cr, {1, 1, w - 2, h * 0.06}, shade(wood, 1.1), 2);
    // Both states use this one box: shut, the doors fill it; open, it is the dark interior and the
    // hinge line of the swung doors.
    const Box inside{w * 0.08, h * 0.1, w * 0.84, h * 0.8};
    if (!open) {
        // Each door is 2 short of half the inside, which leaves a gap of 4 in the middle. At a
        // width of 200 the inside runs from 16 to 184 and the doors from 16 to 98 and from 102 to
        // 184.
        for (const Box& door : {Box{inside.x, inside.y, inside.width / 2 - 2, inside.height},
                                Box{inside.centreX() + 2, inside.y, inside.width / 2 - 2, inside.height}}) {
            woodPanel(cr, door, shade(wood, 1.05), 2);
            for (const Box& panel : {Box{door.x + door.width * 0.15, door.y + door.height * 0.06, door.width * 0.7, door.height * 0.4},
                                     Box{door.x + door.width * 0.15, door.y + door.height * 0.54, door.width * 0.7, door.height * 0.4}}) {
                roundedRect(cr, panel, 2);
                fillAndOutline(cr, shade(wood, 0.95), shade(wood, 0.6), 1.5);
            }
        }
        for (int side : {-1, 1}) {
            ellipse(cr, inside.centreX() + side * w * 0.06, inside.centreY(), w * 0.03, w * 0.03);
            fillAndOutline(cr, rgb(0xE0B84E), rgb(0x7A5A12), 1);
        }
        return;
    }
    cairo_rectangle(cr, inside.x, inside.y, inside.width, inside.height);
    fillGradient(cr, inside.y, rgb(0x1A120E), inside.bottom(), rgb(0x3A2A20));
    line(cr, {inside.x, inside.y + inside.height * 0.1}, {inside.right(), inside.y + inside.height * 0.1}, rgb(0xA0A0A0), 3);
    const Colour clothes[] = {rgb(0xC0392B), rgb(0x2E86C1), rgb(0xF1C40F), rgb(0x27AE60)};
    // The garments hang at 0.16, 0.38, 0.6 and 0.82 of the inside's width. Each is 0.2 wide at the
    // hem and they are 0.22 apart, so neighbours do not touch. The loop's bound must match the
    // number of colours.
    for (int i = 0; i < 4; ++i) {
        const double x = inside.x + inside.width * (0.16 + i * 0.22), top = inside.y + inside.height * 0.1;
        // The hook is 8 long and the cloth begins 10 below the rail. Both are fixed lengths, while
        // the garment itself scales with the inside.
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, top + 8);
        setColour(cr, rgb(0xA0A0A0));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        polygon(cr, {{x - inside.width * 0.09, top + 10}, {x + inside.width * 0.09, top + 10}, {x + inside.width * 0.1, top + inside.height * 0.55},
                     {x - inside.width * 0.1, top + inside.height * 0.55}});
        fillAndOutline(cr, shade(clothes[i], 0.7), shade(clothes[i], 0.35), 1.2);
    }
    // The doors, swung out towards the room.
    for (int side : {-1, 1}) {
        // A door's outer edge lies at the picture's border and is taller (0.02 to 0.96 of the
        // height) than its inner edge, which matches the inside (0.1 to 0.9), so the door seems to
        // come forward. At a width of 200 the left one spans x from 1 to 18 and the right one from
        // 182 to 199.
        const double edge = side < 0 ? 1 : w - 1, inner = side < 0 ? inside.x + 2 : inside.right() - 2;
        polygon(cr, {{edge, h * 0.02}, {inner, inside.y}, {inner, inside.bottom()}, {edge, h * 0.96}});
        fillAndOutline(cr, shade(wood, 1.2), shade(wood, 0.5), 1.5);
    }
}

void drawShutWardrobe(Canvas& canvas, const PictureRow& row) { drawWardrobe(canvas, row, false); }
void drawOpenWardrobe(Canvas& canvas, const PictureRow& row) { drawWardrobe(canvas, row, true); }

// A window on a blue sky, in a white frame with a sill.
void drawWindow(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height(), frame = w * 0.045;
    cairo_rectangle(cr, 1, 1, w - 2, h * 0.94);
    fillAndOutline(cr, rgb(0xFAFAFA), rgb(0x9E9E9E), 2);
    // The frame's outer panel is 0.94 of the height. Taking one frame thickness off at each side
    // gives the glass, and the clouds, the glare and the bars are all placed within it.
    const Box glass{frame, frame, w - 2 * frame, h * 0.94 - 2 * frame};
    cairo_rectangle(cr, glass.x, glass.y, glass.width, glass.height);
    fillGradient(cr, glass.y, shade(row.fill, 0.8), glass.bottom(), shade(row.fill, 1.4));
    // The clip holds the clouds and the slanting glare on the glass. It has to end before the bars
    // and the sill are drawn, as the sill lies outside it.
    cairo_save(cr);
    cairo_rectangle(cr, glass.x, glass.y, glass.width, glass.height);
    cairo_clip(cr);
    // The bumps are offsets in fractions of the picture, added to the cloud's centre: the first
    // one at 0.25 - 0.1 = 0.15 of the width. All four go into one path and are filled once, so the
    // translucent white does not get denser where they overlap.
    for (const Point c : {Point{w * 0.25, h * 0.22}, Point{w * 0.72, h * 0.5}}) {
        for (const Point bump : {Point{-0.1, 0.02}, Point{0, -0.03}, Point{0.09, 0.01}, Point{0.02, 0.04}})
            ellipse(cr, c.x + bump.x * w, c.y + bump.y * h, w * 0.08, h * 0.06);
        setColour(cr, {1, 1, 1, 0.9});
        cairo_fill(cr);
    }
    // The band is 0.13 of the glass wide and leans from 0.55 at the top to 0.17 at the bottom.
    polygon(cr, {{glass.x + glass.width * 0.55, glass.y}, {glass.x + glass.width * 0.68, glass.y},
                 {glass.x + glass.width * 0.3, glass.bottom()}, {glass.x + glass.width * 0.17, glass.bottom()}});
    setColour(cr, {1, 1, 1, 0.22});
    cairo_fill(cr);
    cairo_restore(cr);
    // The two bars are put in one path and painted together, after the sky, so they lie over the
    // clouds and the glare.
    cairo_rectangle(cr, w / 2 - frame * 0.45, glass.y, frame * 0.9, glass.height);
    cairo_rectangle(cr, glass.x, glass.centreY() - frame * 0.45, glass.width, frame * 0.9);
    fillAndOutline(cr, rgb(0xFAFAFA), rgb(0xBDBDBD), 1);
    // The sill starts at 0.92 of the height, a little above the lower edge of the frame, and
    // covers it.
    cairo_rectangle(cr, 1, h * 0.92, w - 2, h * 0.08 - 1);
    fillGradient(cr, h * 0.92, rgb(0xFFFFFF), h, rgb(0xD6D6D6), rgb(0x9E9E9E), 1.5);
}

// A curtain hanging from its rod in soft folds; `left` puts its gathered edge on the left.
void drawCurtain(Canvas& canvas, const PictureRow& row, bool left) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // Kept as a double because it is used in divisions for the fold width, the hem and the spacing
    // of the rings, which therefore stay in step.
    const double folds = 5;
    cairo_move_to(cr, 0, h * 0.03);
    cairo_line_to(cr, w, h * 0.03);
    cairo_line_to(cr, w, h * 0.97);
    // Walks the hem back from right to left in ten steps, alternating between 0.97 of the height
    // and the bottom edge. At a width of 200 the points are 200, 180 and so on to 0. The last i is
    // even, so the hem ends as high as it began and the closing line is a straight left side.
    for (int i = 0; i <= folds * 2; ++i) cairo_line_to(cr, w - i * w / (folds * 2), i % 2 == 0 ? h * 0.97 : h - 1);
    cairo_close_path(cr);
    // The shading is laid out over a single fold, which is 40 wide on a curtain of 200.
    fillShone(cr, {0, 0}, {w / folds, 0}, shade(row.fill, 0.7), shade(row.fill, 1.22), 0.5, shade(row.fill, 0.45), 2,
              true);
    cairo_rectangle(cr, 0, h * 0.9, w, h * 0.035);
    setColour(cr, withAlpha(shade(row.fill, 0.55), 0.7));
    cairo_fill(cr);
    // The rod with its rings, and a tassel on the outer edge.
    roundedRect(cr, {0, 0, w, h * 0.035}, h * 0.017);
    fillGradient(cr, 0, rgb(0xF0D080), h * 0.035, rgb(0xA07820));
    // One ring per fold, at 0.08, 0.28, 0.48, 0.68 and 0.88 of the width.
    for (double x = w * 0.08; x < w; x += w / folds) {
        ellipse(cr, x, h * 0.035, w * 0.025, h * 0.012);
        setColour(cr, rgb(0xC09030));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The flag decides nothing but the side of the cord and tassel. The cloth, the folds and the
    // rod are the same for both curtains.
    const double outer = left ? w * 0.12 : w * 0.88;
    line(cr, {outer, h * 0.05}, {outer, h * 0.5}, rgb(0xE8C060), 2);
    ellipse(cr, outer, h * 0.52, w * 0.04, h * 0.025);
    setColour(cr, rgb(0xE8C060));
    cairo_fill(cr);
}

void drawLeftCurtain(Canvas& canvas, const PictureRow& row) { drawCurtain(canvas, row, true); }
void drawRightCurtain(Canvas& canvas, const PictureRow& row) { drawCurtain(canvas, row, false); }

// A Korean crock, glazed brown, with its wavy band; it stands on the bottom edge.
void drawCrock(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Colour glaze = shade(row.fill, 0.62);
    // Traced clockwise from the left of the neck. The left side mirrors the right (0.98 against
    // 0.02, 0.82 against 0.18), so a change to one curve needs its counterpart changed as well.
    // The control points beyond the edges only pull the belly out; the curve itself stays inside
    // the picture.
    cairo_move_to(cr, w * 0.26, h * 0.04);
    cairo_line_to(cr, w * 0.74, h * 0.04);
    cairo_curve_to(cr, w * 0.8, h * 0.14, w * 1.02, h * 0.25, w * 0.98, h * 0.5);
    cairo_curve_to(cr, w * 0.95, h * 0.75, w * 0.82, h * 0.92, w * 0.74, h - 1);
    cairo_line_to(cr, w * 0.26, h - 1);
    cairo_curve_to(cr, w * 0.18, h * 0.92, w * 0.05, h * 0.75, w * 0.02, h * 0.5);
    cairo_curve_to(cr, -w * 0.02, h * 0.25, w * 0.2, h * 0.14, w * 0.26, h * 0.04);
    cairo_close_path(cr);
    cairo_pattern_t* shine = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(shine, 0, glaze.red * 0.7, glaze.green * 0.7, glaze.blue * 0.7);
    // The brightest stop is left of the middle, which rounds the body. Multiplying by 1.35 can
    // take a channel above 1, and cairo limits stop colours to the range 0 to 1.
    cairo_pattern_add_color_stop_rgb(shine, 0.35, glaze.red * 1.35, glaze.green * 1.35, glaze.blue * 1.35);
    cairo_pattern_add_color_stop_rgb(shine, 1, glaze.red * 0.55, glaze.green * 0.55, glaze.blue * 0.55);
    cairo_set_source(cr, shine);
    cairo_pattern_destroy(shine);
    cairo_fill_preserve(cr);
    setColour(cr, shade(glaze, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, w * 0.12, h * 0.45);
    // Odd points go up to 0.4 of the height and even ones back to 0.45. Eight steps of 0.095 from
    // 0.12 end at 0.88, so the band is centred and finishes at the height it started from.
    for (int i = 1; i <= 8; ++i) cairo_line_to(cr, w * (0.12 + i * 0.095), h * (i % 2 == 0 ? 0.45 : 0.4));
    setColour(cr, withAlpha(shade(row.fill, 1.3), 0.8));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The rim is wider than the neck (0.22 to 0.78 against 0.26 to 0.74) and comes last, hiding
    // the outline's straight top.
    roundedRect(cr, {w * 0.22, 1, w * 0.56, h * 0.07}, 3);
    fillAndOutline(cr, shade(glaze, 1.15), shade(glaze, 0.5), 1.5);
}

// The crock's lid: a low dome with a knob.
void drawCrockLid(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Colour glaze = shade(row.fill, 0.85);
    // The knob goes first so that the dome covers its lower part. It reaches from 0.02 to 0.42 of
    // the height, and the top of the dome's curve lies at about 0.355.
    ellipse(cr, w / 2, h * 0.22, w * 0.09, h * 0.2);
    fillAndOutline(cr, glaze, shade(glaze, 0.5), 1.5);
    cairo_move_to(cr, 2, h * 0.82);
    cairo_curve_to(cr, w * 0.1, h * 0.2, w * 0.9, h * 0.2, w - 2, h * 0.82);
    cairo_close_path(cr);
    fillGradient(cr, h * 0.2, shade(glaze, 1.35), h * 0.82, shade(glaze, 0.8), shade(glaze, 0.45), 1.5);
    // The brim begins at 0.72 of the height, above the dome's straight lower edge at 0.82, and so
    // covers it.
    roundedRect(cr, {1, h * 0.72, w - 2, h * 0.26}, h * 0.12);
    fillAndOutline(cr, shade(glaze, 0.75), shade(glaze, 0.45), 1.5);
}

// Stage 5's jars: the amphora, the skull's one darker; broken, its foot among shards.
void drawJar(Canvas& canvas, const PictureRow&) { canvas.emoji(U'\U0001F3FA', canvas.whole()); }
void drawSkullJar(Canvas& canvas, const PictureRow&) {
    canvas.emoji(U'\U0001F3FA', canvas.whole(), {.tint = rgb(0x3A1A40, 0.5)});
}

// The clay colours are fixed here. The row is accepted only because every catalogued drawing has
// the same parameters.
void drawBrokenJar(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Colour clay = rgb(0xE8783A), clayLine = rgb(0x5A2A10), band = rgb(0x2A1A10);
    // The base stands on the bottom edge, and the points between the two sides alternate up and
    // down to give the broken rim.
    polygon(cr, {{w * 0.3, h - 1}, {w * 0.7, h - 1}, {w * 0.74, h * 0.55}, {w * 0.66, h * 0.3}, {w * 0.6, h * 0.5},
                 {w * 0.52, h * 0.2}, {w * 0.45, h * 0.45}, {w * 0.36, h * 0.28}, {w * 0.27, h * 0.55}});
    fillAndOutline(cr, clay, clayLine, 1.5);
    cairo_rectangle(cr, w * 0.29, h * 0.7, w * 0.43, h * 0.1);
    setColour(cr, band);
    cairo_fill(cr);
    // Each row is one triangle, in fractions of the picture: the first two lie by the foot at
    // either side, the last two hang higher up as if still flying.
    const Point shards[][3] = {{{w * 0.02, h - 1}, {w * 0.12, h * 0.55}, {w * 0.22, h - 1}},
                               {{w * 0.78, h - 1}, {w * 0.9, h * 0.4}, {w * 0.98, h * 0.9}},
                               {{w * 0.16, h * 0.4}, {w * 0.26, h * 0.1}, {w * 0.3, h * 0.35}},
                               {{w * 0.76, h * 0.3}, {w * 0.86, h * 0.05}, {w * 0.9, h * 0.3}}};
    for (const auto& s : shards) {
        polygon(cr, {s[0], s[1], s[2]});
        fillAndOutline(cr, shade(clay, 0.9), clayLine, 1.2);
    }
    (void)row;
}

// A rug lying on the floor, seen from the front: fringes at both ends, a border and a diamond.
void drawMat(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // The lower fringe is spread outwards from the middle by 12 percent to suit the wider front
    // edge: at a width of 100, the strand at 12 above is at 12 - 38 * 0.12 = 7.44 below. The rug
    // is painted afterwards and its outline covers the inner ends.
    for (double x = w * 0.12; x <= w * 0.88; x += w * 0.04) {
        line(cr, {x, h * 0.08}, {x, h * 0.02}, shade(row.fill, 0.7), 2);
        line(cr, {x + (x - w / 2) * 0.12, h * 0.9}, {x + (x - w / 2) * 0.12, h * 0.98}, shade(row.fill, 0.7), 2);
    }
    polygon(cr, {{w * 0.12, h * 0.08}, {w * 0.88, h * 0.08}, {w * 0.98, h * 0.9}, {w * 0.02, h * 0.9}});
    fillAndOutline(cr, shade(row.fill, 0.78), shade(row.fill, 0.5), 2);
    polygon(cr, {{w * 0.18, h * 0.18}, {w * 0.82, h * 0.18}, {w * 0.9, h * 0.8}, {w * 0.1, h * 0.8}});
    fillAndOutline(cr, row.fill, shade(row.fill, 0.55), 1.5);
    // This diamond and the smaller one inside it share a centre at 0.49 of the height, the middle
    // of the bordered field.
    polygon(cr, {{w / 2, h * 0.25}, {w * 0.72, h * 0.49}, {w / 2, h * 0.73}, {w * 0.28, h * 0.49}});
    fillAndOutline(cr, rgb(0xF6E7A1), shade(row.fill, 0.5), 1.5);
    polygon(cr, {{w / 2, h * 0.36}, {w * 0.6, h * 0.49}, {w / 2, h * 0.62}, {w * 0.4, h * 0.49}});
    setColour(cr, rgb(0xD9534F));
    cairo_fill(cr);
}

// Patches of a quilt in two tones over the current clip.
void quiltPatches(cairo_t* cr, double w, double h, Colour cloth) {
    const double side = std::max(w, h) / 7;
    // The patches are shifted up and left by part of a side, so both loops run one patch past the
    // edge to fill the far borders. For 140 by 70 a side is 20 and i goes from 0 to 7, the last
    // column starting at 134. Only squares with an even i + j are added, as on a chessboard, and
    // one fill paints them all.
    for (int i = 0; i * side < w + side; ++i)
        for (int j = 0; j * side < h + side; ++j)
            if ((i + j) % 2 == 0) cairo_rectangle(cr, i * side - side * 0.3, j * side - side * 0.2, side, side);
    // The translucent tone lets the gradient underneath show through, so the patches keep the
    // shading of the cloth.
    setColour(cr, withAlpha(shade(cloth, 1.35), 0.55));
    cairo_fill(cr);
}

// The quilt's outline over someone curled up under it: a head on the left, a back.
void traceMound(cairo_t* cr, double w, double h) {
    // Only leaves a closed path in the context and paints nothing, so the caller can use the same
    // outline for the fill and for the clip.
    cairo_move_to(cr, 2, h - 1);
    cairo_curve_to(cr, w * 0.02, h * 0.6, w * 0.12, h * 0.1, w * 0.3, h * 0.08);
    cairo_curve_to(cr, w * 0.45, h * 0.06, w * 0.5, h * 0.3, w * 0.58, h * 0.32);
    cairo_curve_to(cr, w * 0.75, h * 0.3, w * 0.95, h * 0.45, w * 0.97, h * 0.75);
    cairo_line_to(cr, w - 2, h - 1);
    cairo_close_path(cr);
}

// The outline of the quilt pulled back into a heap.
void traceHeap(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, 2, h - 1);
    cairo_curve_to(cr, w * 0.05, h * 0.4, w * 0.25, h * 0.25, w * 0.4, h * 0.35);
    cairo_curve_to(cr, w * 0.5, h * 0.1, w * 0.75, h * 0.05, w * 0.85, h * 0.3);
    cairo_curve_to(cr, w * 0.98, h * 0.45, w * 0.98, h * 0.8, w - 2, h - 1);
    cairo_close_path(cr);
}

// A quilt on the floor with something the size of a person curled up under it.
void drawBlanketOverGhost(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    traceMound(cr, w, h);
    fillGradient(cr, 0, shade(row.fill, 1.12), h, shade(row.fill, 0.82), shade(row.fill, 0.45), 2.5);
    cairo_save(cr);
    // Painting used up the first path, so the outline is traced again, this time as the clip.
    // Without it the patches and the hem strip would spill past the quilt.
    traceMound(cr, w, h);
    cairo_clip(cr);
    quiltPatches(cr, w, h, row.fill);
    // A plain rectangle is enough for the hem, because the clip cuts it to the curve of the quilt.
    cairo_rectangle(cr, 0, h * 0.9, w, h * 0.1);
    setColour(cr, shade(row.fill, 0.7));
    cairo_fill(cr);
    cairo_restore(cr);
    // The crease is drawn after the restore, with the full drawing area back.
    cairo_move_to(cr, w * 0.22, h * 0.95);
    cairo_curve_to(cr, w * 0.3, h * 0.6, w * 0.4, h * 0.5, w * 0.5, h * 0.45);
    setColour(cr, withAlpha(shade(row.fill, 0.5), 0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The quilt pulled back into a rumpled heap, its lighter underside showing.
void drawLiftedBlanket(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    traceHeap(cr, w, h);
    fillGradient(cr, 0, shade(row.fill, 1.05), h, shade(row.fill, 0.75), shade(row.fill, 0.45), 2.5);
    cairo_save(cr);
    traceHeap(cr, w, h);
    cairo_clip(cr);
    quiltPatches(cr, w, h, row.fill);
    cairo_restore(cr);
    // The underside starts and ends on the bottom edge like the heap itself. It is painted after
    // the patches, so it stays plain and covers those beneath it.
    cairo_move_to(cr, w * 0.35, h - 1);
    cairo_curve_to(cr, w * 0.4, h * 0.55, w * 0.6, h * 0.4, w * 0.78, h * 0.5);
    cairo_curve_to(cr, w * 0.85, h * 0.7, w * 0.8, h * 0.9, w * 0.75, h - 1);
    cairo_close_path(cr);
    fillAndOutline(cr, rgb(0xE3F2FD), shade(row.fill, 0.5), 2);
    for (const auto& [a, b] : {std::pair{Point{w * 0.1, h * 0.7}, Point{w * 0.3, h * 0.5}},
                               std::pair{Point{w * 0.55, h * 0.3}, Point{w * 0.7, h * 0.2}}})
        line(cr, a, b, shade(row.fill, 0.55), 2);
}

// A steel safe with a dial, a handle wheel and hinges, on two feet.
void drawSafe(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // The feet start at 0.92 of the height and the body ends 1 lower than that, so the body covers
    // the joint.
    for (double fx : {0.08, 0.8}) {
        cairo_rectangle(cr, w * fx, h * 0.92, w * 0.12, h * 0.08 - 1);
        fillAndOutline(cr, rgb(0x37474F), rgb(0x212121), 1);
    }
    roundedRect(cr, {1, 1, w - 2, h * 0.92}, 6);
    fillGradient(cr, 0, shade(row.fill, 1.2), h * 0.92, shade(row.fill, 0.75), shade(row.fill, 0.4), 2.5);
    roundedRect(cr, {w * 0.1, h * 0.08, w * 0.8, h * 0.76}, 4);
    fillAndOutline(cr, shade(row.fill, 0.95), shade(row.fill, 0.45), 2);
    // The hinges run from 0.05 to 0.12 of the width, across the door's left edge at 0.1, so they
    // appear to join the door to the body.
    for (double y : {h * 0.2, h * 0.68}) {
        roundedRect(cr, {w * 0.05, y, w * 0.07, h * 0.09}, 2);
        fillAndOutline(cr, rgb(0x90A4AE), rgb(0x37474F), 1);
    }
    const Point dial{w * 0.4, h * 0.45};
    const double r = w * 0.17;
    ellipse(cr, dial.x, dial.y, r, r);
    fillGradient(cr, dial.y - r, rgb(0xECEFF1), dial.y + r, rgb(0x90A4AE), rgb(0x37474F), 2);
    // Twelve marks 30 degrees apart, from 0.75 to 0.92 of the dial's radius. As y grows downwards,
    // angles run clockwise: i = 0 points right and i = 3 straight down.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        line(cr, {dial.x + r * 0.75 * std::cos(a), dial.y + r * 0.75 * std::sin(a)},
             {dial.x + r * 0.92 * std::cos(a), dial.y + r * 0.92 * std::sin(a)}, rgb(0x37474F), 1.5);
    }
    ellipse(cr, dial.x, dial.y, r * 0.35, r * 0.35);
    fillAndOutline(cr, rgb(0x546E7A), rgb(0x263238), 1.5);
    const Point wheel{w * 0.74, h * 0.45};
    for (int i = 0; i < 3; ++i) {
        // Three spokes 120 degrees apart. Taking off a quarter turn makes the first one point
        // straight up, at the wheel's centre minus 0.1 of the width in y.
        const double a = i * 2 * kPi / 3 - kPi / 2;
        line(cr, wheel, {wheel.x + w * 0.1 * std::cos(a), wheel.y + w * 0.1 * std::sin(a)}, rgb(0xCFD8DC), 4);
        ellipse(cr, wheel.x + w * 0.1 * std::cos(a), wheel.y + w * 0.1 * std::sin(a), 3.5, 3.5);
        setColour(cr, rgb(0xECEFF1));
        cairo_fill(cr);
    }
    // The hub comes last and covers the place where the spokes meet. Its radius and that of the
    // spoke ends are fixed, while the spokes grow with the width.
    ellipse(cr, wheel.x, wheel.y, 5, 5);
    fillAndOutline(cr, rgb(0xB0BEC5), rgb(0x37474F), 1);
}

// A wooden table seen from the front: its top in perspective, two legs in front, two behind.
void drawTable(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Colour leg = shade(row.fill, 0.8);
    // The rear legs end at 0.85 of the height and are thinner and darker, so they look farther
    // away than the front ones, which reach the bottom edge.
    for (double x : {w * 0.16, w * 0.76}) {
        cairo_rectangle(cr, x, h * 0.2, w * 0.06, h * 0.65);
        fillAndOutline(cr, shade(leg, 0.7), shade(leg, 0.45), 1.2);
    }
    for (double x : {w * 0.05, w * 0.87}) {
        cairo_rectangle(cr, x, h * 0.2, w * 0.08, h * 0.8 - 1);
        fillGradient(cr, h * 0.2, shade(leg, 1.1), h, shade(leg, 0.85), shade(leg, 0.45), 1.5);
    }
    // The board under the top covers the upper ends of all four legs, which start at the same
    // height of 0.2.
    cairo_rectangle(cr, w * 0.04, h * 0.2, w * 0.92, h * 0.1);
    fillAndOutline(cr, shade(row.fill, 0.85), shade(row.fill, 0.5), 1.5);
    // The top narrows towards the back and ends at 0.12 of the height, exactly where its front
    // edge strip begins; the strip then meets the board below at 0.2.
    polygon(cr, {{w * 0.06, 1}, {w * 0.94, 1}, {w - 1, h * 0.12}, {1, h * 0.12}});
    fillGradient(cr, 0, shade(row.fill, 1.25), h * 0.12, shade(row.fill, 1.05), shade(row.fill, 0.5), 1.5);
    cairo_rectangle(cr, 1, h * 0.12, w - 2, h * 0.08);
    fillAndOutline(cr, row.fill, shade(row.fill, 0.5), 1.5);
}

void drawChair(Canvas& canvas, const PictureRow&) { canvas.emoji(U'\U0001FA91', canvas.whole(), {.stretch = 1.4}); }

// Connects an image path to the function that paints it. The numbers in the paths do not follow
// one scheme: in stage 5 pot1 is the whole jar, in stage 6 it is the crock's lid and pot2 the
// crock, and stage 3's blanket pictures include the sofa. Look here before changing a drawing by
// its file name.
const CataloguedPicture kPictures[] = {
    {"images/stage/stage1/stage1_sofa.png", drawStageOneSofa},
    {"images/stage/stage1/stage1_sofa_ef1.png", drawCushion},
    {"images/stage/stage1/stage1_sofa_ef2.png", drawCushionEdgeOn},
    {"images/stage/stage1/stage1_drawer.png", drawClosedDrawer},
    {"images/stage/stage1/stage1_drawer_open.png", drawOpenDrawer},
    {"images/stage/stage2/stage2_shelf.png", drawShelf},
    {"images/stage/stage2/stage2_ladder.png", drawStandingLadder},
    {"images/stage/stage2/stage2_ladder2.png", drawFallenLadder},
    {"images/stage/stage3/stage3_blanket1.png", drawMotherAsleep},
    {"images/stage/stage3/stage3_blanket2.png", drawEmptySofa},
    {"images/stage/stage4/stage4_door_open_bg.png", drawDoorway},
    {"images/stage/stage4/stage4_door_close.png", drawClosedDoor},
    {"images/stage/stage4/stage4_door_open.png", drawOpenDoor},
    {"images/stage/stage4/stage4_door_grip1.png", drawGripAtRest},
    {"images/stage/stage4/stage4_door_grip2.png", drawGripTurned},
    {"images/stage/stage4/stage4_wardrobe1.png", drawShutWardrobe},
    {"images/stage/stage4/stage4_wardrobe2.png", drawOpenWardrobe},
    {"images/stage/stage5/stage5_pot1.png", drawJar},
    {"images/stage/stage5/stage5_pot2.png", drawBrokenJar},
    {"images/stage/stage5/stage5_pot3.png", drawSkullJar},
    {"images/stage/stage6/stage6_window.png", drawWindow},
    {"images/stage/stage6/stage6_curtain_left_1.png", drawLeftCurtain},
    {"images/stage/stage6/stage6_curtain_right_1.png", drawRightCurtain},
    {"images/stage/stage6/stage6_pot1.png", drawCrockLid},
    {"images/stage/stage6/stage6_pot2.png", drawCrock},
    {"images/stage/stage6/stage6_blanket1.png", drawMat},
    {"images/stage/stage6/stage6_blanket2.png", drawBlanketOverGhost},
    {"images/stage/stage6/stage6_blanket3.png", drawLiftedBlanket},
    {"images/stage/stage8/stage8_safe.png", drawSafe},
    {"images/stage/stage9/stage9_table.png", drawTable},
    {"images/stage/stage9/stage9_chair.png", drawChair},
};

}  // namespace

// The span refers to the constant table itself, which lives as long as the program, so a caller
// may keep it. Its length follows the table, and a new entry needs no change here.
std::span<const CataloguedPicture> furniturePictures() { return kPictures; }

}  // namespace assets
