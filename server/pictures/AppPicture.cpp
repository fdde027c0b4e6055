/*
 * Draws an app's icon or notice on a canvas the caller provides, with everything decided by the
 * name's text and the canvas's shape. drawAppPicture looks up an emblem, lets a given colour
 * replace the emblem's own, and hands both to one of two painters. Each painter fills its
 * background first and then calls drawEmblem, which draws a star path when there is no emoji font.
 * No step uses real randomness, so repeated calls with the same input place everything alike.
 */
#include "AppPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace assets {
namespace {

constexpr double kPi = std::numbers::pi;

struct Emblem {
    char32_t glyph;
    Colour colour;
};

// The sample's apps by a word of their pictures' names, then a few more for any other name.
constexpr std::pair<std::string_view, std::pair<char32_t, uint32_t>> kNamed[] = {
    {"quindle", {U'\U0001F4F1', 0xFFEA03}},  // the phone this game hides
    {"escape", {U'\U0001F6AA', 0x5C6BC0}},   // a door out of the locked room
    {"spot", {U'\U0001F50D', 0x26A69A}},     // a magnifier for the differences
    {"memory", {U'\U0001F0CF', 0xEC407A}},   // a card to turn over and remember
    {"cook", {U'\U0001F373', 0x7CB342}},     // a pan with an egg in it
};
constexpr std::pair<char32_t, uint32_t> kOthers[] = {
    {U'\U0001F9E9', 0xEF5350}, {U'\U0001F3B2', 0x8D6E63}, {U'\U0001F680', 0x42A5F5}, {U'\U0001F340', 0x66BB6A},
    {U'\U0001F431', 0xFF7043}, {U'\U0001F3B5', 0xAB47BC}, {U'\U0001F388', 0xEC407A}, {U'\u2B50', 0x7E57C2},
};

// The loop takes bytes as unsigned char so that non-ASCII names hash alike whether char is signed
// or not; the multiplication is meant to wrap at 32 bits.
uint32_t nameHash(std::string_view name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return hash;
}

// The first word in table order wins, wherever it stands in the name: "cook-escape" gets the door,
// not the pan. Matching is case-sensitive. Other names take their hash modulo the 8 entries of
// kOthers, so adding or reordering entries there changes the pictures of existing names.
Emblem emblemOf(std::string_view name) {
    for (const auto& [word, emblem] : kNamed)
        if (name.find(word) != std::string_view::npos) return {emblem.first, rgb(emblem.second)};
    const auto& [glyph, colour] = kOthers[nameHash(name) % std::size(kOthers)];
    return {glyph, rgb(colour)};
}

void drawStar(cairo_t* cr, const Box& box) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up because y grows downwards. Even ones
        // are tips and odd ones notches: in a 100 by 100 box the radii are 50 and 22.
        const double a = -kPi / 2 + i * kPi / 5, r = (i % 2 == 0 ? 0.5 : 0.22) * std::min(box.width, box.height);
        cairo_line_to(cr, box.centreX() + r * std::cos(a), box.centreY() + r * std::sin(a));
    }
    cairo_close_path(cr);
    setColour(cr, {1, 1, 1, 1});
    cairo_fill(cr);
}

void drawEmblem(Canvas& canvas, const Emblem& emblem, const Box& box, bool withGlyph) {
    GlyphFit middle;
    // Overrides GlyphFit's default of standing on the bottom edge, so a low glyph sits in the
    // middle of its disc.
    middle.alignY = 0.5;
    if (withGlyph)
        canvas.emoji(emblem.glyph, box, middle);
    else
        drawStar(canvas.cr(), box);
}

void drawIcon(Canvas& canvas, const Emblem& emblem, bool withGlyph) {
    cairo_t* cr = canvas.cr();
    const Box whole = canvas.whole();
    // Flat in the app's colour, as launchers show icons, so that its colour reads at any size.
    roundedRect(cr, whole.inset(1, 1), whole.width * 0.22);
    fillAndOutline(cr, emblem.colour, shade(emblem.colour, 0.55), std::max(1.5, whole.width / 50));
    ellipse(cr, whole.centreX(), whole.centreY(), whole.width * 0.34, whole.height * 0.34);
    setColour(cr, {1, 1, 1, 0.85});
    cairo_fill(cr);
    drawEmblem(canvas, emblem, whole.inset(whole.width * 0.24, whole.height * 0.24), withGlyph);
}

void drawNotice(Canvas& canvas, const Emblem& emblem, bool withGlyph) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradient(cr, 0, shade(emblem.colour, 1.5), h, shade(emblem.colour, 0.7));
    const Point centre{w / 2, h * 0.42};
    for (int i = 0; i < 18; ++i) {
        // Each wedge starts 20 degrees after the last and spans 10, so rays and gaps alternate.
        // The radius is the canvas diagonal, which reaches the corners from any centre inside.
        const double a = i * kPi / 9;
        cairo_move_to(cr, centre.x, centre.y);
        cairo_arc(cr, centre.x, centre.y, std::hypot(w, h), a, a + kPi / 18);
        cairo_close_path(cr);
    }
    setColour(cr, {1, 1, 1, 0.16});
    cairo_fill(cr);
    const double r = std::min(w, h) * 0.34;
    ellipse(cr, centre.x, centre.y, r, r);
    setColour(cr, {1, 1, 1, 0.9});
    cairo_fill(cr);
    // The emblem's box has half-side 0.7 r, so its corners lie about 0.99 r from the centre, just
    // within the white disc.
    drawEmblem(canvas, emblem, {centre.x - r * 0.7, centre.y - r * 0.7, r * 1.4, r * 1.4}, withGlyph);
    for (int i = 0; i < 24; ++i) {  // confetti
        const uint32_t dice = nameHash(std::to_string(i));
        const double x = (dice % 1000) / 1000.0 * w, y = ((dice >> 10) % 1000) / 1000.0 * h;
        cairo_rectangle(cr, x, y, w * 0.02, w * 0.012);
        setColour(cr, i % 3 == 0 ? rgb(0xFFFFFF) : i % 3 == 1 ? rgb(0xFFEB3B) : shade(emblem.colour, 0.6));
        cairo_fill(cr);
    }
}

}  // namespace

void drawAppPicture(Canvas& canvas, std::string_view name, std::optional<Colour> colour) {
    Emblem emblem = emblemOf(name);
    if (colour) emblem.colour = *colour;
    const double shape = canvas.width() / canvas.height();
    // Both limits are exclusive: 120 by 100 (1.2) is an icon, while 500 by 400 (exactly 1.25) is
    // already a notice.
    if (shape > 0.8 && shape < 1.25)
        drawIcon(canvas, emblem, canvas.hasEmoji());
    else
        drawNotice(canvas, emblem, canvas.hasEmoji());
}

}  // namespace assets
