// Enemy programs: the small and middle-sized machines of the stages, and the
// bosses' options. Each is drawn about the canvas centre, at the size its hit
// circle implies: gunmetal hulls, neon accents, glowing cores.
#include <cmath>

#include "packgen.hpp"

namespace packgen {
namespace {

// Shared hull colours: kHull for main bodies, kDarkHull for barrels, rims and recessed parts.
const Rgb kHull = rgb255(84, 94, 112);
const Rgb kDarkHull = rgb255(52, 58, 72);

// Moves the origin to the canvas centre for the rest of the painter, since nothing restores it.
// All later coordinates in a painter that calls this are centre-relative.
void centre(cairo_t* cr, const Entry& e) { cairo_translate(cr, e.w / 2.0, e.h / 2.0); }

// A gun barrel ending at (x, y), pointing along (dx, dy).
void barrel(cairo_t* cr, double x, double y, double dx, double dy, double len, double wid,
            Rgb accent) {
    // Normalises (dx, dy), so only its direction matters: (0.3, 1) has length about 1.044.
    double n = std::hypot(dx, dy);
    dx /= n;
    dy /= n;
    // (px, py) is half the width, perpendicular to the barrel; (bx, by) is the back end, len
    // behind the muzzle at (x, y).
    double px = -dy * wid / 2, py = dx * wid / 2;
    double bx = x - dx * len, by = y - dy * len;
    polygon(cr, {{bx + px, by + py}, {x + px, y + py}, {x - px, y - py}, {bx - px, by - py}});
    // The gradient runs across the width, so the shading runs along the barrel; the muzzle glow
    // goes on last.
    metalFill(cr, kDarkHull, bx + px, by + py, bx - px, by - py, 0.8);
    glow(cr, x, y, wid * 0.9, accent, 0.9);
}

// Strokes a neon circle about the current origin, which is the canvas centre once centre() has
// run.
void ring(cairo_t* cr, double r, Rgb c, double width) {
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    neonStroke(cr, c, width);
}

// ---- stage 1, 2, 6-8, 12 machines ----

void paintCollector(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(90, 255, 140);
    centre(cr, e);
    // Barrels are drawn before the hull so the hull covers their back ends; in every painter, draw
    // order is the layering.
    barrel(cr, 17, 20, 0.3, 1, 9, 5, a);
    barrel(cr, -17, 20, -0.3, 1, 9, 5, a);
    // The right half runs from the top (0,-20) round to the chin (0,14) and is mirrored into one
    // closed outline.
    mirroredPolygon(cr, 0, {{0, -20}, {10, -18}, {19, -8}, {19, 8}, {12, 17}, {0, 14}});
    metalFill(cr, kHull, -19, -20, 19, 17);
    // the collecting scoop
    cairo_move_to(cr, -9, 6);
    cairo_curve_to(cr, -6, 14, 6, 14, 9, 6);
    neonStroke(cr, a, 1.5);
    cairo_move_to(cr, -15, -6);
    cairo_line_to(cr, -8, -13);
    cairo_move_to(cr, 15, -6);
    cairo_line_to(cr, 8, -13);
    neonStroke(cr, a, 1.0);
    energyCore(cr, 0, -3, 5.5, a);
}

void paintInsectBox(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(255, 180, 40);
    centre(cr, e);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // six legs
    for (double s : {-1.0, 1.0})
        for (int i = 0; i < 3; ++i) {
            // Legs start at y = -12, -1 and 10; the first right leg runs (14,-12) to (24,-18) to
            // (29,-10).
            double y = -12 + i * 11;
            cairo_move_to(cr, s * 14, y);
            cairo_line_to(cr, s * 24, y - 6 + i * 3);
            cairo_line_to(cr, s * 29, y + 2 + i * 4);
            // A wide dark stroke and then a thin light one over the same path give each leg an
            // outline.
            setColour(cr, kDarkHull);
            cairo_set_line_width(cr, 3.2);
            cairo_stroke_preserve(cr);
            setColour(cr, lighten(kHull, 0.3));
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        }
    // mandible guns at (-25, +27) and (+24, +27)
    barrel(cr, -24.5, 27, -0.5, 1, 14, 5, a);
    barrel(cr, 24, 27, 0.5, 1, 14, 5, a);
    roundRect(cr, -17, -20, 34, 40, 6);
    metalFill(cr, kHull, -17, -20, 17, 20);
    // shell seam and eyes
    cairo_move_to(cr, 0, -20);
    cairo_line_to(cr, 0, 20);
    setColour(cr, kDarkHull);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    roundRect(cr, -12, -16, 24, 8, 3);
    setColour(cr, rgb255(30, 30, 40));
    cairo_fill(cr);
    glow(cr, -6, -12, 4, a);
    glow(cr, 6, -12, 4, a);
    energyCore(cr, 0, 6, 5, a);
}

void paintShotBox(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(255, 70, 60);
    centre(cr, e);
    barrel(cr, 25, 22, 0.2, 1, 12, 6, a);
    barrel(cr, -25, 22, -0.2, 1, 12, 6, a);
    barrel(cr, 0, 30, 0, 1, 14, 7, a);
    polygon(
        cr,
        {{-22, -26}, {22, -26}, {28, -18}, {28, 16}, {20, 24}, {-20, 24}, {-28, 16}, {-28, -18}});
    metalFill(cr, kHull, -28, -26, 28, 24);
    // armour plates
    for (double s : {-1.0, 1.0}) {
        // Plates cover x -24..-8 and 8..24. Their gradient from (0,-20) to (0,16) is purely
        // vertical.
        roundRect(cr, s > 0 ? 8 : -24, -20, 16, 36, 3);
        metalFill(cr, lighten(kHull, 0.1), 0, -20, 0, 16, 1);
    }
    // top hatch at (-2, -11)
    cairo_arc(cr, -2, -11, 6, 0, 2 * M_PI);
    metalFill(cr, kDarkHull, -8, -17, 4, -5, 1);
    glow(cr, -2, -11, 4, a);
    energyCore(cr, 0, 8, 5, a);
    cairo_move_to(cr, -24, 20);
    cairo_line_to(cr, 24, 20);
    neonStroke(cr, a, 1.0);
}

// Spins: a four-armed gear with a gun at the end of every arm.
void paintBulleter(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(60, 230, 255);
    centre(cr, e);
    // Each arm is drawn pointing up and then rotated a quarter turn; save/restore stops the
    // rotations from adding up.
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 2);
        polygon(cr, {{-8, -15}, {8, -15}, {11, -33}, {6, -39}, {-6, -39}, {-11, -33}});
        metalFill(cr, kHull, -11, -39, 11, -15);
        glow(cr, 0, -37, 4.5, a);
        cairo_move_to(cr, 0, -18);
        cairo_line_to(cr, 0, -32);
        neonStroke(cr, a, 1.2);
        cairo_restore(cr);
    }
    // gear teeth
    cairo_new_path(cr);
    // Each 22.5° step draws radius 22 over its first half and radius 18 over its second, and
    // cairo's joining lines form the flanks. For i=0 that is 0..π/16 outer, then π/16..π/8 inner.
    for (int i = 0; i < 16; ++i) {
        double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
        cairo_arc(cr, 0, 0, 22, a0, a1);
        cairo_arc(cr, 0, 0, 18, a1, a0 + M_PI / 8);
    }
    cairo_close_path(cr);
    metalFill(cr, kDarkHull, -22, -22, 22, 22);
    cairo_arc(cr, 0, 0, 15, 0, 2 * M_PI);
    metalFill(cr, kHull, -15, -15, 15, 15);
    energyCore(cr, 0, 0, 8, a);
}

