// Small things of the rooms: phones, umbrellas, tools and items, the teddy bear and the
// wastebasket, signs and bubbles, the cross, cups, beans, water and rain.

#include "PictureCatalogue.h"
#include "PictureParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets {

namespace {

constexpr double kPi = std::numbers::pi;

// A glyph filling the picture, turned `degrees` clockwise first.
template <char32_t Glyph, int Degrees = 0>
void drawGlyph(Canvas& canvas, const PictureRow&) {
    // Glyph and turn are template arguments, so each pairing becomes a function of its own with
    // the signature that the entries of kPictures share. The row is ignored: nothing in it can
    // change these pictures.
    canvas.emoji(Glyph, canvas.whole(), {.degrees = Degrees, .stretch = 1.3});
}

// Emoji whose own drawing lies diagonally: their turns upright, or flat for the umbrella
// lying in its drawer.
constexpr char32_t kPhone = U'\U0001F4F1';
constexpr char32_t kClosedUmbrella = U'\U0001F302';
constexpr char32_t kScrewdriver = U'\U0001FA9B';
constexpr char32_t kHammer = U'\U0001F528';
constexpr char32_t kWrench = U'\U0001F527';
constexpr char32_t kPaperclip = U'\U0001F4CE';
constexpr char32_t kKey = U'\U0001F511';
constexpr char32_t kOldKey = U'\U0001F5DD';
constexpr char32_t kTeddyBear = U'\U0001F9F8';
constexpr char32_t kWastebasket = U'\U0001F5D1';

// A crumpled ball inside the circle of radius `r` round `c`: a ten-cornered outline with uneven
// corners, shaded from top to bottom, then creased. Line widths grow with the ball but stop at one
// pixel, so the small balls in the wastebasket keep visible edges.
void drawPaperBall(cairo_t* cr, Point c, double r) {
    // Drops the current point, so that the first cairo_line_to starts the outline instead of
    // drawing a line from wherever the last path ended.
    cairo_new_sub_path(cr);
    // One factor of the radius for each corner. The count has to agree with the loop's ten turns
    // and with its step of kPi / 5, which together make one full circle.
    const double bumps[] = {1.0, 0.82, 0.97, 0.86, 1.0, 0.8, 0.95, 0.84, 0.98, 0.88};
    for (int i = 0; i < 10; ++i) {
        const double a = i * kPi / 5;
        cairo_line_to(cr, c.x + r * bumps[i] * std::cos(a), c.y + r * bumps[i] * std::sin(a));
    }
    cairo_close_path(cr);
    fillGradient(cr, c.y - r, rgb(0xFFFFFF), c.y + r, rgb(0xD7D7D0), rgb(0x8A8A80), std::max(1.0, r / 12));
    // Creases in units of the radius, three of them meeting at (0.1, 0.1). Their ends lie at most
    // 0.73 from the centre, inside the deepest dent of 0.8, so no crease pokes out of the ball.
    for (const auto& [a, b] : {std::pair{Point{-0.6, -0.2}, Point{0.1, 0.1}}, std::pair{Point{0.1, 0.1}, Point{0.5, -0.5}},
                               std::pair{Point{0.1, 0.1}, Point{0.2, 0.7}}, std::pair{Point{-0.3, 0.5}, Point{-0.1, 0.2}}})
        line(cr, {c.x + a.x * r, c.y + a.y * r}, {c.x + b.x * r, c.y + b.y * r}, rgb(0xA0A098), std::max(1.0, r / 14));
}

void drawPaper(Canvas& canvas, const PictureRow&) {
    // Half the shorter side keeps the ball whole in a picture of any proportions; the pixel taken
    // off leaves room for the outline.
    drawPaperBall(canvas.cr(), {canvas.width() / 2, canvas.height() / 2}, std::min(canvas.width(), canvas.height()) / 2 - 1);
}

void drawTrash(Canvas& canvas, const PictureRow&) { canvas.emoji(kWastebasket, canvas.whole(), {.stretch = 1.3}); }

// The wastebasket with the remote and paper sticking out of it.
void drawFullTrash(Canvas& canvas, const PictureRow&) {
    // The order of painting is the depth: the remote and two balls come first and the basket
    // covers their lower parts, while the last ball is painted over the basket.
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    cairo_save(cr);
    // Moving the origin before turning makes the remote tilt about a point near its own middle, by
    // 0.45 radians or about 26 degrees clockwise. The restore below is needed because the balls
    // and the basket use plain picture coordinates.
    cairo_translate(cr, w * 0.62, h * 0.22);
    cairo_rotate(cr, 0.45);
    drawRemote(cr, {-w * 0.1, -h * 0.2, w * 0.2, h * 0.42}, rgb(0x333333));
    cairo_restore(cr);
    drawPaperBall(cr, {w * 0.32, h * 0.2}, w * 0.14);
    drawPaperBall(cr, {w * 0.47, h * 0.26}, w * 0.11);
    // The basket gets only the lower 88 percent of the picture, which leaves a strip above its box
    // for what sticks out.
    canvas.emoji(kWastebasket, {0, h * 0.12, w, h * 0.88}, {.stretch = 1.3});
    drawPaperBall(cr, {w * 0.38, h * 0.5}, w * 0.1);
}

void drawTeddyBear(Canvas& canvas, const PictureRow&) { canvas.emoji(kTeddyBear, canvas.whole()); }

// Cut open: a slit across its belly with the stuffing coming out, and the stitches round it.
void drawCutTeddyBear(Canvas& canvas, const PictureRow&) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    canvas.emoji(kTeddyBear, canvas.whole());
    const Point belly{w * 0.5, h * 0.62};
    // The last two numbers are radii, so the slit spans half the picture's width, from 0.25w to
    // 0.75w. Stuffing and stitches are placed from `belly`, and move with it.
    ellipse(cr, belly.x, belly.y, w * 0.25, h * 0.14);
    fillAndOutline(cr, rgb(0x4A2612), rgb(0x2A1408), 2);
    // Stuffing bursting out, some of it fallen below.
    for (const Point puff : {Point{-0.15, -0.02}, Point{-0.02, 0.04}, Point{0.13, -0.01}, Point{-0.07, -0.08}, Point{0.08, -0.09},
                             Point{0.2, 0.12}, Point{-0.22, 0.15}, Point{0.02, 0.16}}) {
        ellipse(cr, belly.x + puff.x * w, belly.y + puff.y * h, w * 0.075, w * 0.062);
        fillAndOutline(cr, rgb(0xFFFFFF), rgb(0xB8B8B8), 1);
    }
    // Eight short slanting strokes, as the loop includes 7: they start at x from 0.23w to 0.755w
    // and run from 0.17h to 0.12h above the belly's centre. In the middle that crosses the slit's
    // upper edge, 0.14h above it.
    for (int i = 0; i <= 7; ++i) {
        const double x = belly.x - w * 0.27 + i * w * 0.075;
        line(cr, {x, belly.y - h * 0.17}, {x + w * 0.02, belly.y - h * 0.12}, rgb(0x2A1408), 2.5);
    }
}

