// Fixed screens: the title, its cursor, the side panel, the dialogue frames,
// the game-over picture and the story scenes.
#include <cmath>

#include "packgen.hpp"

namespace packgen {
namespace {

const char* kFont = "IPAGothic";
const char* kLatin = "IPAPGothic";  // proportional, for the big Latin headings
const Rgb kCyan = rgb255(70, 220, 255);

// Draws s so that its ink starts at x and its capital letters are centred
// on midY with the given cap height.
void capText(cairo_t* cr, const std::string& s, double x, double midY, double capHeight, Rgb c,
             bool glowIt) {
    // Measure the ink box of a capital H at a reference size of 100 px; the cap height it yields
    // sets the scale for the real size.
    double ix, iy, iw, ih;
    textInk(cr, "H", kFont, 100, true, &ix, &iy, &iw, &ih);
    // This assumes ink height grows in proportion to pixel size. If H's ink is 70 px tall at 100
    // px and capHeight is 38, then px = 100 * 38 / 70, about 54.3.
    double px = 100 * capHeight / ih;
    // Measure again at the final size, so the ink offsets ix and iy and the height ih match what
    // will actually be drawn.
    textInk(cr, "H", kFont, px, true, &ix, &iy, &iw, &ih);
    // Choose the layout top so the ink top (top + iy) lands at midY - ih / 2, which centres the
    // capitals on midY.
    double top = midY - ih / 2 - iy;
    // Subtract the measured left ink offset, so the ink rather than the layout box begins at x.
    double x0 = x - ix;
    if (glowIt)
        glowText(cr, s, kFont, px, true, x0, top, c, kCyan);
    else
        text(cr, s, kFont, px, true, x0, top, c);
}

// A network of nodes and links over a dark gradient.
void networkBackdrop(cairo_t* cr, int w, int h, Rgb top, Rgb bottom, Rgb link, uint64_t seed,
                     int nodes) {
    // The vertical gradient runs from the top colour at y = 0 to the bottom colour at y = h. It
    // covers the whole surface before any links are drawn.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Seeding the generator makes the same seed give the same node layout on every run.
    Rng rng(seed);
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < nodes; ++i) pts.push_back({rng.range(0, w), rng.range(0, h)});
    cairo_set_line_width(cr, 1);
    // Each unordered pair is tested once (j > i). With 90 nodes that is 4005 distance checks.
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); ++j) {
            double d = std::hypot(pts[i].first - pts[j].first, pts[i].second - pts[j].second);
            // Only pairs closer than 130 px are linked. Alpha fades linearly with distance: 0.35
            // at d = 0, 0.175 at d = 65, near 0 at 130.
            if (d < 130) {
                setColour(cr, link, 0.35 * (1 - d / 130));
                cairo_move_to(cr, pts[i].first, pts[i].second);
                cairo_line_to(cr, pts[j].first, pts[j].second);
                cairo_stroke(cr);
            }
        }
    // Glows are drawn after all links so they sit on top. Their radii come from the same generator
    // after the positions, so changing the node count shifts every radius.
    for (auto& q : pts) glow(cr, q.first, q.second, rng.range(2, 6), lighten(link, 0.4), 0.7);
}

// A monitor showing lines of code.
void monitor(cairo_t* cr, double x, double y, double w, double h, Rgb screen, Rng& rng) {
    // The bezel reaches 6 px beyond the screen on every side, with rounded corners.
    roundRect(cr, x - 6, y - 6, w + 12, h + 12, 5);
    setColour(cr, rgb255(30, 34, 44));
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, w, h);
    setColour(cr, darken(screen, 0.82));
    cairo_fill(cr);
    // Code lines are spaced 9 px apart, start 8 px below the top and stop 6 px short of the
    // bottom.
    for (double yy = y + 8; yy < y + h - 6; yy += 9) {
        // The indent comes in 10 px steps from rng.below(4). The line length is a random 20–85 %
        // of the width left after the 8 px margins and the indent.
        double indent = rng.below(4) * 10, len = rng.range(0.2, 0.85) * (w - 16 - indent);
        cairo_rectangle(cr, x + 8 + indent, yy, len, 3);
        setColour(cr, screen, rng.range(0.5, 0.95));
        cairo_fill(cr);
    }
    // The faint screen glow has a radius of 0.7 times the longer side. The shared rng is taken by
    // reference, so each call advances the caller's stream and consecutive monitors differ.
    glow(cr, x + w / 2, y + h / 2, std::max(w, h) * 0.7, screen, 0.12);
}

