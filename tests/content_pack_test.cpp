// The generated content pack against its manifest (tools/packgen/manifest.tsv):
// every file at its on-disk name and reachable by the name the game writes;
// pictures at their size, opaque or transparent as their use needs, stage
// backgrounds tiling without a seam; sounds that are valid PCM, of a sane
// length, never at full scale and without clicks; tunes that are well-formed
// MIDI files whose loop ends exactly on a bar line with every note off.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace {

namespace fs = std::filesystem;

// One manifest row: the seven tab-separated columns in file order, plus the manifest line it came
// from so that every failure can point back at that row. `size` is read as "WxH" for images and as
// "lo-hi" seconds for sounds, and is compared with "once" for tunes. `look` selects which picture
// checks apply.
struct PackEntry {
    std::string kind, file, gamePath, size, recipe, args, look;
    int line = 0;
};

// Reads the manifest from the source tree and skips blank lines and lines that start with '#'. A
// row that does not split into exactly seven cells is reported as a non-fatal failure and dropped,
// so the rows after it are still checked. If the file cannot be opened, the loop never runs and
// the result is empty, which SetUp turns into a fatal failure.
std::vector<PackEntry> loadManifest() {
    std::vector<PackEntry> out;
    std::ifstream in(std::string(QS_SOURCE_DIR) + "/tools/packgen/manifest.tsv");
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // The counter advances before the skip, so the stored number matches the manifest's own
        // line numbering, comment lines included.
        ++n;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '\t')) f.push_back(cell);
        // std::getline produces no cell for an empty trailing column. A row counts only if all
        // seven columns, including the last, are non-empty.
        if (f.size() != 7) {
            ADD_FAILURE() << "manifest line " << n << " has " << f.size() << " columns";
            continue;
        }
        out.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], n});
    }
    return out;
}

// Copies the rows of one kind in manifest order. An unknown kind gives an empty list, and a test
// that loops over it then checks nothing.
std::vector<PackEntry> entriesOf(const std::vector<PackEntry>& all, const std::string& kind) {
    std::vector<PackEntry> out;
    for (auto& e : all)
        if (e.kind == kind) out.push_back(e);
    return out;
}

// QS_PACK_DIR and QS_SOURCE_DIR are macros supplied to this file at build time.
std::string packPath(const std::string& file) { return std::string(QS_PACK_DIR) + "/" + file; }

// Reads the whole file into memory. A missing or unreadable file gives an empty vector, which both
// parsers below reject as too short.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

class ContentPack : public ::testing::Test {
protected:
    // A fatal assertion in SetUp makes gtest skip the test body, so no test runs against a missing
    // manifest or pack directory.
    void SetUp() override {
        manifest_ = loadManifest();
        ASSERT_FALSE(manifest_.empty())
            << "no manifest at " << QS_SOURCE_DIR << "/tools/packgen/manifest.tsv";
        ASSERT_TRUE(fs::is_directory(QS_PACK_DIR))
            << "the content pack was not generated: " << QS_PACK_DIR
            << " is missing. Build the `pack` target (it is part of ALL) before running the tests.";
    }
    std::vector<PackEntry> manifest_;
};

// ---- presence and names ----

TEST_F(ContentPack, ManifestCoversEveryKindAndNamesEachFileOnce) {
    // perKind counts rows per kind. seen counts file names after lower-casing, so names that
    // differ only in letter case count as duplicates.
    std::map<std::string, int> perKind;
    std::map<std::string, int> seen;
    for (auto& e : manifest_) {
        ++perKind[e.kind];
        // Two game names that map to one file would make one of them lose its picture.
        std::string key = e.file;
        // std::tolower folds bytes one at a time, so only ASCII letters change; the bytes of
        // multi-byte characters pass through unchanged in the default locale.
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(++seen[key], 1) << "line " << e.line << ": " << e.file << " listed twice";
        EXPECT_TRUE(e.kind == "image" || e.kind == "sound" || e.kind == "music")
            << "line " << e.line;
    }
    // These counts pin the size of the manifest. Adding or removing an asset means updating the
    // matching number here.
    EXPECT_EQ(perKind["image"], 163);
    EXPECT_EQ(perKind["sound"], 13);
    EXPECT_EQ(perKind["music"], 19);
}