void paintElecShooter(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(255, 240, 90);
    Rgb bolt2 = rgb255(140, 200, 255);
    centre(cr, e);
    barrel(cr, 25, 2, 1, 0, 10, 6, a);
    barrel(cr, -25, 2, -1, 0, 10, 6, a);
    barrel(cr, 0, 26, 0, 1, 10, 7, a);
    cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI);
    metalFill(cr, kHull, -22, -22, 22, 22);
    // coils
    for (int i = 0; i < 3; ++i) {
        // Coils at radii 18, 14 and 10, each stroked separately.
        cairo_arc(cr, 0, 0, 18 - i * 4, 0, 2 * M_PI);
        setColour(cr, rgb255(190, 120, 60));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // spark emitter at (0, -13)
    cairo_move_to(cr, 0, -13);
    cairo_line_to(cr, -5, -20);
    cairo_line_to(cr, 2, -24);
    cairo_line_to(cr, -2, -30);
    neonStroke(cr, bolt2, 1.3);
    energyCore(cr, 0, 0, 7, a);
    energyCore(cr, 0, -13, 3, bolt2);
}

// Tall and narrow, with its row of wall emitters along the bottom edge.
void paintUbs(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(40, 240, 210);
    centre(cr, e);
    mirroredPolygon(cr, 0, {{0, -33}, {8, -31}, {14, -20}, {14, 20}, {20, 26}, {20, 31}, {0, 31}});
    metalFill(cr, kHull, -20, -33, 20, 31);
    for (int i = 1; i <= 5; ++i) {
        // Emitters sit at x = -16, -8, 0, 8, 16, with their glows at y 31 on the hull's bottom
        // edge.
        double x = -24 + 8 * i;
        roundRect(cr, x - 2.5, 26, 5, 7, 1.5);
        setColour(cr, kDarkHull);
        cairo_fill(cr);
        glow(cr, x, 31, 3.2, a);
    }
    // Four rungs at y -18, -8, 2, 12 share one path and one neon stroke.
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, -9, -18 + i * 10);
        cairo_line_to(cr, 9, -18 + i * 10);
    }
    neonStroke(cr, a, 1.0);
    energyCore(cr, 0, -6, 5, a);
}

