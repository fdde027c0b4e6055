// Televisions in every state they switch between, the computer, remotes, the tape, the
// ceiling light, switches and the socket.

#include "PictureCatalogue.h"
#include "PictureParts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace assets {

namespace {

constexpr double kPi = std::numbers::pi;

// Each value names what drawScreen puts inside the glass. Glow and Flash share one branch there
// and differ in their colours and stripes, while NoiseA and NoiseB are two frames of the same
// snow. The values are also used as template arguments in the picture table.
enum class Screen { Off, Glow, Flash, NoiseA, NoiseB, Show, Puppet, Broken, Desktop };

// A small repeatable random sequence, so that every build draws the same snow.
class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed) {}
    // The multiplication wraps modulo 2^32, which unsigned arithmetic defines. Dropping the low 8
    // bits leaves 24, and dividing by 2^24 gives a value from 0 up to but not including 1. Seed 7,
    // for example, first steps to 1025555898 and returns about 0.239.
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / 16777216.0;
    }

private:
    uint32_t state_;
};

// Fills the screen row by row with grey squares, one random value each, so the seed and the
// screen's size together fix the pattern. `bandAt` is the top of the pale bar as a fraction of the
// height: 0.2 puts it from 0.2 to 0.36. Squares may run past the right and bottom edges, which
// relies on the clip that drawScreen has set.
void drawSnow(cairo_t* cr, const Box& screen, uint32_t seed, double bandAt) {
    Dice dice(seed);
    // About sixty squares fit across the screen, but none is smaller than 2 pixels. A screen 90
    // wide would give 1.5, so it uses 2 and gets 45 columns.
    const double cell = std::max(2.0, screen.width / 60);
    for (double y = screen.y; y < screen.bottom(); y += cell)
        for (double x = screen.x; x < screen.right(); x += cell) {
            const double v = dice.next();
            cairo_rectangle(cr, x, y, cell, cell);
            // Blue is raised slightly for a cold tint. It can go above 1 for the brightest
            // squares, and cairo clamps it.
            cairo_set_source_rgb(cr, v, v, v * 1.05);
            cairo_fill(cr);
        }
    // A rolling bar, somewhere else in each frame.
    cairo_rectangle(cr, screen.x, screen.y + screen.height * bandAt, screen.width, screen.height * 0.16);
    setColour(cr, {1, 1, 1, 0.35});
    cairo_fill(cr);
}

// Paints back to front: sky, sun, hill, then the house over the hill. All the main positions are
// fractions of the box, so the scene scales with the screen.
void drawShow(cairo_t* cr, const Box& s) {
    cairo_rectangle(cr, s.x, s.y, s.width, s.height);
    fillGradient(cr, s.y, rgb(0x4FB3F6), s.bottom(), rgb(0xB3E5FC));
    ellipse(cr, s.x + s.width * 0.78, s.y + s.height * 0.25, s.height * 0.14, s.height * 0.14);
    setColour(cr, rgb(0xFFD54F));
    cairo_fill(cr);
    // The hill starts at the bottom left corner, follows two curves to the right edge at 0.65 of
    // the height, then goes down and back along the bottom so that the path encloses an area to
    // fill.
    cairo_move_to(cr, s.x, s.bottom());
    cairo_curve_to(cr, s.x + s.width * 0.2, s.y + s.height * 0.45, s.x + s.width * 0.45, s.y + s.height * 0.55,
                   s.x + s.width * 0.6, s.y + s.height * 0.7);
    cairo_curve_to(cr, s.x + s.width * 0.75, s.y + s.height * 0.55, s.x + s.width * 0.9, s.y + s.height * 0.6,
                   s.right(), s.y + s.height * 0.65);
    cairo_line_to(cr, s.right(), s.bottom());
    cairo_close_path(cr);
    setColour(cr, rgb(0x66BB6A));
    cairo_fill(cr);
    const Box house{s.x + s.width * 0.3, s.y + s.height * 0.52, s.width * 0.16, s.height * 0.2};
    cairo_rectangle(cr, house.x, house.y, house.width, house.height);
    setColour(cr, rgb(0xFFF3E0));
    cairo_fill(cr);
    // The roof overhangs the walls by 3 pixels on each side, and its tip stands 0.6 of the wall
    // height above them.
    polygon(cr, {{house.x - 3, house.y}, {house.centreX(), house.y - house.height * 0.6}, {house.right() + 3, house.y}});
    setColour(cr, rgb(0xE53935));
    cairo_fill(cr);
}

