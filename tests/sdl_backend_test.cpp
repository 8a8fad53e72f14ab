// The SDL2 backend, run off-screen (and, with SDL's dummy drivers, through its
// window and sound-device paths). Each test draws into the back buffer, saves
// a screenshot and reads the pixels back.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/key_bindings.h"
#include "platform/key_names.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_images.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_text.h"

namespace {

namespace fs = std::filesystem;
using platform::Backend;

// Colours are 0xRRGGBB with no alpha byte, so kBlack is 0.
constexpr Colour kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;

// For example red(0x963232) = 0x96 = 150, and green and blue of that colour are both 0x32 = 50.
int red(Colour c) { return (c >> 16) & 0xFF; }
int green(Colour c) { return (c >> 8) & 0xFF; }
int blue(Colour c) { return c & 0xFF; }

// A saved screenshot read back.
struct Shot {
    int width = 0, height = 0;
    std::vector<Uint32> pixels;  // 0xAARRGGBB
    // Masking off the alpha byte lets pixels compare directly with the Colour constants. The
    // size_t cast keeps y * width from being an int product.
    Colour at(int x, int y) const { return pixels[std::size_t(y) * width + x] & 0xFFFFFF; }
    int alphaAt(int x, int y) const { return pixels[std::size_t(y) * width + x] >> 24; }
    // The smallest box holding every pixel that differs from `background`;
    // w = 0 when there is none.
    SDL_Rect inkBox(Colour background = kBlack) const {
        // The box starts inverted (x1 = width, x2 = -1), so the first differing pixel sets all
        // four bounds. If no pixel differs, x2 stays -1.
        int x1 = width, y1 = height, x2 = -1, y2 = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y) != background) {
                    x1 = std::min(x1, x);
                    y1 = std::min(y1, y);
                    x2 = std::max(x2, x);
                    y2 = std::max(y2, y);
                }
        if (x2 < 0) return {0, 0, 0, 0};
        // For example, ink at x 10..19 gives x1 = 10 and x2 = 19, so w = 19 - 10 + 1 = 10.
        return {x1, y1, x2 - x1 + 1, y2 - y1 + 1};
    }
};

