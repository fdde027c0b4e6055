// Buttons, bars, panels and the intro: rounded, coloured, with their Korean captions.

#include "PictureCatalogue.h"
#include "PictureParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets {

namespace {

// Paints the buttons, bars, panels and the intro, and lists them in a table of paths and drawing
// functions. A drawer takes its colour, and where needed its shape and caption, from the picture's
// row. Buttons first call drawBody, which paints the body and returns the face, the area in which
// a caption, symbol or coin is then placed. Several paths share one drawer, so what differs
// between their pictures comes from the row and the canvas.
constexpr double kPi = std::numbers::pi;

// Perceived brightness with the usual video weights, from 0 for black to 1 for white. Green counts
// most, so a pure green is far brighter here than a pure blue.
double luma(Colour c) { return 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue; }

// Only adds the outline to the current path; the caller fills, strokes or clips with it. Rounded
// corners take 22% of the shorter side, so a piece of 200 by 60 gets a radius of 13.2.
void tracePiece(cairo_t* cr, Shape shape, const Box& box) {
    switch (shape) {
    case Shape::Rectangle:
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        break;
    case Shape::RoundedRectangle:
        roundedRect(cr, box, std::min(box.width, box.height) * 0.22);
        break;
    case Shape::Ellipse:
        ellipse(cr, box.centreX(), box.centreY(), box.width / 2, box.height / 2);
        break;
    }
}

// A piece's body: a darker lip below, the face in a gentle gradient, a shine on top.
// Returns the face, where captions and icons go.
Box drawBody(Canvas& canvas, Shape shape, Colour fill) {
    cairo_t* cr = canvas.cr();
    const Box whole = canvas.whole();
    // A translucent fill gets no lip, since it would show through the face, and neither does a
    // piece under 12 high. Otherwise it is 7% of the height, held between 2 and 8: 4.2 for a
    // height of 60, and 8 for 200.
    const double lip = fill.alpha < 1 || whole.height < 12 ? 0 : std::clamp(whole.height * 0.07, 2.0, 8.0);
    const double edge = std::clamp(std::min(whole.width, whole.height) / 30, 1.0, 4.0);
    // A stroke lies half outside its path, hence the half edge on each side. For 200 by 60 the
    // edge is 2 and the face 198 by 53.8; the lip's path then ends at 59 and its stroke at 60,
    // exactly on the canvas's border.
    const Box face{whole.x + edge / 2, whole.y + edge / 2, whole.width - edge, whole.height - lip - edge};
    // The lip is the same outline moved down and painted first, so only a strip of it remains
    // visible under the face.
    if (lip > 0) {
        tracePiece(cr, shape, {face.x, face.y + lip, face.width, face.height});
        fillAndOutline(cr, shade(fill, 0.62), shade(fill, 0.45), edge);
    }
    tracePiece(cr, shape, face);
    fillGradient(cr, face.y, shade(fill, 1.12), face.bottom(), shade(fill, 0.92), shade(fill, 0.5), edge);
    // The shine is an ellipse centred above the face, of which only the lower part shows, down to
    // 35% of the face's height. The clip keeps it off the outline. A clip can only be widened
    // again by restoring, and without that the caption would be cut as well.
    if (fill.alpha >= 1 && whole.height >= 24) {
        cairo_save(cr);
        tracePiece(cr, shape, face.inset(edge * 1.5, edge * 1.5));
        cairo_clip(cr);
        ellipse(cr, face.centreX(), face.y - face.height * 0.15, face.width * 0.62, face.height * 0.5);
        setColour(cr, {1, 1, 1, 0.18});
        cairo_fill(cr);
        cairo_restore(cr);
    }
    return face;
}

TextStyle captionStyle(Colour fill, double size) {
    // Light text needs a fill that is both dark and more than half opaque; through a thinner one
    // the background shows, so brown text with a pale outline is used. A blue of 1976D2 has a luma
    // of about 0.40 and gets white text, a yellow of FFC107 about 0.75 and gets brown.
    const bool dark = luma(fill) < 0.62 && fill.alpha > 0.5;
    TextStyle style;
    style.size = size;
    style.colour = dark ? Colour{1, 1, 1, 1} : rgb(0x3A2A12);
    style.outline = dark ? shade(fill, 0.45) : Colour{1, 1, 1, 0.6};
    // A ninth of the size, but at least 1.5 so that small captions keep a visible outline: 5.1 at
    // size 46, 1.5 at size 12.
    style.outlineWidth = std::max(1.5, size / 9);
    return style;
}

void drawCaption(Canvas& canvas, const std::string& caption, Colour fill, const Box& face, double textLeft = 0) {
    if (caption.empty()) return;
    // textLeft sets aside the left part of the face for an icon, and the caption is centred in
    // what remains, not on the whole button.
    const Box room{face.x + textLeft, face.y, face.width - textLeft, face.height};
    // The size grows with the height until 46, which is reached at a height of 100.
    const double size = std::min(room.height * 0.46, 46.0);
    canvas.text(caption, room.centreX(), room.centreY(), room.width * 0.82, captionStyle(fill, size));
}

// An icon of a round button: one of a small set of white symbols.
enum class Symbol { Again, Home, Next, Close, Down };

// Draws around the origin in multiples of r, so the symbols share one scale. Ink, line width and
// round ends are set once for all cases, and the restore takes them back along with the shift.
void drawSymbol(cairo_t* cr, Symbol symbol, Point centre, double r, Colour ink) {
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    setColour(cr, ink);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, r * 0.28);
    switch (symbol) {
    case Symbol::Again:
        // The arc runs clockwise from -63 to 243 degrees and leaves a gap of 54 degrees at the
        // top. The arrowhead sits on its start, to the right of the gap.
        cairo_arc(cr, 0, 0, r * 0.7, -kPi * 0.35, kPi * 1.35);
        cairo_stroke(cr);
        polygon(cr, {{r * 0.75, -r * 1.0}, {r * 0.95, -r * 0.2}, {r * 0.15, -r * 0.45}});
        cairo_fill(cr);
        break;
    case Symbol::Home:
        polygon(cr, {{0, -r}, {r * 1.05, 0}, {r * 0.7, 0}, {r * 0.7, r * 0.85}, {-r * 0.7, r * 0.85},
                     {-r * 0.7, 0}, {-r * 1.05, 0}});
        cairo_fill(cr);
        break;
    case Symbol::Next:
        polygon(cr, {{-r * 0.55, -r * 0.8}, {r * 0.85, 0}, {-r * 0.55, r * 0.8}});
        cairo_fill(cr);
        break;
    case Symbol::Close:
        cairo_move_to(cr, -r * 0.6, -r * 0.6);
        cairo_line_to(cr, r * 0.6, r * 0.6);
        cairo_move_to(cr, r * 0.6, -r * 0.6);
        cairo_line_to(cr, -r * 0.6, r * 0.6);
        cairo_stroke(cr);
        break;
    case Symbol::Down:
        // The shaft ends inside the arrowhead, whose top is at 0.05 r, so the two join without a
        // gap.
        cairo_move_to(cr, 0, -r * 0.75);
        cairo_line_to(cr, 0, r * 0.35);
        cairo_stroke(cr);
        polygon(cr, {{-r * 0.6, r * 0.05}, {r * 0.6, r * 0.05}, {0, r * 0.8}});
        cairo_fill(cr);
        break;
    }
    cairo_restore(cr);
}