// Smashed glass: pale shards round a black hole, cracks running out of it.
void drawCracks(cairo_t* cr, const Box& s) {
    cairo_rectangle(cr, s.x, s.y, s.width, s.height);
    fillGradient(cr, s.y, rgb(0xB0BEC5), s.bottom(), rgb(0x78909C));
    // The wedges, the cracks and the hole are all laid out around this point, slightly right of
    // the centre and above it, so moving it moves the whole break.
    const Point hit{s.x + s.width * 0.55, s.y + s.height * 0.45};
    // A fixed seed keeps the cracks the same in each run. Every crack takes four values, one for
    // its direction and three for its bends, so an extra draw inside the loop would change all
    // that follow.
    Dice dice(7);
    // The circle is cut into nine sectors of 40 degrees and every second one is darkened. Since
    // nine is odd, the last wedge (320 to 360 degrees) touches the first (0 to 40). Their sides
    // are a full screen width long and run past the left and right edges, where drawScreen's clip
    // cuts them.
    for (int i = 0; i < 9; i += 2) {
        const double a = i * 2 * kPi / 9, b = (i + 1) * 2 * kPi / 9;
        polygon(cr, {hit, {hit.x + s.width * std::cos(a), hit.y + s.width * std::sin(a)},
                     {hit.x + s.width * std::cos(b), hit.y + s.width * std::sin(b)}});
    }
    setColour(cr, rgb(0x455A64, 0.8));
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        // The shift is at most 0.4 radians, less than the 0.698 between two directions, so
        // neighbouring cracks never swap places in their base direction.
        const double a = i * 2 * kPi / 9 + dice.next() * 0.4;
        Point p = hit;
        cairo_move_to(cr, p.x, p.y);
        for (int step = 1; step <= 3; ++step) {
            // The three joints lie at 0.16, 0.32 and 0.48 of the screen width from the hole. Each
            // is turned by up to 0.25 radians either way from the crack's own direction, which
            // makes the line jagged.
            const double d = s.width * 0.16 * step, wobble = (dice.next() - 0.5) * 0.5;
            p = {hit.x + d * std::cos(a + wobble), hit.y + d * std::sin(a + wobble)};
            cairo_line_to(cr, p.x, p.y);
        }
    }
    setColour(cr, rgb(0x102027));
    cairo_set_line_width(cr, std::max(2.0, s.width / 60));
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    // Twelve corners, 30 degrees apart, alternate between 0.24 and 0.12 of the height and so form
    // a star with six points. The first cairo_line_to has no current point and therefore acts as a
    // move. The star is drawn last, to cover the place where the cracks meet.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6, r = s.height * (i % 2 == 0 ? 0.24 : 0.12);
        cairo_line_to(cr, hit.x + r * std::cos(a), hit.y + r * std::sin(a));
    }
    cairo_close_path(cr);
    fillAndOutline(cr, rgb(0x050505), rgb(0xCFD8DC), 1.5);
}

void drawDesktop(cairo_t* cr, const Box& s) {
    cairo_rectangle(cr, s.x, s.y, s.width, s.height);
    fillGradient(cr, s.y, rgb(0x1E88E5), s.bottom(), rgb(0x64B5F6));
    // The three icons start at 0.08, 0.34 and 0.6 of the height, which leaves them clear of the
    // bar along the bottom that begins at 0.9.
    for (int i = 0; i < 3; ++i) {
        roundedRect(cr, {s.x + s.width * 0.06, s.y + s.height * (0.08 + i * 0.26), s.width * 0.1, s.height * 0.18}, 2);
        setColour(cr, rgb(i == 0 ? 0xFFD54F : i == 1 ? 0xFFFFFF : 0x81C784));
        cairo_fill(cr);
    }
    roundedRect(cr, {s.x + s.width * 0.28, s.y + s.height * 0.14, s.width * 0.6, s.height * 0.62}, 3);
    fillAndOutline(cr, rgb(0xFFFFFF), rgb(0x0D47A1), 1.5);
    // The title bar covers the top of the window just drawn, with the same left edge and width, so
    // the two boxes must be changed together.
    cairo_rectangle(cr, s.x + s.width * 0.28, s.y + s.height * 0.14, s.width * 0.6, s.height * 0.12);
    setColour(cr, rgb(0x0D47A1));
    cairo_fill(cr);
    // The lines of text get shorter downwards: they end at 0.8, 0.7 and 0.6 of the width.
    for (int i = 0; i < 3; ++i)
        line(cr, {s.x + s.width * 0.34, s.y + s.height * (0.38 + i * 0.11)},
             {s.x + s.width * (0.8 - i * 0.1), s.y + s.height * (0.38 + i * 0.11)}, rgb(0x90A4AE), 2);
    cairo_rectangle(cr, s.x, s.bottom() - s.height * 0.1, s.width, s.height * 0.1);
    setColour(cr, rgb(0x263238, 0.8));
    cairo_fill(cr);
}

