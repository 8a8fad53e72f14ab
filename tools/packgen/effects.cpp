// Effects: death shards, the bomb blast, the ship's hit burst, graze sparks,
// data items and their glows.
#include <cmath>

#include "packgen.hpp"

namespace packgen {
namespace {

// One shard of an exploding program: a tiny hot diamond.
void paintDeathShard(cairo_t* cr, const Entry& e) {
    // The diamond spans the full height with a fixed 1.8 px half-width, while the glow scales with
    // the canvas width.
    double cx = e.w / 2.0, cy = e.h / 2.0;
    glow(cr, cx, cy, e.w / 2.0, rgb255(255, 170, 60), 0.7);
    polygon(cr, {{cx, 0.5}, {cx + 1.8, cy}, {cx, e.h - 0.5}, {cx - 1.8, cy}});
    setColour(cr, rgb255(255, 240, 200));
    cairo_fill(cr);
}

// The deletion bomb: a soft blue-white blast with a bright shock ring.
void paintBombBlast(cairo_t* cr, const Entry& e) {
    double cx = e.w / 2.0, cy = e.h / 2.0, r = e.w / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 0.6, 0.85, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0.3, 0.5, 1, 0.25);
    // Alpha dips to 0.25 at 70% radius, then climbs back to 0.45 at 85% before fading, which forms
    // the shock ring near the edge.
    cairo_pattern_add_color_stop_rgba(p, 0.85, 0.7, 0.9, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.5, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // binary debris flying out
    Rng rng(hashName(e.file));
    // Each digit draws an angle, a distance and a 0-or-1 in that order, so reordering these calls
    // changes the picture. The -6 lifts each 11 px digit about half its height, because text()
    // takes the top edge.
    for (int i = 0; i < 14; ++i) {
        double a = rng.range(0, 2 * M_PI), d = rng.range(r * 0.3, r * 0.75);
        text(cr, rng.below(2) ? "1" : "0", "IPAGothic", 11, true, cx + std::cos(a) * d,
             cy + std::sin(a) * d - 6, {0.85, 0.95, 1}, 0.5, 0.6);
    }
}

// The ship's hit flash, stretched from 41 to 163 px: a ring with a bright
// inner edge and broken arcs.
void paintShipBurst(cairo_t* cr, const Entry& e) {
    double cx = e.w / 2.0, cy = e.h / 2.0, r = e.w / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.1);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 0.4, 0.9, 1, 0.15);
    // The 0.95-alpha stop at 78% radius is the ring's bright inner edge; inside it the burst stays
    // nearly clear.
    cairo_pattern_add_color_stop_rgba(p, 0.78, 0.9, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.86, 0.3, 0.8, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.5, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    setColour(cr, {1, 1, 1}, 0.7);
    cairo_set_line_width(cr, 2);
    // Eight arcs of 0.45 rad, one every 45° starting at 0.2 rad. Each is stroked alone, so no
    // lines join them.
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 + 0.2;
        cairo_arc(cr, cx, cy, r * 0.62, a, a + 0.45);
        cairo_stroke(cr);
    }
}

// A graze spark: a small white-cyan four-pointed star.
void paintGrazeSpark(cairo_t* cr, const Entry& e) {
    double cx = e.w / 2.0, cy = e.h / 2.0, r = e.w / 2.0;
    glow(cr, cx, cy, r, rgb255(120, 230, 255), 0.8);
    // The points alternate between tips at the canvas edges and a waist 1.2 px off each diagonal.
    polygon(cr, {{cx, 0},
                 {cx + 1.2, cy - 1.2},
                 {e.w, cy},
                 {cx + 1.2, cy + 1.2},
                 {cx, e.h},
                 {cx - 1.2, cy + 1.2},
                 {0, cy},
                 {cx - 1.2, cy - 1.2}});
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
}

// A data item: a green-cyan crystal chip with a bright centre.
void dataChip(cairo_t* cr, double w, double h, double scale) {
    // r leaves 1 px inside the canvas for the outline; scale only widens the facet lines.
    double cx = w / 2, cy = h / 2, r = w / 2 - 1;
    Rgb c = rgb255(60, 240, 170);
    glow(cr, cx, cy, r + 1, c, 0.35);
    polygon(cr, {{cx, cy - r},
                 {cx + r * 0.8, cy - r * 0.4},
                 {cx + r * 0.8, cy + r * 0.4},
                 {cx, cy + r},
                 {cx - r * 0.8, cy + r * 0.4},
                 {cx - r * 0.8, cy - r * 0.4}});
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.85, 1, 0.95);
    cairo_pattern_add_color_stop_rgb(p, 0.5, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.45, 0.35);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, rgb255(10, 70, 60));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // facets
    setColour(cr, {1, 1, 1}, 0.6);
    cairo_set_line_width(cr, 0.8 * scale);
    cairo_move_to(cr, cx, cy - r + 1);
    cairo_line_to(cr, cx, cy + r - 1);
    cairo_move_to(cr, cx - r * 0.7, cy - r * 0.35);
    cairo_line_to(cr, cx + r * 0.7, cy + r * 0.35);
    cairo_stroke(cr);
    glow(cr, cx, cy, r * 0.5, {1, 1, 1}, 0.9);
}

void paintDataItem(cairo_t* cr, const Entry& e) { dataChip(cr, e.w, e.h, 1.0); }

// The pulsing halo over a data item (args: its relative strength).
void paintDataGlow(cairo_t* cr, const Entry& e) {
    double cx = e.w / 2.0, cy = e.h / 2.0, r = e.w / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    // Transparent at the centre and peaking at 35% radius, so the halo is a ring around the chip.
    cairo_pattern_add_color_stop_rgba(p, 0, 0.8, 1, 0.9, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.35, 0.5, 1, 0.8, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0.3, 0.95, 0.7, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.8, 0.6, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

void addEffectPainters(PainterTable& t) {
    t["death_shard"] = paintDeathShard;
    t["bomb_blast"] = paintBombBlast;
    t["ship_burst"] = paintShipBurst;
    t["graze_spark"] = paintGrazeSpark;
    // Both names share one painter, so the two pictures differ only by their entries' w and h.
    t["data_item"] = paintDataItem;
    t["data_item_small"] = paintDataItem;
    t["data_glow"] = paintDataGlow;
}

}  // namespace packgen