TEST_F(ContentPack, EveryFileIsOnDiskAndTheGamesNameResolvesToIt) {
    for (auto& e : manifest_) {
        std::string p = packPath(e.file);
        // This assertion is fatal inside the loop: the first missing file ends the test, and later
        // rows go unchecked until it is present.
        ASSERT_TRUE(fs::is_regular_file(p)) << "missing " << p;
        EXPECT_GT(fs::file_size(p), 0u) << p;
        // The game asks with backslashes, full-width spaces, upper-case
        // extensions and one trailing dot; the platform must find our file.
        auto resolved = platform::resolveGamePath(QS_PACK_DIR, e.gamePath);
        ASSERT_TRUE(resolved.has_value()) << e.gamePath << " does not resolve";
        EXPECT_TRUE(fs::equivalent(*resolved, p)) << e.gamePath << " resolved to " << *resolved;
    }
}

// ---- pictures ----

struct Rgba {
    // The channels are plain ints so that differences in rowDiff can go negative before std::abs.
    int r, g, b, a;
};

// Decodes an image with SDL_image and converts it to SDL_PIXELFORMAT_RGBA32, whose bytes are
// R,G,B,A in memory on any endianness, so at() can read four bytes per pixel whatever the source
// format was. If loading or conversion fails, the surface stays null and only ok() may be called.
class Picture {
public:
    explicit Picture(const std::string& path) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (!raw) return;
        // The converted surface is a separate surface, so the decoded one can be freed right
        // after. Conversion itself can return null, which leaves ok() false.
        s_.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(raw);
    }
    bool ok() const { return s_ != nullptr; }
    int w() const { return s_->w; }
    int h() const { return s_->h; }
    Rgba at(int x, int y) const {
        // Rows are addressed through pitch because a surface row may be wider than w*4 bytes.
        // There is no bounds check: callers must keep x in [0, w) and y in [0, h).
        const uint8_t* p = static_cast<const uint8_t*>(s_->pixels) + y * s_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    double luma(int x, int y) const {
        Rgba c = at(x, y);
        // These are the Rec. 709 luma weights, scaled by alpha so that transparent pixels read as
        // dark. For example, white at alpha 128 gives 255 * 128 / 255 = 128.
        return (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) * c.a / 255.0;
    }
    // Mean absolute RGBA difference between two rows.
    double rowDiff(int y0, int y1) const {
        double sum = 0;
        for (int x = 0; x < w(); ++x) {
            Rgba a = at(x, y0), b = at(x, y1);
            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) +
                   std::abs(a.a - b.a);
        }
        // The sum is averaged over w pixels times four channels. For example, an opaque white row
        // against an opaque black row adds 3 * 255 per pixel and gives 765 / 4 = 191.25.
        return sum / (w() * 4.0);
    }

private:
    // The custom deleter frees the surface with the Picture. unique_ptr makes Picture movable but
    // not copyable.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s_{nullptr, SDL_FreeSurface};
};