// A round button with its symbol and, when there is room, its caption below it.
void drawRoundButton(Canvas& canvas, const PictureRow& row, Symbol symbol) {
    const Box face = drawBody(canvas, Shape::Ellipse, row.fill);
    // A face under 60 high has no room for readable text, so its symbol is larger and centred.
    // With a caption a face 100 high gets a symbol of radius 20 at 40 and text of size 17 at 76.
    // The text's width is kept to 60% because the ellipse is narrower down there.
    const bool withCaption = !row.caption.empty() && face.height >= 60;
    const double r = face.height * (withCaption ? 0.2 : 0.3);
    const Point centre{face.centreX(), face.y + face.height * (withCaption ? 0.4 : 0.5)};
    drawSymbol(canvas.cr(), symbol, centre, r, {1, 1, 1, 1});
    if (withCaption)
        canvas.text(row.caption, face.centreX(), face.y + face.height * 0.76, face.width * 0.6,
                    captionStyle(row.fill, face.height * 0.17));
}

// A coin: gold with a rim and a star.
void drawCoin(cairo_t* cr, Point centre, double r) {
    ellipse(cr, centre.x, centre.y, r, r);
    fillAndOutline(cr, rgb(0xFFC62E), rgb(0xB07800), r * 0.12);
    ellipse(cr, centre.x, centre.y, r * 0.72, r * 0.72);
    fillAndOutline(cr, rgb(0xFFD95A), rgb(0xE0A000), r * 0.08);
    cairo_new_sub_path(cr);
    // Ten points 36 degrees apart, alternately at the tip radius and the inner one, starting at
    // -90 degrees so that one tip points straight up.
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double d = i % 2 == 0 ? r * 0.5 : r * 0.22;
        cairo_line_to(cr, centre.x + d * std::cos(a), centre.y + d * std::sin(a));
    }
    cairo_close_path(cr);
    setColour(cr, rgb(0xE09A00));
    cairo_fill(cr);
}

