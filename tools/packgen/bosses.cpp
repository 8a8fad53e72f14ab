// Boss programs: large machines whose guns sit where their shots leave.
#include <cmath>

#include "packgen.hpp"

namespace packgen {
namespace {

// Shared mid-grey hull colour, used by turrets, ears, drums and ring plates across several bosses.
const Rgb kHull = rgb255(84, 94, 112);
// Darker hull shade, used for gun bays, jaw plates, barrels and the backing disc of every port().
const Rgb kDarkHull = rgb255(46, 50, 62);

// Moves the origin to the canvas centre, so each painter that calls it first works in coordinates
// relative to the middle; every boss painter here does so before drawing.
void centre(cairo_t* cr, const Entry& e) { cairo_translate(cr, e.w / 2.0, e.h / 2.0); }

// Draws a gun port: a dark metal disc of radius r with a coloured glow just inside it. The box
// given to metalFill is the disc's bounding square, from (x - r, y - r) to (x + r, y + r).
void port(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    metalFill(cr, kDarkHull, x - r, y - r, x + r, y + r, 1.2);
    glow(cr, x, y, r * 0.9, c);
}

// Scatters n random circuit traces whose start points lie inside the box; each is a straight run,
// a bent tail and a dot at the start. Tails can reach past the box by up to 40 + 20 units, so
// callers draw their outline strokes afterwards to sit on top.
void circuitTraces(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, int n, Rgb c,
                   double w) {
    for (int i = 0; i < n; ++i) {
        // The start point is uniform in the box, and the random draws come from the caller's rng,
        // so the pattern follows that rng's seed.
        double x = rng.range(x0, x1), y = rng.range(y0, y1);
        cairo_move_to(cr, x, y);
        double len = rng.range(10, 40);
        bool horiz = rng.below(2);
        // The first run is 10 to 40 long and goes left, right, up or down.
        double nx = horiz ? x + (rng.below(2) ? len : -len) : x,
               ny = horiz ? y : y + (rng.below(2) ? len : -len);
        cairo_line_to(cr, nx, ny);
        double d = rng.range(6, 20) * (rng.below(2) ? 1 : -1);
        // The tail adds d to x. For a horizontal run it also adds d to y, giving a 45-degree bend.
        // For a vertical run it adds |d| to y, so the kink always heads downward.
        cairo_line_to(cr, nx + (horiz ? d : d), ny + (horiz ? d : std::abs(d)));
        neonStroke(cr, c, w);
        setColour(cr, lighten(c, 0.5));
        // The start dot's radius scales with the line width; w = 1.5 gives a radius of 1.95.
        cairo_arc(cr, x, y, w * 1.3, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// Stage 1: CrackHead, a cracked dome with a jaw of guns underneath.
void paintCrackHead(cairo_t* cr, const Entry& e) {
    // Accent colour for the crack, eyes and gun glows.
    Rgb a = rgb255(255, 50, 40);
    centre(cr, e);
    // The seed comes from the entry's file name and here only drives the crack's random walk.
    Rng rng(hashName(e.file));
    // jaw: a row of gun towers along the bottom
    const double guns[][2] = {{-61, 123}, {108, 135}, {-138, 122},
                              {-30, 127}, {143, 109}, {-14, 141}};
    // The jaw plate is drawn before the dome so that the dome, which reaches down to about y 89,
    // covers its top edge.
    polygon(cr, {{-140, 60}, {140, 60}, {146, 100}, {110, 120}, {-110, 120}, {-146, 100}});
    metalFill(cr, kDarkHull, -146, 60, 146, 120);
    // Each tower runs from y 80 down to its own tip, with the glow 2 units above the tip; {-61,
    // 123} gives a tower from 80 to 123 with its glow at (-61, 121).
    for (auto& g : guns) {
        polygon(cr, {{g[0] - 7, 80}, {g[0] + 7, 80}, {g[0] + 5, g[1]}, {g[0] - 5, g[1]}});
        metalFill(cr, kHull, g[0] - 7, 80, g[0] + 7, g[1], 1);
        glow(cr, g[0], g[1] - 2, 6, a);
    }
    // side ear at (-137, +9)
    polygon(cr, {{-110, -20}, {-145, -5}, {-145, 25}, {-110, 35}});
    // Like the jaw, the ear is painted before the dome so the dome overlaps its inner side.
    metalFill(cr, kHull, -145, -20, -110, 35);
    // The glow marks the ear's muzzle at (-140, 9).
    glow(cr, -140, 9, 7, a);
    // the dome
    cairo_arc(cr, 0, 10, 118, M_PI, 2 * M_PI);
    // The arc from pi to 2 pi is the upper half-circle in cairo's y-down space, centred at (0, 10)
    // with radius 118, so its top is at y -108. That matches the fill box, and the path then
    // closes through a shallow curve below.
    cairo_line_to(cr, 118, 70);
    cairo_curve_to(cr, 80, 95, -80, 95, -118, 70);
    cairo_close_path(cr);
    // This call fills the whole closed dome shape at once.
    metalFill(cr, rgb255(110, 105, 115), -118, -108, 118, 95, 2.5);
    // armour ribs
    for (int i = -3; i <= 3; ++i) {
        // The seven ribs fan out; the top points drop by 8 per step from the centre, so i = 3
        // starts at (90, -76) and ends at (108, 70).
        cairo_move_to(cr, i * 30, -100 + std::abs(i) * 8);
        cairo_curve_to(cr, i * 36, -40, i * 38, 20, i * 36, 70);
        // The ribs are stroked at 60% alpha so the dome's metal shows through.
        setColour(cr, kDarkHull, 0.6);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // the crack: a jagged glowing fissure across the dome
    cairo_move_to(cr, -20, -106);
    // The crack is a random walk starting at (-20, -106).
    double x = -20, y = -106;
    // Each step moves y down by 12 to 24, so the walk takes 7 to 13 steps and ends with y between
    // 40 and 64. x drifts by -18 to +22 per step.
    while (y < 40) {
        x += rng.range(-18, 22);
        y += rng.range(12, 24);
        cairo_line_to(cr, x, y);
    }
    neonStroke(cr, a, 3);
    // A short side branch off the main crack, drawn thinner.
    cairo_move_to(cr, 0, -60);
    cairo_line_to(cr, 40, -40);
    cairo_line_to(cr, 55, -55);
    neonStroke(cr, a, 2);
    // visor and eyes
    cairo_move_to(cr, -90, 20);
    // The visor is a closed band between two curves, filled near-black, and the eyes sit on it.
    cairo_curve_to(cr, -40, 45, 40, 45, 90, 20);
    cairo_line_to(cr, 80, 48);
    cairo_curve_to(cr, 40, 66, -40, 66, -80, 48);
    cairo_close_path(cr);
    setColour(cr, rgb255(20, 10, 14));
    cairo_fill(cr);
    // The two eyes are placed symmetrically at x = ±45.
    energyCore(cr, -45, 42, 11, a);
    energyCore(cr, 45, 42, 11, a);
    // top cannon at (0, -83)
    port(cr, 0, -83, 12, rgb255(255, 200, 80));
}

// Stage 2: CrashMaster, a tall wedge with a needle tip at the bottom.
void paintCrashMaster(cairo_t* cr, const Entry& e) {
    // Accent colour for the shoulder lines, needle glow, traces, ports and core.
    Rgb a = rgb255(190, 100, 255);
    centre(cr, e);
    Rng rng(hashName(e.file));
    // shoulders
    for (double s : {-1.0, 1.0}) {
        // s = -1 mirrors each shoulder plate and its neon line across x = 0.
        polygon(cr, {{s * 60, -150}, {s * 178, -120}, {s * 170, -40}, {s * 100, 20}, {s * 60, 0}});
        metalFill(cr, rgb255(95, 80, 120), s * 60, -150, s * 178, 20);
        cairo_move_to(cr, s * 80, -125);
        cairo_line_to(cr, s * 160, -105);
        cairo_line_to(cr, s * 150, -55);
        neonStroke(cr, a, 2);
    }
    // the wedge
    mirroredPolygon(cr, 4,
                    {{0, -196}, {40, -185}, {80, -120}, {78, 60}, {40, 130}, {8, 175}, {0, 196}});
    metalFill(cr, rgb255(120, 110, 140), -76, -196, 84, 196, 2.5);
    // needle tip
    mirroredPolygon(cr, 4, {{0, 140}, {6, 150}, {3, 195}, {0, 199}});
    // The needle tip is filled flat in a pale tone, with no metal gradient, and gets a glow near
    // its point at (4, 190).
    setColour(cr, rgb255(230, 210, 255));
    cairo_fill(cr);
    glow(cr, 4, 190, 10, a);
    // Eighteen traces are drawn over the wedge; they come after the needle and before the gun bay,
    // so the ports and core cover any traces beneath them.
    circuitTraces(cr, rng, -50, -170, 55, 90, 18, a, 1.5);
    // gun bay
    const double ports[][2] = {{-65, 78}, {2, 84}, {71, 78}};
    // Three ports of radius 11 form the gun bay across the wedge at y ≈ 80.
    for (auto& p : ports) port(cr, p[0], p[1], 11, a);
    energyCore(cr, 4, -28, 18, a);
    // A neon ring of radius 28 circles the core of radius 18.
    cairo_arc(cr, 4, -28, 28, 0, 2 * M_PI);
    neonStroke(cr, a, 2);
}

// Stages 3-5: the three data fortresses share a frame; colour and inner
// detail set them apart.
void dataFortress(cairo_t* cr, const Entry& e, Rgb c, int sides,
                  const std::vector<std::pair<double, double>>& ports, const char* label) {
    // The label, ring count and colour are the only fixed parts of the frame; the painters below
    // choose the side count and port list.
    centre(cr, e);
    Rng rng(hashName(e.file));
    // outer frame
    cairo_new_path(cr);
    for (int i = 0; i < sides; ++i) {
        // Vertices start at the top (-pi/2) and step by 2 pi / sides. Only the octagon gets an
        // extra pi/8 turn, which puts a flat edge at the top. For a hexagon the steps are 60
        // degrees, starting with a vertex straight up.
        double ang = -M_PI / 2 + i * 2 * M_PI / sides + (sides == 8 ? M_PI / 8 : 0);
        // After cairo_new_path there is no current point, so the first line_to acts as a move_to.
        cairo_line_to(cr, std::cos(ang) * 196, std::sin(ang) * 196);
    }
    cairo_close_path(cr);
    // The outer ring at radius 196 is a darkened version of the fortress colour.
    metalFill(cr, darken(c, 0.35), -196, -196, 196, 196, 3);
    // Clears the path before the inner plate so the next line_to starts it afresh.
    cairo_new_path(cr);
    for (int i = 0; i < sides; ++i) {
        double ang = -M_PI / 2 + i * 2 * M_PI / sides + (sides == 8 ? M_PI / 8 : 0);
        cairo_line_to(cr, std::cos(ang) * 170, std::sin(ang) * 170);
    }
    cairo_close_path(cr);
    // The pale inner plate at radius 170 leaves a 26-unit dark rim of the outer frame.
    metalFill(cr, rgb255(200, 205, 215), -170, -170, 170, 170, 2);
    // data blocks round the ring
    for (int i = 0; i < 24; ++i) {
        // Twenty-four blocks step by 15 degrees; save and restore keep each rotation local to its
        // block.
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 12);
        // Each block spans radius 126 to 160, inside the plate at 170.
        roundRect(cr, -9, -160, 18, 34, 3);
        // When i % 3 is zero the block is darkened, so 8 blocks are dark and 16 are in the plain
        // colour.
        setColour(cr, (i % 3) ? c : darken(c, 0.4));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_arc(cr, 0, 0, 118, 0, 2 * M_PI);
    metalFill(cr, darken(c, 0.55), -118, -118, 118, 118, 2);
    // Twenty-six traces sit in a ±90 box on the inner disc. The disc edge is stroked afterwards,
    // so the neon ring sits over the trace ends.
    circuitTraces(cr, rng, -90, -90, 90, 90, 26, lighten(c, 0.3), 1.6);
    cairo_arc(cr, 0, 0, 118, 0, 2 * M_PI);
    neonStroke(cr, lighten(c, 0.2), 3);
    energyCore(cr, 0, 0, 34, lighten(c, 0.1));
    text(cr, label, "IPAGothic", 28, true, 0, 40, {1, 1, 1}, 0.5, 0.9);
    // Ports come last so they sit on top of every other layer. Some lie outside the inner disc;
    // for example (126, -69) is about 144 from the centre, on the block ring.
    for (auto& p : ports) port(cr, p.first, p.second, 14, lighten(c, 0.4));
}

void paintBlueData(cairo_t* cr, const Entry& e) {
    // A hexagon with three ports.
    dataFortress(cr, e, rgb255(30, 90, 230), 6, {{-65, 88}, {-35, -43}, {82, -50}}, "BLUE");
}
void paintYellowData(cairo_t* cr, const Entry& e) {
    // An octagon, which gets the pi/8 turn, with four ports.
    dataFortress(cr, e, rgb255(235, 180, 0), 8, {{72, -52}, {59, 122}, {-60, -110}, {-114, 52}},
                 "YELLOW");
}
void paintRedData(cairo_t* cr, const Entry& e) {
    // A dodecagon with five ports.
    dataFortress(cr, e, rgb255(220, 30, 40), 12,
                 {{27, 5}, {-37, -82}, {126, -69}, {-120, 54}, {17, -138}}, "RED");
}

// Stage 6: IntellegenceVessel, a round spinning vessel.
void paintIv(cairo_t* cr, const Entry& e) {
    // Accent colour for the pod glows, the inner ring and the core.
    Rgb a = rgb255(255, 50, 90);
    centre(cr, e);
    // Six turret pods at 60-degree steps, each running from radius 40 out to 71, with a glow at
    // its tip.
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 3);
        polygon(cr, {{-10, -40}, {10, -40}, {16, -68}, {0, -71}, {-16, -68}});
        metalFill(cr, kHull, -16, -71, 16, -40, 1.2);
        glow(cr, 0, -64, 5, a);
        cairo_restore(cr);
    }
    // The hull disc of radius 52 is drawn after the pods, so it covers their bases between radius
    // 40 and 52.
    cairo_arc(cr, 0, 0, 52, 0, 2 * M_PI);
    metalFill(cr, rgb255(70, 60, 80), -52, -52, 52, 52, 2);
    cairo_arc(cr, 0, 0, 44, 0, 2 * M_PI);
    neonStroke(cr, a, 2);
    // Three curved arms at 120-degree steps, drawn on the hull.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * 2 * M_PI / 3);
        cairo_move_to(cr, 0, -14);
        cairo_curve_to(cr, 20, -24, 30, -14, 36, -22);
        neonStroke(cr, rgb255(255, 170, 200), 1.5);
        cairo_restore(cr);
    }
    energyCore(cr, 0, 0, 16, a);
}

// Stage 7: CorrespondenceConnectionConverter, a spinning ring of plugs.
void paintCcc(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(60, 230, 255);
    Rgb gold = rgb255(255, 200, 60);
    centre(cr, e);
    // Eight plugs at 45-degree steps; each 32 × 40 body runs from y -148 to -108 in its rotated
    // frame.
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 4);
        roundRect(cr, -16, -148, 32, 40, 5);
        metalFill(cr, rgb255(180, 185, 195), -16, -148, 16, -108, 1.5);
        // Three gold pins, each 4 wide and 12 tall, sit at the outer end of every plug.
        for (double x : {-7.0, 0.0, 7.0}) {
            cairo_rectangle(cr, x - 2, -146, 4, 12);
            setColour(cr, gold);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    // The ring of radius 112 is drawn after the plugs and overlaps their inner ends from 108 to
    // 112.
    cairo_arc(cr, 0, 0, 112, 0, 2 * M_PI);
    metalFill(cr, kHull, -112, -112, 112, 112, 2.5);
    cairo_arc(cr, 0, 0, 92, 0, 2 * M_PI);
    metalFill(cr, kDarkHull, -92, -92, 92, 92, 2);
    // conversion paths between the ports
    for (int i = 0; i < 8; ++i) {
        // Each path joins a port angle to the one 135 degrees further round, pulled in through
        // radius 30. For i = 0 it runs from (88, 0) to about (-62.2, 62.2).
        double a0 = i * M_PI / 4, a1 = a0 + M_PI * 0.75;
        cairo_move_to(cr, std::cos(a0) * 88, std::sin(a0) * 88);
        cairo_curve_to(cr, std::cos(a0) * 30, std::sin(a0) * 30, std::cos(a1) * 30,
                       std::sin(a1) * 30, std::cos(a1) * 88, std::sin(a1) * 88);
        // Even paths are gold and odd paths are cyan.
        neonStroke(cr, (i % 2) ? a : gold, 1.6);
    }
    cairo_arc(cr, 0, 0, 28, 0, 2 * M_PI);
    neonStroke(cr, a, 3);
    energyCore(cr, 0, 0, 20, a);
    port(cr, 54, 105, 12, gold);
    port(cr, -55, 105, 12, gold);
    port(cr, 0, -28, 8, gold);
}

// Stage 8: MultipleDataInOutPreserveSystem, a spinning square with four
// emitter blocks in the middle of its edges.
void paintMdiops(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(255, 70, 210);
    centre(cr, e);
    Rng rng(hashName(e.file));
    // The outer square spans ±138 with 18-unit corners; the inner dark square spans ±112.
    roundRect(cr, -138, -138, 276, 276, 18);
    metalFill(cr, rgb255(80, 70, 100), -138, -138, 138, 138, 3);
    roundRect(cr, -112, -112, 224, 224, 12);
    metalFill(cr, kDarkHull, -112, -112, 112, 112, 2);
    // Thirty traces are drawn in a ±100 box over the inner square.
    circuitTraces(cr, rng, -100, -100, 100, 100, 30, a, 1.5);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        // Each pass rotates by 90 degrees, so one emitter block and one corner drum land on each
        // side and each corner.
        cairo_rotate(cr, i * M_PI / 2);
        // The emitter, from y -150 to -120, straddles the outer edge at -138.
        roundRect(cr, -36, -150, 72, 30, 5);
        metalFill(cr, rgb255(170, 160, 190), -36, -150, 36, -120, 1.5);
        // Five glows at x = -28, -14, 0, 14 and 28.
        for (int k = 0; k < 5; ++k) glow(cr, -28 + k * 14, -140, 5, a);
        // corner storage drums
        cairo_arc(cr, 112, -112, 20, 0, 2 * M_PI);
        // The drum at (112, -112) in the rotated frame ends up at a different corner on each pass.
        metalFill(cr, kHull, 92, -132, 132, -92, 1.5);
        cairo_arc(cr, 112, -112, 10, 0, 2 * M_PI);
        neonStroke(cr, rgb255(120, 220, 255), 1.5);
        cairo_restore(cr);
    }
    // The central square outline of 80 × 80 frames the core and its label.
    cairo_rectangle(cr, -40, -40, 80, 80);
    neonStroke(cr, a, 2.5);
    energyCore(cr, 0, 0, 26, a);
    text(cr, "I/O", "IPAGothic", 22, true, 0, 44, {1, 1, 1}, 0.5, 0.85);
}

// Stage 9: Tukuyomi, a wide low wing. The silhouette and Duzu002 share its
// 200 x 120 canvas.
void tukuyomiWing(cairo_t* cr) {
    // The wing spans x ±100 and y -44 to 56. The full-colour painter and the silhouette painter
    // both build this same path.
    mirroredPolygon(cr, 0,
                    {{0, -44},
                     {22, -40},
                     {60, -20},
                     {100, 10},
                     {98, 30},
                     {75, 36},
                     {40, 42},
                     {18, 50},
                     {0, 56}});
}

void paintTukuyomi(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(180, 140, 255);
    centre(cr, e);
    tukuyomiWing(cr);
    // The fill box matches the wing's extents.
    metalFill(cr, rgb255(200, 205, 220), -100, -44, 100, 56, 2);
    // gun row along the trailing edge (x - 90 + 15k, y + 39)
    for (int k = 0; k < 12; ++k) glow(cr, -90 + 15 * k, 37, 3.5, a);
    // Runs once per side; s mirrors the strut line and both ports across x = 0.
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, s * 16, -34);
        cairo_line_to(cr, s * 92, 14);
        neonStroke(cr, a, 1.5);
        port(cr, s * 30.5, 26, 6, a);
        port(cr, s * 88, 28, 6, a);
    }
    // the moon disc in the middle
    cairo_arc(cr, 0, 0, 26, 0, 2 * M_PI);
    // The moon disc is filled before the core is drawn on it.
    metalFill(cr, rgb255(90, 80, 130), -26, -26, 26, 26, 1.5);
    energyCore(cr, 0, 0, 14, rgb255(240, 230, 255));
    // A dark disc at 85% alpha, offset to (5, -4), covers most of the core of radius 14 and leaves
    // a lit crescent on its lower left.
    cairo_arc(cr, 5, -4, 11, 0, 2 * M_PI);
    setColour(cr, rgb255(90, 80, 130), 0.85);
    cairo_fill(cr);
    glow(cr, 0, 11, 4, a);
}

