// Shared helpers: the manifest reader, colours, randomness, drawing and files.
#include <pango/pangocairo.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "packgen.hpp"

namespace packgen {

// ---- manifest ----

std::vector<Entry> readManifest(const std::string& path) {
    // Reads a tab-separated manifest into one Entry per data line, in file order. It throws
    // std::runtime_error naming the path, plus the line number where one applies, for an
    // unopenable file, a wrong column count or a bad image size.
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open manifest " + path);
    std::vector<Entry> out;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Skipped lines are still counted, so the line numbers in error messages match the file.
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '\t')) f.push_back(cell);
        // getline drops an empty last field. A line with six cells and a trailing tab therefore
        // counts 6 and is rejected, while empty fields between tabs are kept.
        if (f.size() != 7)
            throw std::runtime_error(path + ":" + std::to_string(lineNo) +
                                     ": expected 7 columns, got " + std::to_string(f.size()));
        // The seven cells fill Entry's first seven members in declaration order.
        Entry e{f[0], f[1], f[2], f[3], f[4], f[5], f[6]};
        if (e.kind == "image") {
            // Only image rows need a size, written as two positive integers joined by 'x':
            // "64x128" gives w=64, h=128, while "64x0" or "64" throws.
            if (std::sscanf(e.size.c_str(), "%dx%d", &e.w, &e.h) != 2 || e.w <= 0 || e.h <= 0)
                throw std::runtime_error(path + ":" + std::to_string(lineNo) +
                                         ": bad picture size " + e.size);
        }
        out.push_back(std::move(e));
    }
    return out;
}

// Both an empty cell and "-" mean no arguments, and "255,128,0" yields three strings. A trailing
// comma adds no empty part.
std::vector<std::string> splitArgs(const std::string& args) {
    std::vector<std::string> out;
    if (args == "-" || args.empty()) return out;
    std::stringstream ss(args);
    std::string cell;
    while (std::getline(ss, cell, ',')) out.push_back(cell);
    return out;
}

// ---- colours ----

