// qs_packgen: makes the game's content pack.
//
//   qs_packgen --manifest tools/packgen/manifest.tsv --music data/music
//              --out build/pack [--contact build/pack-contact-sheet]
//   qs_packgen --icons DIR --icon-name NAME
//
// Writes every file the manifest lists under --out, and, with --contact,
// contact sheets (PREFIX-1.png, PREFIX-2.png, ...) that show every picture
// with its name. The output is the same on every run.
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "packgen.hpp"

using namespace packgen;

namespace {

// An empty string means the option was not given.
struct Args {
    std::string manifest, music, out, contact, icons, iconName;
};

// Every option takes the word after it. The val lambda advances i past that word, and it throws if
// the option is the last argument. A repeated option keeps its last value. The manifest, music and
// out options are required unless both icon options are present.
Args parseArgs(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        std::string k = argv[i];
        auto val = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error("missing value after " + k);
            return argv[++i];
        };
        if (k == "--manifest")
            a.manifest = val();
        else if (k == "--music")
            a.music = val();
        else if (k == "--out")
            a.out = val();
        else if (k == "--contact")
            a.contact = val();
        else if (k == "--icons")
            a.icons = val();
        else if (k == "--icon-name")
            a.iconName = val();
        else
            throw std::runtime_error("unknown option " + k);
    }
    // Icon mode needs both the directory and the name. With only one of them, the pack options are
    // still required.
    const bool icons = !a.icons.empty() && !a.iconName.empty();
    if (!icons && (a.manifest.empty() || a.music.empty() || a.out.empty()))
        throw std::runtime_error(
            "usage: qs_packgen --manifest FILE --music DIR --out DIR [--contact PREFIX]\n"
            "       qs_packgen --icons DIR --icon-name NAME");
    return a;
}

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Looks up the entry's recipe, paints it on a transparent ARGB32 surface of the entry's w x h, and
// hands ownership of the surface to the caller.
SurfacePtr paintPicture(const PainterTable& painters, const Entry& e) {
    auto it = painters.find(e.recipe);
    if (it == painters.end())
        throw std::runtime_error(e.file + ": unknown picture recipe " + e.recipe);
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.w, e.h), cairo_surface_destroy);
    cairo_t* cr = cairo_create(s.get());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    it->second(cr, e);
    if (e.look == "opaque" || e.look == "tile") {
        // Opaque pictures must have no see-through pixel at all.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    cairo_status_t st = cairo_status(cr);
    cairo_destroy(cr);
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(e.file + ": cairo: " + cairo_status_to_string(st));
    // Flushing finishes any pending drawing, so the pixel data is complete before the surface is
    // written or used as a source.
    cairo_surface_flush(s.get());
    return s;
}

void writePng(cairo_surface_t* s, const std::string& path) {
    makeParentDirs(path);
    cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path + ": " + cairo_status_to_string(st));
}