TEST_F(ContentPack, PicturesLoadAtTheirSizeWithTheTransparencyTheirUseNeeds) {
    for (auto& e : entriesOf(manifest_, "image")) {
        SCOPED_TRACE(e.file);
        Picture pic(packPath(e.file));
        ASSERT_TRUE(pic.ok()) << IMG_GetError();
        int w = 0, h = 0;
        // Both numbers of "WxH" must parse; a malformed size cell stops this picture's checks.
        ASSERT_EQ(std::sscanf(e.size.c_str(), "%dx%d", &w, &h), 2);
        EXPECT_EQ(pic.w(), w);
        EXPECT_EQ(pic.h(), h);
        // "tile-alpha" backgrounds fall through both branches, as does any other look value. Such
        // pictures get only the load and size checks here; their seam is checked in the next test.
        if (e.look == "opaque" || e.look == "tile") {
            // Full-screen pictures, the panel that hides strays past x 790, and
            // scrolling floors must not let anything show through.
            int seeThrough = 0;
            for (int y = 0; y < pic.h(); ++y)
                for (int x = 0; x < pic.w(); ++x) seeThrough += pic.at(x, y).a != 255;
            EXPECT_EQ(seeThrough, 0);
        } else if (e.look == "sprite") {
            // Sprites are drawn over the field: no box around them.
            for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
                EXPECT_EQ(pic.at(x, y).a, 0) << "corner " << x << "," << y << " is not transparent";
            int visible = 0;
            for (int y = 0; y < pic.h(); ++y)
                for (int x = 0; x < pic.w(); ++x) visible += pic.at(x, y).a > 0;
            // More than 5% of the pixels must have some alpha. For example, a 64x64 sprite needs
            // over 4096 / 20 = 204 visible pixels.
            EXPECT_GT(visible, w * h / 20) << "the sprite is nearly empty";
        }
    }
}

TEST_F(ContentPack, StageBackgroundsJoinTheirTopToTheirBottomWithoutASeam) {
    int checked = 0;
    for (auto& e : entriesOf(manifest_, "image")) {
        // Both kinds of tiling background are checked, with or without transparency.
        if (e.look != "tile" && e.look != "tile-alpha") continue;
        SCOPED_TRACE(e.file);
        Picture pic(packPath(e.file));
        ASSERT_TRUE(pic.ok());
        // The join may be no harsher than the harshest step between two
        // neighbouring rows inside the picture.
        double worstInside = 0;
        // Each step between neighbouring rows is measured with rowDiff, the same measure used for
        // the wrap-around row pair below.
        for (int y = 0; y + 1 < pic.h(); ++y)
            worstInside = std::max(worstInside, pic.rowDiff(y, y + 1));
        // The last row is compared with the first, which is the join seen when the picture repeats
        // vertically. For example, if the roughest inside step averages 3.0, the join may reach
        // 3.5.
        EXPECT_LE(pic.rowDiff(pic.h() - 1, 0), worstInside + 0.5);
        ++checked;
    }
    // A lower bound on the number of tiled backgrounds, so the test cannot pass just because no
    // rows carry a tile look.
    EXPECT_GE(checked, 17);
}

TEST_F(ContentPack, TitlePictureCarriesItsFiveMenuRowsWhereTheCursorPointsAt) {
    Picture title(packPath("png/暫定タイトル.png"));
    Picture cursor(packPath("png/カーソル.png"));
    ASSERT_TRUE(title.ok());
    ASSERT_TRUE(cursor.ok());
    // The cursor's height must fit the 61-pixel row pitch used below.
    EXPECT_LE(cursor.h(), 61) << "the cursor must fit in one 61-pixel row";
    double brightest[5] = {};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE("row " + std::to_string(k + 1));
        // Rows start at y 413 and sit 61 pixels apart, so row 1 spans 413 to 473 and row 5 spans
        // 657 to 717.
        int top = 413 + 61 * k;
        // The label's ink: pixels clearly brighter than the row's background.
        double bg = title.luma(740, top + 5);
        int inkTop = -1, inkBottom = -1, inkLeft = 10000;
        for (int y = top; y < top + 61; ++y)
            for (int x = 300; x < 740; ++x) {
                double l = title.luma(x, y);
                brightest[k] = std::max(brightest[k], l);
                // Ink is any pixel more than 50 luma above that background sample. inkTop is the
                // first ink row found, and inkBottom and inkLeft track the extremes.
                if (l > bg + 50) {
                    if (inkTop < 0) inkTop = y;
                    inkBottom = y;
                    inkLeft = std::min(inkLeft, x);
                }
            }
        ASSERT_GE(inkTop, 0) << "no label in this row";
        // The ink's vertical centre must lie within 8 pixels of top + 28, close to the middle of
        // the row; for row 1 that is 441.
        EXPECT_NEAR((inkTop + inkBottom) / 2.0, top + 28, 8);
        // Every label must start within 14 pixels of x 318, so the five labels line up on the
        // left.
        EXPECT_NEAR(inkLeft, 318, 14);
        EXPECT_GE(inkBottom - inkTop, 30) << "label too small";
    }
    // Every entry leads somewhere: all five labels are drawn alike, none greyed.
    for (int k : {1, 2, 3, 4}) EXPECT_NEAR(brightest[k], brightest[0], 12) << "row " << k + 1;
}