// Draws the chosen content, then a shine and a dark rim over it, the same way for televisions and
// computers. The helpers it calls may paint beyond the box because the rounded clip set here holds
// them in.
void drawScreen(cairo_t* cr, const Box& s, Screen screen) {
    // The save pairs with the restore after the switch. A cairo clip can only be narrowed by
    // further clips, so without the pair the rest of the set would be cut to the screen's shape.
    cairo_save(cr);
    roundedRect(cr, s, s.height * 0.1);
    cairo_clip(cr);
    switch (screen) {
    case Screen::Off:
        cairo_rectangle(cr, s.x, s.y, s.width, s.height);
        fillGradient(cr, s.y, rgb(0x3D4A48), s.bottom(), rgb(0x1A2120));
        break;
    case Screen::Glow:
    case Screen::Flash: {
        const Colour edge = screen == Screen::Glow ? rgb(0x2F8FD8) : rgb(0xE6F6FF);
        cairo_pattern_t* light = cairo_pattern_create_radial(s.centreX(), s.centreY(), s.height * 0.1, s.centreX(),
                                                              s.centreY(), s.width * 0.6);
        const Colour middle = screen == Screen::Glow ? rgb(0x8FD3FA) : rgb(0xFFFFFF);
        cairo_pattern_add_color_stop_rgb(light, 0, middle.red, middle.green, middle.blue);
        cairo_pattern_add_color_stop_rgb(light, 1, edge.red, edge.green, edge.blue);
        cairo_set_source(cr, light);
        // cairo_set_source takes its own reference to the pattern, so the local one can be
        // released before the paint that uses it.
        cairo_pattern_destroy(light);
        // The paint covers the whole clip. Beyond the outer circle a cairo gradient goes on with
        // its last colour, so the corners get the edge colour.
        cairo_paint(cr);
        if (screen == Screen::Flash)
            for (double y = s.y; y < s.bottom(); y += s.height / 7) {
                // The stripes are a twentieth of the height thick and start a seventh of it apart,
                // so the white shows through between them.
                cairo_rectangle(cr, s.x, y, s.width, s.height / 20);
                setColour(cr, rgb(0x9AD4F5, 0.6));
                cairo_fill(cr);
            }
        break;
    }
    case Screen::NoiseA:
        // The two noise frames need a different seed and a different bar position, so that
        // switching between them looks like movement: the bar covers 0.2 to 0.36 of the height
        // here and 0.64 to 0.8 in the other.
        drawSnow(cr, s, 11, 0.2);
        break;
    case Screen::NoiseB:
        drawSnow(cr, s, 29, 0.64);
        break;
    case Screen::Show:
        drawShow(cr, s);
        break;
    case Screen::Puppet:
        cairo_rectangle(cr, s.x, s.y, s.width, s.height);
        fillGradient(cr, s.y, rgb(0x5A0A10), s.bottom(), rgb(0x1A0204));
        drawPuppetFace(cr, {s.centreX(), s.centreY() + s.height * 0.05}, s.height * 0.42);
        break;
    case Screen::Broken:
        drawCracks(cr, s);
        break;
    case Screen::Desktop:
        drawDesktop(cr, s);
        break;
    }
    cairo_restore(cr);
    // The glass: a shine across its top left.
    cairo_save(cr);
    // The restore above also dropped the rounded clip, so it is set again to keep the shine's
    // corner inside the glass.
    roundedRect(cr, s, s.height * 0.1);
    cairo_clip(cr);
    polygon(cr, {{s.x, s.y}, {s.x + s.width * 0.45, s.y}, {s.x, s.y + s.height * 0.55}});
    setColour(cr, {1, 1, 1, screen == Screen::Off ? 0.14 : 0.08});
    cairo_fill(cr);
    cairo_restore(cr);
    // The rim is stroked after the clip is gone. A stroke lies half on each side of its path, so
    // the clip would have cut off its outer half.
    roundedRect(cr, s, s.height * 0.1);
    setColour(cr, rgb(0x111111));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// An old television on short legs, with rabbit ears, knobs and a speaker beside the screen.
void drawTelevision(Canvas& canvas, Screen screen) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Colour body = rgb(0x8D5B3A), bodyLine = rgb(0x3E2415);
    for (const Point tip : {Point{w * 0.3, h * 0.02}, Point{w * 0.72, h * 0.04}}) {
        line(cr, {w * 0.5, h * 0.15}, tip, rgb(0x616161), std::max(2.0, w / 90));
        ellipse(cr, tip.x, tip.y, w * 0.015 + 1, w * 0.015 + 1);
        setColour(cr, rgb(0x424242));
        cairo_fill(cr);
    }
    ellipse(cr, w * 0.5, h * 0.16, w * 0.07, h * 0.04);
    fillAndOutline(cr, rgb(0x616161), rgb(0x212121), 1.5);
    for (double fx : {0.14, 0.8}) {
        // Each leg narrows towards the floor and starts at 0.86 of the height, just above the
        // body's lower edge at 0.87, so that no gap shows between them.
        polygon(cr, {{w * fx, h * 0.86}, {w * (fx + 0.06), h * 0.86}, {w * (fx + 0.05), h - 1}, {w * (fx + 0.01), h - 1}});
        fillAndOutline(cr, rgb(0x3E2415), rgb(0x1E1008), 1);
    }
    roundedRect(cr, {w * 0.02, h * 0.17, w * 0.96, h * 0.7}, h * 0.07);
    fillGradient(cr, h * 0.17, shade(body, 1.2), h * 0.87, shade(body, 0.8), bodyLine, 2.5);
    // The screen ends at 0.73 of the width, which leaves the strip on its right for the knobs, the
    // speaker slots and the small light.
    drawScreen(cr, {w * 0.07, h * 0.23, w * 0.66, h * 0.58}, screen);
    for (int i = 0; i < 2; ++i) {
        const Point knob{w * 0.86, h * (0.34 + i * 0.17)};
        ellipse(cr, knob.x, knob.y, w * 0.045, w * 0.045);
        fillGradient(cr, knob.y - w * 0.045, rgb(0xEEEEEE), knob.y + w * 0.045, rgb(0x9E9E9E), rgb(0x424242), 1.2);
    }
    for (int i = 0; i < 4; ++i)
        line(cr, {w * 0.8, h * (0.64 + i * 0.045)}, {w * 0.92, h * (0.64 + i * 0.045)}, rgb(0x2E1A0E), 2);
    // The green light shows only while the set is working, so a new dark or dead state has to be
    // added to this test.
    if (screen != Screen::Off && screen != Screen::Broken) {
        ellipse(cr, w * 0.93, h * 0.25, 2.5, 2.5);
        setColour(cr, rgb(0x76FF03));
        cairo_fill(cr);
    }
}

