// Stage backgrounds, 790 x 768. They scroll in pairs, so every one joins
// its own top to its own bottom: shapes near an edge are drawn again one
// picture-height away (wrapY), and noise repeats over the picture (TileNoise).
#include <cmath>

#include "packgen.hpp"

namespace packgen {
namespace {

// Direct access to the pixels of the picture being painted.
struct Pixels {
    // This is the surface being painted. Flushing and marking it dirty tie direct writes to
    // cairo's own drawing.
    cairo_surface_t* s;
    unsigned char* data;
    int w, h, stride;
    explicit Pixels(cairo_t* cr) : s(cairo_get_target(cr)) {
        // The flush makes cairo finish pending drawing into memory before the raw bytes are read
        // or overwritten.
        cairo_surface_flush(s);
        data = cairo_image_surface_get_data(s);
        w = cairo_image_surface_get_width(s);
        h = cairo_image_surface_get_height(s);
        stride = cairo_image_surface_get_stride(s);
    }
    // Straight (not premultiplied) colour in 0..1.
    void set(int x, int y, double r, double g, double b, double a = 1.0) {
        // Each channel is clamped and rounded to 0..255. The colour is premultiplied by alpha, as
        // cairo's 32-bit format stores it. For example, r=1, g=0.5, b=0, a=0.5 gives A=128, R=128,
        // G=64, B=0.
        auto c = [](double v) {
            return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
        };
        a = std::clamp(a, 0.0, 1.0);
        // Alpha goes in the top byte, then red, green and blue. Four bytes are written per pixel,
        // so x and y must lie inside the surface and the surface must be a 32-bit image.
        uint32_t px = (c(a) << 24) | (c(r * a) << 16) | (c(g * a) << 8) | c(b * a);
        *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = px;
    }
    // Marking the surface dirty tells cairo the bytes changed behind its back, so later drawing
    // and saving see them.
    ~Pixels() { cairo_surface_mark_dirty(s); }
};

// Manhattan traces like a printed circuit, wrapped vertically.
void circuitBoard(cairo_t* cr, const Entry& e, Rgb trace, Rgb pad, int n, double width) {
    // The xor gives this stream a different seed from painters that seed Rng with hashName(e.file)
    // alone, such as paintCircuitMk2's chip placement.
    Rng rng(hashName(e.file) ^ 0xC1C1);
    for (int i = 0; i < n; ++i) {
        // Start points snap to a 16-pixel grid. Every length is a multiple of 16, so straight runs
        // stay on the grid, while a diagonal step of len / 2 can land on a multiple of 8.
        double x = std::round(rng.range(0, e.w) / 16) * 16,
               y = std::round(rng.range(0, e.h) / 16) * 16;
        std::vector<std::pair<double, double>> pts{{x, y}};
        int segs = 2 + rng.below(4);
        for (int k = 0; k < segs; ++k) {
            double len = 16 * (1 + rng.below(8));
            int dir = rng.below(6);  // mostly vertical, some horizontal, some 45 degrees
            // Out of six directions, three are vertical, two are horizontal and one is a diagonal
            // down and to the right.
            if (dir < 3)
                y += (dir == 0 ? -len : len);
            else if (dir < 5)
                x += (dir == 3 ? -len : len);
            else {
                x += len * 0.5;
                y += len * 0.5;
            }
            pts.push_back({x, y});
        }
        double a = rng.range(0.35, 1.0);
        // The points themselves are not wrapped. wrapY calls the lambda with the shifts needed,
        // and each call redraws the whole trace and both pads moved by dy.
        wrapY(e.h, [&](double dy) {
            cairo_new_path(cr);
            for (size_t k = 0; k < pts.size(); ++k)
                cairo_line_to(cr, pts[k].first, pts[k].second + dy);
            cairo_set_line_width(cr, width);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            setColour(cr, trace, a);
            cairo_stroke(cr);
            // Each end gets a pad 1.8 times the line width in radius, in the same alpha as its
            // trace.
            for (auto* p : {&pts.front(), &pts.back()}) {
                cairo_arc(cr, p->first, p->second + dy, width * 1.8, 0, 2 * M_PI);
                setColour(cr, pad, a);
                cairo_fill(cr);
            }
        });
    }
}

// ---- stage 1 and 2: the night city ----

void paintCity(cairo_t* cr, const Entry& e) {
    Rng rng(hashName(e.file));
    fillAll(cr, rgb255(8, 12, 26));
    // streets: four avenues down, four cross streets per picture
    const double avenues[] = {0, 190, 400, 610};
    for (double x : avenues) {
        // Each avenue is a 34-pixel street starting 150 past its entry, for example 150..184 and
        // 340..374.
        cairo_rectangle(cr, x + 150, 0, 34, e.h);
        setColour(cr, rgb255(18, 20, 34));
        cairo_fill(cr);
    }
    for (int k = 0; k < 4; ++k) {
        // The cross streets lie 192 apart, and 4 × 192 = 768, so the pattern meets itself at the
        // picture's seam.
        cairo_rectangle(cr, 0, k * 192 + 160, e.w, 26);
        setColour(cr, rgb255(18, 20, 34));
        cairo_fill(cr);
    }
    // buildings on every block, seen from above
    for (int bx = 0; bx < 5; ++bx)
        for (int by = 0; by < 4; ++by) {
            double x0 = (bx == 0 ? -40 : avenues[bx - 1] + 190),
                   x1 = bx < 4 ? avenues[bx] + 146 : e.w + 40;
            // These two lines decide x0; the value chosen in the declaration above is overwritten.
            // A block then runs from 188 past the previous avenue entry to 146 past its own, e.g.
            // 188..336 for bx = 1.
            if (bx == 0) x0 = -40;
            if (bx > 0) x0 = avenues[bx - 1] + 188;
            double y0 = by * 192 - 28, y1 = by * 192 + 156;
            int nb = 2 + rng.below(3);
            for (int i = 0; i < nb; ++i) {
                double w = rng.range(40, 110), h = rng.range(50, 150);
                // std::max keeps each range non-empty when a building is wider than its block, so
                // the building then starts at the block's left edge and overhangs.
                double x = rng.range(x0, std::max(x0 + 1, x1 - w)),
                       y = rng.range(y0, std::max(y0 + 1, y1 - h));
                Rgb roof = mix(rgb255(22, 28, 50), rgb255(40, 46, 72), rng.uni());
                bool cyan = rng.below(3) == 0;
                Rgb lit = cyan ? rgb255(90, 220, 255) : rgb255(255, 210, 120);
                // Only the seed is kept, so each wrapped copy rebuilds the same window stream and
                // lights the same windows.
                int wseed = static_cast<int>(rng.next() & 0xFFFF);
                wrapY(e.h, [&](double dy) {
                    cairo_rectangle(cr, x, y + dy, w, h);
                    setColour(cr, roof);
                    cairo_fill_preserve(cr);
                    setColour(cr, rgb255(60, 70, 110), 0.6);
                    cairo_set_line_width(cr, 1);
                    cairo_stroke(cr);
                    // The Rng is created inside the lambda for that reason. One shared stream
                    // would light different windows in each copy.
                    Rng wr(static_cast<uint64_t>(wseed));
                    for (double yy = y + 6; yy < y + h - 6; yy += 9)
                        for (double xx = x + 6; xx < x + w - 6; xx += 8)
                            if (wr.below(5) == 0) {
                                cairo_rectangle(cr, xx, yy + dy, 3, 4);
                                setColour(cr, lit, wr.range(0.3, 0.9));
                                cairo_fill(cr);
                            }
                    // a beacon on the tall ones
                    if (h > 120) glow(cr, x + w / 2, y + h / 2 + dy, 6, rgb255(255, 60, 60), 0.8);
                });
            }
        }
    // light trails on the avenues
    for (double x : avenues)
        for (int i = 0; i < 6; ++i) {
            double y = rng.range(0, e.h), len = rng.range(40, 120);
            // Up trails run in the avenue's left lane in red, down trails in its right lane in
            // pale yellow.
            bool up = rng.below(2);
            wrapY(e.h, [&](double dy) {
                cairo_move_to(cr, x + (up ? 158 : 176), y + dy);
                cairo_line_to(cr, x + (up ? 158 : 176), y + len + dy);
                setColour(cr, up ? rgb255(255, 80, 60) : rgb255(255, 250, 200), 0.55);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            });
        }
}

// Stage 1 boss: a red-lit network plaza on a diagonal grid.
void paintFirstBoss(cairo_t* cr, const Entry& e) {
    Rng rng(hashName(e.file));
    fillAll(cr, rgb255(20, 6, 12));
    const double d = 64;  // 768 is a multiple, so the diagonals repeat
    cairo_set_line_width(cr, 1.2);
    // The lines are x + y = c and x − y = c. The start and end points both satisfy these, extended
    // 20 pixels beyond the picture. Because c steps by 64 and 768 is a multiple of 64, the
    // crossings at the top and bottom line up.
    for (double c = -e.h * 2; c < e.w + e.h * 2; c += d) {
        setColour(cr, rgb255(120, 20, 40), 0.5);
        // run past both edges so the butt ends of the strokes stay off the picture
        cairo_move_to(cr, c + 20, -20);
        cairo_line_to(cr, c - e.h - 20, e.h + 20);
        cairo_stroke(cr);
        cairo_move_to(cr, c - 20, -20);
        cairo_line_to(cr, c + e.h + 20, e.h + 20);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 70; ++i) {
        int gx = rng.below(14), gy = rng.below(24);
        // Every glow sits on a crossing. On even rows, x and y are both multiples of 64. On odd
        // rows, both are 32 past a multiple, so x + y is still a multiple of 64.
        double x = gx * d + (gy % 2) * d / 2, y = gy * 32;
        Rgb c = rng.below(4) ? rgb255(255, 60, 80) : rgb255(255, 180, 90);
        double r = rng.range(3, 8);
        // Three glows in four are red and the rest amber.
        wrapY(e.h, [&](double dy) { glow(cr, x, y + dy, r * 2, c, 0.8); });
    }
    for (int i = 0; i < 5; ++i) {
        double x = rng.range(80, e.w - 80), y = rng.range(0, e.h), r = rng.range(60, 160);
        wrapY(e.h, [&](double dy) {
            cairo_arc(cr, x, y + dy, r, 0, 2 * M_PI);
            setColour(cr, rgb255(200, 40, 70), 0.25);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        });
    }
}

// The link CrackHead guards: a tunnel of rings closing on a bright gate.
void paintCrackHeadLink(cairo_t* cr, const Entry& e) {
    double cx = e.w / 2.0, cy = e.h * 0.42;
    // The gradient is centred at 42% of the height and fades from a near-white core to near-black
    // by radius 700.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 10, cx, cy, 700);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.85, 0.9);
    cairo_pattern_add_color_stop_rgb(p, 0.08, 0.9, 0.2, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0.4, 0.25, 0.03, 0.12);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.04, 0.0, 0.04);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // rings, closer together towards the gate
    for (int i = 1; i < 22; ++i) {
        // Radii grow by a factor of 1.22, from about 24 for i = 1 to about 1300 for i = 21. Each
        // gap is 22% wider than the one inside it.
        double r = 20 * std::pow(1.22, i);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1.0, 0.8);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        // The path is built under the 0.8 vertical squash, but the restore comes before the
        // stroke, so line widths are not squashed.
        cairo_restore(cr);
        // Opacity rises with the ring index and stops at 0.6 from i = 20.
        setColour(cr, rgb255(255, 90, 120), std::min(0.6, 0.12 + i * 0.025));
        cairo_set_line_width(cr, 1 + i * 0.15);
        cairo_stroke(cr);
    }
    // cables converging on the gate
    Rng rng(hashName(e.file));
    for (int i = 0; i < 40; ++i) {
        double ang = rng.range(0, 2 * M_PI), r0 = 40, r1 = 900;
        // The 0.8 on the sine matches the rings' vertical squash, so the cables meet the same
        // ellipses.
        cairo_move_to(cr, cx + std::cos(ang) * r0, cy + std::sin(ang) * r0 * 0.8);
        cairo_line_to(cr, cx + std::cos(ang) * r1, cy + std::sin(ang) * r1 * 0.8);
        setColour(cr, rng.below(3) ? rgb255(255, 120, 150) : rgb255(120, 220, 255), 0.35);
        cairo_set_line_width(cr, rng.range(0.8, 2.5));
        cairo_stroke(cr);
    }
    glow(cr, cx, cy, 80, {1, 1, 1}, 0.9);
}