TEST_F(ContentPack, SidePanelValueAreasArePlainAndDarkSoTheWhiteNumbersRead) {
    Picture panel(packPath("png/横のあれ.png"));
    ASSERT_TRUE(panel.ok());
    // Value areas in panel coordinates (screen x minus 790).
    struct Area {
        const char* what;
        // Each area is half-open: x runs over [x0, x1) and y over [y0, y1).
        int x0, y0, x1, y1;
    } areas[] = {{"score", 10, 85, 110, 105},
                 {"lives", 10, 195, 90, 258},
                 {"bombs", 10, 315, 90, 378},
                 {"graze", 10, 410, 95, 431},
                 {"music", 10, 480, 222, 496}};
    for (auto& a : areas) {
        SCOPED_TRACE(a.what);
        double lo = 1e9, hi = 0, sum = 0;
        int n = 0;
        for (int y = a.y0; y < a.y1; ++y)
            for (int x = a.x0; x < a.x1; ++x) {
                double l = panel.luma(x, y);
                lo = std::min(lo, l);
                hi = std::max(hi, l);
                sum += l;
                ++n;
            }
        // Mean luma below 60 of 255 counts as dark. Every area is non-empty, so n is never 0 here.
        EXPECT_LT(sum / n, 60);
        // Spread between the darkest and brightest pixel below 25 counts as plain.
        EXPECT_LT(hi - lo, 25) << "the value area is not plain";
    }
}

// ---- sounds ----

struct Wav {
    // format is the WAVE format tag, where 1 means integer PCM. samples holds interleaved 16-bit
    // values whatever bits says; the sound test requires bits to be 16. An empty error means the
    // file parsed.
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<int16_t> samples;
    std::string error;
};

uint32_t le32(const uint8_t* p) {
    // The top byte is widened to uint32_t before the shift, so a byte of 128 or more does not
    // shift into the sign bit of an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// After the 12-byte RIFF header, the parser walks the chunks in order, reads "fmt " and "data",
// and skips any other chunk.
Wav parseWav(const std::vector<uint8_t>& b) {
    Wav w;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) {
        w.error = "not a RIFF/WAVE file";
        return w;
    }
    // The RIFF size field counts every byte after the first eight. A mismatch is recorded, but
    // parsing goes on; a later error may replace the message, yet the error stays non-empty.
    if (le32(b.data() + 4) + 8 != b.size()) w.error = "RIFF size does not match the file";
    size_t pos = 12;
    bool fmt = false;
    // A chunk needs its full 8-byte header, so a trailing fragment shorter than that ends the walk
    // quietly.
    while (pos + 8 <= b.size()) {
        uint32_t len = le32(b.data() + pos + 4);
        const uint8_t* body = b.data() + pos + 8;
        if (pos + 8 + len > b.size()) {
            w.error = "chunk runs past the end";
            return w;
        }
        // A "fmt " chunk shorter than 16 bytes is skipped as unknown, which then leads to "data
        // before fmt" or "no fmt chunk".
        if (!std::memcmp(b.data() + pos, "fmt ", 4) && len >= 16) {
            w.format = le16(body);
            w.channels = le16(body + 2);
            w.rate = static_cast<int>(le32(body + 4));
            // bitsPerSample sits at offset 14, after the byte rate and the block align.
            w.bits = le16(body + 14);
            fmt = true;
        } else if (!std::memcmp(b.data() + pos, "data", 4)) {
            if (!fmt) {
                w.error = "data before fmt";
                return w;
            }
            // Bytes are read in pairs; an odd final byte of the data is ignored.
            for (uint32_t i = 0; i + 1 < len; i += 2)
                w.samples.push_back(static_cast<int16_t>(le16(body + i)));
        }
        // RIFF chunks are padded to an even length. For example, a 5-byte chunk advances pos by 8
        // + 5 + 1 = 14.
        pos += 8 + len + (len & 1);
    }
    // A data chunk is not required here. A file with only "fmt " parses with no samples, and the
    // sound test catches that with its empty check.
    if (!fmt) w.error = "no fmt chunk";
    return w;
}