// The state is a template argument so that each one becomes a plain function of the form the
// picture table stores. The row is ignored: a television's colours are fixed in drawTelevision.
template <Screen S>
void drawTv(Canvas& canvas, const PictureRow&) {
    drawTelevision(canvas, S);
}

// A monitor on its stand; the screen off is dark, on it shows a desktop.
template <Screen S>
void drawComputer(Canvas& canvas, const PictureRow&) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // The neck goes first because its top, at 0.76 of the height, is covered by the monitor's
    // case, and its foot, at 0.92, by the base that starts at 0.9.
    polygon(cr, {{w * 0.44, h * 0.76}, {w * 0.56, h * 0.76}, {w * 0.6, h * 0.92}, {w * 0.4, h * 0.92}});
    fillAndOutline(cr, rgb(0x78909C), rgb(0x37474F), 1.5);
    roundedRect(cr, {w * 0.26, h * 0.9, w * 0.48, h * 0.1 - 1}, 4);
    fillGradient(cr, h * 0.9, rgb(0xB0BEC5), h, rgb(0x607D8B), rgb(0x37474F), 1.5);
    roundedRect(cr, {w * 0.02, 1, w * 0.96, h * 0.78}, 8);
    fillGradient(cr, 0, rgb(0x455A64), h * 0.78, rgb(0x263238), rgb(0x111111), 2);
    drawScreen(cr, {w * 0.07, h * 0.06, w * 0.86, h * 0.6}, S);
    ellipse(cr, w * 0.9, h * 0.72, 3, 3);
    setColour(cr, S == Screen::Off ? rgb(0x5D4037) : rgb(0x76FF03));
    cairo_fill(cr);
}