// ---- stages 3-5: the bright training floor ----

void paintTrainingFloor(cairo_t* cr, const Entry& e) {
    Rng rng(hashName(e.file));
    fillAll(cr, rgb255(214, 220, 228));
    const int cell = 64;  // 768 / 64 = 12 rows
    // Rows are counted exactly (768 / 64 = 12). Columns run until the next would start past the
    // width, so the last one, 768..832, is cut off at 790.
    for (int gy = 0; gy < e.h / cell; ++gy)
        for (int gx = 0; gx * cell < e.w; ++gx) {
            double shade = rng.range(-0.04, 0.04);
            // All three channels move by the same shade, within ±0.04, which varies brightness but
            // not hue.
            Rgb c = {0.84 + shade, 0.865 + shade, 0.895 + shade};
            cairo_rectangle(cr, gx * cell + 1, gy * cell + 1, cell - 2, cell - 2);
            setColour(cr, c);
            cairo_fill(cr);
            if (rng.below(9) == 0) {  // a vent or hatch
                roundRect(cr, gx * cell + 14, gy * cell + 14, cell - 28, cell - 28, 4);
                setColour(cr, rgb255(170, 178, 192));
                cairo_fill(cr);
                for (int k = 0; k < 4; ++k) {
                    cairo_rectangle(cr, gx * cell + 18, gy * cell + 19 + k * 7, cell - 36, 3);
                    setColour(cr, rgb255(140, 148, 165));
                    cairo_fill(cr);
                }
            }
        }
    // guide lanes
    for (double x : {130.0, 395.0, 660.0}) {
        // Each lane is a 6-pixel bar centred on its x.
        cairo_rectangle(cr, x - 3, 0, 6, e.h);
        setColour(cr, rgb255(90, 150, 230), 0.5);
        cairo_fill(cr);
    }
    // lane markings: chevrons and numbers, wrapped
    for (int i = 0; i < 6; ++i) {
        // Markings are 128 apart and 6 × 128 = 768, so they repeat evenly across the seam.
        double y = i * 128 + 40;
        wrapY(e.h, [&](double dy) {
            for (double x : {262.0, 528.0}) {
                cairo_move_to(cr, x - 14, y + dy + 10);
                cairo_line_to(cr, x, y + dy);
                cairo_line_to(cr, x + 14, y + dy + 10);
                setColour(cr, rgb255(240, 170, 40), 0.8);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }
        });
        text(cr, std::to_string(10 + i * 7), "IPAGothic", 22, true, 30, y, rgb255(150, 160, 180));
    }
}

