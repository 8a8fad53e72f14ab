// Enemy bullets: glowing discs in the colour their name says, thorns, the
// falling needle and the MDIOPS shots.
#include <cmath>

#include "packgen.hpp"

namespace packgen {
namespace {

bool hasSwirl(const Entry& e) { return e.args.find("swirl") != std::string::npos; }

// A shot's colour scheme. Dark colours get a light rim so they read on the
// dark stages; pale ones get a darker tinted outline for the bright stages.
struct ShotColours {
    Rgb core, body, rim, outline;
    double outlineWidth;
};

ShotColours schemeFor(Rgb c) {
    ShotColours s;
    double l = luma(c);
    if (l < 0.2) {  // black, navy, deep, mud...
        s.core = lighten(c, 0.25);
        s.body = c;
        s.rim = mix(lighten(c, 0.75), rgb255(200, 200, 210), 0.5);
        s.outline = s.rim;
        s.outlineWidth = 1.3;
    } else if (l > 0.85) {  // white, cloud, light, cherry
        s.core = {1, 1, 1};
        s.body = c;
        s.rim = darken(c, 0.25);
        s.outline = darken(c, 0.6);
        if (c.r > 0.95 && c.g > 0.95 && c.b > 0.95) s.outline = rgb255(110, 115, 130);
        s.outlineWidth = 1.2;
    } else {
        s.core = {1, 1, 1};
        s.body = c;
        s.rim = darken(c, 0.3);
        s.outline = darken(c, 0.55);
        s.outlineWidth = 0.9;
    }
    return s;
}

// A round shot of radius r centred in the canvas: white core, coloured body.
void roundShot(cairo_t* cr, double cx, double cy, double r, Rgb c, bool swirl, bool ring) {
    ShotColours s = schemeFor(c);
    // halo just outside the disc
    glow(cr, cx, cy, r + 1.2, c, 0.35);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, s.core.r, s.core.g, s.core.b);
    cairo_pattern_add_color_stop_rgb(p, 0.3, s.core.r, s.core.g, s.core.b);
    Rgb mid = mix(s.core, s.body, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0.5, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(p, 0.78, s.body.r, s.body.g, s.body.b);
    cairo_pattern_add_color_stop_rgb(p, 1, s.rim.r, s.rim.g, s.rim.b);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r - 0.4, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    if (swirl) {
        // chaos: a teal arm curling through the purple
        cairo_save(cr);
        cairo_arc(cr, cx, cy, r - 1, 0, 2 * M_PI);
        cairo_clip(cr);
        setColour(cr, rgb255(40, 170, 140), 0.85);
        cairo_set_line_width(cr, r * 0.28);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int k = 0; k < 2; ++k) {
            cairo_new_path(cr);
            for (int i = 0; i <= 30; ++i) {
                double t = i / 30.0, a = k * M_PI + t * 3.2, rr = r * 0.15 + t * r * 0.8;
                double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
                if (i == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    if (ring) {  // a thin inner ring marks the bigger shots
        setColour(cr, lighten(c, 0.6), 0.55);
        cairo_set_line_width(cr, 1.0);
        cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    setColour(cr, s.outline, 0.95);
    cairo_set_line_width(cr, s.outlineWidth);
    cairo_arc(cr, cx, cy, r - s.outlineWidth / 2, 0, 2 * M_PI);
    cairo_stroke(cr);
}

void paintNormal(cairo_t* cr, const Entry& e) {
    roundShot(cr, e.w / 2.0, e.h / 2.0, 7.0, argsColour(e), hasSwirl(e), false);
}

void paintLarge(cairo_t* cr, const Entry& e) {
    roundShot(cr, e.w / 2.0, e.h / 2.0, 12.0, argsColour(e), hasSwirl(e), true);
}

void paintMedium(cairo_t* cr, const Entry& e) {
    roundShot(cr, e.w / 2.0, e.h / 2.0, 9.5, argsColour(e), hasSwirl(e), true);
}

// Reversed shots: a dark core inside a bright ring of the colour.
void paintReversed(cairo_t* cr, const Entry& e) {
    Rgb c = argsColour(e);
    double cx = e.w / 2.0, cy = e.h / 2.0, r = 7.0;
    bool dark = luma(c) < 0.2;
    Rgb ring = dark ? rgb255(200, 200, 215) : lighten(c, 0.15);
    glow(cr, cx, cy, r + 1.2, ring, 0.4);
    // ring
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    Rgb core = dark ? rgb255(8, 8, 12) : darken(c, 0.85);
    Rgb inner = dark ? rgb255(60, 60, 75) : darken(c, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0, core.r, core.g, core.b);
    cairo_pattern_add_color_stop_rgb(p, 0.42, core.r, core.g, core.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, inner.r, inner.g, inner.b);
    Rgb hot = lighten(ring, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0.68, hot.r, hot.g, hot.b);
    cairo_pattern_add_color_stop_rgb(p, 0.85, ring.r, ring.g, ring.b);
    Rgb edge = darken(ring, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r - 0.3, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // a pin-point of colour in the dark centre
    setColour(cr, ring, 0.8);
    cairo_arc(cr, cx, cy, 1.0, 0, 2 * M_PI);
    cairo_fill(cr);
    setColour(cr, luma(c) > 0.85 ? rgb255(90, 95, 110) : darken(ring, 0.6), 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_arc(cr, cx, cy, r - 0.4, 0, 2 * M_PI);
    cairo_stroke(cr);
}

// A slim thorn, point up.
void paintThorn(cairo_t* cr, const Entry& e) {
    Rgb c = argsColour(e);
    double w = e.w, h = e.h, cx = w / 2;
    cairo_save(cr);
    cairo_move_to(cr, cx, 0.5);
    cairo_curve_to(cr, cx + 2.5, 6, w - 0.8, 11, w - 1.2, 14);
    cairo_curve_to(cr, w - 1.6, 17.5, cx + 1.5, h - 0.5, cx, h - 0.5);
    cairo_curve_to(cr, cx - 1.5, h - 0.5, 1.6, 17.5, 1.2, 14);
    cairo_curve_to(cr, 0.8, 11, cx - 2.5, 6, cx, 0.5);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    Rgb edge = darken(c, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, edge.r, edge.g, edge.b);
    cairo_pattern_add_color_stop_rgb(p, 0.3, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 0.7, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, darken(c, 0.6), 0.9);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    // the hot centre sits low, where the hit point is
    glow(cr, cx, h * 0.62, 3.0, {1, 1, 1}, 0.9);
    cairo_restore(cr);
}

// The falling needle: a long pale-violet spike, tip DOWN.
void paintNeedle(cairo_t* cr, const Entry& e) {
    double w = e.w, h = e.h, cx = w / 2;
    Rgb c = rgb255(200, 150, 255);
    glow(cr, cx, h * 0.4, 7, c, 0.5);
    cairo_move_to(cr, cx, h - 0.5);
    cairo_curve_to(cr, cx + 2, h - 10, w - 1.5, 10, w - 2, 5);
    cairo_curve_to(cr, w - 2.5, 1, cx + 1, 0.5, cx, 0.5);
    cairo_curve_to(cr, cx - 1, 0.5, 2.5, 1, 2, 5);
    cairo_curve_to(cr, 1.5, 10, cx - 2, h - 10, cx, h - 0.5);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    Rgb edge = rgb255(110, 60, 190);
    cairo_pattern_add_color_stop_rgb(p, 0, edge.r, edge.g, edge.b);
    cairo_pattern_add_color_stop_rgb(p, 0.35, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 0.65, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, rgb255(60, 20, 110), 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    glow(cr, cx, h / 2, 4, {1, 1, 1}, 0.9);
}

// MDIOPS's aimed shot that bursts into rings: a big magenta orb with a
// data ring.
void paintMdiopsBullet(cairo_t* cr, const Entry& e) {
    double cx = e.w / 2.0, cy = e.h / 2.0, r = 25;
    Rgb c = rgb255(230, 60, 200);
    glow(cr, cx, cy, r + 3, c, 0.5);
    roundShot(cr, cx, cy, r - 2, c, false, true);
    cairo_set_line_width(cr, 1.5);
    setColour(cr, rgb255(255, 220, 250), 0.8);
    for (int i = 0; i < 12; ++i) {
        double a0 = i * M_PI / 6, a1 = a0 + M_PI / 12;
        cairo_arc(cr, cx, cy, r * 0.8, a0, a1);
        cairo_stroke(cr);
    }
}

// The huge slow shot. Drawn with its bottom leading, so the bright front is
// at the bottom and the streaks trail upwards.
void paintBigShot(cairo_t* cr, const Entry& e) {
    double cx = e.w / 2.0, cy = e.h / 2.0, r = 75;
    Rgb c = rgb255(255, 70, 120);
    // trailing streaks
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r + 3, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_restore(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy + r * 0.35, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 0.25, 1, 0.85, 0.9);
    cairo_pattern_add_color_stop_rgb(p, 0.6, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 0.9, 0.55, 0.05, 0.3);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.4, 0.0, 0.2, 0.9);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // flow lines from the front (bottom) round to the back
    cairo_set_line_width(cr, 2.0);
    for (int i = -3; i <= 3; ++i) {
        double x = cx + i * 17;
        double half = std::sqrt(std::max(0.0, r * r - (x - cx) * (x - cx))) * 0.92;
        setColour(cr, {1, 0.9, 0.95}, 0.35);
        cairo_move_to(cr, x, cy + half * 0.2);
        cairo_line_to(cr, x, cy - half);
        cairo_stroke(cr);
    }
    // leading edge
    setColour(cr, {1, 1, 1}, 0.8);
    cairo_set_line_width(cr, 4);
    cairo_arc(cr, cx, cy, r - 4, M_PI * 0.15, M_PI * 0.85);
    cairo_stroke(cr);
    setColour(cr, rgb255(90, 0, 45), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, cx, cy, r - 1, 0, 2 * M_PI);
    cairo_stroke(cr);
}

// Its aura, drawn at half alpha under the shot.
void paintBigShadow(cairo_t* cr, const Entry& e) {
    double cx = e.w / 2.0, cy = e.h / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, e.w / 2.0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.25, 0.0, 0.2, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.75, 0.35, 0.0, 0.3, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 0.88, 0.8, 0.2, 0.6, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.8, 0.2, 0.6, 0.0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, e.w / 2.0, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

void addBulletPainters(PainterTable& t) {
    t["bullet_normal"] = paintNormal;
    t["bullet_reversed"] = paintReversed;
    t["bullet_thorn"] = paintThorn;
    t["bullet_large"] = paintLarge;
    t["bullet_medium"] = paintMedium;
    t["needle"] = paintNeedle;
    t["mdiops_bullet"] = paintMdiopsBullet;
    t["mdiops_big_shot"] = paintBigShot;
    t["mdiops_big_shadow"] = paintBigShadow;
}

}  // namespace packgen