Rgb rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
// Unpacks 0xRRGGBB: 0xFF8000 gives 255, 128, 0, and any bits above the low 24 are ignored.
Rgb hex(uint32_t v) { return rgb255((v >> 16) & 255, (v >> 8) & 255, v & 255); }
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighten(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
Rgb darken(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }
// Relative luminance with the Rec. 709 weights, applied directly to the 0..1 channel values.
double luma(Rgb c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

Rgb argsColour(const Entry& e) {
    auto a = splitArgs(e.args);
    if (a.size() < 3) throw std::runtime_error(e.file + ": recipe " + e.recipe + " needs r,g,b");
    return rgb255(std::stoi(a[0]), std::stoi(a[1]), std::stoi(a[2]));
}

// ---- randomness ----

uint64_t hashName(std::string_view s) {
    // 64-bit FNV-1a: start from the offset basis, then xor in each byte and multiply by the prime.
    // Equal names always give equal seeds, so pictures seeded from a file name repeat on every
    // run.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t Rng::next() {
    // splitmix64
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// Keeps the top 53 bits, a double's mantissa width, and scales by 2^-53, giving [0, 1) with no
// rounding up to 1.
double Rng::uni() { return (next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uni(); }
// Truncates uni()*n, so for positive n the result is 0..n-1; below(2) gives 0 or 1.
int Rng::below(int n) { return static_cast<int>(uni() * n); }

// ---- cairo helpers ----

void setColour(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void fillAll(cairo_t* cr, Rgb c) {
    cairo_save(cr);
    setColour(cr, c);
    // SOURCE replaces pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is clamped to half the shorter side so the corner arcs never cross: a 24x8 box
    // asked for r=6 gets r=4.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& pts) {
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr, pts[i].first, pts[i].second);
        else
            cairo_line_to(cr, pts[i].first, pts[i].second);
    }
    cairo_close_path(cr);
}

// Builds a shape symmetric about x=cx from its right half, given as offsets ordered along that
// half. The half is walked forward, then backward with x negated, so {(0,-20),(10,-18),(19,-8)} at
// cx=0 gives (0,-20),(10,-18),(19,-8),(-19,-8),(-10,-18),(0,-20).
void mirroredPolygon(cairo_t* cr, double cx, const std::vector<std::pair<double, double>>& right) {
    std::vector<std::pair<double, double>> pts;
    for (auto& p : right) pts.push_back({cx + p.first, p.second});
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        pts.push_back({cx - it->first, it->second});
    polygon(cr, pts);
}

// Fills a disc of radius r whose alpha falls from a at the centre to 0.55a at 35%, 0.15a at 70%
// and zero at the rim. It consumes the current path and leaves the gradient as the source.
void glow(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, a * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.7, c.r, c.g, c.b, a * 0.15);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void energyCore(cairo_t* cr, double x, double y, double r, Rgb c) {
    glow(cr, x, y, r * 1.8, c, 0.6);
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.2, y - r * 0.2, 0, x, y, r);
    Rgb hot = lighten(c, 0.85);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 0.25, hot.r, hot.g, hot.b);
    cairo_pattern_add_color_stop_rgb(p, 0.7, c.r, c.g, c.b);
    Rgb rim = darken(c, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 1, rim.r, rim.g, rim.b);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Fills the caller's current path with a metal gradient from (x0,y0) to (x1,y1). Passing a shape's
// bounding-box corners shades it diagonally. The path is always used up on return, either by the
// outline stroke or by new_path.
void metalFill(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, double outline) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    Rgb hi = lighten(base, 0.35), mid = base, lo = darken(base, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, mid.r, mid.g, mid.b);
    // A stop just past 0.45 that is 15% darker than base puts a sharp crease through the middle of
    // the shading.
    cairo_pattern_add_color_stop_rgb(p, 0.55, darken(base, 0.15).r, darken(base, 0.15).g,
                                     darken(base, 0.15).b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    // The outline's line width and join stay set on cr after return, since no save/restore
    // surrounds them.
    if (outline > 0) {
        setColour(cr, darken(base, 0.8));
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        // Without an outline the preserved path must be cleared, or it would join the next shape.
        cairo_new_path(cr);
    }
}

// Three strokes run from wide and faint to thin and light. Width 1.0 gives a 3.0 halo at alpha
// 0.25, a 1.0 core at 0.9 and a 0.5 centre line.
void neonStroke(cairo_t* cr, Rgb c, double width, bool preserve) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, c, 0.25);
    cairo_set_line_width(cr, width * 3.0);
    cairo_stroke_preserve(cr);
    setColour(cr, c, 0.9);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    setColour(cr, lighten(c, 0.7), 0.9);
    cairo_set_line_width(cr, std::max(0.5, width * 0.35));
    if (preserve)
        cairo_stroke_preserve(cr);
    else
        cairo_stroke(cr);
    // The path is not part of cairo's saved state, so it stays consumed unless preserve was set.
    cairo_restore(cr);
}