// The talisman: yellow paper with a red border and red brush strokes.
void drawTalisman(Canvas& canvas, const PictureRow& row) {
    // Only the paper takes its colour from the row; the ink is fixed. Each shape's path is built
    // first, then coloured and stroked, because cairo_stroke uses up the path and the next shape
    // starts with an empty one.
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    polygon(cr, {{2, 1}, {w - 2, 2}, {w - 1, h - 2}, {w * 0.5, h - 1}, {1, h - 3}});
    fillGradient(cr, 0, shade(row.fill, 1.1), h, shade(row.fill, 0.9), rgb(0xB08800), 1);
    const Colour ink = rgb(0xC62828);
    cairo_rectangle(cr, w * 0.1, h * 0.06, w * 0.8, h * 0.88);
    setColour(cr, ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    line(cr, {w * 0.5, h * 0.14}, {w * 0.5, h * 0.86}, ink, w * 0.09);
    // The three strokes, at 0.24h, 0.42h and 0.6h, gather in one path and are stroked together
    // after the loop. Each begins with cairo_move_to, without which the end of one would be joined
    // to the start of the next.
    for (int i = 0; i < 3; ++i) {
        const double y = h * (0.24 + i * 0.18);
        cairo_move_to(cr, w * 0.24, y);
        cairo_curve_to(cr, w * 0.4, y - h * 0.05, w * 0.6, y + h * 0.05, w * 0.76, y);
    }
    setColour(cr, ink);
    cairo_set_line_width(cr, w * 0.06);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Both radii come from the width, so the ring stays a circle however tall the picture is.
    ellipse(cr, w * 0.5, h * 0.8, w * 0.16, w * 0.16);
    setColour(cr, ink);
    cairo_set_line_width(cr, w * 0.05);
    cairo_stroke(cr);
}

// A speech bubble with its tail pointing down, the words inside.
void drawSpeechBubble(Canvas& canvas, const std::string& words, Colour ink) {
    // Body and tail form one path that is stroked first and filled afterwards. The white fill
    // hides the inner half of the dark line, and with it the seam where the tail enters the body;
    // filling first would leave that seam showing.
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // The margin of 3 pixels holds the outer half of the 5 pixel outline, which would otherwise be
    // cut off at the picture's edge.
    const Box body{3, 3, w - 6, h * 0.74};
    roundedRect(cr, body, body.height * 0.4);
    // The tail starts 4 pixels inside the body so that the two overlap. They must run the same way
    // round, since cairo's default winding rule leaves an overlap of opposite outlines unfilled.
    polygon(cr, {{w * 0.4, body.bottom() - 4}, {w * 0.56, body.bottom() - 4}, {w * 0.44, h - 2}});
    setColour(cr, rgb(0x222222));
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, {1, 1, 1, 1});
    cairo_fill(cr);
    TextStyle style;
    // Text size follows the body and not the whole picture: at a height of 100 the body is 74 high
    // and the letters about 25.
    style.size = body.height * 0.34;
    style.colour = ink;
    canvas.text(words, body.centreX(), body.centreY(), body.width * 0.85, style);
}

void drawPuppetsWords(Canvas& canvas, const PictureRow& row) { drawSpeechBubble(canvas, row.caption, rgb(0xB71C1C)); }
// The words are fixed here, so a caption in this picture's row has no effect, unlike the puppet's.
void drawMothersCry(Canvas& canvas, const PictureRow&) { drawSpeechBubble(canvas, "?!", rgb(0xD81B60)); }