// A five-pointed star with a lightning core.
void paintLsa(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(255, 230, 60);
    centre(cr, e);
    barrel(cr, 25, 0, 1, 0, 10, 6, a);
    barrel(cr, -25, 0, -1, 0, 10, 6, a);
    barrel(cr, 0, 25, 0, 1, 10, 6, a);
    // With no current point, cairo treats the first line_to as a move_to, so the loop can begin
    // with it.
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Vertices alternate between radius 30 and radius 13 every 36°, starting straight up,
        // which gives five points.
        double ang = -M_PI / 2 + i * M_PI / 5, r = (i % 2) ? 13 : 30;
        cairo_line_to(cr, std::cos(ang) * r, std::sin(ang) * r);
    }
    cairo_close_path(cr);
    metalFill(cr, rgb255(120, 110, 70), -30, -30, 30, 30);
    cairo_move_to(cr, 3, -16);
    cairo_line_to(cr, -5, 1);
    cairo_line_to(cr, 4, 1);
    cairo_line_to(cr, -3, 16);
    neonStroke(cr, rgb255(255, 255, 200), 1.8);
    glow(cr, 0, 0, 12, a, 0.5);
}

// ---- the training balls of stages 3-5 (bright floor: strong colours) ----

void ball(cairo_t* cr, double x, double y, double r, Rgb c) {
    // The inner circle sits 0.35r up and left, putting the highlight top-left; the outline stroke
    // consumes the path.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.35, r * 0.1, x, y, r);
    Rgb hi = lighten(c, 0.6), lo = darken(c, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, darken(c, 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void paintTestBallA(cairo_t* cr, const Entry& e) {
    Rgb c = rgb255(40, 110, 230);
    centre(cr, e);
    ball(cr, 0, 0, 47, c);
    // equator band with ports
    cairo_save(cr);
    // The clip trims the 100 px band to the ball's round edge, and the restore below removes it.
    cairo_arc(cr, 0, 0, 46, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_rectangle(cr, -50, -7, 100, 14);
    metalFill(cr, rgb255(200, 205, 215), 0, -7, 0, 7, 1.2);
    cairo_restore(cr);
    // Seven port lights from x -36 to 36, 12 apart.
    for (int i = -3; i <= 3; ++i) glow(cr, i * 12, 0, 3, rgb255(255, 255, 160));
    // text() takes the top edge, so y -40 sets the letter near the ball's top.
    text(cr, "A", "IPAGothic", 26, true, 0, -40, {1, 1, 1}, 0.5, 0.85);
    energyCore(cr, 0, 22, 7, rgb255(120, 220, 255));
}

// Faces DOWN when it flies (its burst muzzle sits a little above centre).
void paintTestBallB(cairo_t* cr, const Entry& e) {
    Rgb c = rgb255(240, 150, 20);
    centre(cr, e);
    ball(cr, 0, 0, 47, c);
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, s * 44, -14);
        cairo_curve_to(cr, s * 20, -4, s * 20, 4, s * 44, 14);
        setColour(cr, darken(c, 0.5));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // face looking down
    roundRect(cr, -22, 12, 44, 16, 8);
    setColour(cr, rgb255(40, 30, 20));
    cairo_fill(cr);
    glow(cr, -10, 20, 6, rgb255(255, 80, 40));
    glow(cr, 10, 20, 6, rgb255(255, 80, 40));
    text(cr, "B", "IPAGothic", 26, true, 0, -42, {1, 1, 1}, 0.5, 0.85);
    energyCore(cr, 0, -7, 6, rgb255(255, 240, 150));
}

// A ball low in a tall canvas, with a crest above it and a nozzle below.
void paintTestBallC(cairo_t* cr, const Entry& e) {
    Rgb c = rgb255(30, 170, 90);
    // This painter skips centre(): x is measured via bx from the canvas centre, and y from the
    // canvas top.
    double bx = e.w / 2.0, by = 76;
    // crest
    mirroredPolygon(cr, bx, {{0, 2}, {6, 10}, {14, 30}, {22, 52}, {0, 58}});
    metalFill(cr, rgb255(200, 60, 60), bx - 22, 2, bx + 22, 58);
    cairo_move_to(cr, bx, 6);
    cairo_line_to(cr, bx, 48);
    neonStroke(cr, rgb255(255, 220, 120), 1.5);
    // nozzle near (32, 98)
    roundRect(cr, bx - 7, 90, 14, 16, 3);
    metalFill(cr, kDarkHull, bx - 7, 90, bx + 7, 106);
    glow(cr, bx, 101, 5, rgb255(255, 255, 150));
    ball(cr, bx, by, 29, c);
    text(cr, "C", "IPAGothic", 22, true, bx, by - 14, {1, 1, 1}, 0.5, 0.9);
}

// Spins: a four-bladed pinwheel with guns at 30 px.
void paintTestBallD(cairo_t* cr, const Entry& e) {
    Rgb c = rgb255(220, 40, 170);
    centre(cr, e);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 2);
        cairo_move_to(cr, 0, -12);
        // Each blade curves out to (46,-14) and back to (12,0); the four are rotated a quarter
        // turn apart.
        cairo_curve_to(cr, 20, -20, 40, -34, 46, -14);
        cairo_curve_to(cr, 40, -4, 24, 2, 12, 0);
        cairo_close_path(cr);
        metalFill(cr, lighten(c, 0.1), 0, -40, 46, 0);
        cairo_restore(cr);
    }
    ball(cr, 0, 0, 26, rgb255(245, 245, 250));
    // Gun lights sit on the axes at radius 30: (30,0), (0,30), (-30,0), (0,-30).
    for (int i = 0; i < 4; ++i) {
        double ang = i * M_PI / 2;
        glow(cr, std::cos(ang) * 30, std::sin(ang) * 30, 5, rgb255(255, 230, 90));
    }
    text(cr, "D", "IPAGothic", 24, true, 0, -14, c, 0.5);
}

// ---- stages 7-8: connection cutters ----

void paintConnectCutter1(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(255, 60, 200);
    centre(cr, e);
    // three cutting blades
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        // Blade rotations are π/3, π and 5π/3, a third of a turn apart.
        cairo_rotate(cr, i * 2 * M_PI / 3 + M_PI / 3);
        cairo_move_to(cr, 0, -30);
        cairo_curve_to(cr, 30, -48, 40, -20, 52, -8);
        cairo_curve_to(cr, 36, -14, 24, -10, 20, 0);
        cairo_close_path(cr);
        metalFill(cr, rgb255(170, 175, 190), 0, -48, 52, 0);
        cairo_restore(cr);
    }
    barrel(cr, 0, 50, 0, 1, 14, 8, a);
    barrel(cr, 43, 16, 1, 0.4, 12, 7, a);
    barrel(cr, -43, 16, -1, 0.4, 12, 7, a);
    barrel(cr, 0, -53, 0, -1, 12, 7, a);
    // The hull disc goes over the blade roots and the barrels' back ends.
    cairo_arc(cr, 0, 0, 34, 0, 2 * M_PI);
    metalFill(cr, kHull, -34, -34, 34, 34);
    ring(cr, 27, a, 2);
    // a cut cable
    cairo_move_to(cr, -18, 0);
    cairo_line_to(cr, -5, 0);
    cairo_move_to(cr, 5, 0);
    cairo_line_to(cr, 18, 0);
    neonStroke(cr, rgb255(120, 240, 255), 2);
    energyCore(cr, 0, 0, 7, a);
}