void drawButton(Canvas& canvas, const PictureRow& row) {
    // The body is painted while the arguments are evaluated, so it is on the canvas before
    // drawCaption starts.
    drawCaption(canvas, row.caption, row.fill, drawBody(canvas, row.shape, row.fill));
}

// A button with a picture beside its caption.
void drawIconButton(Canvas& canvas, const PictureRow& row, char32_t icon) {
    const Box face = drawBody(canvas, row.shape, row.fill);
    const double side = face.height * 0.62;
    canvas.emoji(icon, {face.x + face.width * 0.08, face.centreY() - side / 2, side, side}, {.alignY = 0.5});
    // The caption's room begins slightly inside the icon's box, and its own side margins keep the
    // two apart. On a face of 300 by 100 the icon ends at 86 and the room begins at 73.6, but text
    // at its full 82% starts at about 94.
    drawCaption(canvas, row.caption, row.fill, face, face.width * 0.08 + side * 0.8);
}

// A flat panel: a soft shadow, a light face and a thin border.
void drawPanel(Canvas& canvas, const PictureRow& row, double radius) {
    cairo_t* cr = canvas.cr();
    // The inset leaves a margin for the shadow, which lies 3 lower than the face, and for the
    // outer half of the border.
    const Box face = canvas.whole().inset(3, 3);
    roundedRect(cr, {face.x, face.y + 3, face.width, face.height}, radius);
    setColour(cr, {0, 0, 0, 0.18});
    cairo_fill(cr);
    roundedRect(cr, {face.x, face.y, face.width, face.height - 1}, radius);
    fillGradient(cr, face.y, row.fill, face.bottom(), shade(row.fill, 0.96), shade(row.fill, 0.7), 3);
}

void drawSpinner(Canvas& canvas, const PictureRow&) {
    cairo_t* cr = canvas.cr();
    const Point c{canvas.width() / 2, canvas.height() / 2};
    // Half of the shorter side, so the disc fits on a canvas that is not square.
    const double r = std::min(c.x, c.y);
    ellipse(cr, c.x, c.y, r - 1, r - 1);
    setColour(cr, {0, 0, 0, 0.35});
    cairo_fill(cr);
    // Twelve spokes fading round the circle, so that the turn shows.
    for (int i = 0; i < 12; ++i) {
        // Spokes follow clockwise at 30 degrees, with opacity rising from 0.25 to 1. The brightest
        // stands next to the faintest, and that jump is what the eye follows when the picture
        // turns.
        const double a = i * kPi / 6;
        const Point inner{c.x + r * 0.38 * std::cos(a), c.y + r * 0.38 * std::sin(a)};
        const Point outer{c.x + r * 0.75 * std::cos(a), c.y + r * 0.75 * std::sin(a)};
        line(cr, inner, outer, {1, 1, 1, 0.25 + 0.75 * i / 11}, r * 0.16);
    }
}