std::optional<Shot> readPng(const std::string& path) {
    // Whatever the file's own format, conversion to ARGB8888 makes each pixel one Uint32 with
    // alpha in the top byte. A failure to load or to convert gives nullopt.
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return std::nullopt;
    Shot shot;
    shot.width = s->w;
    shot.height = s->h;
    // Rows are copied one at a time because the pitch may include padding beyond w * 4 bytes.
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        shot.pixels.insert(shot.pixels.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return shot;
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "qs-sdl-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer in place and creates a directory with that
        // unique name.
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // The error_code overload keeps remove_all from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // Only joins the name onto the directory; no file is created.
    std::string file(const std::string& name) const { return (fs::path(path_) / name).string(); }

private:
    std::string path_;
};

// Writes a PNG; pixel(x, y) gives 0xAARRGGBB. Without `withAlpha` the file is
// plain RGB (no alpha channel at all).
std::string writePicture(const TempDir& dir, const std::string& name, int w, int h, bool withAlpha,
                         const std::function<Uint32(int, int)>& pixel) {
    // A 24-bit RGB24 surface has no alpha channel, so the saved PNG has none. The 32-bit ARGB8888
    // surface keeps alpha.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
        0, w, h, withAlpha ? 32 : 24, withAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint32 p = pixel(x, y);
            auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
            if (withAlpha) {
                reinterpret_cast<Uint32*>(row)[x] = p;
            } else {
                // RGB24 stores bytes in R, G, B order, so the top (alpha) byte of p is dropped.
                row[x * 3 + 0] = Uint8(p >> 16);
                row[x * 3 + 1] = Uint8(p >> 8);
                row[x * 3 + 2] = Uint8(p);
            }
        }
    const std::string path = dir.file(name);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

std::string solidPicture(const TempDir& dir, const std::string& name, int w, int h, Colour c) {
    // Alpha is set to FF, though the picture is written without an alpha channel anyway.
    return writePicture(dir, name, w, h, false, [c](int, int) { return 0xFF000000u | c; });
}

// A mono 16-bit WAV of the given length, a quiet square wave.
std::string writeWav(const TempDir& dir, const std::string& name, int ms, int rate = 22050) {
    // For example, 200 ms at 22050 Hz gives 22050 * 200 / 1000 = 4410 samples, which is 8820 data
    // bytes at 2 bytes each.
    const std::uint32_t samples = std::uint32_t(rate) * ms / 1000;
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(dir.file(name), std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts everything after itself: "WAVE" (4), the fmt chunk (8 + 16) and the
    // data chunk header (8) make 36, plus the data.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(std::uint32_t(rate));
    // The byte rate is rate × 2 bytes per frame. The next two fields are the block align (2 bytes
    // per mono 16-bit frame) and 16 bits per sample.
    u32(std::uint32_t(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // The wave flips every 50 samples between 0x0400 and 0xFC00, which is +1024 and -1024 as
    // signed 16-bit values, far below full scale.
    for (std::uint32_t i = 0; i < samples; ++i) u16((i / 50) % 2 ? 0x0400 : 0xFC00);
    return dir.file(name);
}

// A one-track MIDI file: a few notes.
std::string writeMidi(const TempDir& dir, const std::string& name) {
    const unsigned char track[] = {
        0x00, 0xC0, 0x00,                    // program 0
        0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0,  // note on, note off
        0x00, 0x90, 64, 100, 0x60, 0x80, 64, 0,
        0x00, 0xFF, 0x2F, 0x00,              // end of track
    };
    // This is the MIDI header chunk of length 6: format 0, one track, and 96 ticks per quarter
    // note, which matches the 0x60 deltas above. The track length fits in its last byte only
    // because the track is shorter than 256 bytes.
    const unsigned char header[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                                    'M', 'T', 'r', 'k', 0, 0, 0, sizeof(track)};
    std::ofstream out(dir.file(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write(reinterpret_cast<const char*>(track), sizeof track);
    return dir.file(name);
}

std::string writeText(const TempDir& dir, const std::string& name, const std::string& text) {
    // Writes the bytes as given. The tests use it for files that only pretend to be pictures,
    // sounds or music.
    std::ofstream(dir.file(name), std::ios::binary) << text;
    return dir.file(name);
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value, if there is one, is saved so the destructor can restore it; with no old value
    // the variable is removed. Only the name pointer is kept, so the string passed in must outlive
    // the object. String literals do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// ---- the off-screen backend ----

class SdlBackendTest : public ::testing::Test {
protected:
    // A small back buffer keeps screenshots and full-screen pixel scans quick.
    static constexpr int kWidth = 160, kHeight = 120;

    void SetUp() override {
        backend = platform::makeSdlBackend();
        platform::Config config;
        config.headless = true;
        // init returns 0 on success. An ASSERT in SetUp stops the test before any drawing is
        // attempted.
        ASSERT_EQ(backend->init(config, kWidth, kHeight, false, "test"), 0);
    }
    void TearDown() override { backend->shutdown(); }

    // Every call saves to the same shot.png and reads it back. If either step fails, a failure is
    // recorded and an empty Shot (width 0) is returned.
    Shot shot() {
        const std::string path = dir.file("shot.png");
        EXPECT_TRUE(backend->saveScreenshot(path));
        auto s = readPng(path);
        EXPECT_TRUE(s.has_value());
        return s.value_or(Shot{});
    }
    int load(const std::string& path) {
        // Valid handles are positive; a load that fails returns a value of 0 or less.
        const int h = backend->loadImage(path);
        EXPECT_GT(h, 0) << path;
        return h;
    }

    TempDir dir;
    std::unique_ptr<Backend> backend;
};

TEST_F(SdlBackendTest, ScreenshotIsTheBackBufferAtItsSizeAndOpaque) {
    // Because the right and bottom edges are left out, corners (0,0) and (1,1) cover exactly pixel
    // (0,0).
    backend->drawRect(0, 0, 1, 1, kWhite, true);
    const Shot s = shot();
    EXPECT_EQ(s.width, kWidth);
    EXPECT_EQ(s.height, kHeight);
    EXPECT_EQ(s.at(0, 0), kWhite);
    EXPECT_EQ(s.at(1, 1), kBlack);
    EXPECT_EQ(s.alphaAt(5, 5), 255);
    backend->clearScreen();
    EXPECT_EQ(shot().inkBox().w, 0);
    // A path in a directory that does not exist cannot be saved, so the call reports false.
    EXPECT_FALSE(backend->saveScreenshot(dir.file("no/such/dir/shot.png")));
}

TEST_F(SdlBackendTest, RectanglesLeaveOutTheirRightAndBottomEdges) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        bool filled;
        SDL_Rect box;  // what gets ink
    };
    // For example, "filled" from (10,10) to (20,15) inks x 10..19 and y 10..14, so the box is
    // {10,10,10,5}. "empty" has x1 == x2, so there is no width. The clipped rectangle spans x
    // -5..2 and y -5..1, which clips to x 0..2 and y 0..1, giving {0,0,3,2}.
    const Case cases[] = {
        {"filled", 10, 10, 20, 15, true, {10, 10, 10, 5}},
        {"outline", 10, 10, 20, 15, false, {10, 10, 10, 5}},
        {"reversed corners", 20, 15, 10, 10, true, {10, 10, 10, 5}},
        {"one pixel", 7, 8, 8, 9, true, {7, 8, 1, 1}},
        {"empty", 10, 10, 10, 20, true, {0, 0, 0, 0}},
        {"clipped at the screen edge", -5, -5, 3, 2, true, {0, 0, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend->clearScreen();
        backend->drawRect(c.x1, c.y1, c.x2, c.y2, kRed, c.filled);
        const SDL_Rect box = shot().inkBox();
        EXPECT_EQ(box.x, c.box.x);
        EXPECT_EQ(box.y, c.box.y);
        EXPECT_EQ(box.w, c.box.w);
        EXPECT_EQ(box.h, c.box.h);
    }
    // An outline leaves the inside alone.
    backend->clearScreen();
    backend->drawRect(10, 10, 20, 15, kRed, false);
    const Shot s = shot();
    EXPECT_EQ(s.at(10, 10), kRed);
    // (19,14) is the last pixel of the outline, since x = 20 and y = 15 are left out.
    EXPECT_EQ(s.at(19, 14), kRed);
    EXPECT_EQ(s.at(15, 12), kBlack);
}

TEST_F(SdlBackendTest, TransparencyComesFromAlphaOrElseFromBlack) {
    // Column 0: the "clear" pixel (black without alpha, alpha 0 with it);
    // column 1: opaque red; column 2: opaque black (only in the alpha picture
    // is black a real colour); column 3: half-transparent white.
    const std::string rgb = writePicture(dir, "rgb.png", 4, 2, false, [](int x, int) -> Uint32 {
        // The RGB picture has only red in column 1; every other column is plain black.
        return x == 1 ? 0xFFFF0000u : 0xFF000000u;
    });
    const std::string rgba = writePicture(dir, "rgba.png", 4, 2, true, [](int x, int) -> Uint32 {
        switch (x) {
            case 0: return 0x0000FF00u;  // green, fully transparent
            case 1: return 0xFFFF0000u;
            case 2: return 0xFF000000u;
            default: return 0x80FFFFFFu;
        }
    });
    struct Case {
        const char* name;
        const std::string* path;
        bool transparent;
        Colour column[4];  // expected over a blue background; 1 = "about half white on blue"
    };
    // Drawn opaque, the alpha picture shows its stored colours: green in column 0 despite alpha 0,
    // and full white where alpha is 0x80.
    const Case cases[] = {
        {"no alpha, transparent", &rgb, true, {kBlue, kRed, kBlue, kBlue}},
        {"no alpha, opaque", &rgb, false, {kBlack, kRed, kBlack, kBlack}},
        {"alpha, transparent", &rgba, true, {kBlue, kRed, kBlack, 1}},
        {"alpha, opaque", &rgba, false, {kGreen, kRed, kBlack, kWhite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int image = load(*c.path);
        backend->clearScreen();
        // The screen is first filled blue, so any pixel left transparent shows blue.
        backend->drawRect(0, 0, kWidth, kHeight, kBlue, true);
        backend->drawImage(10, 10, image, c.transparent);
        // The same through the other two ways of drawing a picture.
        backend->drawImageStretched(10, 20, 14, 22, image, c.transparent);
        backend->drawImageRotated(12, 31, 1.0, 0.0, image, c.transparent, false);
        const Shot s = shot();
        // Each of the rows 10, 20 and 30 comes from one of the three draws.
        for (int y : {10, 20, 30}) {
            for (int x = 0; x < 4; ++x) {
                const Colour got = s.at(10 + x, y);
                if (c.column[x] == 1) {
                    // Alpha 0x80 white over blue gives red ≈ 255 × 128 / 255 = 128, while blue
                    // stays 255.
                    EXPECT_NEAR(red(got), 128, 3) << "x " << x << " y " << y;
                    EXPECT_NEAR(blue(got), 255, 3) << "x " << x << " y " << y;
                } else {
                    EXPECT_EQ(got, c.column[x]) << "x " << x << " y " << y;
                }
            }
        }
        // Freeing each case's handle stops pictures from piling up in the backend across cases.
        backend->deleteImage(image);
    }
}

TEST_F(SdlBackendTest, BlendModesMixRectanglesPicturesAndCircles) {
    struct Case {
        const char* name;
        int mode, param;
        Colour source, background, expected;
    };
    // Worked values: alpha 128 on white over black gives 255 × 128 / 255 = 128 = 0x80. Additive
    // 128 adds 100 × 128 / 255 ≈ 50 to 50, giving 100 = 0x64. Saturation clamps 200 + 150 = 350 to
    // 255.
    const Case cases[] = {
        {"normal ignores its parameter", 0, 77, 0x640000, 0x323232, 0x640000},
        {"alpha at 128 mixes half", 1, 128, 0xFFFFFF, 0x000000, 0x808080},
        {"alpha at 255 covers", 1, 255, 0x00FF00, 0xFF0000, 0x00FF00},
        {"alpha at 0 leaves the background", 1, 0, 0xFFFFFF, 0x203040, 0x203040},
        {"additive at full strength adds", 2, 255, 0x640000, 0x323232, 0x963232},
        {"additive at 128 adds half", 2, 128, 0x640000, 0x323232, 0x643232},
        {"additive saturates", 2, 255, 0xC8C8C8, 0x969696, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int picture = load(solidPicture(dir, "solid.png", 8, 8, c.source));
        // The background is drawn in normal mode. The blend mode applies only to the source draws
        // and is reset before the screenshot, so the next case starts from normal.
        backend->setBlendMode(0, 0);
        backend->drawRect(0, 0, kWidth, kHeight, c.background, true);
        backend->setBlendMode(c.mode, c.param);
        backend->drawRect(0, 0, 8, 8, c.source, true);
        backend->drawImage(20, 0, picture, true);
        backend->drawImageRotated(44, 4, 1.0, 0.0, picture, true, false);
        backend->drawCircle(64, 4, 3, c.source, true);
        // A non-zero angle sends the picture through a different drawing path than angle 0, so
        // that path's blending is checked too.
        backend->drawImageRotated(84, 4, 1.0, 0.3, picture, true, false);  // turned: another path
        backend->drawText(100, 0, "■", c.source, -1);
        backend->setBlendMode(0, 0);
        const Shot s = shot();
        // Each sample point lies inside one shape: the rectangle 0..7, the picture at 20..27, the
        // centred picture at 44, the circle at 64, the turned picture at 84, and the glyph drawn
        // from x 100, sampled at 107.
        for (int x : {4, 24, 44, 64, 84, 107}) {
            const Colour got = s.at(x, 4);
            EXPECT_NEAR(red(got), red(c.expected), 2) << "x " << x;
            EXPECT_NEAR(green(got), green(c.expected), 2) << "x " << x;
            EXPECT_NEAR(blue(got), blue(c.expected), 2) << "x " << x;
        }
        backend->deleteImage(picture);
    }
}

TEST_F(SdlBackendTest, PicturesLandWhereTheyAreAskedTo) {
    // 40 x 20: the left half red, the right half green.
    const int picture = load(writePicture(dir, "wide.png", 40, 20, false, [](int x, int) -> Uint32 {
        // Left half red (x < 20), right half green.
        return x < 20 ? 0xFFFF0000u : 0xFF00FF00u;
    }));
    struct Case {
        const char* name;
        std::function<void()> draw;
        SDL_Rect box;
    };
    const double quarter = std::numbers::pi / 2;
    // A centred draw at (100,60) of a 40 × 20 picture has its top-left at (80,50). Scaled by 2 it
    // is 80 × 40 around (80,60), giving (40,40). A quarter turn swaps the sides to 20 × 40 around
    // (100,60), giving (90,40). Stretching from (10,20) to the exclusive corner (30,100) gives 20
    // × 80.
    const Case cases[] = {
        {"plain: top-left corner", [&] { backend->drawImage(5, 7, picture, true); }, {5, 7, 40, 20}},
        {"centred", [&] { backend->drawImageRotated(100, 60, 1.0, 0.0, picture, true, false); },
         {80, 50, 40, 20}},
        {"centred, scaled twice", [&] { backend->drawImageRotated(80, 60, 2.0, 0.0, picture, true, false); },
         {40, 40, 80, 40}},
        {"centred, a quarter turn", [&] { backend->drawImageRotated(100, 60, 1.0, quarter, picture, true, false); },
         {90, 40, 20, 40}},
        {"stretched, far corner exclusive",
         [&] { backend->drawImageStretched(10, 20, 30, 100, picture, true); }, {10, 20, 20, 80}},
        {"stretched, reversed corners", [&] { backend->drawImageStretched(30, 100, 10, 20, picture, true); },
         {10, 20, 20, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend->clearScreen();
        c.draw();
        const SDL_Rect box = shot().inkBox();
        // A tolerance of 1 allows for rounding at the edges of scaled and rotated pictures.
        EXPECT_NEAR(box.x, c.box.x, 1);
        EXPECT_NEAR(box.y, c.box.y, 1);
        EXPECT_NEAR(box.w, c.box.w, 1);
        EXPECT_NEAR(box.h, c.box.h, 1);
    }
    // A positive angle turns clockwise on screen: the left (red) half ends up
    // at the top.
    backend->clearScreen();
    backend->drawImageRotated(100, 60, 1.0, quarter, picture, true, false);
    Shot s = shot();
    // (100,45) lies above the centre and (100,75) below it.
    EXPECT_EQ(s.at(100, 45), kRed);
    EXPECT_EQ(s.at(100, 75), kGreen);
    // Mirroring swaps the halves; reversed stretch corners mirror too.
    backend->clearScreen();
    backend->drawImageRotated(100, 60, 1.0, 0.0, picture, true, true);
    // Stretched with its corners reversed, x 50 → 10 and y 0 → 10, the picture covers x 10..49
    // mirrored. That is why x 12 shows green and x 48 shows red.
    backend->drawImageStretched(50, 0, 10, 10, picture, true);
    s = shot();
    // The mirrored centred picture spans x 80..119; x 85 now falls in the green half and x 115 in
    // the red half.
    EXPECT_EQ(s.at(85, 60), kGreen);
    EXPECT_EQ(s.at(115, 60), kRed);
    EXPECT_EQ(s.at(12, 5), kGreen);
    EXPECT_EQ(s.at(48, 5), kRed);
}

TEST_F(SdlBackendTest, CirclesAreRoundAndTheirOutlinesBlendEachPixelOnce) {
    // A radius-10 circle at (50,50) inks x 40..60 and y 40..60, which is 21 pixels each way.
    backend->drawCircle(50, 50, 10, kWhite, true);
    Shot s = shot();
    SDL_Rect box = s.inkBox();
    EXPECT_EQ(box.x, 40);
    EXPECT_EQ(box.y, 40);
    EXPECT_EQ(box.w, 21);
    EXPECT_EQ(box.h, 21);
    EXPECT_EQ(s.at(50, 50), kWhite);
    // (58,58) is √128 ≈ 11.3 from the centre, so it lies outside the radius.
    EXPECT_EQ(s.at(58, 58), kBlack);  // outside the circle, inside its box
    EXPECT_EQ(s.at(57, 57), kWhite);  // 9.9 pixels from the centre

    backend->clearScreen();
    // At half alpha, white over black gives 0x80 once. A pixel blended twice would reach about 128
    // + 127 × 128 / 255 ≈ 192, so any pixel other than 0x80 shows overlap.
    backend->setBlendMode(1, 128);
    backend->drawCircle(50, 50, 10, kWhite, false);
    // Radius 0 draws the single point (100,50), and a negative radius draws nothing. The box
    // therefore runs from x 40 to 100, which is 61 pixels.
    backend->drawCircle(100, 50, 0, kWhite, false);
    backend->drawCircle(120, 50, -3, kWhite, true);
    backend->setBlendMode(0, 0);
    s = shot();
    box = s.inkBox();
    EXPECT_EQ(box.x, 40);
    EXPECT_EQ(box.w, 61);  // up to the single point at x = 100; nothing for r < 0
    EXPECT_EQ(s.at(50, 50), kBlack);
    EXPECT_EQ(s.at(100, 50), 0x808080u);
    int outlinePixels = 0;
    // This scans a 25 × 25 square (38..62) around the radius-10 outline with a margin on every
    // side.
    for (int y = 38; y <= 62; ++y)
        for (int x = 38; x <= 62; ++x)
            if (s.at(x, y) != kBlack) {
                ++outlinePixels;
                EXPECT_EQ(s.at(x, y), 0x808080u) << x << "," << y;  // never blended twice
            }
    EXPECT_GT(outlinePixels, 50);
}

TEST_F(SdlBackendTest, CaptureCopiesPartOfTheScreenIntoARenderImage) {
    // Red covers 10..13 and green 14..17, so the 8 × 8 capture from (10,10) holds red in its
    // top-left 4 × 4 and green in its bottom-right 4 × 4.
    backend->drawRect(10, 10, 14, 14, kRed, true);
    backend->drawRect(14, 14, 18, 18, kGreen, true);
    const int image = backend->createRenderImage(8, 8, false);
    ASSERT_GT(image, 0);
    backend->captureScreen(10, 10, 18, 18, image);
    // Partly off the screen: what lies on it lands where it belongs.
    const int corner = backend->createRenderImage(8, 8, true);
    ASSERT_GT(corner, 0);
    backend->drawRect(0, 0, 2, 2, kBlue, true);
    // The capture spans -4..3, and only 0..3 lies on the screen. Blue at screen 0..1 lands at
    // image 4..5, so the image drawn at (120,50) shows blue at 124..125 and 54..55. The ink box
    // then spans x 100..125.
    backend->captureScreen(-4, -4, 4, 4, corner);
    backend->clearScreen();
    backend->drawImage(100, 50, image, true);
    backend->drawImage(120, 50, corner, true);
    const Shot s = shot();
    EXPECT_EQ(s.at(100, 50), kRed);
    EXPECT_EQ(s.at(103, 53), kRed);
    EXPECT_EQ(s.at(104, 54), kGreen);
    EXPECT_EQ(s.at(107, 57), kGreen);
    EXPECT_EQ(s.at(104, 50), kBlack);
    const SDL_Rect box = s.inkBox();
    EXPECT_EQ(box.x, 100);
    EXPECT_EQ(box.w, 26);  // the blue corner lands at 124..125 in the second image
    EXPECT_EQ(s.at(124, 54), kBlue);
    EXPECT_EQ(s.at(123, 54), kBlack);
    EXPECT_EQ(s.at(124, 53), kBlack);  // the part that was off screen stays clear

    // A zero or negative size is refused with a negative handle.
    EXPECT_LT(backend->createRenderImage(0, 8, false), 0);
    EXPECT_LT(backend->createRenderImage(8, -1, false), 0);
}

TEST_F(SdlBackendTest, JapaneseTextIsDrawnAtItsSizeAndColour) {
    const std::string text = "あ漢字テスト";
    // With default size -1, the glyphs drawn at y = 2 must fit within 17 rows and be at least 11
    // rows tall.
    backend->setDefaultFontSize(-1);
    backend->drawText(2, 2, text, kRed, -1);
    Shot s = shot();
    const SDL_Rect small = s.inkBox();
    ASSERT_GT(small.w, 0) << "no glyphs drawn";
    EXPECT_GE(small.y, 2);
    EXPECT_LE(small.y + small.h, 2 + 17);
    EXPECT_GE(small.h, 11);
    int brightest = 0;
    for (int y = small.y; y < small.y + small.h; ++y)
        for (int x = small.x; x < small.x + small.w; ++x) {
            // Red must reach 255 and green stay 0, so edge coverage only dims the requested colour
            // and never adds another hue.
            brightest = std::max(brightest, red(s.at(x, y)));
            EXPECT_EQ(green(s.at(x, y)), 0);
        }
    EXPECT_EQ(brightest, 255);

    // A created font of 40 pixels, and the default font at the game's 19.
    const int big = backend->createFont(40);
    ASSERT_GT(big, 0);
    backend->clearScreen();
    backend->drawText(2, 2, "あ漢", kWhite, big);
    const SDL_Rect large = shot().inkBox();
    // Two glyphs of the 40-pixel font must fall within 30..41 rows tall and 60..82 pixels wide.
    EXPECT_GE(large.h, 30);
    EXPECT_LE(large.h, 41);
    EXPECT_GE(large.w, 60);
    EXPECT_LE(large.w, 82);

    backend->setDefaultFontSize(19);
    backend->clearScreen();
    backend->drawText(2, 2, text, kWhite, -1);
    const SDL_Rect nineteen = shot().inkBox();
    // At size 19 the default font's height must fall strictly between the small default and the
    // 40-pixel font.
    EXPECT_GT(nineteen.h, small.h);
    EXPECT_LT(nineteen.h, large.h);

    // Text follows the blend mode like everything else.
    backend->clearScreen();
    backend->setBlendMode(1, 128);
    backend->drawText(2, 2, text, kWhite, -1);
    backend->setBlendMode(0, 0);
    s = shot();
    brightest = 0;
    // Half-alpha white over black should top out near 128 red anywhere on the screen.
    for (Uint32 p : s.pixels) brightest = std::max(brightest, red(p & 0xFFFFFF));
    EXPECT_NEAR(brightest, 128, 2);

    backend->clearScreen();
    backend->drawText(2, 2, "", kWhite, -1);
    EXPECT_EQ(shot().inkBox().w, 0);
}

TEST_F(SdlBackendTest, BadHandlesDrawPlayAndFreeNothing) {
    const std::string solid = solidPicture(dir, "solid.png", 4, 4, kWhite);
    const int freed = load(solid);
    // The handle is freed here and reused below as one of the bad handles.
    backend->deleteImage(freed);
    // The freed slot is taken again; the old handle must not reach the new picture.
    const int reused = load(solid);
    const int freedRender = backend->createRenderImage(4, 4, false);
    backend->deleteImage(freedRender);
    const int font = backend->createFont(20);

    // The bad handles cover negatives, zero, unused large values and freed handles. The sound call
    // gets them too, and every case must leave the screen blank.
    for (int bad : {-1, 0, 12345, 0x7FFFFFFF, freed, freedRender}) {
        SCOPED_TRACE(bad);
        backend->clearScreen();
        backend->drawImage(0, 0, bad, true);
        backend->drawImageStretched(0, 0, 20, 20, bad, false);
        backend->drawImageRotated(30, 30, 1.0, 0.5, bad, true, false);
        backend->captureScreen(0, 0, 4, 4, bad);
        backend->playSound(bad, true);
        backend->deleteImage(bad);
        EXPECT_EQ(shot().inkBox().w, 0);
    }
    // Fonts have handles of their own; -1 is the default font, not a bad one.
    for (int bad : {0, 12345, 0x7FFFFFFF, -2}) {
        SCOPED_TRACE(bad);
        backend->drawText(0, 40, "あ", kWhite, bad);
        EXPECT_EQ(shot().inkBox().w, 0);
    }
    // The live picture and font survived all of that.
    backend->drawImage(0, 0, reused, true);
    backend->drawText(0, 40, "あ", kWhite, font);
    const Shot s = shot();
    EXPECT_EQ(s.at(0, 0), kWhite);
    // The picture inks rows 0..3 and the text starts at row 40, so an ink box taller than 40 shows
    // the text was drawn.
    EXPECT_GT(s.inkBox().h, 40);

    EXPECT_LT(backend->loadImage(dir.file("missing.png")), 0);
    EXPECT_LT(backend->loadImage(writeText(dir, "fake.png", "not a picture")), 0);
}

// CRC-32 as PNG chunks carry it.
std::uint32_t pngCrc(const std::string& bytes) {
    // This is the bitwise reflected CRC-32. 0u - (crc & 1) is all ones when the low bit is set and
    // zero otherwise, so the polynomial is XORed in without a branch.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// A PNG chunk: length, type and data, and the CRC of type and data.
std::string pngChunk(const std::string& type, const std::string& data) {
    // PNG stores lengths and CRCs big-endian, most significant byte first.
    auto be32 = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    return be32(static_cast<std::uint32_t>(data.size())) + type + data +
           be32(pngCrc(type + data));
}

// The header of a PNG picture of the given size (8-bit RGBA), with a token
// IDAT and the end: what a small file claiming a huge picture looks like.
std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    auto be32 = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    // The 13 IHDR bytes are width, height, bit depth 8, colour type 6, and then compression,
    // filter and interlace, all 0.
    const std::string ihdr = be32(width) + be32(height) + std::string{8, 6, 0, 0, 0};
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", ihdr) +
           pngChunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) +
           pngChunk("IEND", "");
}

// Pictures the game cannot use are refused with a reason, quietly: a huge
// picture from its header alone (nothing decoded, whatever it claims), a
// damaged one with libpng's words kept for the game's one message instead of
// printed beside it.
TEST_F(SdlBackendTest, PicturesThatCannotBeUsedAreRefusedWithAReasonAndNoOtherOutput) {
    std::ifstream goodFile(solidPicture(dir, "good.png", 8, 8, kWhite), std::ios::binary);
    // The good file is read whole into a string so damaged copies can be made from its bytes.
    const std::string good((std::istreambuf_iterator<char>(goodFile)), {});
    std::string badCrc = good;
    // Offset 29 = 8 signature bytes + 4 length + 4 type + 13 IHDR data bytes, which is the first
    // byte of the IHDR CRC.
    badCrc[29] ^= 0x55;  // the IHDR chunk's CRC
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;  // a piece of imageProblem()
    };
    // An empty reason matches any message, because find("") returns 0. Those cases check only that
    // the load is refused and that nothing is printed.
    const Case cases[] = {
        {"23,200 x 23,200 pixels", pngClaiming(23200, 23200), "23200 x 23200 pixels"},
        {"23,000 x 23,000 pixels", pngClaiming(23000, 23000), "23000 x 23000 pixels"},
        {"8,193 pixels wide", pngClaiming(8193, 16), "8193 x 16 pixels"},
        {"2^31 pixels tall", pngClaiming(1, 0x7FFFFFFF), ""},
        {"a damaged header", badCrc, "CRC"},
        {"cut in half", good.substr(0, good.size() / 2), ""},
        {"not a picture", "not a picture", ""},
    };
    for (const Case& c : cases) {
        const std::string path = writeText(dir, "bad.png", c.bytes);
        ::testing::internal::CaptureStderr();
        EXPECT_LT(backend->loadImage(path), 0) << c.what;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.what;
        EXPECT_NE(backend->imageProblem().find(c.reason), std::string::npos)
            << c.what << ": " << backend->imageProblem();
    }
    // The largest picture allowed still loads, and a good one after a bad one.
    const std::string edge = writePicture(dir, "edge.png", 8192, 2, false,
                                          [](int, int) { return 0xFF102030u; });
    EXPECT_GT(backend->loadImage(edge), 0);
    EXPECT_GT(backend->loadImage(dir.file("good.png")), 0);
    // A successful load leaves imageProblem() empty again after the earlier failures.
    EXPECT_EQ(backend->imageProblem(), "");
}

TEST_F(SdlBackendTest, TheFrontScreenIsNotTheBackBuffer) {
    backend->setDrawTarget(SCREEN_FRONT);
    backend->drawRect(0, 0, 10, 10, kRed, true);
    // The screenshot below shows (5,5) black, so neither the front draw nor this clear put red
    // into the back buffer.
    backend->clearScreen();
    backend->setDrawTarget(SCREEN_BACK);
    backend->drawRect(20, 20, 30, 30, kGreen, true);
    // 12345 is not a screen, so the call is ignored and the blue rectangle still lands in the back
    // buffer.
    backend->setDrawTarget(12345);  // not a screen: ignored
    backend->drawRect(40, 40, 50, 50, kBlue, true);
    backend->present();
    const Shot s = shot();
    EXPECT_EQ(s.at(5, 5), kBlack);
    EXPECT_EQ(s.at(25, 25), kGreen);
    EXPECT_EQ(s.at(45, 45), kBlue);
}

TEST_F(SdlBackendTest, HeadlessIsSilentAndHasNoInput) {
    const std::string wav = writeWav(dir, "beep.wav", 200);
    const int sound = backend->loadSound(wav, 3);
    EXPECT_GT(sound, 0);
    for (int i = 0; i < 4; ++i) backend->playSound(sound, true);
    EXPECT_LT(backend->loadSound(writeText(dir, "fake.wav", "RIFF but not really"), 3), 0);
    // startWave returns the wave's length in milliseconds, here 200 for the 200 ms file, under the
    // 10000 ms bound.
    EXPECT_EQ(backend->startWave(wav, 10000), 200);
    EXPECT_TRUE(backend->wavePlaying());  // silent: time alone ends it
    backend->stopWave();
    EXPECT_EQ(backend->startWave(dir.file("missing.wav"), 10000), -1);
    // A header claiming one sample a second: 20000 s, cut to the bound.
    EXPECT_EQ(backend->startWave(writeWav(dir, "slow.wav", 20000000, 1), 10000), 10000);

    // Music "plays" until stopped, looping or not, so the title does not
    // start it again every frame.
    const std::string midi = writeMidi(dir, "tune.mid");
    EXPECT_FALSE(backend->isMusicPlaying());
    // playMusic returns 0 on success. Below, a failed play returns -1 and leaves nothing playing.
    EXPECT_EQ(backend->playMusic(midi, false), 0);
    EXPECT_TRUE(backend->isMusicPlaying());
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->stopMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
    EXPECT_EQ(backend->playMusic(midi, true), 0);
    EXPECT_EQ(backend->playMusic(writeText(dir, "fake.mid", "no music here"), true), -1);
    EXPECT_FALSE(backend->isMusicPlaying());

    // -1 and 9999 are key codes outside the table and must also read as not held.
    for (int key : {int(KEY_RETURN), int(KEY_LSHIFT), int(KEY_Z), int(KEY_X), int(KEY_C),
                    int(KEY_RSHIFT), int(KEY_UP), int(KEY_LEFT), int(KEY_RIGHT), int(KEY_DOWN), -1, 9999})
        EXPECT_FALSE(backend->keyHeld(key));
    EXPECT_EQ(backend->padBits(), 0);
    EXPECT_FALSE(backend->pumpEvents());
}

TEST_F(SdlBackendTest, AfterShutdownEveryCallDoesNothing) {
    const int picture = load(solidPicture(dir, "solid.png", 4, 4, kWhite));
    const int font = backend->createFont(20);
    backend->playMusic(writeMidi(dir, "tune.mid"), true);
    backend->shutdown();
    // Calling shutdown a second time must do nothing. init on a backend that was shut down returns
    // -1.
    backend->shutdown();
    platform::Config headless;
    headless.headless = true;
    EXPECT_EQ(backend->init(headless, kWidth, kHeight, false, "again"), -1);
    backend->drawImage(0, 0, picture, true);
    backend->drawText(0, 0, "あ", kWhite, font);
    backend->drawRect(0, 0, 10, 10, kWhite, true);
    backend->drawCircle(5, 5, 3, kWhite, true);
    backend->setBlendMode(1, 10);
    backend->clearScreen();
    backend->present();
    backend->deleteImage(picture);
    EXPECT_FALSE(backend->saveScreenshot(dir.file("after.png")));
    EXPECT_LT(backend->loadImage(dir.file("solid.png")), 0);
    EXPECT_LT(backend->createRenderImage(4, 4, true), 0);
    EXPECT_LT(backend->createFont(10), 0);
    EXPECT_FALSE(backend->isMusicPlaying());
    EXPECT_FALSE(backend->pumpEvents());
}

// ---- the software renderer's fast ways of drawing pictures ----

// Draws the way the backend drew every picture before it had fast paths: the
// prepared picture as an ARGB texture under SDL's blend mode and alpha, so
// that SDL's general blitter does the work. What the fast paths must match.
class GeneralBlitter {
public:
    GeneralBlitter(int w, int h) {
        // A software renderer draws into an ARGB surface through a target texture, and pixels are
        // read back from that texture.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        // With the target set, every copy lands in target_, and SDL_RenderReadPixels reads from
        // the same texture.
        SDL_SetRenderTarget(renderer_, target_);
        clear();
    }
    ~GeneralBlitter() {
        for (auto& [path, t] : textures_) SDL_DestroyTexture(t);
        SDL_DestroyTexture(target_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void clear() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    void draw(const std::string& path, int x, int y, int mode, int param, bool transparent) {
        SDL_Texture* t = texture(path, transparent);
        // blendFor turns the game's mode and parameter into an SDL blend mode and alpha
        // modulation, and each copy then uses them at the picture's natural size.
        const platform::sdl::Blend b = platform::sdl::blendFor(mode, param);
        SDL_SetTextureBlendMode(t, b.mode);
        SDL_SetTextureAlphaMod(t, b.alpha);
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        const SDL_Rect to{x, y, w, h};
        SDL_RenderCopy(renderer_, t, nullptr, &to);
    }
    Shot shot() {
        Shot s;
        s.width = surface_->w;
        s.height = surface_->h;
        s.pixels.resize(std::size_t(s.width) * s.height);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s.pixels.data(), s.width * 4);
        return s;
    }

private:
    SDL_Texture* texture(const std::string& path, bool transparent) {
        // The key includes the transparency flag because the opaque version of a picture is stored
        // as a separate texture.
        const std::string key = path + (transparent ? "+" : "-");
        if (auto it = textures_.find(key); it != textures_.end()) return it->second;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        SDL_Surface* ready = platform::sdl::preparePicture(loaded);
        SDL_FreeSurface(loaded);
        // Opaque drawing sets every alpha byte to FF, so the whole picture covers what lies below
        // it.
        if (!transparent)
            for (int i = 0; i < ready->w * ready->h; ++i) static_cast<Uint32*>(ready->pixels)[i] |= 0xFF000000u;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, ready);
        SDL_FreeSurface(ready);
        textures_[key] = t;
        return t;
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    std::map<std::string, SDL_Texture*> textures_;
};

// The largest difference in any colour channel, and how many pixels differ.
struct Difference {
    int most = 0;
    long pixels = 0;
};
Difference compare(const Shot& a, const Shot& b) {
    Difference d;
    // Alpha is ignored, and only indices present in both shots are compared.
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        const Colour x = a.pixels[i] & 0xFFFFFF, y = b.pixels[i] & 0xFFFFFF;
        if (x == y) continue;
        ++d.pixels;
        d.most = std::max({d.most, std::abs(red(x) - red(y)), std::abs(green(x) - green(y)),
                           std::abs(blue(x) - blue(y))});
    }
    return d;
}

// Pictures of every kind the fast paths tell apart: opaque without alpha,
// without alpha but with black (transparent) pixels, and with partial alpha.
struct FastPathPictures {
    std::string opaque, blackHoles, alpha, stripes;
    explicit FastPathPictures(const TempDir& dir) {
        opaque = writePicture(dir, "opaque.png", 40, 30, false, [](int x, int y) -> Uint32 {
            // A smooth gradient with no black pixels, so nothing in it is transparent.
            return 0xFF000000u | Uint32(x * 6 + 10) << 16 | Uint32(y * 8 + 5) << 8 | Uint32(200 - x);
        });
        blackHoles = writePicture(dir, "holes.png", 40, 30, false, [](int x, int y) -> Uint32 {
            // Every pixel with (x + y) % 5 == 0 is black, which counts as transparent in a picture
            // without alpha.
            if ((x + y) % 5 == 0) return 0xFF000000u;
            return 0xFF000000u | Uint32(250 - x * 3) << 16 | Uint32(x * y % 256) << 8 | Uint32(y * 7);
        });
        alpha = writePicture(dir, "alpha.png", 40, 30, true, [](int x, int y) -> Uint32 {
            // About one pixel in seven has alpha 0; the rest get alpha levels spread across
            // 0..255.
            const Uint32 a = (x * 37 + y * 11) % 7 == 0 ? 0 : Uint32((x * 13 + y * 29) % 256);
            return a << 24 | Uint32(x * 5 + 50) << 16 | Uint32(255 - y * 6) << 8 | Uint32(x * y % 200);
        });
        // Opaque stripes for the left of the screen, what the pictures are drawn over.
        stripes = writePicture(dir, "stripes.png", 100, 120, false, [](int x, int y) -> Uint32 {
            return 0xFF000000u | Uint32((x * 9) % 256) << 16 | Uint32((y * 5 + 40) % 256) << 8 |
                   Uint32((x + y) % 256);
        });
    }
};

TEST_F(SdlBackendTest, FastPicturePathsDrawWhatTheGeneralBlitterDraws) {
    const FastPathPictures pictures(dir);
    struct Case {
        const char* name;
        int mode, param;
        int tolerance;  // per colour channel
    };
    // Normal and additive drawing give exactly the same pixels; translucent
    // drawing goes through SDL's own faster blending, within 2 of the general
    // blitter.
    const Case cases[] = {
        {"normal", 0, 0, 0},
        {"alpha at full opacity", 1, 255, 0},
        {"alpha at 92", 1, 92, 2},
        {"alpha at 1", 1, 1, 2},
        {"alpha at 0 draws nothing", 1, 0, 0},
        {"additive at full strength", 2, 255, 0},
        {"additive at 128", 2, 128, 0},
        {"additive at 3", 2, 3, 0},
        {"additive at 0 draws nothing", 2, 0, 0},
    };
    // The general blitter gets the same screen size as the backend, so the two shots compare pixel
    // for pixel.
    GeneralBlitter general(kWidth, kHeight);
    const int stripes = load(pictures.stripes);
    for (const std::string* path : {&pictures.opaque, &pictures.blackHoles, &pictures.alpha}) {
        const int picture = load(*path);
        for (bool transparent : {true, false}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(*path + (transparent ? " transparent, " : " opaque, ") + c.name);
                backend->clearScreen();
                general.clear();
                // Over the stripes, and a second time on the black right of
                // them that nothing has touched since the clear.
                backend->setBlendMode(0, 0);
                // The stripes cover x 0..99, so the picture at (10,10) is drawn over them.
                backend->drawImage(0, 0, stripes, true);
                general.draw(pictures.stripes, 0, 0, 0, 0, true);
                backend->setBlendMode(c.mode, c.param);
                backend->drawImage(10, 10, picture, transparent);
                general.draw(*path, 10, 10, c.mode, c.param, transparent);
                // Centred on (120,60), the 40 × 30 picture has its top-left at (100,45), where the
                // general blitter draws it. There it lands on black that nothing has touched.
                backend->drawImageRotated(120, 60, 1.0, 0.0, picture, transparent, false);
                general.draw(*path, 100, 45, c.mode, c.param, transparent);
                backend->setBlendMode(0, 0);
                const Difference d = compare(shot(), general.shot());
                EXPECT_LE(d.most, c.tolerance) << d.pixels << " pixels differ";
            }
        }
        backend->deleteImage(picture);
    }
}

// A frame built as the last stage builds it: two pictures cross-fading
// additively (weights m and 256 - m), under two translucent overlays at 92 and
// 64, each a scrolling pair, with sprites before and after and the panel.
// Drawn through the fast paths it stays what the general blitter drew: where
// two translucent draws overlap, their differences of up to 2 add up to 4.
TEST_F(SdlBackendTest, ALayeredFrameLooksAsTheGeneralBlitterDrewIt) {
    auto layer = [&](const char* name, Uint32 tint) {
        // Opaque 120 × 120 layers with a lattice of black pixels that count as transparent. The
        // tint weights red against blue.
        return writePicture(dir, name, 120, 120, false, [tint](int x, int y) -> Uint32 {
            if ((x * 7 + y * 3) % 11 == 0) return 0xFF000000u;  // black: transparent
            return 0xFF000000u | ((Uint32(x * 2 + y) % 256) * tint / 255) << 16 |
                   Uint32((y * 2) % 256) << 8 | ((Uint32(x + 3 * y) % 256) * (255 - tint) / 255);
        });
    };
    auto overlay = [&](const char* name, int seed) {
        return writePicture(dir, name, 120, 120, true, [seed](int x, int y) -> Uint32 {
            // Patches of 10 × 10 are fully clear, where (x/10 + y/10 + seed) % 3 == 0. The rest
            // get patterned alpha over grey shades.
            if ((x / 10 + y / 10 + seed) % 3 == 0) return 0;  // clear patches
            return Uint32((x * 5 + y * seed) % 256) << 24 | (0xE0E0E0u - Uint32(x * 0x010101));
        });
    };
    const std::string paths[] = {
        layer("blue.png", 40), layer("red.png", 230), overlay("over1.png", 1), overlay("over2.png", 2),
        writePicture(dir, "shot.png", 8, 8, true, [](int x, int y) -> Uint32 {
            const int d = (x - 4) * (x - 4) + (y - 4) * (y - 4);
            // A disc of radius 4 (d ≤ 16) whose alpha fades outward, from 255 at the centre to 255
            // - 192 = 63 at the rim.
            return d > 16 ? 0 : Uint32(255 - d * 12) << 24 | 0xFF4020u;
        }),
        solidPicture(dir, "panel.png", 40, 120, 0x305070),
    };
    enum { kBlueLayer, kRedLayer, kOver1, kOver2, kShotPicture, kPanel };
    int handles[6];
    for (int i = 0; i < 6; ++i) handles[i] = load(paths[i]);

    GeneralBlitter general(kWidth, kHeight);
    for (int frame : {0, 1, 37, 255, 256, 300, 511}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const int m = frame % 256;
        // Frame 37 gives m = 37, blue 37 and red 219. Frame 256 gives m = 0, and since 256 % 512
        // is not below 256, blue = 256 - 0, capped at 255, and red = 0. The cap keeps 256 within
        // the parameter's 0..255.
        const int blueWeight = std::min(255, frame % 512 < 256 ? m : 256 - m);
        const int redWeight = std::min(255, frame % 512 < 256 ? 256 - m : m);
        auto list = [&](auto&& draw) {
            draw(kShotPicture, 30, 30, 0, 0);  // drawn before the layers: they add to it
            auto pair = [&](int picture, int speed, int mode, int param) {
                // y runs from -120 to 119, and the copies sit 120 apart, so together they cover
                // rows 0..119. For example, frame 37 at speed 7 gives 259 % 240 - 120 = -101, with
                // copies at -101 and 19.
                const int y = (frame * speed) % 240 - 120;
                draw(picture, 0, y + 120, mode, param);
                draw(picture, 0, y, mode, param);
            };
            pair(kBlueLayer, 7, 2, blueWeight);
            pair(kRedLayer, 7, 2, redWeight);
            pair(kOver1, 11, 1, 92);
            pair(kOver2, 14, 1, 64);
            for (int i = 0; i < 12; ++i) draw(kShotPicture, (i * 37) % 112, (i * 53) % 112, 0, 0);
            draw(kShotPicture, 60, 60, 2, 200);
            draw(kShotPicture, 70, 64, 1, 128);
            draw(kPanel, 120, 0, 0, 0);
        };
        backend->clearScreen();
        // The same list is drawn through both; the backend has the blend mode set before each
        // draw.
        list([&](int picture, int x, int y, int mode, int param) {
            backend->setBlendMode(mode, param);
            backend->drawImage(x, y, handles[picture], true);
        });
        backend->setBlendMode(0, 0);
        general.clear();
        list([&](int picture, int x, int y, int mode, int param) {
            general.draw(paths[picture], x, y, mode, param, true);
        });
        const Difference d = compare(shot(), general.shot());
        EXPECT_LE(d.most, 4) << d.pixels << " pixels differ";
    }
}

// ---- the window path, on SDL's dummy video and audio drivers ----

TEST(SdlBackendWindow, OpensDrawsAndNoticesTheWindowClosing) {
    // The dummy drivers let the window and sound-device paths run without a display. Both
    // variables are restored when the test ends.
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    TempDir dir;
    auto backend = platform::makeSdlBackend();
    // The fourth argument asks for full screen, which the next test confirms through the window's
    // flags.
    ASSERT_EQ(backend->init(platform::Config{}, 1024, 768, true, "Quillspire"), 0);
    backend->setWindowTitle("Quillspire II");
    backend->drawRect(0, 0, 1024, 768, kBlue, true);
    backend->setDrawTarget(SCREEN_FRONT);
    backend->drawRect(0, 0, 10, 10, kRed, true);  // shown at once, not in the back buffer
    backend->setDrawTarget(SCREEN_BACK);
    backend->drawText(10, 10, "漢字", kWhite, -1);
    ASSERT_TRUE(backend->saveScreenshot(dir.file("window.png")));
    backend->present();
    const auto s = readPng(dir.file("window.png"));
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->width, 1024);
    EXPECT_EQ(s->height, 768);
    EXPECT_EQ(s->at(5, 5), kBlue);
    EXPECT_EQ(s->at(1000, 700), kBlue);
    // An ink box measured against blue is non-empty, so the text was drawn.
    EXPECT_NE(s->inkBox(kBlue).w, 0);

    EXPECT_FALSE(backend->keyHeld(KEY_Z));
    EXPECT_EQ(backend->padBits(), 0);
    EXPECT_FALSE(backend->pumpEvents());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A pushed quit event stands in for the window closing. pumpEvents returns true once it has
    // seen the event.
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_TRUE(backend->pumpEvents());
    EXPECT_TRUE(backend->pumpEvents());  // and stays closed
    backend->shutdown();
}

// The backend's window: SDL numbers windows from 1.
SDL_Window* someWindow() {
    // Returns the first window found among ids 1..63.
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

TEST(SdlBackendWindow, SwitchesBetweenFullScreenAndAWindowWhileRunning) {
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    auto backend = platform::makeSdlBackend();
    ASSERT_EQ(backend->init(platform::Config{}, 1024, 768, true, "Quillspire"), 0);
    SDL_Window* window = someWindow();
    ASSERT_NE(window, nullptr);
    auto full = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; };
    EXPECT_TRUE(full());
    // Each state is asked for twice in a row, so setting the current state again is checked too.
    // Every return to a window must bring back the 1024 × 768 size.
    for (bool wanted : {false, false, true, true, false}) {
        backend->setFullScreen(wanted);
        EXPECT_EQ(full(), wanted);
        if (!wanted) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            EXPECT_EQ(w, 1024);
            EXPECT_EQ(h, 768);
        }
    }
    backend->drawRect(0, 0, 1024, 768, kBlue, true);
    backend->present();  // still draws after the switches
    backend->shutdown();
    backend->setFullScreen(true);  // after shutdown: nothing
}

TEST(SdlBackendWindow, WithoutADisplayInitFails) {
    // A driver name SDL does not know makes init fail with -1. The drawing and shutdown calls
    // after that must do nothing harmful.
    ScopedEnv video("SDL_VIDEODRIVER", "no-such-display");
    auto backend = platform::makeSdlBackend();
    EXPECT_EQ(backend->init(platform::Config{}, 1024, 768, false, "Quillspire"), -1);
    backend->drawRect(0, 0, 10, 10, kRed, true);
    backend->shutdown();
}

// ---- the parts on their own ----

TEST(SdlPicture, AColourKeyBecomesTransparency) {
    SDL_Surface* palette = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_NE(palette, nullptr);
    // Index 0 is black, index 1 magenta and index 2 (10,20,30). Each of the three pixels uses one
    // index.
    const SDL_Color colours[3] = {{0, 0, 0, 255}, {255, 0, 255, 255}, {10, 20, 30, 255}};
    SDL_SetPaletteColors(palette->format->palette, colours, 0, 3);
    auto* p = static_cast<Uint8*>(palette->pixels);
    p[0] = 0;
    p[1] = 1;
    p[2] = 2;
    SDL_SetColorKey(palette, SDL_TRUE, 1);  // magenta is the clear colour; black is not
    SDL_Surface* ready = platform::sdl::preparePicture(palette);
    ASSERT_NE(ready, nullptr);
    const auto* px = static_cast<const Uint32*>(ready->pixels);
    // Black stays opaque, the keyed pixel gets alpha 0, and index 2 becomes 0xFF0A141E, which is
    // 10, 20, 30 in hex under full alpha.
    EXPECT_EQ(px[0], 0xFF000000u);
    EXPECT_EQ(px[1] >> 24, 0u);
    EXPECT_EQ(px[2], 0xFF0A141Eu);
    SDL_FreeSurface(ready);
    SDL_FreeSurface(palette);
}

class SdlTextCache : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test uses a 64 × 32 software renderer as the canvas the text renderer draws with.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        canvas.renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(canvas.renderer, nullptr);
        ASSERT_TRUE(text.start());
    }
    void TearDown() override {
        text.stop();
        SDL_DestroyRenderer(canvas.renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    platform::sdl::Canvas canvas;
    // Constructed with 3, the cache below never holds more than three lines.
    platform::sdl::TextRenderer text{canvas, 3};
};

TEST_F(SdlTextCache, UnchangedTextIsRenderedOnce) {
    for (int frame = 0; frame < 5; ++frame) {
        text.draw(0, 0, "スコア", kWhite, -1);
        text.draw(0, 16, "0001234", kWhite, -1);
    }
    // Two strings drawn over five frames are each rendered only once.
    EXPECT_EQ(text.renderCount(), 2);
    text.draw(0, 0, "スコア", kRed, -1);  // another colour is another texture
    const int font = text.createFont(16);
    text.draw(0, 0, "スコア", kWhite, font);  // same face and size: same texture
    EXPECT_EQ(text.renderCount(), 3);
    text.setDefaultSize(30);
    text.draw(0, 0, "スコア", kWhite, -1);
    // Size 30 is a new entry, making four renders. With the bound of three, one older entry is
    // evicted.
    EXPECT_EQ(text.renderCount(), 4);
    EXPECT_EQ(text.cachedCount(), 3u);  // bounded
    // The least recently used line ("0001234") was dropped; the newest stay.
    text.draw(0, 0, "スコア", kWhite, -1);
    EXPECT_EQ(text.renderCount(), 4);
    text.setDefaultSize(16);
    text.draw(0, 16, "0001234", kWhite, -1);
    // Returning to size 16 renders "0001234" again, which is the fifth render and proves that line
    // had been dropped.
    EXPECT_EQ(text.renderCount(), 5);
}

TEST_F(SdlTextCache, FontSizesGiveThatCellHeight) {
    // Each line height must be within 10% + 1 of the size asked for; for example, 60 allows
    // 53..67.
    for (int size : {15, 16, 19, 20, 60}) EXPECT_NEAR(text.lineHeight(size), size, size / 10 + 1);
    EXPECT_EQ(text.lineHeight(-1), text.lineHeight(16));
    // Even size 0 yields a valid font handle.
    EXPECT_EQ(text.createFont(0) > 0, true);
}

TEST(SdlInput, ControllerStateBecomesPadBits) {
    using platform::sdl::PadSnapshot;
    struct Case {
        const char* name;
        PadSnapshot pad;
        int bits;
    };
    auto pad = [](auto&& set) {
        PadSnapshot p;
        set(p);
        return p;
    };
    // The stick at (-9000, 8000) stays within the dead zone and sets no bits. Both axes pinned at
    // -32768 count as up and left.
    const Case cases[] = {
        {"nothing", PadSnapshot{}, 0},
        {"d-pad up and left", pad([](PadSnapshot& p) { p.up = p.left = true; }),
         platform::PAD_UP | platform::PAD_LEFT},
        {"stick pushed right and down", pad([](PadSnapshot& p) { p.stickX = 30000, p.stickY = 30000; }),
         platform::PAD_RIGHT | platform::PAD_DOWN},
        {"stick resting slightly off centre", pad([](PadSnapshot& p) { p.stickX = -9000, p.stickY = 8000; }), 0},
        {"stick fully up-left", pad([](PadSnapshot& p) { p.stickX = -32768, p.stickY = -32768; }),
         platform::PAD_UP | platform::PAD_LEFT},
        {"buttons", pad([](PadSnapshot& p) { p.a = p.b = p.x = p.start = true; }),
         platform::PAD_A | platform::PAD_B | platform::PAD_C | platform::PAD_START},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::sdl::padBitsOf(c.pad), c.bits) << c.name;

    // The game's keys all have a position; codes outside the table have none.
    for (int key : {KEY_RETURN, KEY_LSHIFT, KEY_Z, KEY_X, KEY_C, KEY_RSHIFT, KEY_UP, KEY_LEFT,
                    KEY_RIGHT, KEY_DOWN})
        EXPECT_NE(platform::sdl::scancodeForKey(key), SDL_SCANCODE_UNKNOWN) << key;
    // -1, 0, 255 and 100000 map to no scancode.
    for (int key : {-1, 0, 255, 100000}) EXPECT_EQ(platform::sdl::scancodeForKey(key), SDL_SCANCODE_UNKNOWN);
}

// A keyboard as SDL reports it, with these scancodes held.
std::vector<Uint8> keyboardHolding(std::initializer_list<SDL_Scancode> held) {
    // The array is indexed by scancode, with 1 meaning held, as SDL's keyboard state reports it.
    std::vector<Uint8> state(SDL_NUM_SCANCODES, 0);
    for (SDL_Scancode sc : held) state[sc] = 1;
    return state;
}

TEST(SdlInput, EachKeyIsReadAtItsOwnPosition) {
    for (const platform::NamedKey& key : platform::kNamedKeys) {
        const SDL_Scancode sc = platform::sdl::scancodeForKey(key.code);
        ASSERT_NE(sc, SDL_SCANCODE_UNKNOWN) << key.name;
        const auto keyboard = keyboardHolding({sc});
        // Holding one key's scancode must give exactly that key's set. With default bindings, the
        // game must read that key as held.
        EXPECT_EQ(platform::sdl::keysHeldOn(keyboard), platform::keysOf({key.code})) << key.name;
        EXPECT_TRUE(platform::sdl::gameKeyHeldOn(keyboard, platform::KeyBindings{}, key.code))
            << key.name;
    }
    // The letters by position: set-1 code 30 is the key SDL calls A.
    EXPECT_EQ(platform::sdl::scancodeForKey(platform::keyCodeNamed("A")), SDL_SCANCODE_A);
    EXPECT_EQ(platform::sdl::scancodeForKey(platform::keyCodeNamed("Keypad Enter")),
              SDL_SCANCODE_KP_ENTER);
    // A state shorter than a key's scancode reads that key as up.
    const auto full = keyboardHolding({SDL_SCANCODE_UP});
    // A state whose length stops at SDL_SCANCODE_UP puts UP one past the end. UP therefore reads
    // as released, and the set of held keys is empty.
    const platform::sdl::KeyboardState shortState(full.data(), SDL_SCANCODE_UP);
    EXPECT_FALSE(platform::sdl::gameKeyHeldOn(shortState, platform::KeyBindings{}, KEY_UP));
    EXPECT_TRUE(platform::sdl::keysHeldOn(shortState).none());
}

TEST(SdlInput, GameKeysReadTheKeyboardThroughTheBindings) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> binds;
        std::initializer_list<SDL_Scancode> held;
        int gameKey;
        bool down;
    };
    const int keyA = platform::keyCodeNamed("A");
    // Binding fire (Z) to A means Z no longer fires and A no longer reads as itself. Binding Z
    // back to Z makes A read as A again.
    const Case cases[] = {
        {"Z unbound", {}, {SDL_SCANCODE_Z}, KEY_Z, true},
        {"fire on A, A held", {{KEY_Z, keyA}}, {SDL_SCANCODE_A}, KEY_Z, true},
        {"fire on A, Z held", {{KEY_Z, keyA}}, {SDL_SCANCODE_Z}, KEY_Z, false},
        {"fire on A: A is no longer itself", {{KEY_Z, keyA}}, {SDL_SCANCODE_A}, keyA, false},
        {"bomb on Z", {{KEY_Z, keyA}, {KEY_X, KEY_Z}}, {SDL_SCANCODE_Z}, KEY_X, true},
        {"bomb on Z, X held", {{KEY_Z, keyA}, {KEY_X, KEY_Z}}, {SDL_SCANCODE_X}, KEY_X, false},
        {"fire back on Z", {{KEY_Z, keyA}, {KEY_Z, KEY_Z}}, {SDL_SCANCODE_A}, keyA, true},
        {"down on the keypad's Enter", {{KEY_DOWN, 156}}, {SDL_SCANCODE_KP_ENTER}, KEY_DOWN, true},
        {"a game key outside the table", {}, {SDL_SCANCODE_Z}, 0, false},
    };
    for (const Case& c : cases) {
        platform::KeyBindings bindings;
        // Bindings are applied in list order, so a later bind of the same game key replaces the
        // earlier one.
        for (const auto& [game, physical] : c.binds) bindings.bind(game, physical);
        const auto keyboard = keyboardHolding(c.held);
        EXPECT_EQ(platform::sdl::gameKeyHeldOn(keyboard, bindings, c.gameKey), c.down) << c.what;
    }
}

TEST(SdlInput, TheStickCountsJustPastItsDeadZone) {
    using platform::sdl::PadSnapshot;
    auto stick = [](int x, int y) {
        PadSnapshot p;
        p.stickX = x;
        p.stickY = y;
        return p;
    };
    // Until the player sets it, today's 16000.
    EXPECT_EQ(platform::sdl::padBitsOf(stick(16000, -16000)), 0);
    EXPECT_EQ(platform::sdl::padBitsOf(stick(16001, -16001)),
              platform::PAD_RIGHT | platform::PAD_UP);
    struct Case {
        int percent, deadZone;
    };
    // These match 32767 × percent / 100 truncated: 5% gives 1638, 49% gives 16055 and 95% gives
    // 31128. Percents below 5 come out as 1638 and those above 95 as 31128.
    const Case cases[] = {{5, 1638}, {49, 16055}, {95, 31128}, {0, 1638}, {-40, 1638},
                          {96, 31128}, {1000, 31128}};
    for (const Case& c : cases) {
        const int dz = platform::sdl::stickDeadZone(c.percent);
        EXPECT_EQ(dz, c.deadZone) << c.percent;
        // A push exactly at the dead zone sets nothing, while one unit past it does. A positive y
        // counts as down.
        EXPECT_EQ(platform::sdl::padBitsOf(stick(dz, dz), dz), 0) << c.percent;
        EXPECT_EQ(platform::sdl::padBitsOf(stick(-dz, -dz), dz), 0) << c.percent;
        EXPECT_EQ(platform::sdl::padBitsOf(stick(dz + 1, dz + 1), dz),
                  platform::PAD_RIGHT | platform::PAD_DOWN) << c.percent;
        EXPECT_EQ(platform::sdl::padBitsOf(stick(-dz - 1, -dz - 1), dz),
                  platform::PAD_LEFT | platform::PAD_UP) << c.percent;
        // Pushed all the way, whatever the dead zone.
        EXPECT_EQ(platform::sdl::padBitsOf(stick(-32768, 32767), dz),
                  platform::PAD_LEFT | platform::PAD_DOWN) << c.percent;
    }
}

class SdlAudible : public ::testing::Test {
protected:
    void SetUp() override {
        // If the audio cannot be opened, the test is skipped instead of failed.
        if (!audio.open(false, platform::sdl::chooseSoundFont("")))
            GTEST_SKIP() << "SDL's dummy sound driver is not available";
    }
    void TearDown() override { audio.close(); }
    // Declared first, so the variable is set before SetUp opens the audio, and restored only after
    // `audio` has been destroyed.
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    TempDir dir;
    platform::sdl::Audio audio;
};

TEST_F(SdlAudible, EachSoundTakesItsBuffersInTurn) {
    const std::string wav = writeWav(dir, "long.wav", 2000);
    // The second argument is how many copies of a sound may play at once. nextChannel reports the
    // channel the next play of that sound will use.
    const int three = audio.loadSound(wav, 3);
    const int two = audio.loadSound(wav, 2);
    ASSERT_GT(three, 0);
    ASSERT_GT(two, 0);
    std::vector<int> used;
    for (int i = 0; i < 4; ++i) {
        used.push_back(audio.nextChannel(three));
        audio.playSound(three, true);
    }
    // The fourth play restarts the copy started first.
    EXPECT_EQ(used[3], used[0]);
    EXPECT_NE(used[0], used[1]);
    EXPECT_NE(used[1], used[2]);
    EXPECT_NE(used[0], used[2]);
    // After four plays only three channels are sounding, because the fourth took over the first
    // copy's channel.
    EXPECT_EQ(Mix_Playing(-1), 3);
    // The other sound has channels of its own: it cuts off none of those.
    for (int i = 0; i < 2; ++i) {
        const int channel = audio.nextChannel(two);
        EXPECT_EQ(std::count(used.begin(), used.end(), channel), 0);
        audio.playSound(two, true);
    }
    // Three plus two channels are sounding. -1 is not a sound, so nextChannel returns -1.
    EXPECT_EQ(Mix_Playing(-1), 5);
    EXPECT_EQ(audio.nextChannel(-1), -1);
    EXPECT_LT(audio.loadSound(dir.file("missing.wav"), 3), 0);
}

TEST_F(SdlAudible, TheBlockingPlayerGivesTheLengthAndEndsWithTheSound) {
    const std::string wav = writeWav(dir, "short.wav", 120);
    const Uint64 before = SDL_GetTicks64();
    EXPECT_EQ(audio.startWave(wav, 10000), 120);
    EXPECT_TRUE(audio.wavePlaying());
    while (audio.wavePlaying() && SDL_GetTicks64() - before < 5000) SDL_Delay(5);
    EXPECT_GE(SDL_GetTicks64() - before, 100u);
    EXPECT_FALSE(audio.wavePlaying());
    EXPECT_EQ(audio.startWave(dir.file("missing.wav"), 10000), -1);
    EXPECT_FALSE(audio.wavePlaying());
}

TEST_F(SdlAudible, AWaveWithABogusRateIsCutToTheBound) {
    // 40 kB said to hold one sample a second: 20000 s, which converted to the
    // device's rate would be gigabytes. Only the first 2 s are kept.
    const std::string slow = writeWav(dir, "slow.wav", 20000000, 1);
    // With a 2000 ms bound, startWave reports 2000 instead of the 20000 s the header claims.
    EXPECT_EQ(audio.startWave(slow, 2000), 2000);
    EXPECT_TRUE(audio.wavePlaying());
    audio.stopWave();
    EXPECT_FALSE(audio.wavePlaying());
    int ms = 0;
    Mix_Chunk* chunk = platform::sdl::loadWaveCapped(slow, 2000, ms);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(ms, 2000);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // The chunk's byte length divided by the mixer's bytes per second gives its length in seconds,
    // which should be about 2.
    const double bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    EXPECT_NEAR(chunk->alen / bytesPerSecond, 2.0, 0.1);
    Mix_FreeChunk(chunk);
    // As a sound effect it loads too, cut at a minute.
    EXPECT_GT(audio.loadSound(slow, 3), 0);
}

TEST_F(SdlAudible, MidiMusicPlaysStopsAndPlaysAgain) {
    // MIDI needs a soundfont, so the test is skipped when none is found.
    if (platform::sdl::chooseSoundFont("").empty()) GTEST_SKIP() << "no soundfont";
    const std::string midi = writeMidi(dir, "tune.mid");
    ASSERT_EQ(audio.playMusic(midi, true), 0);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    ASSERT_EQ(audio.playMusic(midi, true), 0);  // from the cache
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.playMusic(writeText(dir, "fake.mid", "no music here"), true), -1);
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(SdlAudible, VolumesReachTheMixerAtOnceAndWhenItOpens) {
    struct Case {
        int music, sound;            // percent asked for
        int musicVolume, master;     // what the mixer holds (0..128)
    };
    // Percent maps to the mixer's 0..128, rounded: 50 gives 64, 30 gives 38.4 → 38, and 70 gives
    // 89.6 → 90. Values are clamped, so 150 becomes 128 and -3 becomes 0.
    const Case cases[] = {{100, 100, 128, 128}, {50, 25, 64, 32}, {0, 1, 0, 1},
                          {150, -3, 128, 0},    {30, 70, 38, 90}};
    for (const Case& c : cases) {
        audio.setMusicVolume(c.music);
        audio.setSoundVolume(c.sound);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.musicVolume) << c.music;
        EXPECT_EQ(Mix_MasterVolume(-1), c.master) << c.sound;
    }
    // The master volume covers channels allocated for sounds loaded later,
    // the blocking player's channel among them.
    const std::string wav = writeWav(dir, "beep.wav", 200);
    ASSERT_GT(audio.loadSound(wav, 3), 0);
    EXPECT_EQ(Mix_MasterVolume(-1), 90);
    // Set while closed: kept, and applied when the sound opens again.
    audio.close();
    // The mixer volumes are reset to the maximum while closed, so the checks below prove that open
    // applied the kept values: 10% gives 12.8 → 13 and 60% gives 76.8 → 77.
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    Mix_MasterVolume(MIX_MAX_VOLUME);
    audio.setMusicVolume(10);
    audio.setSoundVolume(60);
    ASSERT_TRUE(audio.open(false, ""));
    EXPECT_EQ(Mix_VolumeMusic(-1), 13);
    EXPECT_EQ(Mix_MasterVolume(-1), 77);
    audio.setMusicVolume(100);
    audio.setSoundVolume(100);
}

// The loudest sample the mixer puts out (16-bit) while `play` sounds for a
// tenth of a second, on SDL's dummy driver, which mixes in real time.
int loudestMixed(const std::function<void()>& play) {
    // The post-mix callback is a lambda without captures running on the audio thread, so it
    // reports through a static atomic.
    static std::atomic<int> loudest;
    loudest = 0;
    Mix_HaltChannel(-1);
    Mix_SetPostMix(
        [](void*, Uint8* stream, int bytes) {
            const auto* samples = reinterpret_cast<const Sint16*>(stream);
            int most = loudest;
            // The stream holds bytes / 2 signed 16-bit samples, and the largest absolute value is
            // kept.
            for (int i = 0; i < bytes / 2; ++i) most = std::max(most, std::abs(int(samples[i])));
            loudest = most;
        },
        nullptr);
    play();
    // The dummy driver mixes in real time, so 100 ms of waiting lets the callback see the sound.
    SDL_Delay(100);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    return loudest;
}

TEST_F(SdlAudible, TheSoundVolumeScalesEverySoundAndTheBlockingPlayer) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    // The callback reads the stream as Sint16, so the mixer's format must be 16-bit.
    ASSERT_EQ(SDL_AUDIO_BITSIZE(format), 16);
    const std::string wav = writeWav(dir, "long.wav", 2000);
    const int before = audio.loadSound(wav, 3);  // loaded before the volume was set
    ASSERT_GT(before, 0);
    struct Case {
        const char* what;
        std::function<void()> play;
    };
    const Case cases[] = {
        {"a sound loaded before", [&] { audio.playSound(before, true); }},
        {"a sound loaded after", [&] { audio.playSound(audio.loadSound(wav, 2), true); }},
        {"the blocking player", [&] { audio.startWave(wav, 10000); }},
    };
    for (const Case& c : cases) {
        audio.setSoundVolume(100);
        const int full = loudestMixed(c.play);
        ASSERT_GT(full, 500) << c.what;
        audio.setSoundVolume(25);
        // At 25% the loudest sample should be about a quarter of full volume, within 5% of full.
        EXPECT_NEAR(loudestMixed(c.play), full / 4, full / 20) << c.what;
        audio.setSoundVolume(0);
        EXPECT_EQ(loudestMixed(c.play), 0) << c.what;
        // stopWave ends the blocking player so it cannot sound into the next case.
        audio.stopWave();
    }
    audio.setSoundVolume(100);
}

TEST(SdlSoundFont, TheConfiguredFontWinsWhenItExists) {
    TempDir dir;
    const std::string mine = writeText(dir, "mine.sf2", "RIFF");
    // An existing configured file is chosen as given. A missing one falls back to the same choice
    // as an empty setting.
    EXPECT_EQ(platform::sdl::chooseSoundFont(mine), mine);
    const std::string fallback = platform::sdl::chooseSoundFont(dir.file("missing.sf2"));
    EXPECT_NE(fallback, dir.file("missing.sf2"));
    EXPECT_EQ(fallback, platform::sdl::chooseSoundFont(""));
}

}  // namespace