void paintConnectCutter2(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(255, 140, 30);
    centre(cr, e);
    barrel(cr, 48, 16, 1, 0.3, 14, 8, a);
    barrel(cr, -48, 16, -1, 0.3, 14, 8, a);
    barrel(cr, 0, 50, 0, 1, 14, 8, a);
    // X-shaped connector frame
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        // Arms point along the diagonals: 45° plus quarter turns.
        cairo_rotate(cr, M_PI / 4 + i * M_PI / 2);
        polygon(cr, {{-9, -20}, {9, -20}, {12, -50}, {0, -55}, {-12, -50}});
        metalFill(cr, kHull, -12, -55, 12, -20);
        cairo_move_to(cr, 0, -24);
        cairo_line_to(cr, 0, -48);
        neonStroke(cr, a, 1.2);
        cairo_restore(cr);
    }
    roundRect(cr, -30, -30, 60, 60, 10);
    metalFill(cr, kDarkHull, -30, -30, 30, 30);
    roundRect(cr, -20, -20, 40, 40, 6);
    metalFill(cr, kHull, -20, -20, 20, 20);
    for (int i = 0; i < 4; ++i) {
        double y = -12 + i * 8;
        cairo_move_to(cr, -14, y);
        cairo_line_to(cr, 14, y);
    }
    neonStroke(cr, a, 0.8);
    energyCore(cr, 0, 0, 7, rgb255(255, 220, 120));
}