void drawLoadingBar(Canvas& canvas, const PictureRow& row) {
    // Painted to the very edges, with no outline or rounding, unlike the other pieces.
    cairo_rectangle(canvas.cr(), 0, 0, canvas.width(), canvas.height());
    fillGradient(canvas.cr(), 0, shade(row.fill, 1.35), canvas.height(), shade(row.fill, 0.8));
}

// These small functions fix the symbol, so that drawRoundButton can be entered in the table with
// the common signature.
void drawRefresh(Canvas& canvas, const PictureRow& row) { drawRoundButton(canvas, row, Symbol::Again); }
// The cross says what the caption would.
void drawClose(Canvas& canvas, const PictureRow& row) {
    // Works on a copy because the row is const. With an empty caption drawRoundButton takes its
    // other layout, a larger cross in the middle.
    PictureRow plain = row;
    plain.caption.clear();
    drawRoundButton(canvas, plain, Symbol::Close);
}
void drawDownload(Canvas& canvas, const PictureRow& row) { drawRoundButton(canvas, row, Symbol::Down); }
void drawReplay(Canvas& canvas, const PictureRow& row) { drawRoundButton(canvas, row, Symbol::Again); }
void drawMainButton(Canvas& canvas, const PictureRow& row) { drawRoundButton(canvas, row, Symbol::Home); }
void drawNextButton(Canvas& canvas, const PictureRow& row) { drawRoundButton(canvas, row, Symbol::Next); }

void drawPopupPanel(Canvas& canvas, const PictureRow& row) { drawPanel(canvas, row, 26); }

// The two buttons along the popup's bottom edge; each rounds the panel's corner on its side.
void drawPopupButton(Canvas& canvas, const PictureRow& row, bool left) {
    cairo_t* cr = canvas.cr();
    // The margin of 3 and the radius of 23 go with the inset and the radius of 26 of the popup's
    // panel. Change them together, or the corners no longer follow the panel's.
    const double w = canvas.width(), h = canvas.height(), r = 23;
    cairo_new_sub_path(cr);
    // The margin is left only on the outer side; towards the other button the shape runs to the
    // canvas's edge, so the two meet without a seam.
    cairo_move_to(cr, left ? 3 : 0, 0);
    cairo_line_to(cr, left ? w : w - 3, 0);
    if (left) {
        cairo_line_to(cr, w, h - 3);
        cairo_line_to(cr, 3 + r, h - 3);
        // Both shapes are traced clockwise, the direction in which cairo_arc increases its angle.
        // This arc goes from the bottom to the left side, the other one from the right side to the
        // bottom; swapped angles would take the long way round.
        cairo_arc(cr, 3 + r, h - 3 - r, r, kPi / 2, kPi);
        cairo_line_to(cr, 3, 0);
    } else {
        cairo_line_to(cr, w - 3, h - 3 - r);
        cairo_arc(cr, w - 3 - r, h - 3 - r, r, 0, kPi / 2);
        cairo_line_to(cr, 0, h - 3);
    }
    cairo_close_path(cr);
    fillGradient(cr, 0, shade(row.fill, 1.05), h, shade(row.fill, 0.94));
    line(cr, {4, 1}, {w - 4, 1}, shade(row.fill, 0.75), 2);
    // Only the left button draws the divider, so it is not doubled where the two meet.
    if (left) line(cr, {w - 1, 8}, {w - 1, h - 8}, shade(row.fill, 0.75), 2);
}

void drawPopupLeft(Canvas& canvas, const PictureRow& row) { drawPopupButton(canvas, row, true); }
void drawPopupRight(Canvas& canvas, const PictureRow& row) { drawPopupButton(canvas, row, false); }

