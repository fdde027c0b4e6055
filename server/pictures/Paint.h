#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>

namespace assets {

// Channels from 0 to 1.
struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
};

struct Point {
    double x = 0;
    double y = 0;
};

// A rectangle in a picture's own pixels, y downwards from the top left corner.
struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    double centreX() const { return x + width / 2; }
    double centreY() const { return y + height / 2; }
    // The box shrunk by `dx` on the left and right and `dy` on the top and bottom.
    Box inset(double dx, double dy) const { return {x + dx, y + dy, width - 2 * dx, height - 2 * dy}; }
};

// 0xRRGGBB.
Colour rgb(uint32_t hex, double alpha = 1);
// Darker below 1 (towards black), lighter above 1 (towards white: 2 is white).
Colour shade(Colour colour, double factor);
Colour withAlpha(Colour colour, double alpha);

void setColour(cairo_t* cr, Colour colour);

// Paths, added to the current path.
void roundedRect(cairo_t* cr, const Box& box, double radius);
void ellipse(cairo_t* cr, double centreX, double centreY, double radiusX, double radiusY);
void polygon(cairo_t* cr, std::initializer_list<Point> points);

// Fills the current path with `fill`, then outlines it; the path is used up.
void fillAndOutline(cairo_t* cr, Colour fill, Colour line, double lineWidth);
// Fills the current path with a vertical gradient from `top` (at y0) to `bottom` (at y1),
// then outlines it with `line` unless lineWidth is 0; the path is used up.
void fillGradient(cairo_t* cr, double y0, Colour top, double y1, Colour bottom, Colour line = {},
                  double lineWidth = 0);
// Fills the current path lit across it, as a rounded surface: `dark` at `from` and at `to`,
// `light` at `lightAt` (0 to 1) of the way between, repeating beyond `to` when `repeat`;
// then outlines it as fillGradient does. The path is used up.
void fillShone(cairo_t* cr, Point from, Point to, Colour dark, Colour light, double lightAt, Colour line,
               double lineWidth, bool repeat = false);
// Strokes a line with round ends.
void line(cairo_t* cr, Point from, Point to, Colour colour, double width);

}  // namespace assets