// ---- stages 9-11 fighters: noses point DOWN ----

void paintDroneGreen(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(80, 240, 110);
    centre(cr, e);
    cairo_arc(cr, 0, -2, 17, 0, 2 * M_PI);
    metalFill(cr, rgb255(70, 110, 80), -17, -19, 17, 15);
    // sensor dish at the nose
    cairo_arc(cr, 0, 13, 9, 0, M_PI);
    cairo_close_path(cr);
    metalFill(cr, rgb255(200, 210, 200), -9, 13, 9, 22);
    glow(cr, 0, 17, 4, a);
    for (double s : {-1.0, 1.0}) {
        polygon(cr, {{s * 14, -10}, {s * 22, -16}, {s * 22, 6}, {s * 15, 4}});
        metalFill(cr, kHull, s * 14, -16, s * 22, 6, 1);
    }
    ring(cr, 11, a, 1.2);
    energyCore(cr, 0, -2, 5, a);
}

void paintDroneBlue(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(80, 160, 255);
    centre(cr, e);
    mirroredPolygon(cr, 0, {{0, -22}, {6, -18}, {8, 4}, {5, 18}, {0, 23}});
    metalFill(cr, rgb255(70, 90, 140), -8, -22, 8, 23);
    for (double s : {-1.0, 1.0}) {
        polygon(cr, {{s * 7, -12}, {s * 21, -20}, {s * 21, -8}, {s * 7, 2}});
        metalFill(cr, kHull, s * 7, -20, s * 21, 2, 1);
        glow(cr, s * 19, -14, 3, a);
    }
    cairo_move_to(cr, 0, -16);
    cairo_line_to(cr, 0, 12);
    neonStroke(cr, a, 1.2);
    energyCore(cr, 0, 9, 3.5, a);  // muzzle 9 px ahead
}