// Keeps the remote slender by limiting its width to 0.38 of the height, and centres it. On a
// canvas of 100 by 200 the limit is 76, so the body runs from x = 13 to 87 with one pixel left for
// the outline.
void drawUprightRemote(Canvas& canvas, const PictureRow& row) {
    const Box whole = canvas.whole();
    const double width = std::min(whole.width, whole.height * 0.38);
    drawRemote(canvas.cr(), {whole.centreX() - width / 2 + 1, 1, width - 2, whole.height - 2}, row.fill);
}

void drawLyingRemote(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    cairo_save(cr);
    // The origin moves to the centre before the turn, so the remote rotates in place and its box
    // can be given symmetrically around zero. After the turn the remote's top end points to the
    // left of the picture.
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -kPi / 2);
    // Turned a quarter anticlockwise: its length runs along the picture's width.
    const double thickness = std::min(h, w * 0.38);
    drawRemote(cr, {-thickness / 2 + 1, -w / 2 + 1, thickness - 2, w - 2}, row.fill);
    cairo_restore(cr);
}

// Six spokes stand 60 degrees apart. When `turning` is set they are shifted by 30, halfway to the
// next spoke, so that swapping the two pictures looks like rotation, and an arc is added above the
// reel.
void drawReel(cairo_t* cr, Point c, double r, bool turning) {
    ellipse(cr, c.x, c.y, r, r);
    fillAndOutline(cr, rgb(0xF5F5F5), rgb(0x424242), 1.5);
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3 + (turning ? kPi / 6 : 0);
        line(cr, {c.x + r * 0.35 * std::cos(a), c.y + r * 0.35 * std::sin(a)}, {c.x + r * 0.7 * std::cos(a), c.y + r * 0.7 * std::sin(a)},
             rgb(0x424242), r * 0.14);
    }
    if (turning) {
        // Angles grow clockwise on the screen because y points down, so this arc from -144 to -45
        // degrees passes over the top of the reel.
        cairo_arc(cr, c.x, c.y, r * 1.35, -kPi * 0.8, -kPi * 0.25);
        setColour(cr, rgb(0xFFFFFF, 0.9));
        cairo_set_line_width(cr, r * 0.16);
        cairo_stroke(cr);
    }
}

// A cassette tape; playing, its window lights up, the reels turn and sound comes out.
void drawTape(Canvas& canvas, const PictureRow& row, bool playing) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Box body{w * 0.12, h * 0.08, w * 0.76, h * 0.84};
    roundedRect(cr, body, h * 0.06);
    fillGradient(cr, body.y, shade(row.fill, 1.4), body.bottom(), row.fill, rgb(0x111111), 2.5);
    // The label covers 0.08 to 0.66 of the body's height. The window, from 0.32 to 0.58, lies
    // inside it and below both stripes, so these fractions have to be changed together.
    const Box label{body.x + body.width * 0.07, body.y + body.height * 0.08, body.width * 0.86, body.height * 0.58};
    roundedRect(cr, label, 6);
    fillAndOutline(cr, rgb(0xFFF3D6), rgb(0x8D6E63), 1.5);
    cairo_rectangle(cr, label.x, label.y + label.height * 0.12, label.width, label.height * 0.1);
    setColour(cr, rgb(0xE53935));
    cairo_fill(cr);
    cairo_rectangle(cr, label.x, label.y + label.height * 0.22, label.width, label.height * 0.06);
    setColour(cr, rgb(0xFFB300));
    cairo_fill(cr);
    const Box window{body.x + body.width * 0.25, body.y + body.height * 0.32, body.width * 0.5, body.height * 0.26};
    roundedRect(cr, window, window.height * 0.5);
    fillAndOutline(cr, playing ? rgb(0xFFE082) : rgb(0x4E342E), rgb(0x212121), 1.5);
    for (double fx : {0.3, 0.7}) drawReel(cr, {window.x + window.width * fx, window.centreY()}, window.height * 0.38, playing);
    // The thicker lower edge is a trapezoid that starts at 0.76 of the body's height, below the
    // label, and holds the four holes drawn next.
    polygon(cr, {{body.x + body.width * 0.2, body.bottom()}, {body.x + body.width * 0.27, body.y + body.height * 0.76},
                 {body.x + body.width * 0.73, body.y + body.height * 0.76}, {body.x + body.width * 0.8, body.bottom()}});
    fillAndOutline(cr, shade(row.fill, 0.75), rgb(0x111111), 1.5);
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, body.x + body.width * (0.36 + i * 0.093), body.y + body.height * 0.88, 3, 3);
        setColour(cr, rgb(0x111111));
        cairo_fill(cr);
    }
    for (const Point screw : {Point{body.x + 10, body.y + 10}, Point{body.right() - 10, body.y + 10},
                              Point{body.x + 10, body.bottom() - 10}, Point{body.right() - 10, body.bottom() - 10}}) {
        ellipse(cr, screw.x, screw.y, 4, 4);
        fillAndOutline(cr, rgb(0xBDBDBD), rgb(0x424242), 1);
    }
    // The tape at rest is finished here. What follows is laid over the same drawing, so both
    // pictures match apart from the playing marks and the window.
    if (!playing) return;
    for (int side : {-1, 1})
        for (int i = 1; i <= 3; ++i) {
            // Three arcs for each side have radii of 0.08, 0.16 and 0.24 of the height around a
            // point just inside the body's edge. Each spans 90 degrees, facing left from 135 to
            // 225 or right from -45 to 45.
            const double r = h * 0.08 * i;
            const Point c{side < 0 ? body.x + w * 0.05 : body.right() - w * 0.05, h / 2};
            cairo_arc(cr, c.x, c.y, r, side < 0 ? kPi * 0.75 : -kPi * 0.25, side < 0 ? kPi * 1.25 : kPi * 0.25);
            setColour(cr, rgb(0xFFEB3B));
            cairo_set_line_width(cr, h * 0.025);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_new_sub_path(cr);
            cairo_stroke(cr);
        }
    const Point badge{body.right() - body.width * 0.08, body.y + body.height * 0.1};
    ellipse(cr, badge.x, badge.y, h * 0.1, h * 0.1);
    fillAndOutline(cr, rgb(0x43A047), rgb(0x1B5E20), 2);
    // The triangle reaches further right than left (0.055 against 0.035 of the height), which puts
    // its centre of gravity almost at the badge's middle.
    polygon(cr, {{badge.x - h * 0.035, badge.y - h * 0.05}, {badge.x + h * 0.055, badge.y}, {badge.x - h * 0.035, badge.y + h * 0.05}});
    setColour(cr, rgb(0xFFFFFF));
    cairo_fill(cr);
}