// The explosion, with its bang written across it.
void drawBang(Canvas& canvas, const PictureRow& row) {
    // The burst is painted first and the caption over it, in white with a red edge to stand out
    // from the burst. Letter size and edge follow the height, 22 and 4 for a height of 100, while
    // the room for the words follows the width.
    canvas.emoji(U'\U0001F4A5', canvas.whole(), {.alignY = 0.5});
    TextStyle bang;
    bang.size = canvas.height() * 0.22;
    bang.colour = {1, 1, 1, 1};
    bang.outline = rgb(0xB71C1C);
    bang.outlineWidth = canvas.height() * 0.04;
    canvas.text(row.caption, canvas.width() / 2, canvas.height() / 2, canvas.width() * 0.6, bang);
}

// Picks the board's colour and wording and how often it is drawn: once for Standing and Alarm,
// twice for Broken, once for each half.
enum class Sign { Standing, Alarm, Broken };

// The warning sign high on the wall: yellow with the warning mark; sounding the alarm, red
// and glowing; smashed, split in two with its pieces askew.
void drawWarningSign(Canvas& canvas, const PictureRow& row, Sign sign) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Colour board = sign == Sign::Alarm ? rgb(0xE53935) : sign == Sign::Broken ? rgb(0xBFA24A) : rgb(0xFFC107);
    // Draws the board in full picture coordinates and leaves placing to its callers, which shrink,
    // shift or clip the context beforehand. All three signs therefore share one layout, and a
    // change here shows in each of them.
    auto drawBoard = [&] {
        roundedRect(cr, {3, 3, w - 6, h - 6}, 10);
        fillAndOutline(cr, board, rgb(0x212121), 5);
        canvas.emoji(U'\u26A0', {w * 0.08, h * 0.18, w * 0.34, h * 0.64}, {.alignY = 0.5});
        TextStyle text;
        text.size = h * 0.34;
        text.colour = sign == Sign::Alarm ? Colour{1, 1, 1, 1} : rgb(0x212121);
        // The row's caption is used only by the standing sign; the other two carry the fixed word
        // whatever their rows say.
        canvas.text(sign == Sign::Standing ? row.caption : "경고", w * 0.7, h / 2, w * 0.5, text);
    };
    if (sign == Sign::Alarm) {
        // Twelve rays, 30 degrees apart, drawn before the board so that it covers their inner
        // ends. The first runs from 0.8w to 1.1w, past the picture's edge at w, and shows only
        // outside the board, which ends near 0.94w.
        for (int i = 0; i < 12; ++i) {
            const double a = i * kPi / 6;
            line(cr, {w / 2 + w * 0.3 * std::cos(a), h / 2 + h * 0.3 * std::sin(a)},
                 {w / 2 + w * 0.6 * std::cos(a), h / 2 + h * 0.6 * std::sin(a)}, rgb(0xFFEB3B, 0.9), 4);
        }
        cairo_save(cr);
        // Shrinks the board about the picture's middle: 0.06 + 0.88 + 0.06 across and 0.08 + 0.84
        // + 0.08 down both make 1, so the rays show equally on opposite sides.
        cairo_translate(cr, w * 0.06, h * 0.08);
        cairo_scale(cr, 0.88, 0.84);
        drawBoard();
        cairo_restore(cr);
        return;
    }
    if (sign == Sign::Standing) {
        drawBoard();
        return;
    }
    // Two halves along a jagged crack, each turned away from the other.
    for (int half : {0, 1}) {
        cairo_save(cr);
        // Cairo applies the latest of these calls to the points first. Read from the bottom up:
        // the board is shrunk and centred, its middle goes to the origin, the half is pushed
        // aside, turned about 7 degrees anticlockwise or 9 clockwise, and moved back.
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, half == 0 ? -0.12 : 0.16);
        cairo_translate(cr, half == 0 ? -w * 0.05 : w * 0.05, half == 0 ? -h * 0.04 : h * 0.06);
        cairo_translate(cr, -w / 2, -h / 2);
        cairo_translate(cr, w * 0.08, h * 0.1);
        cairo_scale(cr, 0.84, 0.8);
        // The current path is not part of what cairo_save keeps, so a leftover one would be added
        // to the clip and let more of the board through.
        cairo_new_path(cr);
        // Both polygons use the same four crack points, from (0.55w, 0) to (0.44w, h), so the
        // halves match along the break. A change to one needs the same change in the other.
        if (half == 0)
            polygon(cr, {{0, 0}, {w * 0.55, 0}, {w * 0.48, h * 0.3}, {w * 0.58, h * 0.55}, {w * 0.44, h}, {0, h}});
        else
            polygon(cr, {{w * 0.55, 0}, {w, 0}, {w, h}, {w * 0.44, h}, {w * 0.58, h * 0.55}, {w * 0.48, h * 0.3}});
        // The clip is set after the transformations, so the crack turns and shifts together with
        // the board drawn through it.
        cairo_clip(cr);
        drawBoard();
        cairo_restore(cr);
    }
}

void drawSignStanding(Canvas& canvas, const PictureRow& row) { drawWarningSign(canvas, row, Sign::Standing); }
void drawSignAlarm(Canvas& canvas, const PictureRow& row) { drawWarningSign(canvas, row, Sign::Alarm); }
void drawSignBroken(Canvas& canvas, const PictureRow& row) { drawWarningSign(canvas, row, Sign::Broken); }