void paintDroneRed(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(255, 60, 50);
    centre(cr, e);
    mirroredPolygon(cr, 0, {{0, -14}, {10, -20}, {22, -16}, {14, 2}, {6, 12}, {0, 20}});
    metalFill(cr, rgb255(140, 60, 60), -22, -20, 22, 20);
    barrel(cr, 0, 19, 0, 1, 10, 5, a);
    for (double s : {-1.0, 1.0}) {
        // Both diagonals share one path and one neonStroke.
        cairo_move_to(cr, s * 18, -15);
        cairo_line_to(cr, s * 5, 8);
    }
    neonStroke(cr, a, 1.2);
    energyCore(cr, 0, 4, 4, rgb255(255, 200, 120));
}

void paintDroneDefender(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(120, 255, 240);
    centre(cr, e);
    // a crescent shield facing forward (down), its gun behind (up)
    cairo_arc(cr, 0, -4, 21, M_PI * 0.1, M_PI * 0.9);
    cairo_arc_negative(cr, 0, -12, 16, M_PI * 0.85, M_PI * 0.15);
    cairo_close_path(cr);
    metalFill(cr, rgb255(170, 190, 200), -21, -4, 21, 17);
    cairo_arc(cr, 0, -6, 11, 0, 2 * M_PI);
    metalFill(cr, kHull, -11, -17, 11, 5);
    barrel(cr, 0, -18, 0, -1, 7, 5, a);
    cairo_arc(cr, 0, -4, 19, M_PI * 0.15, M_PI * 0.85);
    neonStroke(cr, a, 1.2);
    energyCore(cr, 0, -6, 4.5, a);
}

void paintDroneDetector(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(255, 220, 80);
    centre(cr, e);
    // antenna mast and dish towards the nose
    cairo_move_to(cr, -15, -18);
    cairo_line_to(cr, 0, 0);
    cairo_line_to(cr, 15, -18);
    setColour(cr, lighten(kHull, 0.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundRect(cr, -12, -12, 24, 22, 5);
    metalFill(cr, rgb255(120, 110, 80), -12, -12, 12, 10);
    cairo_arc(cr, 0, 14, 8, 0, M_PI);
    cairo_close_path(cr);
    metalFill(cr, rgb255(220, 220, 210), -8, 14, 8, 22);
    glow(cr, 0, 16, 4, a);
    for (int i = 1; i <= 3; ++i) {
        // Angles 1.25π to 1.75π lie above the centre; the radii are 10.5, 15 and 19.5, each
        // stroked on its own.
        cairo_arc(cr, 0, -2, 6 + i * 4.5, M_PI * 1.25, M_PI * 1.75);
        neonStroke(cr, a, 0.9);
    }
    glow(cr, -15, -18, 3, a);
    glow(cr, 15, -18, 3, a);
}

void paintDroneRunner(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(255, 150, 40);
    centre(cr, e);
    mirroredPolygon(cr, 0, {{0, 23}, {6, 8}, {20, -14}, {12, -18}, {5, -12}, {0, -18}});
    metalFill(cr, rgb255(150, 100, 60), -20, -18, 20, 23);
    glow(cr, -6, -18, 5, a);
    glow(cr, 6, -18, 5, a);
    cairo_move_to(cr, 0, 18);
    cairo_line_to(cr, 0, -10);
    neonStroke(cr, a, 1.4);
    energyCore(cr, 0, 4, 3.5, {1, 0.9, 0.6});
}

void paintDroneCommando(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(240, 90, 255);
    centre(cr, e);
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) {
        // Twelve vertices alternate radius 21 and 12 every 30°, offset 15°, making a six-pointed
        // star.
        double ang = i * M_PI / 6 + M_PI / 12, r = (i % 2) ? 12 : 21;
        cairo_line_to(cr, std::cos(ang) * r, std::sin(ang) * r);
    }
    cairo_close_path(cr);
    metalFill(cr, rgb255(110, 70, 120), -21, -21, 21, 21);
    // its three guns at (0, -9) and (+-11, -9) in its own frame: the gun row
    // across its back.
    for (double x : {-11.0, 0.0, 11.0}) glow(cr, x, -9, 3.5, a);
    ring(cr, 8, a, 1.2);
    energyCore(cr, 0, 4, 4, a);
}

// A wide flat flying wing that drops a spray of items.
void paintFlyingWing(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(255, 240, 160);
    centre(cr, e);
    mirroredPolygon(
        cr, 0, {{0, -30}, {20, -22}, {62, 4}, {62, 12}, {40, 14}, {24, 24}, {10, 20}, {0, 34}});
    metalFill(cr, rgb255(90, 100, 120), -62, -30, 62, 34);
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, s * 8, -18);
        cairo_line_to(cr, s * 56, 8);
        neonStroke(cr, rgb255(120, 200, 255), 1.2);
        glow(cr, s * 10.5, 30, 4, a);
        // Three dots, 7 px apart outward from x 30: 30, 37, 44 on the right, mirrored on the left.
        dotRow(cr, s * 30, 11, s * 7, 0, 3, 1.6, rgb255(255, 90, 90));
    }
    energyCore(cr, 0, 4, 6, rgb255(120, 200, 255));
    glow(cr, 0, 13, 4, a);
}