void drawTapeAtRest(Canvas& canvas, const PictureRow& row) { drawTape(canvas, row, false); }
void drawTapePlaying(Canvas& canvas, const PictureRow& row) { drawTape(canvas, row, true); }

// A lamp hanging from the ceiling; lit, its bulb glows and light spreads round it.
void drawLamp(Canvas& canvas, const PictureRow& row, bool lit) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    if (lit) {
        // The glow is painted before everything else so that the lamp stands in front of it. It
        // fades to full transparency at half the width, and beyond that the gradient stays
        // transparent, so painting the whole canvas leaves the rest clear.
        cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h * 0.68, h * 0.05, w / 2, h * 0.68, w * 0.5);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.6, 0.9);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.6, 0);
        cairo_set_source(cr, glow);
        cairo_pattern_destroy(glow);
        cairo_paint(cr);
    }
    line(cr, {w / 2, 0}, {w / 2, h * 0.26}, rgb(0x424242), 2.5);
    // The bulb has to come before the shade, which hides its upper part.
    ellipse(cr, w / 2, h * 0.72, w * 0.09, w * 0.09);
    fillAndOutline(cr, lit ? rgb(0xFFF9C4) : rgb(0x9E9E9E), lit ? rgb(0xFBC02D) : rgb(0x424242), 1.5);
    // The shade's outline is symmetrical about the middle: each x on the right, such as 0.56 or
    // 0.86, has its partner on the left at 0.44 or 0.14.
    cairo_move_to(cr, w * 0.44, h * 0.24);
    cairo_line_to(cr, w * 0.56, h * 0.24);
    cairo_curve_to(cr, w * 0.7, h * 0.3, w * 0.84, h * 0.5, w * 0.86, h * 0.66);
    cairo_line_to(cr, w * 0.14, h * 0.66);
    cairo_curve_to(cr, w * 0.16, h * 0.5, w * 0.3, h * 0.3, w * 0.44, h * 0.24);
    cairo_close_path(cr);
    // The row's colour is used only when the lamp is lit; unlit, the shade is grey whatever the
    // row says.
    const Colour shadeColour = lit ? row.fill : rgb(0x616161);
    fillGradient(cr, h * 0.24, shade(shadeColour, 1.1), h * 0.66, shade(shadeColour, 0.75), shade(shadeColour, 0.45), 2);
    cairo_rectangle(cr, w * 0.14, h * 0.63, w * 0.72, h * 0.04);
    setColour(cr, lit ? rgb(0xFFFDE7) : rgb(0x424242));
    cairo_fill(cr);
    if (lit)
        for (int i = -2; i <= 2; ++i) {
            // Straight down is a quarter turn, because y grows downwards. The five rays fan out
            // from there in steps of 0.35 radians, about 20 degrees, and start at 0.16 of the
            // width, clear of the bulb's radius of 0.09.
            const double a = kPi / 2 + i * 0.35;
            line(cr, {w / 2 + w * 0.16 * std::cos(a), h * 0.72 + w * 0.16 * std::sin(a)},
                 {w / 2 + w * 0.24 * std::cos(a), h * 0.72 + w * 0.24 * std::sin(a)}, rgb(0xFFB300), 2.5);
        }
}