// A wooden baseball bat standing on its knob, the grip taped.
void drawBat(Canvas& canvas, const PictureRow& row) {
    // The outline goes from the tip down the right side, across the grip's end and up the left.
    // The sides mirror each other about w / 2, each pair of x factors adding up to 1, such as 0.85
    // and 0.15; changing one side alone makes the bat lopsided.
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    cairo_move_to(cr, w * 0.5, 1);
    cairo_curve_to(cr, w * 0.95, 1, w * 0.92, h * 0.1, w * 0.85, h * 0.35);
    cairo_curve_to(cr, w * 0.72, h * 0.6, w * 0.64, h * 0.7, w * 0.63, h * 0.92);
    cairo_line_to(cr, w * 0.37, h * 0.92);
    cairo_curve_to(cr, w * 0.36, h * 0.7, w * 0.28, h * 0.6, w * 0.15, h * 0.35);
    cairo_curve_to(cr, w * 0.08, h * 0.1, w * 0.05, 1, w * 0.5, 1);
    cairo_close_path(cr);
    const Colour dark = shade(row.fill, 0.75);
    fillShone(cr, {0, 0}, {w, 0}, dark, shade(row.fill, 1.3), 0.4, shade(row.fill, 0.45), 1.5);
    // Seven slanting bands, from 0.72h to 0.9h in steps of 0.03h; the next would start at 0.93h,
    // below the grip's end at 0.92h.
    for (double y = h * 0.72; y < h * 0.92; y += h * 0.03) line(cr, {w * 0.35, y}, {w * 0.65, y + h * 0.015}, rgb(0x263238), h * 0.02);
    // Painted last, as the knob reaches from 0.915h to 0.995h and has to cover the straight lower
    // end of the grip.
    ellipse(cr, w / 2, h * 0.955, w * 0.3, h * 0.04);
    fillAndOutline(cr, dark, shade(row.fill, 0.45), 1.5);
}

// A nail head seen from the front, built from back to front: a soft shadow shifted right and down,
// the head, then a bright spot at the upper left. The gradient runs from 0.12h to 0.88h, exactly
// the head's top and bottom (0.5 less and plus 0.38).
void drawNail(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    ellipse(cr, w * 0.56, h * 0.58, w * 0.36, h * 0.36);
    setColour(cr, {0, 0, 0, 0.25});
    cairo_fill(cr);
    ellipse(cr, w / 2, h / 2, w * 0.38, h * 0.38);
    fillGradient(cr, h * 0.12, shade(row.fill, 1.5), h * 0.88, shade(row.fill, 0.7), shade(row.fill, 0.4), 1.5);
    ellipse(cr, w * 0.42, h * 0.4, w * 0.1, h * 0.08);
    setColour(cr, {1, 1, 1, 0.8});
    cairo_fill(cr);
}

// A wooden plank, with the grain along it.
void plank(cairo_t* cr, const Box& box, Colour wood) {
    roundedRect(cr, box, std::min(box.width, box.height) * 0.15);
    // The longer side decides the direction of the grain, and a square box counts as lying. The
    // shading runs across the grain, so the plank looks rounded along its length.
    const bool upright = box.height > box.width;
    const Point across = upright ? Point{box.right(), 0} : Point{0, box.bottom()};
    fillShone(cr, upright ? Point{box.x, 0} : Point{0, box.y}, across, shade(wood, 0.78), shade(wood, 1.3), 0.45,
              shade(wood, 0.45), 1.5);
    // The grain line leans slightly. In an upright box of 20 by 100 at the origin it runs from
    // (10, 15) to (12, 80).
    const Point from = upright ? Point{box.centreX(), box.y + box.height * 0.15} : Point{box.x + box.width * 0.15, box.centreY()};
    const Point to = upright ? Point{box.centreX() + box.width * 0.1, box.bottom() - box.height * 0.2}
                             : Point{box.right() - box.width * 0.2, box.centreY() + box.height * 0.1};
    line(cr, from, to, withAlpha(shade(wood, 0.5), 0.5), 1.2);
}

// The code below tests for "not the other piece", so Whole passes both tests and gets both planks.
enum class CrossPart { Upright, Crosspiece, Whole };

// The cross and its two pieces; the pressed pictures are lighter and glow.
void drawCross(Canvas& canvas, const PictureRow& row, CrossPart part, bool pressed) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // In the whole cross the upright takes the middle 26 percent of the width and the crosspiece a
    // band from 0.2h to 0.38h. A single piece fills its picture instead, less a small margin.
    const Box upright = part == CrossPart::Whole ? Box{w * 0.37, 1, w * 0.26, h - 2} : canvas.whole().inset(2, 1);
    const Box crosspiece = part == CrossPart::Whole ? Box{1, h * 0.2, w - 2, h * 0.18} : canvas.whole().inset(1, 2);
    if (pressed) {
        if (part != CrossPart::Crosspiece) roundedRect(cr, upright, 3);
        if (part != CrossPart::Upright) roundedRect(cr, crosspiece, 3);
        setColour(cr, rgb(0xFFF176, 0.95));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
    if (part != CrossPart::Crosspiece) plank(cr, upright, row.fill);
    // Comes after the upright, so the crosspiece lies in front of it where they meet.
    if (part != CrossPart::Upright) plank(cr, crosspiece, row.fill);
    if (part == CrossPart::Whole) {
        // Three slanting bands across the joint, each reaching 2 pixels past the upright on both
        // sides. They follow the planks because they lie on top of both.
        for (int i = 0; i < 3; ++i)
            line(cr, {upright.x - 2, crosspiece.y + crosspiece.height * (0.2 + i * 0.3)},
                 {upright.right() + 2, crosspiece.y + crosspiece.height * (0.35 + i * 0.3)}, rgb(0xD7C49E), 2.5);
    }
}