TEST_F(ContentPack, SoundsArePcmOfASaneLengthBelowFullScaleAndFadeInAndOut) {
    for (auto& e : entriesOf(manifest_, "sound")) {
        SCOPED_TRACE(e.file);
        Wav w = parseWav(readBytes(packPath(e.file)));
        ASSERT_TRUE(w.error.empty()) << w.error;
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.bits, 16);
        ASSERT_GE(w.channels, 1);
        ASSERT_GT(w.rate, 8000);
        ASSERT_FALSE(w.samples.empty());
        double lo = 0, hi = 0;
        // For example, a size cell of "0.2-0.6" means 0.2 to 0.6 seconds. Both bounds must parse.
        ASSERT_EQ(std::sscanf(e.size.c_str(), "%lf-%lf", &lo, &hi), 2) << e.size;
        // Samples are divided by the channel count to get frames. For example, 22050 mono samples
        // at 44100 Hz give 0.5 s, accepted against "0.2-0.6" because the bounds are widened by 10%
        // either way.
        double secs = static_cast<double>(w.samples.size()) / w.channels / w.rate;
        EXPECT_GE(secs, lo * 0.9);
        EXPECT_LE(secs, hi * 1.1);
        int peak = 0;
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // With integer arithmetic, the peak must stay below 31128.
        EXPECT_LT(peak, 32767 * 95 / 100) << "too close to full scale";
        // The peak must exceed 3276, a tenth of full scale.
        EXPECT_GT(peak, 32767 / 10) << "nearly silent";
        // No click at either end.
        EXPECT_LT(std::abs(w.samples.front()), 300);
        EXPECT_LT(std::abs(w.samples.back()), 300);
    }
}

// ---- tunes ----

struct Smf {
    // format stays -1 until a header is read. division is taken as ticks per quarter note.
    // beatsPerBar keeps 4 unless a time signature appears, and the last numerator seen in any
    // track wins. lastNoteOff is the latest note-off tick over all tracks.
    int format = -1, division = 0;
    std::vector<int> trackEnds;  // tick of each track's end-of-track event
    std::vector<uint32_t> tempos;
    int beatsPerBar = 4;
    int lastNoteOff = 0;
    int notes = 0;
    int hungNotes = 0;
    std::string error;
};