void drawLampOn(Canvas& canvas, const PictureRow& row) { drawLamp(canvas, row, true); }
void drawLampOff(Canvas& canvas, const PictureRow& row) { drawLamp(canvas, row, false); }

// A light switch on its plate: the rocker pressed at the top (on, with a green light) or
// at the bottom (off), its state written on it.
void drawLightSwitch(Canvas& canvas, const PictureRow& row, bool on) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    roundedRect(cr, canvas.whole().inset(1, 1), w * 0.15);
    fillGradient(cr, 0, rgb(0xFFFFFF), h, rgb(0xE0E0E0), rgb(0x9E9E9E), 1.5);
    const Box rocker{w * 0.24, h * 0.16, w * 0.52, h * 0.58};
    roundedRect(cr, rocker, 4);
    fillAndOutline(cr, rgb(0xF5F5F5), rgb(0x757575), 1.2);
    // The pressed half is the rocker's upper part, from 0.16 to 0.45 of the height, when on, and
    // the lower part, from 0.45 to 0.74, when off. The text is centred on it and so moves with the
    // state.
    const Box pressed{rocker.x, on ? rocker.y : rocker.centreY(), rocker.width, rocker.height / 2};
    roundedRect(cr, pressed, 4);
    fillGradient(cr, pressed.y, on ? rgb(0xC8E6C9) : rgb(0xBDBDBD), pressed.bottom(), on ? rgb(0x81C784) : rgb(0x757575),
                 rgb(0x616161), 1.2);
    ellipse(cr, w / 2, h * 0.84, w * 0.07, w * 0.07);
    setColour(cr, on ? rgb(0x00E676) : rgb(0x9E9E9E));
    cairo_fill(cr);
    TextStyle label;
    label.size = h * 0.13;
    label.colour = rgb(0x37474F);
    // The words come from the row while the state comes from the function chosen in the picture
    // table, so the two have to agree for each picture.
    canvas.text(row.caption, w / 2, pressed.centreY(), rocker.width * 0.9, label);
}

void drawSwitchOn(Canvas& canvas, const PictureRow& row) { drawLightSwitch(canvas, row, true); }
void drawSwitchOff(Canvas& canvas, const PictureRow& row) { drawLightSwitch(canvas, row, false); }

// A wall socket with its two round holes, on a white plate.
void drawSocket(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    roundedRect(cr, canvas.whole().inset(1, 1), w * 0.18);
    fillGradient(cr, 0, rgb(0xFFFFFF), h, row.fill, rgb(0x9E9E9E), 1.5);
    ellipse(cr, w / 2, h / 2, w * 0.34, w * 0.34);
    // This gradient runs from dark to light, against the plate's light to dark, which makes the
    // round part look sunk into the wall.
    fillGradient(cr, h / 2 - w * 0.34, rgb(0xE0E0E0), h / 2 + w * 0.34, rgb(0xF5F5F5), rgb(0x9E9E9E), 1.5);
    for (int side : {-1, 1}) {
        ellipse(cr, w / 2 + side * w * 0.13, h / 2, w * 0.06, w * 0.06);
        setColour(cr, rgb(0x212121));
        cairo_fill(cr);
    }
}

// The power switch: a red lever standing up on a plate (the room turns it to switch off).
void drawPowerLever(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    roundedRect(cr, {1, h * 0.4, w - 2, h * 0.6 - 1}, w * 0.15);
    fillGradient(cr, h * 0.4, rgb(0xFFFFFF), h, shade(row.fill, 0.85), rgb(0x757575), 1.5);
    // The lever is drawn over the plate's top edge, at 0.4 of the height, and so appears to stand
    // out from it. The grey pivot follows, near the lever's foot.
    roundedRect(cr, {w * 0.35, h * 0.06, w * 0.3, h * 0.62}, w * 0.15);
    fillGradient(cr, 0, rgb(0xFF5252), h * 0.7, rgb(0xC62828), rgb(0x7F0000), 1.5);
    ellipse(cr, w / 2, h * 0.74, w * 0.18, w * 0.12);
    fillAndOutline(cr, rgb(0x9E9E9E), rgb(0x424242), 1);
    ellipse(cr, w / 2, h * 0.9, w * 0.07, w * 0.07);
    setColour(cr, rgb(0x00C853));
    cairo_fill(cr);
}