void drawAppsBackground(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, canvas.width(), canvas.height());
    fillGradient(cr, 0, row.fill, canvas.height(), shade(row.fill, 0.9));
    // Centred on y 2 with a width of 4, the line covers exactly the top four units.
    line(cr, {0, 2}, {canvas.width(), 2}, shade(row.fill, 0.7), 4);
}

void drawAppsTitle(Canvas& canvas, const PictureRow& row) {
    drawIconButton(canvas, row, U'\u2B50');
}

// A white card behind an app's icon, or the yellow glow over it while it is pressed.
void drawAppCard(Canvas& canvas, const PictureRow& row) { drawPanel(canvas, row, 22); }

void drawCoinBar(Canvas& canvas, const PictureRow& row) {
    const Box face = drawBody(canvas, row.shape, row.fill);
    // The coin spans from 21% to 89% of the face's height, measured from the left end. The rest of
    // the bar stays empty, and the row's caption is not drawn.
    drawCoin(canvas.cr(), {face.x + face.height * 0.55, face.centreY()}, face.height * 0.34);
}

void drawFreeCharge(Canvas& canvas, const PictureRow& row) {
    const Box face = drawBody(canvas, row.shape, row.fill);
    const double r = face.height * 0.3;
    // The coin reaches from 0.6 r to 2.6 r, while the caption's room starts at 2.4 r. The small
    // overlap is made up by the margins that drawCaption keeps.
    drawCoin(canvas.cr(), {face.x + r * 1.6, face.centreY()}, r);
    drawCaption(canvas, row.caption, row.fill, face, r * 2.4);
}

// The share button: three linked dots beside the reward.
void drawShareButton(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const Box face = drawBody(canvas, row.shape, row.fill);
    const double r = face.height * 0.1;
    const double x = face.x + face.height * 0.55, y = face.centreY();
    // One dot on the left and two on the right, all measured in the dot's radius. On a face 100
    // high the symbol spans about 27 to 81, and the caption's room begins at 80.
    const Point a{x - r * 1.8, y}, b{x + r * 1.6, y - r * 2}, c{x + r * 1.6, y + r * 2};
    // The links come first, so that the dots cover their ends.
    line(cr, a, b, {1, 1, 1, 1}, r * 0.6);
    line(cr, a, c, {1, 1, 1, 1}, r * 0.6);
    for (Point p : {a, b, c}) {
        ellipse(cr, p.x, p.y, r, r);
        setColour(cr, {1, 1, 1, 1});
        cairo_fill(cr);
    }
    drawCaption(canvas, row.caption, row.fill, face, face.height * 0.8);
}

// A stage's tile on stage select; the game writes the number on it.
void drawStageTile(Canvas& canvas, const PictureRow& row) { drawBody(canvas, row.shape, row.fill); }

void drawHintButton(Canvas& canvas, const PictureRow& row) { drawIconButton(canvas, row, U'\U0001F4A1'); }

// The hint view's note paper: ruled lines under a bulb.
void drawHintPanel(Canvas& canvas, const PictureRow& row) {
    drawPanel(canvas, row, 24);
    cairo_t* cr = canvas.cr();
    // The spacing is fixed, so the number of rules depends on the height: a panel 450 high has
    // five, at 135, 177, 219, 261 and 303.
    for (double y = canvas.height() * 0.3; y < canvas.height() * 0.72; y += 42)
        line(cr, {34, y}, {canvas.width() - 34, y}, rgb(0xF0E2A8), 2);
    // A translucent strip, like adhesive tape, over the panel's upper border. It begins 2 above
    // the canvas, which cuts off its top edge.
    roundedRect(cr, {canvas.width() / 2 - 70, -2, 140, 26}, 6);
    setColour(cr, rgb(0xFFC107, 0.55));
    cairo_fill(cr);
}