template <CrossPart Part, bool Pressed>
void drawCrossPart(Canvas& canvas, const PictureRow& row) {
    drawCross(canvas, row, Part, Pressed);
}

// A glass tumbler holding `level` thirds of water.
void drawCup(Canvas& canvas, const PictureRow&, int level) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // The sides lean from 0.06w at the top of the picture to 0.18w at the bottom, and `inset`
    // finds the place on that line for any `top`. At half height it is 0.06w, giving sides at
    // 0.12w and 0.88w. Thus the glass and the water in it share the same walls.
    auto traceGlass = [&](double top) {
        const double inset = w * 0.12 * (1 - top / h);
        cairo_move_to(cr, w * 0.06 + w * 0.12 - inset, top);
        cairo_line_to(cr, w * 0.94 - w * 0.12 + inset, top);
        cairo_line_to(cr, w * 0.82, h - 2);
        cairo_line_to(cr, w * 0.18, h - 2);
        cairo_close_path(cr);
    };
    // Traced again for each use, since a fill or stroke consumes the path. The tinted glass goes
    // first, then the water, then the outline over both.
    traceGlass(h * 0.04);
    setColour(cr, rgb(0xE3F2FD, 0.55));
    cairo_fill(cr);
    if (level > 0) {
        // Dividing by 3.2 instead of 3 keeps a full glass short of the brim. At a height of 100
        // the surface lies at about 71, 44 and 17 for levels 1 to 3, with the brim at 4.
        const double surface = h - 2 - (h * 0.86) * level / 3.2;
        traceGlass(surface);
        fillGradient(cr, surface, rgb(0x4FC3F7, 0.85), h, rgb(0x0288D1, 0.9));
        const double inset = w * 0.12 * (1 - surface / h);
        // The horizontal radius comes to 0.32w + inset, which is half the distance between the
        // walls at this height, so the surface touches both sides.
        ellipse(cr, w / 2, surface, w * 0.38 + inset - w * 0.06, h * 0.03);
        setColour(cr, rgb(0xB3E5FC));
        cairo_fill(cr);
    }
    traceGlass(h * 0.04);
    setColour(cr, rgb(0x78909C));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    ellipse(cr, w / 2, h * 0.04 + 1, w * 0.44, h * 0.03);
    setColour(cr, rgb(0x78909C));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    line(cr, {w * 0.26, h * 0.15}, {w * 0.3, h * 0.8}, {1, 1, 1, 0.8}, w * 0.05);
}

template <int Level>
void drawCupOf(Canvas& canvas, const PictureRow& row) {
    drawCup(canvas, row, Level);
}

// A clay flower pot with earth in it, standing on `box`'s bottom edge.
void drawFlowerPot(cairo_t* cr, const Box& b) {
    // The rim is painted last. It hides the body's upper edge and the lower part of the earth,
    // whose top, at 0.08 of the box's height, rises above the rim's at 0.14.
    const Colour clay = rgb(0xC8693A);
    polygon(cr, {{b.x + b.width * 0.1, b.y + b.height * 0.25}, {b.right() - b.width * 0.1, b.y + b.height * 0.25},
                 {b.right() - b.width * 0.2, b.bottom() - 1}, {b.x + b.width * 0.2, b.bottom() - 1}});
    fillGradient(cr, b.y, shade(clay, 1.15), b.bottom(), shade(clay, 0.8), shade(clay, 0.5), 1.5);
    ellipse(cr, b.centreX(), b.y + b.height * 0.16, b.width * 0.42, b.height * 0.08);
    setColour(cr, rgb(0x4E342E));
    cairo_fill(cr);
    roundedRect(cr, {b.x + 1, b.y + b.height * 0.14, b.width - 2, b.height * 0.16}, 3);
    fillAndOutline(cr, shade(clay, 1.05), shade(clay, 0.5), 1.5);
}

// The bean's pot: earth with the red bean planted in it.
void drawBeanPot(Canvas& canvas, const PictureRow&) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    drawFlowerPot(cr, {w * 0.05, h * 0.12, w * 0.9, h * 0.88});
    // The earth's top lies at about 0.19h, from 0.12 + 0.08 * 0.88, so a bean centred at 0.2h sits
    // across it, half showing above. It is drawn after the pot, or earth and rim would cover it.
    ellipse(cr, w / 2, h * 0.2, w * 0.07, h * 0.05);
    fillAndOutline(cr, rgb(0x8E2430), rgb(0x4A0E16), 1);
}

// The leaf is traced along the x axis from the origin and then turned about its stem. Angle 0
// points right and, as y grows downwards, positive angles turn clockwise: kPi / 2 hangs down and
// -kPi / 2 stands up.
void drawLeaf(cairo_t* cr, Point stem, double length, double angle, Colour leaf) {
    cairo_save(cr);
    cairo_translate(cr, stem.x, stem.y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -length * 0.4, length * 0.9, -length * 0.3, length, 0);
    cairo_curve_to(cr, length * 0.9, length * 0.3, length * 0.3, length * 0.4, 0, 0);
    cairo_close_path(cr);
    fillAndOutline(cr, leaf, shade(leaf, 0.55), 1.2);
    line(cr, {0, 0}, {length * 0.85, 0}, shade(leaf, 0.6), 1);
    cairo_restore(cr);
}