// ---- bosses' options ----

// RedData's watermelon minions.
void paintRedOption(cairo_t* cr, const Entry& e) {
    centre(cr, e);
    ball(cr, 0, 0, 29, rgb255(40, 150, 60));
    cairo_save(cr);
    // Clipping to radius 28 keeps the dark stripes, at x = -27 to 27 every 9 px, inside the rind.
    cairo_arc(cr, 0, 0, 28, 0, 2 * M_PI);
    cairo_clip(cr);
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, i * 9, -30);
        cairo_curve_to(cr, i * 9 + 6, -10, i * 9 - 6, 10, i * 9, 30);
        setColour(cr, rgb255(15, 70, 25));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_arc(cr, 0, 0, 17, 0, 2 * M_PI);
    setColour(cr, rgb255(230, 40, 60));
    cairo_fill(cr);
    // Six seeds at radius 10, one every 60°, on the red flesh.
    for (int i = 0; i < 6; ++i) {
        double ang = i * M_PI / 3;
        setColour(cr, rgb255(30, 10, 10));
        cairo_arc(cr, std::cos(ang) * 10, std::sin(ang) * 10, 1.8, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    energyCore(cr, 0, 0, 5, rgb255(255, 120, 120));
}

// IV's spinning register cells: a chip with pins.
void paintRegisterOption(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(255, 60, 90);
    centre(cr, e);
    for (int s = 0; s < 4; ++s) {
        cairo_save(cr);
        cairo_rotate(cr, s * M_PI / 2);
        // Pins are centred at -14, -7, 0, 7, 14 and span y -30 to -20. The body drawn afterwards
        // covers their inner 1 px.
        for (int i = -2; i <= 2; ++i) {
            cairo_rectangle(cr, i * 7 - 2, -30, 4, 10);
            setColour(cr, rgb255(210, 190, 120));
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    roundRect(cr, -21, -21, 42, 42, 4);
    metalFill(cr, rgb255(40, 40, 48), -21, -21, 21, 21);
    text(cr, "REG", "IPAGothic", 11, true, 0, -16, rgb255(220, 220, 230), 0.5);
    energyCore(cr, 0, 6, 7, a);
}

void paintMdiopsBallOption(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(255, 90, 220);
    centre(cr, e);
    // Three spokes a third of a turn apart, each with a glow near its tip.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * 2 * M_PI / 3);
        polygon(cr, {{-5, -10}, {5, -10}, {3, -27}, {-3, -27}});
        metalFill(cr, kHull, -5, -27, 5, -10, 1);
        glow(cr, 0, -25, 3, a);
        cairo_restore(cr);
    }
    ball(cr, 0, 0, 16, rgb255(120, 60, 140));
    ring(cr, 11, a, 1.2);
    energyCore(cr, 0, 0, 5, a);
}

// The terminal: a square port body; after activation a head with its barrel
// pointing down to the bottom edge is drawn over it.
void paintMdiopsTerminalBody(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(120, 220, 255);
    centre(cr, e);
    roundRect(cr, -48, -48, 96, 96, 12);
    metalFill(cr, kDarkHull, -48, -48, 48, 48);
    roundRect(cr, -38, -38, 76, 76, 8);
    metalFill(cr, kHull, -38, -38, 38, 38);
    // Six grille rows from y -28 to 27, split left and right around the central port.
    for (int i = 0; i < 6; ++i) {
        double y = -28 + i * 11;
        cairo_move_to(cr, -30, y);
        cairo_line_to(cr, -10, y);
        cairo_move_to(cr, 10, y);
        cairo_line_to(cr, 30, y);
    }
    neonStroke(cr, a, 1.0);
    cairo_arc(cr, 0, 0, 14, 0, 2 * M_PI);
    metalFill(cr, rgb255(30, 35, 45), -14, -14, 14, 14);
    energyCore(cr, 0, 0, 8, a);
}

void paintMdiopsTerminalHead(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(255, 90, 220);
    centre(cr, e);
    // The muzzle is at y 50 and the barrel reaches back to y 16, under the head disc drawn next.
    barrel(cr, 0, 50, 0, 1, 34, 16, a);
    cairo_arc(cr, 0, 0, 26, 0, 2 * M_PI);
    metalFill(cr, rgb255(120, 70, 130), -26, -26, 26, 26);
    for (double s : {-1.0, 1.0}) {
        polygon(cr, {{s * 20, -16}, {s * 36, -24}, {s * 36, 10}, {s * 22, 14}});
        metalFill(cr, kHull, s * 20, -24, s * 36, 14, 1);
    }
    ring(cr, 18, a, 1.5);
    energyCore(cr, 0, 0, 8, a);
}

// Tukuyomi's wing pods, facing DOWN along their travel.
void paintWingOption(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(200, 220, 255);
    centre(cr, e);
    // Nose tip at (0,19), pointing down.
    mirroredPolygon(cr, 0, {{0, 19}, {5, 12}, {15, -8}, {15, -16}, {6, -12}, {0, -19}});
    metalFill(cr, rgb255(140, 145, 155), -15, -19, 15, 19);
    cairo_move_to(cr, 0, 14);
    cairo_line_to(cr, 0, -12);
    neonStroke(cr, a, 1);
    energyCore(cr, 0, 0, 4, a);
}

}  // namespace

// Binds each name to its enemy painter.
void addEnemyPainters(PainterTable& t) {
    t["collector"] = paintCollector;
    t["insect_box"] = paintInsectBox;
    t["shot_box"] = paintShotBox;
    t["bulleter"] = paintBulleter;
    t["elec_shooter"] = paintElecShooter;
    t["ubs"] = paintUbs;
    t["lsa"] = paintLsa;
    t["testball_a"] = paintTestBallA;
    t["testball_b"] = paintTestBallB;
    t["testball_c"] = paintTestBallC;
    t["testball_d"] = paintTestBallD;
    t["connect_cutter1"] = paintConnectCutter1;
    t["connect_cutter2"] = paintConnectCutter2;
    t["drone_green"] = paintDroneGreen;
    t["drone_blue"] = paintDroneBlue;
    t["drone_red"] = paintDroneRed;
    t["drone_defender"] = paintDroneDefender;
    t["drone_detector"] = paintDroneDetector;
    t["drone_runner"] = paintDroneRunner;
    t["drone_commando"] = paintDroneCommando;
    t["flying_wing"] = paintFlyingWing;
    t["red_option"] = paintRedOption;
    t["register_option"] = paintRegisterOption;
    t["mdiops_ball_option"] = paintMdiopsBallOption;
    t["mdiops_terminal_body"] = paintMdiopsTerminalBody;
    t["mdiops_terminal_head"] = paintMdiopsTerminalHead;
    t["wing_option"] = paintWingOption;
}

}  // namespace packgen