// Its upper layer (drawn at alpha 70): heavy grid bars.
void paintTrainingGrid(cairo_t* cr, const Entry& e) {
    // Bars are 96 apart and 768 / 96 = 8, so the grid meets itself top to bottom.
    for (int x = 0; x < e.w; x += 96) {
        cairo_rectangle(cr, x, 0, 6, e.h);
        setColour(cr, rgb255(40, 60, 100), 0.9);
        cairo_fill(cr);
    }
    for (int y = 0; y < e.h; y += 96) {
        cairo_rectangle(cr, 0, y, e.w, 6);
        setColour(cr, rgb255(40, 60, 100), 0.9);
        cairo_fill(cr);
    }
    for (int y = 48; y < e.h; y += 96)
        for (int x = 48; x < e.w; x += 96) {
            // The rings sit at 51, halfway between one 6-pixel bar's right edge and the next bar.
            cairo_arc(cr, x + 3, y + 3, 10, 0, 2 * M_PI);
            setColour(cr, rgb255(30, 120, 200), 0.8);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
}

// ---- stages 6-8: the electronic sea ----

void paintCircuit(cairo_t* cr, const Entry& e) {
    fillAll(cr, rgb255(4, 16, 22));
    // faint fine grid
    for (int x = 0; x < e.w; x += 16) {
        // The fine grid has a 16-pixel step that divides 768 exactly.
        cairo_rectangle(cr, x, 0, 1, e.h);
        setColour(cr, rgb255(20, 60, 70), 0.35);
        cairo_fill(cr);
    }
    for (int y = 0; y < e.h; y += 16) {
        cairo_rectangle(cr, 0, y, e.w, 1);
        setColour(cr, rgb255(20, 60, 70), 0.35);
        cairo_fill(cr);
    }
    circuitBoard(cr, e, rgb255(30, 170, 140), rgb255(120, 255, 220), 140, 2.0);
}

void paintCircuitMk2(cairo_t* cr, const Entry& e) {
    fillAll(cr, rgb255(16, 4, 24));
    Rng rng(hashName(e.file));
    circuitBoard(cr, e, rgb255(150, 50, 200), rgb255(255, 140, 255), 180, 2.0);
    // chips
    for (int i = 0; i < 12; ++i) {
        // Chips snap to the same 16 grid as the traces. Widths are 48, 64 or 80 and heights 32, 48
        // or 64.
        double x = std::round(rng.range(20, e.w - 100) / 16) * 16,
               y = std::round(rng.range(0, e.h) / 16) * 16;
        double w = 48 + 16 * rng.below(3), h = 32 + 16 * rng.below(3);
        wrapY(e.h, [&](double dy) {
            // Legs are 3 pixels wide every 8 pixels and reach 5 beyond the chip's top and bottom.
            // The body is filled over them afterwards, so only their ends show.
            for (int k = 0; k < w / 8; ++k) {
                cairo_rectangle(cr, x + 4 + k * 8, y + dy - 5, 3, h + 10);
                setColour(cr, rgb255(190, 170, 110), 0.8);
                cairo_fill(cr);
            }
            cairo_rectangle(cr, x, y + dy, w, h);
            setColour(cr, rgb255(26, 20, 34));
            cairo_fill_preserve(cr);
            setColour(cr, rgb255(200, 80, 255), 0.7);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        });
    }
}

// A lightning bolt from y0 to y1 with branches.
void lightningBolt(cairo_t* cr, Rng& rng, double x, double y0, double y1, Rgb c, double width,
                   int depth) {
    // The bolt steps down 15 to 40 pixels at a time, drifting sideways up to 25. The last point is
    // clamped to y1.
    std::vector<std::pair<double, double>> pts{{x, y0}};
    double y = y0;
    while (y < y1) {
        y += rng.range(15, 40);
        x += rng.range(-25, 25);
        pts.push_back({x, std::min(y, y1)});
    }
    cairo_new_path(cr);
    for (auto& p : pts) cairo_line_to(cr, p.first, p.second);
    neonStroke(cr, c, width);
    // Branches start at points 2, 5, 8 and so on, each with even odds. A branch is 0.6 times as
    // wide and one level shallower, so depth 2 allows three levels in all. The branches draw from
    // the same rng, so they also shift every later random value.
    if (depth > 0)
        for (size_t i = 2; i + 2 < pts.size(); i += 3)
            if (rng.below(2))
                lightningBolt(cr, rng, pts[i].first, pts[i].second,
                              pts[i].second + rng.range(60, 180), c, width * 0.6, depth - 1);
}

void lightning(cairo_t* cr, const Entry& e, Rgb glare, Rgb boltC) {
    // the glare: bright, uneven across the width, even down it
    for (int x = 0; x < e.w; x += 2) {
        // Opacity depends only on x, so the glare matches itself at the top and bottom. The two
        // sines keep it between 0.15 and 0.75.
        double a = 0.45 + 0.2 * std::sin(x * 0.011) + 0.1 * std::sin(x * 0.037 + 1);
        cairo_rectangle(cr, x, 0, 2, e.h);
        setColour(cr, glare, a);
        cairo_fill(cr);
    }
    Rng rng(hashName(e.file));
    for (int i = 0; i < 5; ++i) {
        double x = 60 + i * 160 + rng.range(-40, 40);
        // a bolt spans the full height and continues into the next copy
        Rng r2(rng.next());
        wrapY(e.h, [&](double dy) {
            // Each wrapped copy starts from a copy of r2, so all copies draw the identical bolt.
            // Running from -20 to h + 20, each copy reaches into the next.
            Rng r3 = r2;
            cairo_save(cr);
            cairo_translate(cr, 0, dy);
            lightningBolt(cr, r3, x, -20, e.h + 20, boltC, 3.0, 2);
            cairo_restore(cr);
        });
    }
}

void paintLightning(cairo_t* cr, const Entry& e) {
    lightning(cr, e, rgb255(225, 240, 255), rgb255(160, 220, 255));
}
void paintLightning2(cairo_t* cr, const Entry& e) {
    lightning(cr, e, rgb255(240, 225, 255), rgb255(220, 150, 255));
}

// Stage 7's chaos waves: interfering bands of violet and orange.
void paintChaosWave(cairo_t* cr, const Entry& e) {
    Pixels px(cr);
    // Every term in y uses a whole multiple of k = 2π / h, so each repeats exactly after h rows
    // and the picture joins top to bottom.
    const double k = 2 * M_PI / e.h;
    for (int y = 0; y < px.h; ++y)
        for (int x = 0; x < px.w; ++x) {
            double v1 = std::sin(y * k * 3 + std::sin(x * 0.012) * 2.2);
            double v2 = std::sin(y * k * 5 - x * 0.02 + std::sin(y * k * 2) * 1.5);
            double t = 0.5 + 0.25 * v1 + 0.25 * v2;
            Rgb c = mix(rgb255(60, 0, 110), rgb255(255, 120, 30), t * t);
            // Raising the value to the sixth power turns the sine into narrow bright peaks where
            // v1 + v2 crosses its crests. These peaks add up to 70% pale pink.
            double band = std::pow(0.5 + 0.5 * std::sin((v1 + v2) * 3.0), 6.0);
            c = mix(c, rgb255(255, 240, 255), band * 0.7);
            px.set(x, y, c.r, c.g, c.b, 1.0);
        }
}

// ---- stages 9-11: a sea of clouds, added onto black ----

void clouds(cairo_t* cr, const Entry& e, int cells, double cover, double bright, Rgb tint,
            uint64_t salt) {
    // The salt changes the seed for each layer. The noise tiles over the picture's own size, so
    // the clouds repeat across the seam.
    TileNoise n(hashName(e.file) ^ salt, e.w, e.h);
    Pixels px(cr);
    for (int y = 0; y < px.h; ++y)
        for (int x = 0; x < px.w; ++x) {
            // This stretches contrast 2.4 times around 0.5 and clamps the result to 0..1.
            double v = std::clamp(0.5 + (n.fbm(x, y, cells, cells, 5, 0.55) - 0.5) * 2.4, 0.0, 1.0);
            // Below the threshold of 1 − cover, there is no cloud. Above it, density rises
            // quickly. For cover 0.62, v = 0.7 gives (0.7 − 0.38) / 0.62 × 1.3 ≈ 0.671.
            double d = std::clamp((v - (1 - cover)) / cover * 1.3, 0.0, 1.0);
            // A smoothstep softens the edge. The 0.671 above becomes about 0.747.
            d = d * d * (3 - 2 * d);
            // A second, finer noise at four times the cells argument shades the tint between
            // half-dark and full.
            double hi = n.fbm(x, y, cells * 4, cells * 4, 2, 0.5);
            Rgb c = mix(darken(tint, 0.5), tint, 0.6 + 0.4 * hi);
            // Density scales the colour while alpha stays 1. Empty sky is opaque black, so the
            // picture can be added onto black.
            px.set(x, y, c.r * d * bright, c.g * d * bright, c.b * d * bright, 1.0);
        }
}

void paintCloudsLow(cairo_t* cr, const Entry& e) {
    clouds(cr, e, 4, 0.62, 0.95, rgb255(200, 205, 225), 1);
}
void paintCloudsMid(cairo_t* cr, const Entry& e) {
    clouds(cr, e, 5, 0.52, 1.0, rgb255(225, 215, 200), 2);
}
void paintCloudsHigh(cairo_t* cr, const Entry& e) {
    clouds(cr, e, 7, 0.4, 1.0, rgb255(240, 240, 255), 3);
}

// ---- stage 12: the university, blue and red versions of one campus ----

void university(cairo_t* cr, const Entry& e, Rgb tint) {
    fillAll(cr, {0, 0, 0});
    // The fixed seed gives the same draw sequence regardless of tint, so the blue and red campuses
    // match shape for shape.
    Rng rng(0x5EED0012);  // the same campus in both colours
    // halls
    for (int i = 0; i < 16; ++i) {
        // Halls snap to an 8-pixel grid and start at least 120 from the right edge.
        double x = std::round(rng.range(0, e.w - 120) / 8) * 8,
               y = std::round(rng.range(0, e.h) / 8) * 8;
        double w = rng.range(80, 220), h = rng.range(60, 160);
        int kind = rng.below(3);
        wrapY(e.h, [&](double dy) {
            // Kind 2 is a circle of diameter h centred in the box. Kinds 0 and 1 are rectangles,
            // and only kind 0 gets the horizontal stripes below.
            if (kind == 2) {
                cairo_arc(cr, x + w / 2, y + dy + h / 2, h / 2, 0, 2 * M_PI);
            } else {
                cairo_rectangle(cr, x, y + dy, w, h);
            }
            setColour(cr, tint, 0.18);
            cairo_fill_preserve(cr);
            setColour(cr, tint, 0.85);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            if (kind == 0)
                for (double yy = y + 10; yy < y + h - 6; yy += 14) {
                    cairo_move_to(cr, x + 8, yy + dy);
                    cairo_line_to(cr, x + w - 8, yy + dy);
                    setColour(cr, tint, 0.4);
                    cairo_set_line_width(cr, 1);
                    cairo_stroke(cr);
                }
        });
    }
    // walkways
    for (int i = 0; i < 4; ++i) {
        // Walkways are full-height vertical lines, so they need no wrapping to join.
        double x = 80 + i * 200 + rng.range(-20, 20);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, e.h);
        setColour(cr, lighten(tint, 0.3), 0.6);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 30; ++i) {
        double x = rng.range(0, e.w), y = rng.range(0, e.h);
        wrapY(e.h, [&](double dy) { glow(cr, x, y + dy, 10, lighten(tint, 0.5), 0.8); });
    }
}