// The bean plant in its pot: grown, green with red pods; watered too much, brown and
// drooping, water running over the pot.
void drawBeanPlant(Canvas& canvas, const PictureRow& row, bool wilted) {
    // Stem and leaves come before the pot, which then covers the stem's foot and makes the plant
    // grow out of the earth. The row's colour is used for the healthy leaves only; the wilted ones
    // have a fixed brown.
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Box pot{w * 0.22, h * 0.7, w * 0.56, h * 0.3};
    const Colour leaf = wilted ? rgb(0xA1887F) : row.fill, stem = wilted ? rgb(0x795548) : rgb(0x388E3C);
    cairo_move_to(cr, w / 2, pot.y + pot.height * 0.2);
    if (wilted)
        cairo_curve_to(cr, w * 0.5, h * 0.3, w * 0.75, h * 0.25, w * 0.85, h * 0.5);
    else
        cairo_curve_to(cr, w * 0.38, h * 0.5, w * 0.62, h * 0.3, w * 0.5, h * 0.04);
    setColour(cr, stem);
    cairo_set_line_width(cr, w * 0.04);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    const double length = w * 0.3;
    if (wilted) {
        // Angles near 1.57 hang straight down, so these three droop from the bent stem. The fourth
        // leaf lies almost flat beside the pot, which later covers its tip.
        drawLeaf(cr, {w * 0.5, h * 0.45}, length, 2.2, leaf);
        drawLeaf(cr, {w * 0.62, h * 0.3}, length * 0.9, 1.6, leaf);
        drawLeaf(cr, {w * 0.78, h * 0.36}, length * 0.8, 1.3, shade(leaf, 0.85));
        drawLeaf(cr, {w * 0.2, h * 0.92}, length * 0.7, 0.1, shade(leaf, 0.8));
    } else {
        // Three pairs climb the stem at 0.55h, 0.39h and 0.23h, each shorter than the pair below:
        // 100, 88 and 76 percent of `length`. Angles of -0.5 and kPi + 0.5 mirror each other, both
        // pointing outwards and up.
        for (int i = 0; i < 3; ++i) {
            const double y = h * (0.55 - i * 0.16), x = w * (0.46 + (i % 2) * 0.06);
            drawLeaf(cr, {x, y}, length * (1 - i * 0.12), -0.5, leaf);
            drawLeaf(cr, {x, y}, length * (1 - i * 0.12), kPi + 0.5, leaf);
        }
        drawLeaf(cr, {w * 0.5, h * 0.06}, length * 0.6, -kPi / 2, leaf);
        for (const Point pod : {Point{w * 0.7, h * 0.5}, Point{w * 0.28, h * 0.36}}) {
            cairo_save(cr);
            cairo_translate(cr, pod.x, pod.y);
            // The opposite turns make the lower ends of both pods lean in towards the stem.
            cairo_rotate(cr, pod.x > w / 2 ? 0.5 : -0.5);
            roundedRect(cr, {-w * 0.04, 0, w * 0.08, h * 0.16}, w * 0.04);
            fillAndOutline(cr, rgb(0xA0302E), rgb(0x5A1010), 1.2);
            cairo_restore(cr);
        }
    }
    drawFlowerPot(cr, pot);
    if (wilted) {
        // Runs over the pot's edges, so it must follow drawFlowerPot. Each streak is 5 pixels
        // wide, which is why the right one starts 6 pixels in: it ends 1 pixel inside the pot's
        // box.
        for (double x : {pot.x + 2, pot.right() - 6}) {
            roundedRect(cr, {x, pot.y + pot.height * 0.2, 5, pot.height * 0.75}, 2.5);
            setColour(cr, rgb(0x4FC3F7, 0.8));
            cairo_fill(cr);
        }
        ellipse(cr, w / 2, h - 4, w * 0.45, 4);
        setColour(cr, rgb(0x4FC3F7, 0.7));
        cairo_fill(cr);
    }
}

void drawGrownBean(Canvas& canvas, const PictureRow& row) { drawBeanPlant(canvas, row, false); }
void drawWiltedBean(Canvas& canvas, const PictureRow& row) { drawBeanPlant(canvas, row, true); }

void drawDrop(cairo_t* cr, Point c, double r, Colour water) {
    cairo_move_to(cr, c.x, c.y - r * 1.6);
    cairo_curve_to(cr, c.x + r * 0.4, c.y - r * 0.6, c.x + r, c.y - r * 0.2, c.x + r, c.y + r * 0.3);
    // With y growing downwards, the arc from 0 to kPi passes through the bottom. It starts just
    // where the first curve ends, so no extra line appears between them.
    cairo_arc(cr, c.x, c.y + r * 0.3, r, 0, kPi);
    cairo_curve_to(cr, c.x - r, c.y - r * 0.2, c.x - r * 0.4, c.y - r * 0.6, c.x, c.y - r * 1.6);
    cairo_close_path(cr);
    setColour(cr, water);
    cairo_fill(cr);
}