// Contact sheets: every picture scaled to a readable size on a checkerboard,
// with its file name under it.
void writeContactSheets(const std::vector<std::pair<const Entry*, cairo_surface_t*>>& pics,
                        const std::string& prefix) {
    // Each page is 7 x 5 = 35 cells of 270 px. A cell holds a 250 x 220 picture box, and the 50 px
    // below it holds two text lines. The sheet is 7*270+20 = 1910 px wide and 5*270+20+40 = 1410
    // px high.
    const int cols = 7, rows = 5, cellW = 270, cellH = 270, boxW = 250, boxH = 220, margin = 10,
              header = 40;
    const int perPage = cols * rows;
    // This rounds up. 36 pictures make 2 pages, the second with one cell. With no pictures there
    // are 0 pages, so no file is written.
    int pages = static_cast<int>((pics.size() + perPage - 1) / perPage);
    for (int page = 0; page < pages; ++page) {
        int W = cols * cellW + 2 * margin, H = rows * cellH + 2 * margin + header;
        SurfacePtr sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H),
                         cairo_surface_destroy);
        cairo_t* cr = cairo_create(sheet.get());
        fillAll(cr, hex(0x202428));
        text(cr,
             "Quillspire content pack - page " + std::to_string(page + 1) + " of " +
                 std::to_string(pages),
             "IPAGothic", 22, true, margin, 8, hex(0xE0E8F0));
        for (int i = 0; i < perPage; ++i) {
            size_t idx = static_cast<size_t>(page) * perPage + i;
            if (idx >= pics.size()) break;
            const Entry& e = *pics[idx].first;
            cairo_surface_t* img = pics[idx].second;
            // Cells fill row by row. For example, i = 8 gives column 1, row 1, so cx = 280 and cy
            // = 330.
            double cx = margin + (i % cols) * cellW, cy = header + margin + (i / cols) * cellH;
            // checkerboard
            cairo_save(cr);
            cairo_rectangle(cr, cx, cy, boxW, boxH);
            cairo_clip(cr);
            for (int y = 0; y < boxH; y += 10)
                for (int x = 0; x < boxW; x += 10) {
                    // Alternates 10 px squares. For x = 10, y = 0, (10+0)/10 = 1 is odd, so that
                    // square is the lighter one.
                    bool odd = ((x + y) / 10) % 2;
                    setColour(cr, odd ? hex(0x3A3F46) : hex(0x2C3036));
                    cairo_rectangle(cr, cx + x, cy + y, 10, 10);
                    cairo_fill(cr);
                }
            // Fits the picture into the box with its aspect kept, but never enlarges it more than
            // 6 times. A 16 x 16 picture gets min(15.6, 13.75, 6) = 6 and shows at 96 x 96. A 48 x
            // 56 picture gets min(5.2, 3.93, 6), which is about 3.93.
            double sc =
                std::min({static_cast<double>(boxW) / e.w, static_cast<double>(boxH) / e.h, 6.0});
            double dw = e.w * sc, dh = e.h * sc;
            double ox = cx + (boxW - dw) / 2, oy = cy + (boxH - dh) / 2;
            cairo_translate(cr, ox, oy);
            cairo_scale(cr, sc, sc);
            cairo_set_source_surface(cr, img, 0, 0);
            // At 2x or more, nearest-neighbour scaling shows each pixel as a sharp block. Smaller
            // factors are smoothed instead.
            cairo_pattern_set_filter(cairo_get_source(cr),
                                     sc >= 2 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            // Drops everything up to the first '/'. With no '/', find returns npos, npos + 1 wraps
            // to 0, and the whole name is kept.
            std::string name = e.file.substr(e.file.find('/') + 1);
            text(cr, name, "IPAGothic", 12, false, cx, cy + boxH + 2, hex(0xF0F0F0));
            text(cr, e.size + "  " + e.recipe, "IPAGothic", 11, false, cx, cy + boxH + 18,
                 hex(0x90A0B0));
        }
        // The context is released before writing, and the SurfacePtr frees the sheet when the loop
        // moves on.
        cairo_destroy(cr);
        writePng(sheet.get(), prefix + "-" + std::to_string(page + 1) + ".png");
    }
}

}  // namespace

// Every error reaches the catch, which prints one line to stderr and exits with 1. All painter
// tables are filled before the mode is chosen, because icon mode also needs the player_ship
// painter.
int main(int argc, char** argv) {
    try {
        auto t0 = std::chrono::steady_clock::now();
        Args a = parseArgs(argc, argv);

        PainterTable painters;
        addBulletPainters(painters);
        addEffectPainters(painters);
        addPlayerPainters(painters);
        addEnemyPainters(painters);
        addBossPainters(painters);
        addBackgroundPainters(painters);
        addScreenPainters(painters);
        // Icon mode ends here and never reads the manifest.
        if (!a.icons.empty()) {
            writeIcons(painters, a.icons, a.iconName);
            std::printf("qs_packgen: icons -> %s\n", a.icons.c_str());
            return 0;
        }

        std::vector<Entry> entries = readManifest(a.manifest);
        // keep owns the surfaces whose raw pointers sit in pics, so they live until the contact
        // sheets are drawn. Without --contact, each surface is freed at the end of its loop pass.
        // pics also points into entries, which is not changed after this point.
        std::vector<SurfacePtr> keep;
        std::vector<std::pair<const Entry*, cairo_surface_t*>> pics;
        int nImages = 0, nSounds = 0, nTunes = 0;
        for (const Entry& e : entries) {
            std::string out = a.out + "/" + e.file;
            if (e.kind == "image") {
                SurfacePtr s = paintPicture(painters, e);
                writePng(s.get(), out);
                if (!a.contact.empty()) {
                    pics.push_back({&e, s.get()});
                    keep.push_back(std::move(s));
                }
                ++nImages;
            } else if (e.kind == "sound") {
                writeSound(e, out);
                ++nSounds;
            } else if (e.kind == "music") {
                // e.args names the tune file inside the music directory. A size field of "once"
                // writes the tune without loop markers.
                compileTune(a.music + "/" + e.args, e.size == "once", out);
                ++nTunes;
            } else {
                throw std::runtime_error(e.file + ": unknown kind " + e.kind);
            }
        }
        if (!a.contact.empty()) writeContactSheets(pics, a.contact);
        double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("qs_packgen: %d pictures, %d sounds, %d tunes in %.1f s -> %s\n", nImages,
                    nSounds, nTunes, secs, a.out.c_str());
        return 0;
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "qs_packgen: %s\n", ex.what());
        return 1;
    }
}