// Ties each picture's path to the function that draws it. Several paths share one function, and
// pictures meant to alternate, such as the two noise frames, must have entries of the same kind so
// that only the screen changes.
const CataloguedPicture kPictures[] = {
    {"images/stage/stage3/stage3_tv1.png", drawTv<Screen::Off>},
    {"images/stage/stage3/stage3_tv2.png", drawTv<Screen::Glow>},
    {"images/stage/stage3/stage3_tv3.png", drawTv<Screen::Flash>},
    {"images/stage/stage3/stage3_tv4.png", drawTv<Screen::Show>},
    {"images/stage/stage3/stage3_remote1.png", drawUprightRemote},
    {"images/stage/stage3/stage3_remote2.png", drawLyingRemote},
    {"images/stage/stage5/stage5_elec.png", drawPowerLever},
    {"images/stage/stage5/stage5_computer_on.png", drawComputer<Screen::Desktop>},
    {"images/stage/stage5/stage5_computer_off.png", drawComputer<Screen::Off>},
    {"images/stage/stage5/stage5_socket.png", drawSocket},
    {"images/stage/stage7/stage7_tv1.png", drawTv<Screen::Off>},
    {"images/stage/stage7/stage7_tv2.png", drawTv<Screen::NoiseA>},
    {"images/stage/stage7/stage7_tv3.png", drawTv<Screen::NoiseB>},
    {"images/stage/stage7/stage7_remote.png", drawUprightRemote},
    {"images/stage/stage8/stage8_tape1.png", drawTapeAtRest},
    {"images/stage/stage8/stage8_tape2.png", drawTapePlaying},
    {"images/stage/stage8/stage8_tv_off.png", drawTv<Screen::Off>},
    {"images/stage/stage8/stage8_tv1.png", drawTv<Screen::NoiseA>},
    {"images/stage/stage8/stage8_tv2.png", drawTv<Screen::NoiseB>},
    {"images/stage/stage8/stage8_tv_on.png", drawTv<Screen::Puppet>},
    {"images/stage/stage8/stage8_tv_broken.png", drawTv<Screen::Broken>},
    {"images/stage/stage9/stage9_switch1.png", drawSwitchOn},
    {"images/stage/stage9/stage9_switch2.png", drawSwitchOff},
    {"images/stage/stage9/stage9_light1.png", drawLampOn},
    {"images/stage/stage9/stage9_light2.png", drawLampOff},
};

}  // namespace

// Lays out everything from the given box and in its current coordinates, so the same code serves
// the upright remote and the one drawn under a rotation. The box's height is taken as the remote's
// length.
void drawRemote(cairo_t* cr, const Box& b, Colour body) {
    roundedRect(cr, b, b.width * 0.3);
    fillGradient(cr, b.y, shade(body, 1.5), b.bottom(), shade(body, 0.8), rgb(0x111111), 1.5);
    const double r = b.width * 0.12;
    ellipse(cr, b.centreX(), b.y + b.height * 0.1, r, r);
    fillAndOutline(cr, rgb(0xE53935), rgb(0x7F0000), 1);
    ellipse(cr, b.centreX(), b.y + b.height * 0.3, b.width * 0.28, b.width * 0.28);
    fillAndOutline(cr, rgb(0x90A4AE), rgb(0x263238), 1);
    ellipse(cr, b.centreX(), b.y + b.height * 0.3, b.width * 0.11, b.width * 0.11);
    setColour(cr, rgb(0x42A5F5));
    cairo_fill(cr);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            // The three columns start at 0.18, 0.42 and 0.66 of the width and are 0.16 wide, which
            // leaves equal margins of 0.18 at both sides. The rows run from 0.5 to 0.89 of the
            // height, and the last one is green.
            roundedRect(cr, {b.x + b.width * (0.18 + col * 0.24), b.y + b.height * (0.5 + row * 0.11), b.width * 0.16,
                             b.height * 0.06},
                        2);
            setColour(cr, rgb(row == 3 ? 0x66BB6A : 0xCFD8DC));
            cairo_fill(cr);
        }
}

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const CataloguedPicture> devicePictures() { return kPictures; }

}  // namespace assets