// A smartphone with a question on its screen: where has it gone?
void drawQuestionPhone(Canvas& canvas, const Box& b) {
    cairo_t* cr = canvas.cr();
    roundedRect(cr, b, b.width * 0.16);
    fillAndOutline(cr, rgb(0x263238), rgb(0x0E1417), b.width * 0.04);
    const Box screen = b.inset(b.width * 0.08, b.height * 0.08);
    roundedRect(cr, screen, b.width * 0.06);
    fillGradient(cr, screen.y, rgb(0x4FC3F7), screen.bottom(), rgb(0x1976D2));
    // The mark scales with the screen, outline included. Its colour is not set here and stays at
    // TextStyle's default.
    TextStyle mark;
    mark.size = screen.height * 0.6;
    mark.outline = rgb(0x0D47A1);
    mark.outlineWidth = mark.size * 0.08;
    canvas.text("?", screen.centreX(), screen.centreY(), screen.width, mark);
}

// The son's thought: a cloud with small puffs trailing down to him.
void drawThought(cairo_t* cr, const Box& cloud, Point towards) {
    // Clears leftovers, because the whole cloud is gathered in one path and stroked and filled as
    // one.
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        // The eight puffs overlap and stick out: they reach 56% of the width from the centre, so
        // the cloud is about 6% wider on either side than the box it is given.
        ellipse(cr, cloud.centreX() + cloud.width * 0.36 * std::cos(a), cloud.centreY() + cloud.height * 0.34 * std::sin(a),
                cloud.width * 0.2, cloud.height * 0.2);
    }
    ellipse(cr, cloud.centreX(), cloud.centreY(), cloud.width * 0.4, cloud.height * 0.38);
    for (int i = 1; i <= 2; ++i) {
        // Puffs stand at one and two thirds of the way from the cloud's lower edge to the target,
        // and shrink from 5.5% to 3% of its width. Dividing by 3.0 matters, as whole numbers would
        // give 0.
        const double t = i / 3.0, r = cloud.width * (0.08 - 0.025 * i);
        ellipse(cr, cloud.centreX() + (towards.x - cloud.centreX()) * t,
                cloud.bottom() + (towards.y - cloud.bottom()) * t, r, r);
    }
    setColour(cr, rgb(0x5D4037));
    cairo_set_line_width(cr, 8);
    // The stroke must come before the fill. The white then covers the outlines inside the cloud
    // and the inner half of the outer one, which leaves a single contour 4 wide.
    cairo_stroke_preserve(cr);
    setColour(cr, {1, 1, 1, 1});
    cairo_fill(cr);
}

// The intro: the title over mother and son; the son wonders where his phone is, the
// mother has it.
void drawIntro(Canvas& canvas, const PictureRow& row) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradient(cr, 0, shade(row.fill, 1.35), h, row.fill);
    // Soft rays behind the title.
    for (int i = 0; i < 16; ++i) {
        // Sixteen wedges, each as wide as the gap after it. Their length is the canvas's height,
        // which reaches the far corners as long as the width stays below about 1.4 times the
        // height.
        const double a = i * kPi / 8;
        cairo_move_to(cr, w / 2, h * 0.3);
        cairo_arc(cr, w / 2, h * 0.3, h, a, a + kPi / 16);
        cairo_close_path(cr);
    }
    setColour(cr, {1, 1, 1, 0.22});
    cairo_fill(cr);

    // The cloud is painted first, then the phone in its middle, then the two people over them. The
    // target for the puffs lies just inside the top of the son's box, so the trail leads to his
    // head.
    const Box cloud{w * 0.42, h * 0.34, w * 0.5, h * 0.22};
    drawThought(cr, cloud, {w * 0.68, h * 0.64});
    drawQuestionPhone(canvas, {cloud.centreX() - w * 0.08, cloud.centreY() - h * 0.075, w * 0.16, h * 0.15});
    drawPerson(canvas, {w * 0.02, h * 0.5, w * 0.44, h * 0.46}, motherWaving());
    drawPerson(canvas, {w * 0.5, h * 0.62, w * 0.38, h * 0.34}, sonLooking());

    TextStyle title;
    // The title's size and outlines are fixed, while its place and permitted width follow the
    // canvas.
    title.size = 190;
    title.colour = rgb(0xFF6F00);
    title.outline = {1, 1, 1, 1};
    title.outlineWidth = 26;
    canvas.text(row.caption, w / 2, h * 0.18, w * 0.8, title);
    // The same text again in the same place with a thinner brown outline. What remains visible of
    // the first pass is a white band outside the brown; in the reverse order the white would cover
    // it.
    title.outline = rgb(0x5D3200);
    title.outlineWidth = 8;
    canvas.text(row.caption, w / 2, h * 0.18, w * 0.8, title);
}

