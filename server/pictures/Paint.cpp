/*
 * Colour arithmetic, path builders and painters on top of cairo. A caller adds shapes to the
 * context's current path, then calls one painter, which consumes it. The two gradient painters
 * pass their pattern through fillWith and share the final fill and stroke with fillAndOutline.
 * Painters leave their source and line settings on the context.
 */
#include "Paint.h"

#include <algorithm>
#include <numbers>

namespace assets {

Colour rgb(uint32_t hex, double alpha) {
    return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, alpha};
}

Colour shade(Colour colour, double factor) {
    // Factor 0.5 takes 0.8 to 0.4; factor 1.5 moves it half of the way to 1, giving 0.9. The cap
    // keeps factors above 2 at white.
    auto channel = [factor](double c) { return factor <= 1 ? c * factor : c + (1 - c) * std::min(1.0, factor - 1); };
    return {channel(colour.red), channel(colour.green), channel(colour.blue), colour.alpha};
}

Colour withAlpha(Colour colour, double alpha) {
    colour.alpha = alpha;
    return colour;
}

void setColour(cairo_t* cr, Colour colour) {
    cairo_set_source_rgba(cr, colour.red, colour.green, colour.blue, colour.alpha);
}

void roundedRect(cairo_t* cr, const Box& box, double radius) {
    // A 100 by 40 box asked for radius 30 gets 20, so its short ends become half circles. Width
    // and height must not be negative, as std::clamp needs ordered bounds.
    const double r = std::clamp(radius, 0.0, std::min(box.width, box.height) / 2);
    constexpr double quarter = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    // cairo_arc draws a straight line from the current point to its start, so the four corners
    // alone also produce the sides.
    cairo_arc(cr, box.right() - r, box.y + r, r, -quarter, 0);
    cairo_arc(cr, box.right() - r, box.bottom() - r, r, 0, quarter);
    cairo_arc(cr, box.x + r, box.bottom() - r, r, quarter, 2 * quarter);
    cairo_arc(cr, box.x + r, box.y + r, r, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double centreX, double centreY, double radiusX, double radiusY) {
    // A zero scale would put the context into an error state that stops all later drawing.
    if (radiusX <= 0 || radiusY <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, centreX, centreY);
    cairo_scale(cr, radiusX, radiusY);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    // The path survives the restore, while the scale goes, so a later outline keeps an even width.
    cairo_restore(cr);
}

void polygon(cairo_t* cr, std::initializer_list<Point> points) {
    cairo_new_sub_path(cr);
    for (const Point& p : points) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

namespace {

// Fills the current path with the current source, then outlines it unless lineWidth is 0.
void fillSourceAndOutline(cairo_t* cr, Colour line, double lineWidth) {
    if (lineWidth <= 0) {
        cairo_fill(cr);
        return;
    }
    cairo_fill_preserve(cr);
    setColour(cr, line);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The same with `pattern` as the source, which it frees.
void fillWith(cairo_t* cr, cairo_pattern_t* pattern, Colour line, double lineWidth) {
    cairo_set_source(cr, pattern);
    // The context holds its own reference to the pattern, so this drops only the creator's.
    cairo_pattern_destroy(pattern);
    fillSourceAndOutline(cr, line, lineWidth);
}

}  // namespace

void fillAndOutline(cairo_t* cr, Colour fill, Colour line, double lineWidth) {
    setColour(cr, fill);
    fillSourceAndOutline(cr, line, lineWidth);
}

void fillGradient(cairo_t* cr, double y0, Colour top, double y1, Colour bottom, Colour line, double lineWidth) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.red, top.green, top.blue, top.alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.red, bottom.green, bottom.blue, bottom.alpha);
    fillWith(cr, gradient, line, lineWidth);
}

void fillShone(cairo_t* cr, Point from, Point to, Colour dark, Colour light, double lightAt, Colour line,
               double lineWidth, bool repeat) {
    cairo_pattern_t* shine = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    // These stops are opaque: the alpha of both colours is ignored.
    cairo_pattern_add_color_stop_rgb(shine, 0, dark.red, dark.green, dark.blue);
    cairo_pattern_add_color_stop_rgb(shine, lightAt, light.red, light.green, light.blue);
    cairo_pattern_add_color_stop_rgb(shine, 1, dark.red, dark.green, dark.blue);
    if (repeat) cairo_pattern_set_extend(shine, CAIRO_EXTEND_REPEAT);
    fillWith(cr, shine, line, lineWidth);
}

void line(cairo_t* cr, Point from, Point to, Colour colour, double width) {
    // Any path still pending on the context is stroked along with this line.
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace assets