// Parses a Standard MIDI File track by track. Each track restarts its tick count and running
// status, and every track must close with an end-of-track meta event. Notes still sounding at a
// track's end are added to hungNotes.
Smf parseSmf(const std::vector<uint8_t>& b) {
    Smf m;
    // The top byte is widened before the shift, for the same reason as in le32.
    auto be32 = [&](size_t p) {
        return (uint32_t(b[p]) << 24) | (b[p + 1] << 16) | (b[p + 2] << 8) | b[p + 3];
    };
    auto be16 = [&](size_t p) { return (b[p] << 8) | b[p + 1]; };
    // The header chunk length must be exactly 6.
    if (b.size() < 14 || std::memcmp(b.data(), "MThd", 4) || be32(4) != 6) {
        m.error = "no MThd header";
        return m;
    }
    m.format = be16(8);
    int ntracks = be16(10);
    m.division = be16(12);
    size_t pos = 14;
    for (int t = 0; t < ntracks; ++t) {
        if (pos + 8 > b.size() || std::memcmp(b.data() + pos, "MTrk", 4)) {
            m.error = "track " + std::to_string(t) + ": no MTrk";
            return m;
        }
        // end is the byte just past this track's body; every read in the track is checked against
        // it.
        size_t end = pos + 8 + be32(pos + 4);
        if (end > b.size()) {
            m.error = "track " + std::to_string(t) + " runs past the end";
            return m;
        }
        size_t p = pos + 8;
        int tick = 0, status = 0;
        bool ended = false;
        // Note-ons are counted per channel and key. A repeated note-on stacks and needs as many
        // note-offs to clear.
        std::map<int, int> on;  // channel*128+key -> count sounding
        while (p < end) {
            if (ended) {
                m.error = "events after end of track";
                return m;
            }
            uint32_t delta = 0;
            // Reads a variable-length quantity of at most four bytes, seven bits per byte, with
            // the high bit meaning more follows. For example, 0x81 0x00 gives 128, and a fifth
            // byte is rejected.
            for (int i = 0;; ++i) {
                if (p >= end || i > 3) {
                    m.error = "bad delta time";
                    return m;
                }
                uint8_t c = b[p++];
                delta = (delta << 7) | (c & 0x7F);
                if (!(c & 0x80)) break;
            }
            tick += static_cast<int>(delta);
            if (p >= end) {
                m.error = "truncated event";
                return m;
            }
            uint8_t s = b[p];
            // A byte with its high bit set is a new status and is consumed. Otherwise the previous
            // status is reused and the byte is left as the first data byte.
            if (s & 0x80) {
                status = s;
                ++p;
            } else if (!status) {
                m.error = "running status with no status";
                return m;
            }
            if (status == 0xFF) {
                uint8_t type = b[p++];
                uint32_t len = 0;
                uint8_t c;
                do {
                    c = b[p++];
                    len = (len << 7) | (c & 0x7F);
                } while (c & 0x80);
                if (p + len > end) {
                    m.error = "meta event runs past the track";
                    return m;
                }
                // The tick of end-of-track is recorded. Any byte after it in the same track fails
                // the next loop check.
                if (type == 0x2F) {
                    ended = true;
                    m.trackEnds.push_back(tick);
                } else if (type == 0x51 && len == 3) {
                    // Tempo is microseconds per quarter note in 24 bits. Tempos from every track
                    // go into one list.
                    m.tempos.push_back((b[p] << 16) | (b[p + 1] << 8) | b[p + 2]);
                } else if (type == 0x58 && len >= 2) {
                    // Only the numerator is kept; the denominator byte is not read.
                    m.beatsPerBar = b[p];
                }
                p += len;
                // Resetting status after meta and sysex events means running status cannot follow
                // them, and a data byte next would be reported as having no status.
                status = 0;
            } else if (status == 0xF0 || status == 0xF7) {
                uint32_t len = 0;
                uint8_t c;
                do {
                    c = b[p++];
                    len = (len << 7) | (c & 0x7F);
                } while (c & 0x80);
                p += len;
                status = 0;
            } else {
                int kind = status & 0xF0, ch = status & 0x0F;
                // Program change and channel pressure carry one data byte; the other channel
                // messages carry two.
                int nData = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
                if (p + nData > end) {
                    m.error = "truncated channel event";
                    return m;
                }
                int d1 = b[p], d2 = nData > 1 ? b[p + 1] : 0;
                // A byte of 128 or more where data is expected is a status byte in the wrong
                // place.
                if (d1 > 127 || d2 > 127) {
                    m.error = "data byte above 127";
                    return m;
                }
                p += nData;
                // A note-on with velocity 0 is treated as a note-off, as MIDI allows.
                if (kind == 0x90 && d2 > 0) {
                    ++on[ch * 128 + d1];
                    ++m.notes;
                } else if (kind == 0x80 || (kind == 0x90 && d2 == 0)) {
                    // An unmatched note-off is ignored rather than driving the count negative, but
                    // it still moves lastNoteOff.
                    if (on[ch * 128 + d1] > 0) --on[ch * 128 + d1];
                    m.lastNoteOff = std::max(m.lastNoteOff, tick);
                }
            }
        }
        if (!ended) {
            m.error = "track " + std::to_string(t) + " has no end-of-track event";
            return m;
        }
        for (auto& [k, n] : on) m.hungNotes += n;
        pos = end;
    }
    // The last track must end at the end of the file.
    if (pos != b.size()) m.error = "bytes after the last track";
    return m;
}