// A path may appear only with a drawer of the common signature. Those which need more, such as a
// symbol, a side or a radius, go through one of the small functions above.
const CataloguedPicture kPictures[] = {
    {"images/intro.png", drawIntro},
    {"images/progress_img.png", drawSpinner},
    {"images/progress_loading_img.png", drawLoadingBar},
    {"images/refresh_img.png", drawRefresh},
    {"images/notice_image_dialog_close_btn_n.png", drawClose},
    {"images/notice_image_dialog_close_btn_s.png", drawClose},
    {"images/popup_bg.png", drawPopupPanel},
    {"images/popup_btn_left_n.png", drawPopupLeft},
    {"images/popup_btn_left_s.png", drawPopupLeft},
    {"images/popup_btn_right_n.png", drawPopupRight},
    {"images/popup_btn_right_s.png", drawPopupRight},
    {"images/main/main_start_btn_n.png", drawButton},
    {"images/main/main_start_btn_s.png", drawButton},
    {"images/main/main_apps_bg.png", drawAppsBackground},
    {"images/main/main_apps_title.png", drawAppsTitle},
    {"images/main/main_apps_icon_bg_n.png", drawAppCard},
    {"images/main/main_apps_icon_bg_s.png", drawAppCard},
    {"images/main/main_apps_down.png", drawDownload},
    {"images/stage/stage_coin_bar.png", drawCoinBar},
    {"images/stage/stage_free_charge_btn_n.png", drawFreeCharge},
    {"images/stage/stage_free_charge_btn_s.png", drawFreeCharge},
    {"images/stage/offer_btn_facebook_n.png", drawShareButton},
    {"images/stage/offer_btn_facebook_s.png", drawShareButton},
    {"images/stage/offer_btn_facebook_d.png", drawShareButton},
    {"images/stage/stage_num_bg_n.png", drawStageTile},
    {"images/stage/stage_num_bg_s.png", drawStageTile},
    {"images/stage/game_hint_btn_n.png", drawHintButton},
    {"images/stage/game_hint_btn_s.png", drawHintButton},
    {"images/stage/game_hint_view_bg.png", drawHintPanel},
    {"images/stage/game_hint_view_done_btn_n.png", drawButton},
    {"images/stage/game_hint_view_done_btn_s.png", drawButton},
    {"images/stage/game_getItem_done_btn_n.png", drawButton},
    {"images/stage/game_getItem_done_btn_s.png", drawButton},
    {"images/stage/game_clear_replay_btn_n.png", drawReplay},
    {"images/stage/game_clear_replay_btn_s.png", drawReplay},
    {"images/stage/game_clear_main_btn_n.png", drawMainButton},
    {"images/stage/game_clear_main_btn_s.png", drawMainButton},
    {"images/stage/game_clear_next_btn_n.png", drawNextButton},
    {"images/stage/game_clear_next_btn_s.png", drawNextButton},
};

}  // namespace

// Gives code outside this file access to the plain button, as drawButton itself is local to it.
void drawInterfacePiece(Canvas& canvas, const PictureRow& row) { drawButton(canvas, row); }

// Hands out a view of the static table, not a copy. The ghosts' table has the same name, but both
// are local to their files and do not clash.
std::span<const CataloguedPicture> interfacePictures() { return kPictures; }

}  // namespace assets