// Water pouring down onto the pot, splashing at the bottom.
void drawPouring(Canvas& canvas, const PictureRow&) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // The stream narrows from 0.4w at the top to 0.2w at its foot, with its sides mirrored about w
    // / 2. It stops at 0.88h, where the drops of the splash begin.
    cairo_move_to(cr, w * 0.3, 0);
    cairo_curve_to(cr, w * 0.25, h * 0.4, w * 0.42, h * 0.6, w * 0.4, h * 0.88);
    cairo_line_to(cr, w * 0.6, h * 0.88);
    cairo_curve_to(cr, w * 0.58, h * 0.6, w * 0.75, h * 0.4, w * 0.7, 0);
    cairo_close_path(cr);
    fillGradient(cr, 0, rgb(0x81D4FA, 0.85), h, rgb(0x29B6F6, 0.9));
    line(cr, {w * 0.45, h * 0.1}, {w * 0.48, h * 0.8}, {1, 1, 1, 0.7}, w * 0.06);
    for (const Point d : {Point{0.18, 0.9}, Point{0.82, 0.88}, Point{0.3, 0.97}, Point{0.7, 0.96}})
        drawDrop(cr, {w * d.x, h * d.y - 4}, w * 0.06, rgb(0x29B6F6, 0.9));
}

// Water thrown over the ghost: a splash in the middle and drops flying off it.
void drawSplash(Canvas& canvas, const PictureRow&) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    cairo_new_sub_path(cr);
    for (int i = 0; i < 16; ++i) {
        // Even corners reach 0.42 of the shorter side and odd ones 0.24, so sixteen corners make a
        // star of eight points.
        const double a = i * kPi / 8, r = (i % 2 == 0 ? 0.42 : 0.24) * std::min(w, h);
        cairo_line_to(cr, w / 2 + r * std::cos(a), h / 2 + r * std::sin(a));
    }
    cairo_close_path(cr);
    setColour(cr, rgb(0x4FC3F7, 0.55));
    cairo_fill(cr);
    for (int i = 0; i < 10; ++i) {
        // The distance cycles through 0.32, 0.42 and 0.52 of the shorter side, which scatters the
        // drops instead of setting them in a ring. The farthest can be cut by the picture's edge.
        const double a = i * kPi / 5 + 0.3, r = std::min(w, h) * (0.32 + 0.1 * (i % 3));
        drawDrop(cr, {w / 2 + r * std::cos(a), h / 2 + r * std::sin(a)}, std::min(w, h) * 0.045, rgb(0x29B6F6, 0.85));
    }
    canvas.emoji(U'\U0001F4A6', {w * 0.3, h * 0.3, w * 0.4, h * 0.4}, {.alignY = 0.5});
}

// Rain: slanting streaks; `phase` shifts them by half a step for the second frame, `heavy`
// makes them thick and dense, `splashes` adds rings where drops hit the ground.
void drawRain(Canvas& canvas, double phase, bool heavy, bool splashes) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // Heavy streaks are longer than the step between rows, 34 against 22, and so overlap; light
    // ones, 26 against 30, leave gaps. These are pixels and do not grow with the picture.
    const double step = heavy ? 22 : 30, length = heavy ? 34 : 26;
    const Colour streak = heavy ? rgb(0x3D6FD9, 0.85) : rgb(0x5B8DEF, 0.8);
    int row = 0;
    // Starting a streak's length above the picture lets the rain enter at the top edge. No row is
    // missing for phases from 0 to 1, since the one before would end at (phase - 1) * step, which
    // is not below that edge.
    for (double y = -length + phase * step; y < h; y += step, ++row)
        for (double x = (row % 2) * step / 2 - step; x < w + step; x += step)
            line(cr, {x, y}, {x - length * 0.3, y + length}, streak, heavy ? 3.5 : 3);
    if (!splashes) return;
    // Rings stand 1.3 steps apart, 39 pixels in light rain, and each throws two short flecks up
    // and outwards.
    for (double x = step / 2; x < w; x += step * 1.3) {
        ellipse(cr, x, h - 6, step * 0.35, 3.5);
        setColour(cr, streak);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        line(cr, {x - 4, h - 10}, {x - 8, h - 18}, streak, 2);
        line(cr, {x + 4, h - 10}, {x + 8, h - 18}, streak, 2);
    }
}

void drawLightRainA(Canvas& canvas, const PictureRow&) { drawRain(canvas, 0, false, false); }
void drawLightRainB(Canvas& canvas, const PictureRow&) { drawRain(canvas, 0.5, false, false); }
void drawRainDrops(Canvas& canvas, const PictureRow&) {
    cairo_t* cr = canvas.cr();
    for (double x = 14; x < canvas.width(); x += 30)
        drawDrop(cr, {x, canvas.height() * (0.3 + 0.15 * (static_cast<int>(x) % 3))}, 5, rgb(0x5B8DEF, 0.85));
    // Drawn after the drops, so the streaks pass in front of them.
    drawRain(canvas, 0, false, true);
}
void drawHeavyRainA(Canvas& canvas, const PictureRow&) { drawRain(canvas, 0, true, false); }
void drawHeavyRainB(Canvas& canvas, const PictureRow&) { drawRain(canvas, 0.5, true, false); }
void drawHeavyRainPuddle(Canvas& canvas, const PictureRow&) {
    cairo_t* cr = canvas.cr();
    // The puddle spans h - 23 to h - 1 and is painted first, so the rings that drawRain sets at h
    // - 6 appear on its surface. The phase of 0.25 lies between those of the two heavy frames.
    ellipse(cr, canvas.width() / 2, canvas.height() - 12, canvas.width() * 0.48, 11);
    setColour(cr, rgb(0x3D6FD9, 0.55));
    cairo_fill(cr);
    drawRain(canvas, 0.25, true, true);
}