void dotRow(cairo_t* cr, double x0, double y0, double dx, double dy, int n, double r, Rgb c) {
    for (int i = 0; i < n; ++i) {
        setColour(cr, c);
        cairo_arc(cr, x0 + dx * i, y0 + dy * i, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

static PangoLayout* makeLayout(cairo_t* cr, const std::string& s, const std::string& family,
                               double px, bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, family.c_str());
    pango_font_description_set_absolute_size(fd, px * PANGO_SCALE);
    pango_font_description_set_weight(fd, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(layout, s.c_str(), -1);
    return layout;
}

// Draws s with the layout's top edge at y and returns its logical width in pixels. align shifts
// the text left by that fraction of its width: with w=40 and x=0, align 0.5 starts it at -20,
// centring it.
double text(cairo_t* cr, const std::string& s, const std::string& family, double px, bool bold,
            double x, double y, Rgb c, double align, double alpha) {
    PangoLayout* layout = makeLayout(cr, s, family, px, bold);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    cairo_save(cr);
    setColour(cr, c, alpha);
    cairo_move_to(cr, x - w * align, y);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
    return w;
}

void textInk(cairo_t* cr, const std::string& s, const std::string& family, double px, bool bold,
             double* inkX, double* inkY, double* inkW, double* inkH) {
    PangoLayout* layout = makeLayout(cr, s, family, px, bold);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    *inkX = ink.x;
    *inkY = ink.y;
    *inkW = ink.width;
    *inkH = ink.height;
    g_object_unref(layout);
}

void glowText(cairo_t* cr, const std::string& s, const std::string& family, double px, bool bold,
              double x, double y, Rgb c, Rgb glowC, double align) {
    PangoLayout* layout = makeLayout(cr, s, family, px, bold);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    cairo_save(cr);
    cairo_move_to(cr, x - w * align, y);
    pango_cairo_layout_path(cr, layout);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Six strokes at alpha 0.07 stack where they overlap, so the halo thickens toward the glyphs;
    // px=20 gives widths 8, 6.4, 5, 3.8, 2.8, 1.8.
    for (double lw : {px * 0.40, px * 0.32, px * 0.25, px * 0.19, px * 0.14, px * 0.09}) {
        setColour(cr, glowC, 0.07);
        cairo_set_line_width(cr, lw);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, darken(glowC, 0.6), 0.9);
    cairo_set_line_width(cr, std::max(1.0, px * 0.04));
    cairo_stroke_preserve(cr);
    setColour(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
    g_object_unref(layout);
}

// Draws at vertical offsets -h, 0 and h, so a shape crossing the top or bottom edge of an h-high
// image reappears on the other side and the image tiles vertically.
void wrapY(double h, const std::function<void(double)>& draw) {
    for (double dy : {-h, 0.0, h}) draw(dy);
}

// ---- tileable noise ----

TileNoise::TileNoise(uint64_t seed, int periodX, int periodY)
    : seed_(seed), px_(periodX), py_(periodY) {}

static double lattice(uint64_t seed, int ix, int iy) {
    uint64_t h = seed ^ (static_cast<uint64_t>(static_cast<uint32_t>(ix)) * 0x9E3779B97F4A7C15ull) ^
                 (static_cast<uint64_t>(static_cast<uint32_t>(iy)) * 0xC2B2AE3D27D4EB4Full);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return (h >> 11) * (1.0 / 9007199254740992.0);
}

double TileNoise::value(double x, double y, int cellsX, int cellsY) const {
    // The lattice wraps every cellsX x cellsY cells, and one period spans the
    // picture, so the noise joins itself at the edges.
    double fx = x / px_ * cellsX, fy = y / py_ * cellsY;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    double tx = fx - x0, ty = fy - y0;
    // Positive modulo: wrap(-1, 4) is 3 and wrap(4, 4) is 0, so the last column's right corners
    // reuse column 0's values.
    auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    // Quintic fade 6t^5-15t^4+10t^3, with flat slope and curvature at t=0 and t=1, so cell borders
    // show no creases.
    auto s = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    // Mixing the cell counts into the seed gives each grid size its own lattice, so octaves are
    // not scaled copies of one another.
    uint64_t sd = seed_ + static_cast<uint64_t>(cellsX) * 131 + cellsY;
    double a = lattice(sd, wrap(x0, cellsX), wrap(y0, cellsY));
    double b = lattice(sd, wrap(x0 + 1, cellsX), wrap(y0, cellsY));
    double c = lattice(sd, wrap(x0, cellsX), wrap(y0 + 1, cellsY));
    double d = lattice(sd, wrap(x0 + 1, cellsX), wrap(y0 + 1, cellsY));
    double u = s(tx), v = s(ty);
    return (a * (1 - u) + b * u) * (1 - v) + (c * (1 - u) + d * u) * v;
}

double TileNoise::fbm(double x, double y, int bx, int by, int octaves, double gain) const {
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * value(x, y, bx << o, by << o);
        norm += amp;
        amp *= gain;
    }
    // Dividing by the total amplitude keeps the result in [0, 1): gain 0.5 over three octaves
    // weights 1, 0.5, 0.25, with norm 1.75.
    return sum / norm;
}

// ---- files ----

void makeParentDirs(const std::string& path) {
    // Creates each prefix that ends before a '/': "out/img/a.png" makes "out", then "out/img".
    // Starting at 1 skips the empty prefix of an absolute path.
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
    }
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    makeParentDirs(path);
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("write failed: " + path);
}

}  // namespace packgen
