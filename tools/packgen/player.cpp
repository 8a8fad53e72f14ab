// Duzu, the AI ship: its body, its two shots and its hit marker.
#include <cmath>

#include "packgen.hpp"

namespace packgen {
namespace {

// Shared cyan used for the ship's pod tips, wing stripes, canopy and the straight shot.
const Rgb kDuzuAccent = rgb255(70, 220, 255);

// Nose up, centre of the canvas = the hit point.
void paintShip(cairo_t* cr, const Entry& e) {
    double cx = e.w / 2.0, cy = e.h / 2.0;
    // From here on the origin is the canvas centre, so every coordinate below is relative to the
    // hit point; the body spans x -22..22 and y -27..24, and the engine glows reach y = 30, so a
    // smaller canvas clips it.
    cairo_translate(cr, cx, cy);
    // engine glow below
    glow(cr, -6, 24, 6, rgb255(80, 200, 255), 0.9);
    glow(cr, 6, 24, 6, rgb255(80, 200, 255), 0.9);
    // wings
    mirroredPolygon(cr, 0, {{0, -6}, {9, -2}, {22, 12}, {22, 18}, {8, 16}, {0, 18}});
    // metalFill consumes the wing path; its gradient box matches the wings' bounds.
    metalFill(cr, rgb255(150, 165, 190), -22, -6, 22, 18, 1.2);
    // gun pods at +-11
    for (double s : {-1.0, 1.0}) {
        roundRect(cr, s * 11 - 2, -12, 4, 16, 1.5);
        metalFill(cr, rgb255(120, 130, 150), s * 11 - 2, -12, s * 11 + 2, 4, 0.8);
        setColour(cr, kDuzuAccent);
        cairo_rectangle(cr, s * 11 - 1, -13, 2, 2);
        cairo_fill(cr);
    }
    // fuselage
    mirroredPolygon(cr, 0, {{0, -27}, {3, -20}, {6, -4}, {7, 12}, {5, 22}, {0, 24}});
    // The fuselage is filled after the wings and pods so it covers their inner ends.
    metalFill(cr, rgb255(225, 232, 245), -7, -27, 7, 24, 1.2);
    // accent stripes along the wings
    cairo_move_to(cr, -20, 14);
    cairo_line_to(cr, -8, 4);
    cairo_move_to(cr, 20, 14);
    cairo_line_to(cr, 8, 4);
    // Both stripes are separate subpaths of one path, so a single neonStroke draws them both.
    neonStroke(cr, kDuzuAccent, 1.2);
    // canopy
    cairo_save(cr);
    // The y-scale of 2.2 stretches the round core into an upright oval about 5.7 px tall; the
    // centre is divided by 2.2 so it lands at y = -14 once scaled.
    cairo_scale(cr, 1, 2.2);
    energyCore(cr, 0, -14 / 2.2, 2.6, kDuzuAccent);
    cairo_restore(cr);
    // engines
    for (double s : {-1.0, 1.0}) {
        roundRect(cr, s * 6 - 2.5, 18, 5, 5, 1);
        setColour(cr, rgb255(40, 50, 70));
        cairo_fill(cr);
        glow(cr, s * 6, 21, 2.2, {1, 1, 1}, 1);
    }
    // the hit point: a small bright core right at the centre
    glow(cr, 0, 0, 3.5, rgb255(255, 80, 120), 0.8);
    setColour(cr, {1, 1, 1});
    cairo_arc(cr, 0, 0, 1.3, 0, 2 * M_PI);
    cairo_fill(cr);
}

// The straight shot: a cyan energy bolt.
void paintBolt(cairo_t* cr, const Entry& e) {
    double cx = e.w / 2.0, h = e.h;
    cairo_save(cr);
    cairo_translate(cr, cx, h / 2);
    // Scaling y by h/w turns the round glow of radius w/2 into an ellipse reaching h/2; with w =
    // 8, h = 24, it is 12 tall each way.
    cairo_scale(cr, 1, h / e.w);
    glow(cr, 0, 0, e.w / 2.0, kDuzuAccent, 0.8);
    cairo_restore(cr);
    // A radius of half the 5 px width gives fully rounded ends; the 2 px inset keeps them inside
    // the canvas.
    roundRect(cr, cx - 2.5, 2, 5, h - 4, 2.5);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - 3, 0, cx + 3, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, kDuzuAccent.r, kDuzuAccent.g, kDuzuAccent.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, kDuzuAccent.r, kDuzuAccent.g, kDuzuAccent.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The homing shot: a green dart, point up.
void paintHoming(cairo_t* cr, const Entry& e) {
    double cx = e.w / 2.0, h = e.h;
    Rgb c = rgb255(120, 255, 170);
    cairo_save(cr);
    cairo_translate(cr, cx, h * 0.55);
    cairo_scale(cr, 1, 1.8);
    glow(cr, 0, 0, e.w / 2.0, c, 0.7);
    cairo_restore(cr);
    // Tip at top centre, widest at 0.55h, where the glow is centred, and a 4 px flat tail.
    polygon(cr,
            {{cx, 0.5}, {cx + 4, h * 0.55}, {cx + 2, h - 1}, {cx - 2, h - 1}, {cx - 4, h * 0.55}});
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 0.5, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.6, 0.3, 0.6);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The hit marker: a tiny reticle round a 3 px dot, drawn over everything.
void paintHitMarker(cairo_t* cr, const Entry& e) {
    double cx = e.w / 2.0, cy = e.h / 2.0;
    cairo_set_line_width(cr, 1.0);
    setColour(cr, rgb255(255, 90, 130), 0.85);
    for (int i = 0; i < 4; ++i) {
        // Arcs sit on the diagonals, each ±0.45 rad, leaving gaps on the axes where the ticks go.
        double a = i * M_PI / 2 + M_PI / 4;
        cairo_arc(cr, cx, cy, 5.5, a - 0.45, a + 0.45);
        // Each arc is stroked alone so the next cairo_arc does not join it to the previous arc's
        // end.
        cairo_stroke(cr);
    }
    setColour(cr, {1, 1, 1}, 0.9);
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2;
        cairo_move_to(cr, cx + std::cos(a) * 4.5, cy + std::sin(a) * 4.5);
        cairo_line_to(cr, cx + std::cos(a) * 7.5, cy + std::sin(a) * 7.5);
        cairo_stroke(cr);
    }
    setColour(cr, rgb255(200, 20, 60));
    cairo_arc(cr, cx, cy, 1.9, 0, 2 * M_PI);
    cairo_fill(cr);
    // The smaller white disc over the red one leaves a red ring 0.7 px wide.
    setColour(cr, {1, 1, 1});
    cairo_arc(cr, cx, cy, 1.2, 0, 2 * M_PI);
    cairo_fill(cr);
}

}  // namespace

void addPlayerPainters(PainterTable& t) {
    // Keys are recipe names from the manifest; an existing key is overwritten.
    t["player_ship"] = paintShip;
    t["player_bolt"] = paintBolt;
    t["player_homing"] = paintHoming;
    t["hit_marker"] = paintHitMarker;
}

}  // namespace packgen