// Only the wing outline is drawn, with no detail, in near-black.
void paintTukuyomiSilhouette(cairo_t* cr, const Entry& e) {
    centre(cr, e);
    tukuyomiWing(cr);
    setColour(cr, rgb255(4, 2, 10));
    // fill_preserve keeps the wing path so the same outline can then be stroked.
    cairo_fill_preserve(cr);
    setColour(cr, rgb255(60, 40, 90), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Stage 10: Susanoo, a fortress with guns lining both flanks.
void paintSusanoo(cairo_t* cr, const Entry& e) {
    // Accent colour for the gun glows, ports, traces and core.
    Rgb a = rgb255(120, 255, 120);
    centre(cr, e);
    Rng rng(hashName(e.file));
    mirroredPolygon(cr, 0,
                    {{0, -136},
                     {70, -130},
                     {110, -100},
                     {128, -40},
                     {128, 60},
                     {100, 110},
                     {40, 132},
                     {0, 138}});
    metalFill(cr, rgb255(90, 100, 80), -128, -136, 128, 138, 3);
    // gun galleries on the flanks: 13 pairs from dy -109 to +51
    for (double s : {-1.0, 1.0}) {
        // Each gallery is 50 wide, spanning x 80 to 130 or -130 to -80, and y -118 to 62.
        roundRect(cr, s > 0 ? 80 : -130, -118, 50, 180, 8);
        metalFill(cr, rgb255(70, 75, 65), 0, -118, 0, 62, 1.5);
        for (int i = 0; i < 13; ++i) {
            // dy steps by 160/12 ≈ 13.33 from -109 to +51. dx cycles 87, 99, 111, 123 to stagger
            // the barrels. For i = 5, dy ≈ -42.33 and dx = 99.
            double dy = -109 + i * (160.0 / 12), dx = 87 + (i % 4) * 12;
            polygon(cr, {{s * dx, dy - 3},
                         {s * (dx + 14), dy - 3},
                         {s * (dx + 14), dy + 3},
                         {s * dx, dy + 3}});
            setColour(cr, kDarkHull);
            cairo_fill(cr);
            // The glow sits 12 along the 14-long barrel, near its muzzle.
            glow(cr, s * (dx + 12), dy, 3.5, a);
        }
        port(cr, s * 124, 52, 8, a);
        port(cr, s * 104, -90, 8, a);
        port(cr, s * 97, 71, 7, a);
        port(cr, s * 97, -71, 7, a);
    }
    // the keep
    roundRect(cr, -62, -90, 124, 170, 14);
    // The keep's fill box matches its rounded rect, from (-62, -90) to (62, 80).
    metalFill(cr, rgb255(120, 130, 105), -62, -90, 62, 80, 2);
    circuitTraces(cr, rng, -50, -80, 50, 60, 16, a, 1.4);
    // chains across the keep
    for (int i = 0; i < 9; ++i) {
        cairo_save(cr);
        // Nine links, 12 apart from x -48 to 48; odd links sit 2 lower.
        cairo_translate(cr, -48 + i * 12, -20 + (i % 2) * 2);
        // The scale squashes each link's circle into a 6 × 3.6 ellipse.
        cairo_scale(cr, 1, 0.6);
        cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
        // Restoring before the stroke keeps the path as built but draws the 2-wide line
        // unsquashed.
        cairo_restore(cr);
        setColour(cr, rgb255(200, 190, 150));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    energyCore(cr, 0, 20, 20, a);
    port(cr, 0, 45, 9, a);
    port(cr, 0, 128, 9, a);
}

// Stage 11: Amaterasu, a giant bomber with a small hit core.
void paintAmaterasu(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(255, 170, 40);
    centre(cr, e);
    // wings
    mirroredPolygon(
        cr, 0, {{0, -40}, {60, -20}, {158, 30}, {158, 58}, {110, 62}, {70, 50}, {30, 70}, {0, 70}});
    // The wing fill box covers ±158 by -40 to 70.
    metalFill(cr, rgb255(150, 110, 70), -158, -40, 158, 70, 2.5);
    // Three engine pods per side, at x 95, 115 and 135 and y 38, 42 and 46, each with a glow at
    // its lower end.
    for (double s : {-1.0, 1.0}) {
        for (int k = 0; k < 3; ++k) {
            double x = s * (95 + k * 20), y = 38 + k * 4;
            roundRect(cr, x - 7, y - 18, 14, 30, 4);
            metalFill(cr, kDarkHull, x - 7, y - 18, x + 7, y + 12, 1);
            glow(cr, x, y + 12, 6, a);
        }
        cairo_move_to(cr, s * 40, -15);
        cairo_line_to(cr, s * 150, 40);
        neonStroke(cr, a, 2);
        // A port of radius 10 sits under each wing, at x = ±73, y = 40.
        port(cr, s * 73, 40, 10, a);
    }
    // fuselage from y -60 to +155
    mirroredPolygon(cr, 0,
                    {{0, -72}, {20, -62}, {34, -10}, {36, 90}, {24, 140}, {10, 158}, {0, 160}});
    // The fuselage fill box covers ±36 by -72 to 160.
    metalFill(cr, rgb255(190, 160, 110), -36, -72, 36, 160, 2);
    // bomb bay
    for (int i = 0; i < 5; ++i) {
        // Five bays step by 18, from y 50 to 134; each glow sits at its bay's centre, y = 56 +
        // 18i.
        roundRect(cr, -18, 50 + i * 18, 36, 12, 3);
        setColour(cr, rgb255(60, 40, 30));
        cairo_fill(cr);
        glow(cr, 0, 56 + i * 18, 5, a, 0.7);
    }
    // sun core (small hit circle)
    for (int i = 0; i < 16; ++i) {
        // Sixteen rays at 22.5-degree steps, each a triangle from radius 22 out to 34 around the
        // core of radius 22.
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 8);
        polygon(cr, {{-3, -22}, {3, -22}, {0, -34}});
        setColour(cr, rgb255(255, 220, 90));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    energyCore(cr, 0, 0, 22, a);
    // Ports sit at the nose (y -60) and the tail (y 150).
    port(cr, 0, -60, 8, a);
    port(cr, 0, 150, 8, a);
}

// Stage 12: Duzu002, Duzu's dark double, facing down at the player.
void paintDuzu002(cairo_t* cr, const Entry& e) {
    Rgb a = rgb255(255, 40, 80);
    centre(cr, e);
    // swept wings (fit inside the silhouette it fades in from)
    mirroredPolygon(cr, 0, {{0, -30}, {30, -26}, {94, 12}, {90, 26}, {40, 20}, {14, 36}, {0, 52}});
    // The wing box, ±94 by -30 to 52, lies inside the 200 × 120 wing shape.
    metalFill(cr, rgb255(50, 40, 55), -94, -30, 94, 52, 2);
    // Runs once per side: a strut line, a gun pod from y -4 to 26 with its muzzle glow just past
    // the end, and a glow near the leading edge.
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, s * 14, -18);
        cairo_line_to(cr, s * 86, 16);
        neonStroke(cr, a, 1.8);
        roundRect(cr, s * 40 - 4, -4, 8, 30, 2);
        metalFill(cr, rgb255(70, 60, 80), s * 40 - 4, -4, s * 40 + 4, 26, 1);
        glow(cr, s * 40, 27, 4, a);
        glow(cr, s * 20, -30, 6, rgb255(255, 120, 150), 0.8);
    }
    // fuselage: the nose points down
    mirroredPolygon(cr, 0, {{0, -40}, {9, -34}, {14, -6}, {12, 30}, {5, 46}, {0, 54}});
    metalFill(cr, rgb255(90, 80, 100), -14, -40, 14, 54, 1.5);
    cairo_save(cr);
    // The y-scale of 2 stretches the small core into a 5 × 10 ellipse. The centre is given as 16 /
    // 2 so that it lands at y 16 after scaling.
    cairo_scale(cr, 1, 2);
    energyCore(cr, 0, 16 / 2.0, 5, a);
    cairo_restore(cr);
    // The main core, of radius 9, sits at the origin above the stretched one.
    energyCore(cr, 0, 0, 9, a);
}

}  // namespace

// Each boss painter is stored in the table under the asset name used to look it up.
void addBossPainters(PainterTable& t) {
    t["boss_crackhead"] = paintCrackHead;
    t["boss_crashmaster"] = paintCrashMaster;
    t["boss_bluedata"] = paintBlueData;
    t["boss_yellowdata"] = paintYellowData;
    t["boss_reddata"] = paintRedData;
    t["boss_iv"] = paintIv;
    t["boss_ccc"] = paintCcc;
    t["boss_mdiops"] = paintMdiops;
    t["boss_tukuyomi"] = paintTukuyomi;
    t["boss_tukuyomi_silhouette"] = paintTukuyomiSilhouette;
    t["boss_susanoo"] = paintSusanoo;
    t["boss_amaterasu"] = paintAmaterasu;
    t["boss_duzu002"] = paintDuzu002;
}

}  // namespace packgen