void paintUniversityBlue(cairo_t* cr, const Entry& e) { university(cr, e, rgb255(60, 130, 255)); }
void paintUniversityRed(cairo_t* cr, const Entry& e) { university(cr, e, rgb255(255, 70, 60)); }

void paintUniversityLines(cairo_t* cr, const Entry& e) {
    // diagonal light lines, 768 a multiple of their spacing
    for (double c = -e.h - 48; c < e.w + e.h; c += 48) {
        // Each line satisfies x − y = c. With a step of 48 and 768 / 48 = 16, the lines meet
        // themselves across the seam.
        cairo_move_to(cr, c - 20, -20);
        cairo_line_to(cr, c + e.h + 20, e.h + 20);
        setColour(cr, rgb255(220, 230, 255), 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void paintUniversityDots(cairo_t* cr, const Entry& e) {
    for (int y = 0; y < e.h; y += 24)
        for (int x = (y / 24 % 2) * 12; x < e.w; x += 24) {
            // Odd rows shift by 12. With 32 rows (an even number), the stagger continues unbroken
            // across the seam.
            cairo_arc(cr, x + 6, y + 6, 2.5, 0, 2 * M_PI);
            setColour(cr, rgb255(255, 250, 220), 0.8);
            cairo_fill(cr);
        }
}

// After stage 2: the link data, columns of bits streaming down.
void paintLinkData(cairo_t* cr, const Entry& e) {
    fillAll(cr, rgb255(2, 8, 20));
    Rng rng(hashName(e.file));
    for (int x = 8; x < e.w; x += 22) {
        double phase = rng.range(0, e.h);
        double a = rng.range(0.25, 0.9);
        for (int y = 0; y < e.h; y += 16) {
            double t = std::fmod(y + phase, 256.0) / 256.0;  // 768 = 3 x 256: repeats
            Rgb c = mix(rgb255(40, 120, 200), rgb255(200, 255, 255), t * t);
            // Brightness and opacity both climb along each 256-pixel ramp. The glyph at each cell
            // is drawn at random from the same stream as the phases.
            text(cr, rng.below(2) ? "1" : "0", "IPAGothic", 14, true, x, y, c, 0,
                 a * (0.3 + 0.7 * t));
        }
    }
    for (int i = 0; i < 6; ++i) {
        // Lines are 128 apart, starting at 64, which repeats across 768.
        double y = i * 128 + 64;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, e.w, y);
        setColour(cr, rgb255(80, 200, 255), 0.25);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// A huge faint decoration meant to lie over stage 2's field.
void paintDecoOverlay(cairo_t* cr, const Entry& e) {
    Rng rng(hashName(e.file));
    for (int i = 0; i < 4; ++i) {
        double x = rng.range(100, e.w - 100), y = rng.range(0, e.h), r = rng.range(120, 260);
        double a0[3], a1[3];
        for (int k = 0; k < 3; ++k) {
            // Start angles fall in 0..1 radian and end angles in 3..6, so each arc covers between
            // 2 and 6 radians without wrapping.
            a0[k] = rng.range(0, 1);
            a1[k] = rng.range(3, 6);
        }
        wrapY(e.h, [&](double dy) {
            for (int k = 0; k < 3; ++k) {
                // Each set has three concentric arcs, 18 pixels apart, thinning from width 4 to
                // width 2.
                cairo_arc(cr, x, y + dy, r - k * 18, a0[k], a1[k]);
                setColour(cr, rgb255(120, 160, 255), 0.25);
                cairo_set_line_width(cr, 4 - k);
                cairo_stroke(cr);
            }
        });
    }
}

}  // namespace

// The painters live in an unnamed namespace, so this table is the only way code outside this file
// reaches them, by these names.
void addBackgroundPainters(PainterTable& t) {
    t["bg_city"] = paintCity;
    t["bg_first_boss"] = paintFirstBoss;
    t["bg_crackhead_link"] = paintCrackHeadLink;
    t["bg_training_floor"] = paintTrainingFloor;
    t["bg_training_grid"] = paintTrainingGrid;
    t["bg_circuit"] = paintCircuit;
    t["bg_circuit_mk2"] = paintCircuitMk2;
    t["bg_lightning"] = paintLightning;
    t["bg_lightning2"] = paintLightning2;
    t["bg_chaos_wave"] = paintChaosWave;
    t["bg_clouds_low"] = paintCloudsLow;
    t["bg_clouds_mid"] = paintCloudsMid;
    t["bg_clouds_high"] = paintCloudsHigh;
    t["bg_university_blue"] = paintUniversityBlue;
    t["bg_university_red"] = paintUniversityRed;
    t["bg_university_lines"] = paintUniversityLines;
    t["bg_university_dots"] = paintUniversityDots;
    t["bg_link_data"] = paintLinkData;
    t["deco_overlay"] = paintDecoOverlay;
}

}  // namespace packgen