// ---- title ----

void paintTitle(cairo_t* cr, const Entry& e) {
    // Seeding from the entry's file name keeps this backdrop stable from one build to the next.
    networkBackdrop(cr, e.w, e.h, rgb255(4, 8, 24), rgb255(10, 24, 48), rgb255(60, 140, 255),
                    hashName(e.file), 90);
    // a horizon grid under the name
    for (int i = 0; i < 16; ++i) {
        // Squaring i / 15 bunches the lines near the top and spreads them lower down. i = 0 gives
        // y 340, i = 7 about 353, i = 15 gives 400.
        double y = 340 + std::pow(i / 15.0, 2.0) * 60;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, e.w, y);
        // Alpha rises from 0.08 on the first line to 0.23 on the last, so lower lines are
        // brighter.
        setColour(cr, kCyan, 0.08 + i * 0.01);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    glow(cr, 512, 205, 330, rgb255(40, 110, 220), 0.35);
    // the name
    glowText(cr, "Quillspire", kLatin, 140, true, 512, 110, rgb255(235, 250, 255), kCyan, 0.5);
    text(cr, "-  D U Z U   N E T W O R K   S W E E P  -", kFont, 20, false, 512, 282,
         rgb255(150, 210, 255), 0.5, 0.9);
    // menu panel
    roundRect(cr, 240, 400, 544, 330, 14);
    // fill_preserve keeps the rounded rectangle as the current path, so the following stroke
    // outlines the same shape.
    setColour(cr, rgb255(0, 10, 30), 0.55);
    cairo_fill_preserve(cr);
    setColour(cr, kCyan, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const char* labels[5] = {"GAME START", "PRACTICE", "MUSIC ROOM", "CONFIG", "QUIT"};
    for (int k = 0; k < 5; ++k) {
        // Rows are 61 px apart starting at 413. The fifth row (k = 4) starts at 657, and its
        // capitals are centred at 685, inside the panel's 400–730 span.
        double top = 413 + 61 * k;
        // A divider goes above each row except the first, spanning x 300–724 inside the panel.
        if (k > 0) {
            cairo_move_to(cr, 300, top);
            cairo_line_to(cr, 724, top);
            setColour(cr, kCyan, 0.12);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        // The label capitals are 38 px tall, centred 28 px below the row top, with their ink
        // starting at x 318.
        capText(cr, labels[k], 318, top + 28, 38, rgb255(240, 250, 255), true);
    }
    text(cr, "(c) Quillspire team", kFont, 14, false, 1010, 742, rgb255(110, 130, 160), 1.0);
}

// Right-pointing marker; its visual centre is 28 px below its top.
void paintCursor(cairo_t* cr, const Entry& e) {
    // The glow is centred on (26, 28), which is the marker's stated visual centre.
    glow(cr, 26, 28, 22, kCyan, 0.5);
    // The arrow's tip is at (44, 28) and its notch at (16, 28), both on the centre line y = 28.
    polygon(cr, {{6, 8}, {44, 28}, {6, 48}, {16, 28}});
    // The gradient spans y 8 to 48, exactly the polygon's vertical extent.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 8, 0, 48);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.85, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, kCyan.r * 0.7, kCyan.g * 0.7, kCyan.b * 0.9);
    cairo_set_source(cr, p);
    // The path is preserved so the dark outline below traces the same arrow.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, rgb255(10, 50, 80));
    cairo_set_line_width(cr, 1.5);
    // A round join softens the pointed tip and the notch corners.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// ---- side panel (drawn at x 790; values printed at panel x 10) ----

void panelLabel(cairo_t* cr, const std::string& s, double inkTop, double inkBottom) {
    // The cap height is 78 % of the ink band. For SCORE the band is 60–78, which gives about 14 px
    // capitals centred at 69.
    double capH = (inkBottom - inkTop) * 0.78;
    capText(cr, s, 10, (inkTop + inkBottom) / 2, capH, rgb255(140, 200, 240), false);
    // The underline sits 1 px below the band and runs from x 10 to 224.
    cairo_move_to(cr, 10, inkBottom + 1);
    cairo_line_to(cr, 224, inkBottom + 1);
    setColour(cr, kCyan, 0.3);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A dark box with a thin border spans x 6–228 between y0 and y1, behind where a value is printed.
void valueBox(cairo_t* cr, double y0, double y1) {
    cairo_rectangle(cr, 6, y0, 222, y1 - y0);
    setColour(cr, rgb255(4, 8, 16));
    cairo_fill_preserve(cr);
    setColour(cr, rgb255(40, 70, 100), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The horizontal gradient runs across the full panel width, darker on the left.
void paintSidePanel(cairo_t* cr, const Entry& e) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, e.w, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.05, 0.08, 0.14);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.08, 0.12, 0.2);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // fine circuit texture in the free areas only
    Rng rng(hashName(e.file));
    for (int i = 0; i < 40; ++i) {
        // Start points snap to an 8 px grid. x from 10–220 rounds to 8–224 and y from 530–730 to
        // 528–728, all below the last value box.
        double x = std::round(rng.range(10, 220) / 8) * 8,
               y = std::round(rng.range(530, 730) / 8) * 8;
        cairo_move_to(cr, x, y);
        // Each trace drops 8–40 px, then jogs up to 24 px left or right.
        cairo_line_to(cr, x, y + rng.range(8, 40));
        cairo_rel_line_to(cr, rng.range(-24, 24), 0);
        setColour(cr, kCyan, 0.25);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // A small glow marks the start of each trace.
        glow(cr, x, y, 3, kCyan, 0.6);
    }
    // left border against the field
    cairo_rectangle(cr, 0, 0, 4, e.h);
    setColour(cr, rgb255(10, 30, 50));
    cairo_fill(cr);
    // A 2 px bright line covers x 1–3, inside the dark strip.
    cairo_rectangle(cr, 1, 0, 2, e.h);
    setColour(cr, kCyan, 0.9);
    cairo_fill(cr);
    // logo (y 0-50)
    glowText(cr, "Quillspire", kLatin, 34, true, 119, 6, rgb255(235, 250, 255), kCyan, 0.5);
    // labels above their values
    panelLabel(cr, "SCORE", 60, 78);
    // Each value box starts a few pixels below its label's underline; the gap between pairs leaves
    // room for the value text.
    valueBox(cr, 83, 108);
    panelLabel(cr, "LIFE", 167, 188);
    valueBox(cr, 193, 261);
    panelLabel(cr, "BOMB", 287, 308);
    valueBox(cr, 313, 381);
    panelLabel(cr, "GRAZE", 387, 405);
    valueBox(cr, 408, 434);
    panelLabel(cr, "MUSIC", 457, 475);
    valueBox(cr, 478, 499);
    // emblem in the free lower area
    cairo_arc(cr, 117, 630, 52, 0, 2 * M_PI);
    setColour(cr, rgb255(6, 12, 24));
    cairo_fill_preserve(cr);
    setColour(cr, kCyan, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The six-point shape is symmetric about x 117, pointing up from 662 to 590.
    polygon(cr, {{117, 590}, {132, 640}, {150, 652}, {117, 662}, {84, 652}, {102, 640}});
    setColour(cr, rgb255(210, 230, 250));
    cairo_fill(cr);
    glow(cr, 117, 630, 6, kCyan);
    text(cr, "DUZU  SYSTEM  ONLINE", kFont, 12, false, 117, 692, rgb255(120, 170, 210), 0.5);
    // A 2 px bar at y 750 closes the panel's lower end.
    cairo_rectangle(cr, 10, 750, 214, 2);
    setColour(cr, kCyan, 0.4);
    cairo_fill(cr);
}

// ---- dialogue frames (loaded; the game draws its box itself) ----

void paintDialogTextFrame(cairo_t* cr, const Entry& e) {
    // This is a translucent vertical gradient: alpha 0.5 at the top, 0.3 at the bottom.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, e.h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0.05, 0.12, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0.02, 0.06, 0.3);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, e.w, e.h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A bright 2 px rule runs along the top edge.
    cairo_rectangle(cr, 0, 0, e.w, 2);
    setColour(cr, kCyan, 0.8);
    cairo_fill(cr);
    // A dimmer 2 px rule runs down the right edge.
    cairo_rectangle(cr, e.w - 2, 0, 2, e.h);
    setColour(cr, kCyan, 0.4);
    cairo_fill(cr);
}

void paintDialogNameFrame(cairo_t* cr, const Entry& e) {
    // The trapezoid's top edge stops 30 px short of the right side, giving a slanted right end.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, e.w - 30, 0);
    cairo_line_to(cr, e.w, e.h);
    cairo_line_to(cr, 0, e.h);
    cairo_close_path(cr);
    setColour(cr, rgb255(0, 20, 50), 0.55);
    cairo_fill(cr);
    // A bright 2 px rule runs along the bottom edge.
    cairo_rectangle(cr, 0, e.h - 2, e.w, 2);
    setColour(cr, kCyan, 0.8);
    cairo_fill(cr);
}

// ---- game over ----

void paintGameOver(cairo_t* cr, const Entry& e) {
    // This is the same network backdrop as the title, in red tones, with 50 nodes.
    networkBackdrop(cr, e.w, e.h, rgb255(14, 2, 8), rgb255(2, 0, 4), rgb255(150, 30, 60),
                    hashName(e.file), 50);
    double cx = 512, cy = 330;
    glow(cr, cx, cy, 300, rgb255(160, 20, 50), 0.5);
    // a cracked five-pointed star, its pieces drifting apart
    for (int i = 0; i < 5; ++i) {
        // The first point aims straight up (-π/2), and each following point turns by 72°.
        double a0 = -M_PI / 2 + i * 2 * M_PI / 5;
        // The offsets grow as 10, 14, 18, 22, 26 px, so each piece moves a different distance out
        // from the centre along its own axis.
        double off = 10 + i * 4;
        double ox = std::cos(a0) * off, oy = std::sin(a0) * off;
        // Each piece is a kite. Its inner point is the offset centre, its sides are 70 px out at
        // ±36°, and its tip is 200 px out.
        polygon(cr,
                {{cx + ox, cy + oy},
                 {cx + ox + std::cos(a0 - M_PI / 5) * 70, cy + oy + std::sin(a0 - M_PI / 5) * 70},
                 {cx + ox + std::cos(a0) * 200, cy + oy + std::sin(a0) * 200},
                 {cx + ox + std::cos(a0 + M_PI / 5) * 70, cy + oy + std::sin(a0 + M_PI / 5) * 70}});
        // The gradient runs from the true centre (not the offset one) to the unshifted tip, warm
        // inside and dark outside.
        cairo_pattern_t* p =
            cairo_pattern_create_linear(cx, cy, cx + std::cos(a0) * 200, cy + std::sin(a0) * 200);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.9, 0.75, 0.4);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.35, 0.1, 0.12);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColour(cr, rgb255(255, 120, 120), 0.7);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The title sits below the star, whose lowest tips reach about cy + 200 plus their offsets.
    glowText(cr, "GAME OVER", kLatin, 110, true, 512, 560, rgb255(255, 235, 240),
             rgb255(255, 40, 80), 0.5);
    text(cr, "connection to Duzu lost", kFont, 22, false, 512, 690, rgb255(220, 150, 170), 0.5);
}

// ---- story scenes: subjects inside (0,0)-(790,618) ----

void roomShell(cairo_t* cr, const Entry& e, Rgb wall, Rgb floor) {
    // The wall colour fills everything; the floor is painted over it from y 430 down.
    fillAll(cr, wall);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 430, 0, e.h);
    cairo_pattern_add_color_stop_rgb(p, 0, floor.r, floor.g, floor.b);
    // The floor gradient ends at half the floor colour's brightness.
    Rgb f2 = darken(floor, 0.5);
    cairo_pattern_add_color_stop_rgb(p, 1, f2.r, f2.g, f2.b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 430, e.w, e.h - 430);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // There are 31 lines fanning from the horizon. Each starts at 395 + 18i at y 430 and ends at
    // 395 + 90i at the bottom. i = 0 is vertical at x 395, the middle of the 790 px scene area.
    for (int i = -10; i <= 20; ++i) {  // floor lines in perspective
        cairo_move_to(cr, 395 + i * 18, 430);
        cairo_line_to(cr, 395 + i * 90, e.h);
        setColour(cr, lighten(floor, 0.2), 0.25);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

void desk(cairo_t* cr, double x, double y, double w, Rgb c) {
    // The desk top is a trapezoid 30 px wider on each side at the front and 40 px deep.
    polygon(cr, {{x, y}, {x + w, y}, {x + w + 30, y + 40}, {x - 30, y + 40}});
    metalFill(cr, c, x, y, x, y + 40, 1.5);
    // The 12 px front edge is drawn darker below the top.
    cairo_rectangle(cr, x - 30, y + 40, w + 60, 12);
    setColour(cr, darken(c, 0.5));
    cairo_fill(cr);
}

// Duzu's development room: monitors and the ship as a hologram.
void paintLab(cairo_t* cr, const Entry& e) {
    // One generator feeds all ten monitors in order, so adding or reordering a monitor changes the
    // code lines of every one after it.
    Rng rng(hashName(e.file));
    roomShell(cr, e, rgb255(16, 22, 36), rgb255(40, 50, 70));
    // Six monitors sit 160 px apart, odd ones 20 px lower. i % 3 is zero for i = 0 and 3, so those
    // two are green and the rest cyan.
    for (int i = 0; i < 6; ++i)
        monitor(cr, 40 + i * 160, 60 + (i % 2) * 20, 130, 90, i % 3 ? kCyan : rgb255(120, 255, 160),
                rng);
    for (int i = 0; i < 4; ++i)
        monitor(cr, 120 + i * 220, 200, 170, 110, rgb255(90, 170, 255), rng);
    // hologram pad and ship
    cairo_save(cr);
    cairo_translate(cr, 512, 500);
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, 0, 0, 150, 0, 2 * M_PI);
    cairo_restore(cr);
    // The gradient box (362–662, 455–545) matches the ellipse's bounds, 512 ± 150 by 500 ± 45.
    metalFill(cr, rgb255(70, 80, 100), 362, 455, 662, 545, 2);
    // The faint beam rises from the pad to y 330.
    cairo_move_to(cr, 380, 500);
    cairo_line_to(cr, 450, 330);
    cairo_line_to(cr, 574, 330);
    cairo_line_to(cr, 644, 500);
    cairo_close_path(cr);
    setColour(cr, kCyan, 0.12);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 512, 400);
    // The ship is drawn at 2.6× around (512, 400). The 0.6 line width is in scaled units, so about
    // 1.56 px.
    cairo_scale(cr, 2.6, 2.6);
    mirroredPolygon(cr, 0,
                    {{0, -27}, {3, -20}, {6, -4}, {22, 12}, {22, 18}, {8, 16}, {5, 22}, {0, 24}});
    setColour(cr, kCyan, 0.3);
    cairo_fill_preserve(cr);
    setColour(cr, lighten(kCyan, 0.5), 0.9);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The caption sits at y 335, right at the top of the beam.
    text(cr, "DUZU  build 2.0.41", kFont, 18, true, 512, 335, lighten(kCyan, 0.5), 0.5);
    desk(cr, 60, 560, 250, rgb255(70, 76, 92));
    desk(cr, 714, 560, 250, rgb255(70, 76, 92));
}

// The place where Tanimura waits: a quiet room, a window on the night city.
void paintMeeting(cairo_t* cr, const Entry& e) {
    // The window buildings and lights are seeded by the file name.
    Rng rng(hashName(e.file));
    roomShell(cr, e, rgb255(42, 34, 30), rgb255(70, 52, 40));
    // window
    cairo_rectangle(cr, 170, 60, 450, 300);
    setColour(cr, rgb255(10, 14, 32));
    cairo_fill(cr);
    // Each of 18 buildings stands on the sill at y 360, rising 60–220 px, with 8 lit windows.
    for (int i = 0; i < 18; ++i) {
        double x = 170 + rng.range(0, 420), w = rng.range(20, 60), h = rng.range(60, 220);
        cairo_rectangle(cr, x, 360 - h, w, h);
        setColour(cr, rgb255(24, 28, 52));
        cairo_fill(cr);
        for (int k = 0; k < 8; ++k) {
            // Lights are 3 px squares placed at least 3 px inside the building's sides and 4 px
            // below its top.
            cairo_rectangle(cr, x + rng.range(3, w - 6), 360 - rng.range(8, h - 4), 3, 3);
            setColour(cr, rgb255(255, 210, 130), 0.8);
            cairo_fill(cr);
        }
    }
    // The frame and the central mullion are stroked together at 10 px, covering the buildings' cut
    // edges.
    cairo_rectangle(cr, 170, 60, 450, 300);
    cairo_move_to(cr, 395, 60);
    cairo_line_to(cr, 395, 360);
    setColour(cr, rgb255(90, 70, 60));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // lamp
    cairo_move_to(cr, 700, 90);
    cairo_line_to(cr, 700, 420);
    setColour(cr, rgb255(120, 100, 80));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    polygon(cr, {{670, 90}, {730, 90}, {745, 140}, {655, 140}});
    setColour(cr, rgb255(240, 210, 150));
    cairo_fill(cr);
    glow(cr, 700, 150, 140, rgb255(255, 200, 120), 0.35);
    // table and two chairs
    cairo_save(cr);
    cairo_translate(cr, 395, 500);
    cairo_scale(cr, 1, 0.35);
    cairo_arc(cr, 0, 0, 170, 0, 2 * M_PI);
    cairo_restore(cr);
    metalFill(cr, rgb255(120, 80, 50), 225, 440, 565, 560, 2);
    // There is one chair on each side of the table: a back 100 px tall, then a wider seat drawn
    // over its foot.
    for (double x : {170.0, 620.0}) {
        roundRect(cr, x - 40, 400, 80, 100, 10);
        metalFill(cr, rgb255(90, 40, 40), x - 40, 400, x + 40, 500, 1.5);
        roundRect(cr, x - 50, 490, 100, 40, 8);
        metalFill(cr, rgb255(110, 50, 50), x - 50, 490, x + 50, 530, 1.5);
    }
    // two cups
    for (double x : {340.0, 450.0}) {
        roundRect(cr, x - 10, 480, 20, 22, 3);
        setColour(cr, rgb255(235, 230, 220));
        cairo_fill(cr);
    }
}

// The report room: a network map on the wall screen. The second version is
// the same room later, on alert.
void reportRoom(cairo_t* cr, const Entry& e, bool alert) {
    // The seed is a fixed name, not the file, so both versions draw the same map layout and differ
    // only in colours and highlights.
    Rng rng(hashName("report-room"));
    // alert changes the wall tint and, through scr, every screen colour.
    roomShell(cr, e, alert ? rgb255(30, 12, 18) : rgb255(18, 26, 38), rgb255(50, 56, 66));
    Rgb scr = alert ? rgb255(255, 60, 80) : rgb255(80, 200, 255);
    // A 10 px dark bezel surrounds the 530 × 280 screen.
    cairo_rectangle(cr, 120, 50, 550, 300);
    setColour(cr, rgb255(20, 22, 30));
    cairo_fill(cr);
    cairo_rectangle(cr, 130, 60, 530, 280);
    setColour(cr, darken(scr, 0.85));
    cairo_fill(cr);
    std::vector<std::pair<double, double>> nodes;
    // 24 nodes are kept 20 px inside the screen on each side.
    for (int i = 0; i < 24; ++i) nodes.push_back({rng.range(150, 640), rng.range(80, 320)});
    // Pairs closer than 110 px are linked, each pair tested once.
    for (size_t i = 0; i < nodes.size(); ++i)
        for (size_t j = i + 1; j < nodes.size(); ++j)
            if (std::hypot(nodes[i].first - nodes[j].first, nodes[i].second - nodes[j].second) <
                110) {
                cairo_move_to(cr, nodes[i].first, nodes[i].second);
                cairo_line_to(cr, nodes[j].first, nodes[j].second);
                setColour(cr, scr, 0.5);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
            }
    // In alert mode, every fifth node (i = 0, 5, 10, 15, 20, so 5 nodes) glows larger and yellow.
    for (size_t i = 0; i < nodes.size(); ++i)
        glow(cr, nodes[i].first, nodes[i].second, (alert && i % 5 == 0) ? 16 : 7,
             (alert && i % 5 == 0) ? rgb255(255, 230, 80) : lighten(scr, 0.4));
    text(cr, alert ? "ALERT : ROGUE PROGRAMS DETECTED" : "NETWORK STATUS", kFont, 20, true, 395, 66,
         lighten(scr, 0.5), 0.5);
    // side monitors and the long desk
    Rng r2(hashName(e.file));
    monitor(cr, 700, 120, 70, 140, scr, r2);
    monitor(cr, 20, 120, 70, 140, scr, r2);
    desk(cr, 150, 470, 490, rgb255(80, 84, 96));
    // Four chairs stand at 120 px steps in front of the desk.
    for (int i = 0; i < 4; ++i) {
        roundRect(cr, 200 + i * 120, 528, 60, 70, 8);
        metalFill(cr, rgb255(40, 44, 56), 200 + i * 120, 528, 260 + i * 120, 598, 1.2);
    }
    // A wide, faint wash in the screen colour is drawn last, over the whole room.
    glow(cr, 395, 200, 420, scr, 0.12);
}

void paintReport1(cairo_t* cr, const Entry& e) { reportRoom(cr, e, false); }
void paintReport2(cairo_t* cr, const Entry& e) { reportRoom(cr, e, true); }

// The ending: dawn over a quiet network.
void paintEnding(cairo_t* cr, const Entry& e) {
    // The sky gradient goes from dark blue at the top through a warm band at 70 % of the height to
    // dark at the bottom.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, e.h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.05, 0.08, 0.25);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 0.55, 0.35, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0.7, 1.0, 0.75, 0.5);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.15, 0.12, 0.2);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // The sun glow is centred on the horizon at y 540. The ground rectangle drawn next covers its
    // lower half.
    glow(cr, 512, 540, 260, rgb255(255, 220, 150), 0.8);
    cairo_rectangle(cr, 0, 540, e.w, e.h - 540);
    setColour(cr, rgb255(20, 18, 36));
    cairo_fill(cr);
    Rng rng(hashName(e.file));
    // the network at rest on the horizon
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 60; ++i) {
        // y is drawn before x. Swapping the order would change every node position for the same
        // seed.
        double y = rng.range(560, 760);
        pts.push_back({rng.range(0, e.w), y});
    }
    // Pairs closer than 100 px are linked with faint warm lines.
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); ++j)
            if (std::hypot(pts[i].first - pts[j].first, pts[i].second - pts[j].second) < 100) {
                cairo_move_to(cr, pts[i].first, pts[i].second);
                cairo_line_to(cr, pts[j].first, pts[j].second);
                setColour(cr, rgb255(255, 200, 150), 0.25);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            }
    for (auto& q : pts) glow(cr, q.first, q.second, 5, rgb255(255, 230, 180), 0.8);
    // 80 stars are placed in the top 300 px. They come from the same generator after the network,
    // so changing the node count moves them too.
    for (int i = 0; i < 80; ++i) {
        double x = rng.range(0, e.w), y = rng.range(0, 300);
        setColour(cr, {1, 1, 1}, rng.range(0.2, 0.8));
        cairo_arc(cr, x, y, rng.range(0.6, 1.6), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // Duzu, small, flying home
    cairo_save(cr);
    cairo_translate(cr, 640, 380);
    // A rotation of 0.5 rad (about 28.6°) tilts the ship down to the right.
    cairo_rotate(cr, 0.5);
    mirroredPolygon(cr, 0, {{0, -14}, {3, -6}, {11, 6}, {3, 8}, {0, 10}});
    setColour(cr, rgb255(230, 240, 255));
    cairo_fill(cr);
    cairo_restore(cr);
    // The glow trails the ship. Its local tail point (0, 10) maps to about (635, 389) after the
    // rotation, and the glow sits just beyond it.
    glow(cr, 632, 392, 10, kCyan, 0.8);
}

}  // namespace

// Each painter is registered under a string key. Looking up a painter needs exactly these strings,
// so renaming a key changes what callers must ask for.
void addScreenPainters(PainterTable& t) {
    t["title"] = paintTitle;
    t["cursor"] = paintCursor;
    t["side_panel"] = paintSidePanel;
    t["dialog_text_frame"] = paintDialogTextFrame;
    t["dialog_name_frame"] = paintDialogNameFrame;
    t["game_over"] = paintGameOver;
    t["scene_lab"] = paintLab;
    t["scene_meeting"] = paintMeeting;
    t["scene_report1"] = paintReport1;
    t["scene_report2"] = paintReport2;
    t["scene_ending"] = paintEnding;
}

}  // namespace packgen
