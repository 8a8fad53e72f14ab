// The game's icon, in the sizes desktops ask for and as an SVG: Duzu's ship,
// nose up, over the dark blue of the network stages with a cyan grid and rim.
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <stdexcept>

#include "packgen.hpp"

namespace packgen {
namespace {

// The icon is drawn on a 64 x 64 canvas, scaled to each size.
constexpr double kCanvas = 64;

// Draws in the 64-unit canvas space, so callers scale first. The rounded square is filled with a
// vertical gradient, and then the same path becomes a clip so the grid and glow stay inside the
// rounded corners. The rim is traced again and stroked, and last the ship painter draws over the
// top.
void paintIcon(cairo_t* cr, const Painter& ship) {
    roundRect(cr, 2, 2, 60, 60, 12);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 2, 0, 62);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.05, 0.09, 0.22);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.01, 0.02, 0.08);
    cairo_set_source(cr, sky);
    // The preserve variant keeps the rounded path, so the clip two steps later uses the same shape
    // without tracing it again.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    // The save is paired with the restore after the glow, which lifts the clip before the rim is
    // stroked.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // the network's grid
    for (double v = 10; v < 60; v += 9) {
        cairo_move_to(cr, v, 2);
        cairo_line_to(cr, v, 62);
        cairo_move_to(cr, 2, v);
        cairo_line_to(cr, 62, v);
    }
    setColour(cr, rgb255(40, 120, 200), 0.35);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    glow(cr, 32, 36, 26, rgb255(40, 160, 255), 0.35);
    cairo_restore(cr);
    // The fill, clip and stroke above used up the current path, so the outline must be traced
    // again for the rim.
    roundRect(cr, 2, 2, 60, 60, 12);
    setColour(cr, rgb255(70, 220, 255));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // the ship, 48 x 56 in the pack, a little larger here
    Entry e;
    // Only the size is set, which gives the painter the 48 x 56 box it draws into.
    e.w = 48;
    e.h = 56;
    cairo_save(cr);
    // This maps the centre of the ship's box, (24, 28), to (32, 33). At 0.93 scale the ship covers
    // about 44.6 x 52.1 canvas units.
    cairo_translate(cr, 32, 33);
    cairo_scale(cr, 0.93, 0.93);
    cairo_translate(cr, -24, -28);
    ship(cr, e);
    cairo_restore(cr);
}

// The cairo context keeps its first error, so one check after all drawing catches a failure from
// any earlier call.
void check(cairo_t* cr, const std::string& what) {
    cairo_status_t st = cairo_status(cr);
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(what + ": cairo: " + cairo_status_to_string(st));
}

}  // namespace

// Needs a "player_ship" painter. Each PNG size scales the 64-unit canvas by size/64 (0.25 at 16
// px, 8 at 512 px) and goes to DIR/hicolor/NxN/apps/NAME.png. The SVG is drawn unscaled on a 64 x
// 64 surface.
void writeIcons(const PainterTable& painters, const std::string& dir, const std::string& name) {
    auto it = painters.find("player_ship");
    if (it == painters.end()) throw std::runtime_error("icons: no player_ship painter");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string px = std::to_string(size);
        const std::string path = dir + "/hicolor/" + px + "x" + px + "/apps/" + name + ".png";
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(s);
        cairo_scale(cr, size / kCanvas, size / kCanvas);
        paintIcon(cr, it->second);
        // This must run before cairo_destroy, because the status lives in the context.
        check(cr, path);
        cairo_destroy(cr);
        makeParentDirs(path);
        cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
        // The surface is freed before the write status is tested, so a failed write does not leak
        // it.
        cairo_surface_destroy(s);
        if (st != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot write " + path + ": " + cairo_status_to_string(st));
    }
    const std::string svg = dir + "/hicolor/scalable/apps/" + name + ".svg";
    makeParentDirs(svg);
    cairo_surface_t* s = cairo_svg_surface_create(svg.c_str(), kCanvas, kCanvas);
    cairo_t* cr = cairo_create(s);
    paintIcon(cr, it->second);
    check(cr, svg);
    cairo_destroy(cr);
    // The SVG file is only complete after finish, and errors from writing it show up in the
    // surface status read next.
    cairo_surface_finish(s);
    cairo_status_t st = cairo_surface_status(s);
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + svg + ": " + cairo_status_to_string(st));
}

}  // namespace packgen
