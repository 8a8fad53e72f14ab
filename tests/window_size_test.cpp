// The window's size on a desktop and where the picture goes in a window of
// any size: its 4:3 shape kept with black bars, pixel for pixel at whole
// multiples.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_window_size.h"

namespace {

using platform::sdl::Placement;
using platform::sdl::Size;

constexpr Size kScreen{1024, 768};

TEST(WindowSize, EachZoomOnDesktopsLargeAndSmall) {
    struct Case {
        const char* name;
        int zoom;
        Size room;  // the usable area less the window's frame
        Size window;
    };
    const Case cases[] = {
        {"1x whatever the room", 100, {800, 600}, {1024, 768}},
        {"1.5x", 150, {3000, 3000}, {1536, 1152}},
        {"2x", 200, {3000, 3000}, {2048, 1536}},
        {"fit on a laptop", kWindowFit, {1366, 700}, {933, 700}},
        {"fit on a wide screen", kWindowFit, {1920, 1050}, {1400, 1050}},
        {"auto: the largest whole multiple", kWindowAuto, {1920, 1050}, {1024, 768}},
        {"auto: two fit", kWindowAuto, {2560, 1560}, {2048, 1536}},
        {"auto on a 1280 x 720 desktop: as large as fits", kWindowAuto, {1280, 720}, {960, 720}},
        {"auto where even one is too tall", kWindowAuto, {1366, 740}, {987, 740}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::sdl::windowSizeFor(c.zoom, kScreen, c.room), c.window) << c.name;
}

TEST(WindowSize, ThePictureKeepsItsShapeWithBarsAndWholeMultiplesStaySharp) {
    struct Case {
        Size window;
        Placement at;
    };
    const Case cases[] = {
        {{1024, 768}, {0, 0, 1024, 768, true}},
        {{2048, 1536}, {0, 0, 2048, 1536, true}},
        {{1366, 700}, {216, 0, 933, 700, false}},       // bars left and right
        {{1920, 1080}, {240, 0, 1440, 1080, false}},
        {{1024, 1000}, {0, 116, 1024, 768, true}},      // bars above and below
        {{2100, 1536}, {26, 0, 2048, 1536, true}},
        {{512, 384}, {0, 0, 512, 384, false}},          // half size: smoothed
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::sdl::placePicture(kScreen, c.window), c.at)
            << c.window.w << " x " << c.window.h;
}

}  // namespace
