// Quillspire content-pack generator: shared types and drawing helpers.
//
// Every picture, sound and tune of the game is made here from code, the same
// bytes on every run. The list of files lives in manifest.tsv beside this
// header; each line names a recipe that one of the painters below knows.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace packgen {

// ---- the manifest ----

struct Entry {
    std::string kind;      // image, sound, music
    std::string file;      // name on disk, relative to the pack folder
    std::string gamePath;  // the name as the game writes it
    std::string size;      // "WxH", "0.2-0.4" or "loop"/"once"
    std::string recipe;
    std::string args;
    std::string look;
    int w = 0, h = 0;  // pictures only
};

std::vector<Entry> readManifest(const std::string& path);
std::vector<std::string> splitArgs(const std::string& args);

// ---- colours ----

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb rgb255(int r, int g, int b);
Rgb hex(uint32_t v);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighten(Rgb c, double t);  // towards white
Rgb darken(Rgb c, double t);   // towards black
double luma(Rgb c);
Rgb argsColour(const Entry& e);  // "r,g,b" at the start of args

// ---- deterministic randomness ----

uint64_t hashName(std::string_view s);

class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t next();
    double uni();                        // [0,1)
    double range(double lo, double hi);  // [lo,hi)
    int below(int n);                    // [0,n)

private:
    uint64_t s_;
};

// ---- cairo helpers ----

void setColour(cairo_t* cr, Rgb c, double a = 1.0);
void fillAll(cairo_t* cr, Rgb c);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& pts);
// The same polygon mirrored about x = cx (points given for the right half,
// from top to bottom; the left half is added in reverse).
void mirroredPolygon(cairo_t* cr, double cx,
                     const std::vector<std::pair<double, double>>& rightHalf);

// A soft radial glow: colour at the centre fading to transparent at r.
void glow(cairo_t* cr, double x, double y, double r, Rgb c, double a = 1.0);
// A glowing energy orb: white-hot centre, coloured body, dark rim line.
void energyCore(cairo_t* cr, double x, double y, double r, Rgb c);
// Fills the current path with a brushed-metal gradient from light to dark,
// then strokes it with a dark outline. The path is consumed.
void metalFill(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1,
               double outline = 1.5);
// Strokes the current path twice: a wide faint glow and a thin bright line.
void neonStroke(cairo_t* cr, Rgb c, double width, bool preserve = false);
// Evenly spaced lights, e.g. windows or running lights.
void dotRow(cairo_t* cr, double x0, double y0, double dx, double dy, int n, double r, Rgb c);

// Text with Pango. Size in pixels; align 0 = left, 0.5 = centre, 1 = right.
// y is the top of the text's logical box. Returns the text's width.
double text(cairo_t* cr, const std::string& s, const std::string& family, double px, bool bold,
            double x, double y, Rgb c, double align = 0.0, double alpha = 1.0);
// Width and height of the ink of a text, for layout.
void textInk(cairo_t* cr, const std::string& s, const std::string& family, double px, bool bold,
             double* inkX, double* inkY, double* inkW, double* inkH);
// A text drawn with a soft coloured glow behind it.
void glowText(cairo_t* cr, const std::string& s, const std::string& family, double px, bool bold,
              double x, double y, Rgb c, Rgb glowC, double align = 0.0);

// Calls draw(dy) for dy = -h, 0, +h so shapes near an edge wrap around it:
// the picture then tiles vertically without a seam.
void wrapY(double h, const std::function<void(double)>& draw);

// Noise that repeats every periodX x periodY pixels, in [0,1].
class TileNoise {
public:
    TileNoise(uint64_t seed, int periodX, int periodY);
    double value(double x, double y, int cellsX, int cellsY) const;  // one octave
    double fbm(double x, double y, int baseCellsX, int baseCellsY, int octaves,
               double gain = 0.5) const;

private:
    uint64_t seed_;
    int px_, py_;
};

// ---- painters ----

using Painter = std::function<void(cairo_t*, const Entry&)>;
using PainterTable = std::map<std::string, Painter>;

void addBulletPainters(PainterTable& t);
void addEffectPainters(PainterTable& t);
void addPlayerPainters(PainterTable& t);
void addEnemyPainters(PainterTable& t);
void addBossPainters(PainterTable& t);
void addBackgroundPainters(PainterTable& t);
void addScreenPainters(PainterTable& t);

// The game's icon: PNGs in DIR/hicolor/NxN/apps/NAME.png (16 to 512 pixels)
// and an SVG in DIR/hicolor/scalable/apps/NAME.svg.
void writeIcons(const PainterTable& painters, const std::string& dir, const std::string& name);

// ---- sounds and music ----

// Writes a 16-bit mono WAV for the recipe; throws on an unknown recipe.
void writeSound(const Entry& e, const std::string& outPath);
// Compiles a tune in our text notation to a Standard MIDI File; throws
// std::runtime_error with the file and line on a fault.
void compileTune(const std::string& sourcePath, bool once, const std::string& outPath);

// ---- output ----

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
void makeParentDirs(const std::string& path);

}  // namespace packgen