TEST_F(ContentPack, TunesAreWellFormedMidiThatLoopOnABarLineWithEveryNoteOff) {
    for (auto& e : entriesOf(manifest_, "music")) {
        SCOPED_TRACE(e.file);
        Smf m = parseSmf(readBytes(packPath(e.file)));
        ASSERT_TRUE(m.error.empty()) << m.error;
        EXPECT_EQ(m.format, 1);
        ASSERT_GT(m.division, 0);
        // Exactly one tempo event across all tracks, so seconds can be derived from one value.
        ASSERT_EQ(m.tempos.size(), 1u) << "one tempo for the whole tune";
        ASSERT_GE(m.trackEnds.size(), 2u);
        EXPECT_GT(m.notes, 8);
        EXPECT_EQ(m.hungNotes, 0) << "notes still on at the end";
        // Every track's end-of-track tick must equal the first track's.
        int end = m.trackEnds[0];
        for (int t : m.trackEnds) EXPECT_EQ(t, end) << "all tracks must end together";
        // The bar is the time-signature numerator times the ticks per quarter note, which treats
        // the beat as a quarter note. For example, in 4/4 with division 480 a bar is 1920 ticks,
        // and an end at 61440 closes bar 32.
        int bar = m.beatsPerBar * m.division;
        EXPECT_EQ(end % bar, 0) << "the tune does not end on a bar line";
        // The loop restarts when the last note ends: no silent tail.
        EXPECT_EQ(m.lastNoteOff, end);
        // Seconds are ticks divided by division, times microseconds per quarter, divided by 1e6.
        // For example, 61440 ticks at division 480 and tempo 500000 give 128 quarters of 0.5 s, so
        // 64 s.
        double secs = end / static_cast<double>(m.division) * m.tempos[0] / 1e6;
        // The manifest marks the game-over tune with a size of "once".
        if (e.size == "once") {
            // The game-over tune plays under an 8-second fade.
            EXPECT_NEAR(secs, 8.0, 0.5);
        } else {
            EXPECT_GE(secs, 10.0) << "a loop this short would grate";
            EXPECT_LE(secs, 180.0);
        }
    }
}

TEST(ContentPackParsers, RejectBrokenFiles) {
    // The checks above are only as good as the parsers; feed them faults.
    std::vector<uint8_t> wav = {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // The header claims 36 bytes after the first eight, 44 in all, but the file has 12, and no fmt
    // chunk follows.
    EXPECT_FALSE(parseWav(wav).error.empty()) << "RIFF size mismatch and no fmt chunk";
    EXPECT_FALSE(parseWav({'J', 'U', 'N', 'K'}).error.empty());

    // The header gives format 1, one track, and division 0x01E0, which is 480.
    std::vector<uint8_t> head = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 1, 0xE0};
    auto track = [&](std::vector<uint8_t> body) {
        std::vector<uint8_t> f = head;
        // The track length is written as one byte, so every body given to this helper must stay
        // under 256 bytes.
        f.insert(f.end(), {'M', 'T', 'r', 'k', 0, 0, 0, static_cast<uint8_t>(body.size())});
        f.insert(f.end(), body.begin(), body.end());
        return f;
    };
    // Note 60 goes on at tick 0 and off after a delta of 0x60, with end-of-track at that same tick
    // of 96.
    Smf ok = parseSmf(track({0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00}));
    EXPECT_TRUE(ok.error.empty()) << ok.error;
    EXPECT_EQ(ok.hungNotes, 0);
    EXPECT_EQ(ok.lastNoteOff, 0x60);
    // a note never released
    EXPECT_EQ(parseSmf(track({0x00, 0x90, 60, 100, 0x60, 0xFF, 0x2F, 0x00})).hungNotes, 1);
    // no end of track
    EXPECT_FALSE(parseSmf(track({0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0})).error.empty());
    // events after the end of track
    EXPECT_FALSE(parseSmf(track({0x00, 0xFF, 0x2F, 0x00, 0x00, 0x90, 60, 100})).error.empty());
}

}  // namespace