// Pairs each picture's path with the function that draws it. The sstage9 paths, with a double s,
// are the pressed crosses; the cups are numbered one above their level, so cup1 is empty. The two
// umbrellas differ by a quarter turn, the two screwdrivers by half a turn.
const CataloguedPicture kPictures[] = {
    {"images/stage/stage1/stage1_phone1.png", drawGlyph<kPhone>},
    {"images/stage/stage1/stage1_phone2.png", drawGlyph<kPhone, 90>},
    {"images/stage/stage2/stage2_phone.png", drawGlyph<kPhone>},
    {"images/stage/stage2/stage2_umbrella_in.png", drawGlyph<kClosedUmbrella, -45>},
    {"images/stage/stage2/stage2_umbrella_out.png", drawGlyph<kClosedUmbrella, -135>},
    {"images/stage/stage4/stage4_boo.png", drawTalisman},
    {"images/stage/stage5/stage5_item_driver.png", drawGlyph<kScrewdriver, 45>},
    {"images/stage/stage5/stage5_item_driver2.png", drawGlyph<kScrewdriver, 225>},
    {"images/stage/stage5/stage5_item_gun.png", drawGlyph<U'\U0001F52B'>},
    {"images/stage/stage5/stage5_item_hammer.png", drawGlyph<kHammer, 45>},
    {"images/stage/stage5/stage5_item_skull.png", drawGlyph<U'\U0001F480'>},
    {"images/stage/stage5/stage5_bomb.png", drawBang},
    {"images/stage/stage7/stage7_teddybear1.png", drawTeddyBear},
    {"images/stage/stage7/stage7_teddybear2.png", drawCutTeddyBear},
    {"images/stage/stage7/stage7_trash1.png", drawTrash},
    {"images/stage/stage7/stage7_trash2.png", drawFullTrash},
    {"images/stage/stage7/stage7_paper.png", drawPaper},
    {"images/stage/stage7/stage7_scissors.png", drawGlyph<U'\u2702'>},
    {"images/stage/stage8/stage8_talk.png", drawPuppetsWords},
    {"images/stage/stage8/stage8_warning1.png", drawSignStanding},
    {"images/stage/stage8/stage8_warning2.png", drawSignAlarm},
    {"images/stage/stage8/stage8_warning3.png", drawSignBroken},
    {"images/stage/stage8/stage8_item_bat.png", drawBat},
    {"images/stage/stage8/stage8_item_clip.png", drawGlyph<kPaperclip, 45>},
    {"images/stage/stage8/stage8_item_ss.png", drawGlyph<kWrench, 45>},
    {"images/stage/stage8/stage8_ball.png", drawGlyph<U'\u26BE'>},
    {"images/stage/stage8/stage8_key.png", drawGlyph<kKey, -45>},
    {"images/stage/stage8/stage8_key2.png", drawGlyph<kOldKey, -45>},
    {"images/stage/stage9/stage9_nail.png", drawNail},
    {"images/stage/stage9/stage9_cross1.png", drawCrossPart<CrossPart::Upright, false>},
    {"images/stage/stage9/stage9_cross2.png", drawCrossPart<CrossPart::Crosspiece, false>},
    {"images/stage/stage9/stage9_cross3.png", drawCrossPart<CrossPart::Whole, false>},
    {"images/stage/stage9/sstage9_cross1.png", drawCrossPart<CrossPart::Upright, true>},
    {"images/stage/stage9/sstage9_cross2.png", drawCrossPart<CrossPart::Crosspiece, true>},
    {"images/stage/stage9/sstage9_cross3.png", drawCrossPart<CrossPart::Whole, true>},
    {"images/stage/stage10/stage10_talk.png", drawMothersCry},
    {"images/stage/stage10/stage10_cup1.png", drawCupOf<0>},
    {"images/stage/stage10/stage10_cup2.png", drawCupOf<1>},
    {"images/stage/stage10/stage10_cup3.png", drawCupOf<2>},
    {"images/stage/stage10/stage10_cup4.png", drawCupOf<3>},
    {"images/stage/stage10/stage10_bean1.png", drawBeanPot},
    {"images/stage/stage10/stage10_bean2.png", drawGrownBean},
    {"images/stage/stage10/stage10_bean3.png", drawWiltedBean},
    {"images/stage/stage10/stage10_bean4.png", drawGlyph<U'\U0001FAD8'>},
    {"images/stage/stage10/stage10_bean_water.png", drawPouring},
    {"images/stage/stage10/stage10_ghost_water.png", drawSplash},
    {"images/stage/stage10/stage10_rain1.png", drawLightRainA},
    {"images/stage/stage10/stage10_rain2.png", drawLightRainB},
    {"images/stage/stage10/stage10_rain3.png", drawRainDrops},
    {"images/stage/stage10/stage10_rain_big1.png", drawHeavyRainA},
    {"images/stage/stage10/stage10_rain_big2.png", drawHeavyRainB},
    {"images/stage/stage10/stage10_rain_big3.png", drawHeavyRainPuddle},
};

}  // namespace

// The span looks into a static array, so it stays valid for the whole run and its length follows
// the table.
std::span<const CataloguedPicture> thingPictures() { return kPictures; }

}  // namespace assets
